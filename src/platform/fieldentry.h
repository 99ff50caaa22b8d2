#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Entering a box, whatever window it is in: a text box, number box or
// editable combo box that receives the focus from the keyboard or from the
// program (Enter, Tab, a window opening on it, the focus coming back after a
// message) selects its text from the start, at most 100 characters, so that
// typing replaces it. A mouse click places the caret as usual.
//
// The selection holds until the user acts: text the program writes into the
// box before the first key or click (a load that finishes after the window
// opened on the box) is selected in turn. The focus coming back from the
// box's own drop-down list leaves the box as the list left it, and the
// in-place editors of grids and lists keep their own rules.
class FieldEntry final : public QObject
{
    Q_OBJECT
public:
    enum class Selection {
        SelectText,     // from the start, at most 100 characters
        CaretAfterText, // no selection, the caret after the text (at most at 100)
        Nothing,        // left as Qt leaves it
    };

    // Installs the rule for the application; once is enough.
    static void install();
    // A box whose entry differs from the rule; multi-line boxes enter with
    // Nothing unless given another.
    static void setSelection(QWidget *box, Selection selection);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    void focusChanged(QWidget *now);
    void arm(QWidget *box);
    void disarm();
    void select();

    // The box entered last, until the user acts in the program.
    QPointer<QWidget> m_box;
    // The user's action under way when the box was entered.
    quint64 m_armedAction = 0;
    QMetaObject::Connection m_written;
    QMetaObject::Connection m_deselected;
    // A write into the box is selected once the writer has finished.
    bool m_pending = false;
    // The box whose focus-in event has arrived by the keyboard or the program.
    QPointer<QWidget> m_entering;
};
