#pragma once

#include <QObject>
#include <QPointer>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

// What every control of the program does, whatever window it is in:
// - a text box has no length limit, and drops NUL characters as they are
//   typed, pasted or written into it;
// - Enter on a focused push button presses it;
// - while the list of an editable combo box is open, typed text goes into
//   its box; the list's current item is the one the box's text names, or
//   none, so that Down starts at the first item; Enter closes the list with
//   the box's text (or with the item the user moved to with the arrow keys)
//   and then acts as Enter in the box, which moves on along the window's
//   field order; Esc closes the list only; a key of the box's window (F12,
//   F3, ...) closes the list as Enter would take it, and the window acts on
//   it as with the box focused;
// - Enter in the open list of any other combo box takes its current item and,
//   in a field of a window's field order, moves on in the same way;
// - entering a box selects its text (FieldEntry, installed with the rules);
// - a window that closes gives the focus back to its opener (WindowReturn).
class ControlRules final : public QObject
{
    Q_OBJECT
public:
    // Installs the rules for the application; once is enough.
    static void install();
    // Applies the text-box rules to a new window's controls at once, so that
    // its load can write long texts before the window is first shown.
    static void apply(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    static void applyTo(QLineEdit *box);
    bool listKey(QComboBox *combo, QWidget *list, QKeyEvent *key);
    void closeAsEnterTakes(QComboBox *combo, QWidget *list);
    void handOn(QWidget *list, const QKeyEvent *key);
    static void enterInBox(QComboBox *combo, const QKeyEvent *key);
    bool buttonKey(QPushButton *button, const QKeyEvent *key);

    // The combo box whose open list the user moved in with the arrow keys
    // since the last typed character.
    QPointer<QComboBox> m_movedInList;
    // A key handed on to the list itself, which the rules let pass.
    bool m_handingOn = false;
};
