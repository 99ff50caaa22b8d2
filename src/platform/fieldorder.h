#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class QAbstractButton;
class QWidget;

// The fields of a window: Enter moves the focus to the next field in a fixed
// order, and from the last field to the main button without pressing it;
// entering a field prepares it for typing (see Entry). Keys other than Enter
// are left to the field.
//
// The selection of an entered box is FieldEntry's, as in every window; the
// Entry of a field only says where it differs. A combo box opens its list
// when the focus arrives at it, not when a window that is merely activated
// again (after a message box, a switch to another window or to another child
// window of the main window) gives the focus back.
//
// Each time the window is shown, the focus goes to its first field: the
// first of the Enter order, or the one named by setFirstField().
class FieldOrder final : public QObject
{
    Q_OBJECT
public:
    enum class Entry {
        Default,        // combo boxes OpenList, others SelectText (where they have text)
        Nothing,
        SelectText,     // select the text from the start, at most 100 characters
        CaretAfterText, // no selection, the caret after the text (at most at 100)
        OpenList,       // a combo box opens its list, its text selected
    };

    explicit FieldOrder(QWidget *window);

    // Appends a field to the Enter order.
    void add(QWidget *field, Entry entry = Entry::Default);
    // Where Enter in the last field of the order puts the focus.
    void setButton(QAbstractButton *button);
    // Enter in this field moves the focus to what `next` returns at the time
    // of the key, instead of the order's next field; nullptr: no move.
    void setNext(QWidget *field, std::function<QWidget *()> next);
    // Entry behaviour for a field that is not in the Enter order.
    void setEntry(QWidget *field, Entry entry);
    // The field that has the focus when the window is shown, for windows
    // whose fields all route Enter through setNext.
    void setFirstField(QWidget *field);

    QList<QWidget *> fields() const;
    // Whether a window's field order takes Enter in this widget.
    static bool takesEnter(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field
    {
        Entry entry = Entry::Nothing;
        bool inOrder = false;
        std::function<QWidget *()> next;
    };

    Field &watch(QWidget *field);
    QWidget *nextAfter(QWidget *field) const;
    QWidget *firstField() const;
    bool focusable(const QWidget *widget) const;
    void enter(QWidget *field);
    void focusChanged(QWidget *old, QWidget *now);

    QWidget *m_window;
    QList<QPointer<QWidget>> m_order;
    QPointer<QAbstractButton> m_button;
    QPointer<QWidget> m_first;
    QHash<const QWidget *, Field> m_fields;
    // Fields that lost the focus because their window was deactivated or a
    // popup opened; they get it back without being entered.
    QSet<const QWidget *> m_paused;
    // The field that had the focus when it went to another window; it gets
    // it back, without being entered, unless the user moves there.
    QSet<const QWidget *> m_away;
    // The field whose focus-in event has arrived; entered once Qt's own focus
    // handling (which selects all on Tab) has finished.
    QPointer<QWidget> m_entering;
};
