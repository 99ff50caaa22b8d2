#include "platform/fieldorder.h"
#include "platform/fieldentry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {

constexpr const char *takesEnterProperty = "fieldOrderTakesEnter";

bool isPause(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

// The user moving the focus into a field on purpose.
bool isUserMove(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

// How a field's box is selected when the field is entered; a combo box
// whose list opens selects its text as well.
FieldEntry::Selection selectionFor(FieldOrder::Entry entry)
{
    switch (entry) {
    case FieldOrder::Entry::Nothing:
        return FieldEntry::Selection::Nothing;
    case FieldOrder::Entry::CaretAfterText:
        return FieldEntry::Selection::CaretAfterText;
    case FieldOrder::Entry::Default:
    case FieldOrder::Entry::SelectText:
    case FieldOrder::Entry::OpenList:
        break;
    }
    return FieldEntry::Selection::SelectText;
}

} // namespace

FieldOrder::FieldOrder(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    connect(qApp, &QApplication::focusChanged, this, &FieldOrder::focusChanged);
    window->installEventFilter(this);
}

FieldOrder::Field &FieldOrder::watch(QWidget *field)
{
    if (!m_fields.contains(field)) {
        field->installEventFilter(this);
        field->setProperty(takesEnterProperty, true);
        connect(field, &QObject::destroyed, this, [this, field] {
            m_fields.remove(field);
            m_paused.remove(field);
            m_away.remove(field);
        });
    }
    return m_fields[field];
}

void FieldOrder::add(QWidget *field, Entry entry)
{
    Field &f = watch(field);
    f.entry = entry;
    f.inOrder = true;
    FieldEntry::setSelection(field, selectionFor(entry));
    m_order.append(field);
}

void FieldOrder::setButton(QAbstractButton *button)
{
    m_button = button;
}

void FieldOrder::setNext(QWidget *field, std::function<QWidget *()> next)
{
    watch(field).next = std::move(next);
}

void FieldOrder::setEntry(QWidget *field, Entry entry)
{
    watch(field).entry = entry;
    FieldEntry::setSelection(field, selectionFor(entry));
}

void FieldOrder::setFirstField(QWidget *field)
{
    m_first = field;
}

QWidget *FieldOrder::firstField() const
{
    if (focusable(m_first))
        return m_first;
    for (const auto &field : m_order) {
        if (focusable(field))
            return field;
    }
    return nullptr;
}

bool FieldOrder::takesEnter(const QWidget *widget)
{
    return widget->property(takesEnterProperty).toBool();
}

QList<QWidget *> FieldOrder::fields() const
{
    QList<QWidget *> list;
    for (const auto &field : m_order) {
        if (field)
            list.append(field);
    }
    return list;
}

bool FieldOrder::focusable(const QWidget *widget) const
{
    return widget && widget->isEnabled() && widget->isVisibleTo(m_window)
           && widget->focusPolicy() != Qt::NoFocus;
}

// The next field of the order that can take the focus, then the button.
QWidget *FieldOrder::nextAfter(QWidget *field) const
{
    const qsizetype at = m_order.indexOf(field);
    if (at < 0)
        return nullptr;
    for (qsizetype i = at + 1; i < m_order.size(); ++i) {
        if (focusable(m_order.at(i)))
            return m_order.at(i);
    }
    return focusable(m_button) ? m_button.data() : nullptr;
}

bool FieldOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        // Before the window is activated, so that Qt gives the focus to this
        // field rather than to the first button of the focus chain.
        if (event->type() == QEvent::Show) {
            if (QWidget *first = firstField())
                first->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    auto *field = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        const Field &f = m_fields.value(field);
        if (!f.next && !f.inOrder)
            return false;
        QWidget *target = f.next ? f.next() : nextAfter(field);
        if (target) {
            // The focus frame shows where Enter put the focus, as after Tab.
            target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            target->setFocus(Qt::OtherFocusReason);
        }
        // Consumed: Enter neither presses a dialog's default button nor adds
        // a combo box's text to its list.
        return true;
    }
    case QEvent::FocusOut:
        if (isPause(static_cast<QFocusEvent *>(event)->reason()))
            m_paused.insert(field);
        return false;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool resumed = (isPause(reason) && m_paused.contains(field))
                             || (m_away.contains(field) && !isUserMove(reason));
        m_paused.remove(field);
        m_away.remove(field);
        m_entering = resumed ? nullptr : field;
        return false;
    }
    default:
        return false;
    }
}

// QApplication reports the new focus widget after the field has handled its
// focus-in event, so nothing of Qt's own handling undoes the entry.
void FieldOrder::focusChanged(QWidget *old, QWidget *now)
{
    const bool nowInWindow = now && (now == m_window || m_window->isAncestorOf(now));
    // The focus went to another window (another child window of the main
    // window, a list, a message) and comes back to this field as that
    // window goes or this one is chosen again: not an entry.
    if (nowInWindow)
        m_away.clear();
    else if (old && m_fields.contains(old))
        m_away.insert(old);
    if (!now || now != m_entering)
        return;
    m_entering = nullptr;
    enter(now);
}

// The box's selection is FieldEntry's; a field entered here may open its list.
void FieldOrder::enter(QWidget *field)
{
    const Entry entry = m_fields.value(field).entry;
    auto *combo = qobject_cast<QComboBox *>(field);
    if (!combo || (entry != Entry::Default && entry != Entry::OpenList))
        return;
    // Opened once the focus change has been handled completely: a mouse
    // press that gave the focus may open the list itself.
    QTimer::singleShot(0, combo, [combo] {
        if (combo->hasFocus() && !combo->view()->isVisible())
            combo->showPopup();
    });
}
