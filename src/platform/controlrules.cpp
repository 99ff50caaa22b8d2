#include "platform/controlrules.h"
#include "platform/fieldentry.h"
#include "platform/fieldorder.h"
#include "platform/keypreview.h"
#include "platform/useractions.h"
#include "platform/windowreturn.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

#include <limits>

namespace {

constexpr int NoLengthLimit = std::numeric_limits<int>::max();

// PostgreSQL text holds no NUL, so a NUL would be stored on one back end and
// cut on the other; it never gets into a box.
class NulDrop final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const QChar nul(u'\0');
        if (input.contains(nul)) {
            pos -= int(QStringView(input).left(pos).count(nul));
            input.remove(nul);
        }
        return Acceptable;
    }
};

NulDrop *nulDrop()
{
    static NulDrop *validator = new NulDrop(qApp);
    return validator;
}

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The combo box whose open list `widget` belongs to.
QComboBox *comboOfOpenList(QWidget *widget)
{
    QWidget *popup = widget->window();
    if (popup->windowType() != Qt::Popup)
        return nullptr;
    auto *combo = qobject_cast<QComboBox *>(popup->parentWidget());
    if (!combo || !combo->view()->isVisible())
        return nullptr;
    return combo;
}

QComboBox *editableComboOfOpenList(QWidget *widget)
{
    QComboBox *combo = comboOfOpenList(widget);
    return combo && combo->isEditable() && combo->lineEdit() ? combo : nullptr;
}

// Until the user moves in it, the current item of an open list is the item
// the box's text names, or none: Down then starts at the first item.
void followText(QComboBox *combo)
{
    QAbstractItemView *view = combo->view();
    const int at = combo->findText(combo->lineEdit()->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 0) {
        view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        return;
    }
    view->setCurrentIndex(combo->model()->index(at, combo->modelColumn(), combo->rootModelIndex()));
}

// Keys that edit the box's text rather than move in the list.
bool editsText(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
}

bool movesInList(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

QKeyEvent copyOf(const QKeyEvent *key)
{
    return QKeyEvent(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                     ushort(key->count()));
}

} // namespace

void ControlRules::install()
{
    static ControlRules *rules = nullptr;
    if (rules || !qApp)
        return;
    rules = new ControlRules(qApp);
    qApp->installEventFilter(rules);
    FieldEntry::install();
    WindowReturn::install();
}

void ControlRules::apply(QWidget *window)
{
    if (auto *box = qobject_cast<QLineEdit *>(window))
        applyTo(box);
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        applyTo(box);
}

void ControlRules::applyTo(QLineEdit *box)
{
    if (box->maxLength() != NoLengthLimit)
        box->setMaxLength(NoLengthLimit);
    if (!box->validator())
        box->setValidator(nulDrop());
}

bool ControlRules::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            applyTo(box);
        return false;
    case QEvent::KeyPress: {
        if (m_handingOn || !watched->isWidgetType())
            return false;
        // Pressing a button starts a new user action.
        UserActions::notice(event);
        auto *widget = static_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (QComboBox *combo = comboOfOpenList(widget))
            return listKey(combo, widget, key);
        if (auto *button = qobject_cast<QPushButton *>(widget))
            return buttonKey(button, key);
        return false;
    }
    case QEvent::ShortcutOverride:
        // Enter and Esc in an open list are the list's own: the list stays
        // open until their key press reaches it (listKey), which therefore
        // never goes to the box or the window once the list has closed.
        if (!m_handingOn && watched->isWidgetType()) {
            auto *key = static_cast<QKeyEvent *>(event);
            if ((isEnter(key) || key->key() == Qt::Key_Escape) && comboOfOpenList(static_cast<QWidget *>(watched))) {
                key->accept();
                return true;
            }
        }
        return false;
    case QEvent::InputMethod:
        // Text composed by an input method goes into the box as well.
        if (watched->isWidgetType()) {
            if (QComboBox *combo = editableComboOfOpenList(static_cast<QWidget *>(watched))) {
                m_movedInList = nullptr;
                QApplication::sendEvent(combo->lineEdit(), event);
                return true;
            }
        }
        return false;
    case QEvent::Show:
        if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->windowType() != Qt::Popup)
                return false;
            if (widget->parentWidget() == m_movedInList)
                m_movedInList = nullptr;
            // The list's view makes its first item current when it takes
            // the focus, just after this.
            auto *combo = qobject_cast<QComboBox *>(widget->parentWidget());
            if (combo && combo->isEditable() && combo->lineEdit()) {
                const QPointer<QComboBox> guard(combo);
                QTimer::singleShot(0, combo, [this, guard] {
                    if (guard && guard->view()->isVisible() && m_movedInList != guard)
                        followText(guard);
                });
            }
        }
        return false;
    default:
        return false;
    }
}

bool ControlRules::listKey(QComboBox *combo, QWidget *list, QKeyEvent *key)
{
    if (key->key() == Qt::Key_Escape) {
        combo->hidePopup();
        return true;
    }
    // The list is a window of its own, which the window's keys do not see:
    // a key of the window closes the list as Enter would take it and then
    // reaches the box, so that the window acts on it as with the box focused.
    if (!isEnter(key) && !movesInList(key) && !editsText(key) && KeyPreview::maps(combo, key->key())) {
        const QPointer<QComboBox> guard(combo);
        closeAsEnterTakes(combo, list);
        if (guard) {
            QKeyEvent copy = copyOf(key);
            QApplication::sendEvent(guard, &copy);
        }
        return true;
    }
    if (!combo->isEditable() || !combo->lineEdit()) {
        if (!isEnter(key))
            return false;
        // The list takes its current item and closes; Enter then moves on
        // where a field order takes it (elsewhere it would press a dialog's
        // default button).
        const QPointer<QComboBox> guard(combo);
        handOn(list, key);
        if (guard && FieldOrder::takesEnter(guard))
            enterInBox(guard, key);
        return true;
    }
    if (movesInList(key)) {
        if (m_movedInList != combo)
            followText(combo);
        m_movedInList = combo;
        return false;
    }
    if (editsText(key)) {
        m_movedInList = nullptr;
        QKeyEvent copy = copyOf(key);
        QApplication::sendEvent(combo->lineEdit(), &copy);
        return true;
    }
    if (!isEnter(key))
        return false;

    const QPointer<QComboBox> guard(combo);
    if (m_movedInList == combo) {
        // The list takes the item the user moved to, and closes.
        handOn(list, key);
    } else {
        combo->hidePopup();
    }
    m_movedInList = nullptr;
    if (guard)
        enterInBox(guard, key);
    return true;
}

// The list closes with what one Enter would leave in the box: in an editable
// box its text, or the item the user moved to; in any other the list's
// current item.
void ControlRules::closeAsEnterTakes(QComboBox *combo, QWidget *list)
{
    const bool takesItem = !combo->isEditable() || !combo->lineEdit() || m_movedInList == combo;
    m_movedInList = nullptr;
    if (takesItem) {
        const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        handOn(list, &enter);
    }
    if (combo->view()->isVisible())
        combo->hidePopup();
}

// The list's own handling of Enter, which comes with the key's shortcut
// check: it takes the current item, closes and reports the item activated.
void ControlRules::handOn(QWidget *list, const QKeyEvent *key)
{
    m_handingOn = true;
    QKeyEvent copy(QEvent::ShortcutOverride, key->key(), key->modifiers(), key->text());
    QApplication::sendEvent(list, &copy);
    m_handingOn = false;
}

// Enter in the closed box, which moves on along the window's field order.
void ControlRules::enterInBox(QComboBox *combo, const QKeyEvent *key)
{
    if (combo->view()->isVisible())
        combo->hidePopup();
    QKeyEvent enter(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QApplication::sendEvent(combo, &enter);
}

bool ControlRules::buttonKey(QPushButton *button, const QKeyEvent *key)
{
    if (!isEnter(key) || (key->modifiers() & ~Qt::KeypadModifier) || !button->isEnabled()
        || !button->hasFocus())
        return false;
    button->click();
    return true;
}
