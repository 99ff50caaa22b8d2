#include "platform/fieldentry.h"
#include "platform/useractions.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int entryLength = 100;
constexpr const char *selectionProperty = "fieldEntrySelection";

QLineEdit *lineEditOf(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return nullptr;
}

bool isMultiLine(const QWidget *box)
{
    return qobject_cast<const QTextEdit *>(box) || qobject_cast<const QPlainTextEdit *>(box);
}

// An editor placed on a grid or list cell: a child of the view's viewport.
bool isCellEditor(const QWidget *box)
{
    const QWidget *parent = box->parentWidget();
    const auto *area = parent ? qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

FieldEntry::Selection selectionOf(QWidget *box)
{
    const QVariant set = box->property(selectionProperty);
    if (set.isValid())
        return FieldEntry::Selection(set.toInt());
    if (lineEditOf(box) && !isCellEditor(box))
        return FieldEntry::Selection::SelectText;
    return FieldEntry::Selection::Nothing;
}

// A widget of the drop-down list of `box`.
bool inListOf(const QWidget *box, const QWidget *widget)
{
    const QWidget *popup = widget ? widget->window() : nullptr;
    return popup && popup->windowType() == Qt::Popup && popup->parentWidget() == box;
}

template<typename Edit>
void selectStart(Edit *edit)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(0);
    const int end = std::min(entryLength, edit->document()->characterCount() - 1);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

bool isPress(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

bool isUserAction(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

void FieldEntry::install()
{
    static FieldEntry *rule = nullptr;
    if (rule || !qApp)
        return;
    rule = new FieldEntry(qApp);
    qApp->installEventFilter(rule);
    connect(qApp, &QApplication::focusChanged, rule, [](QWidget *, QWidget *now) { rule->focusChanged(now); });
}

void FieldEntry::setSelection(QWidget *box, Selection selection)
{
    box->setProperty(selectionProperty, int(selection));
}

bool FieldEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserAction(event->type())) {
        // The press that opened the window on the box (a window's key, a
        // button of a message) reaches this rule after the box was entered:
        // it is not the user acting in the box.
        if (isPress(event->type())) {
            UserActions::notice(event);
            if (m_box && UserActions::current() == m_armedAction)
                return false;
        }
        // What the program wrote before the first key is selected first, so
        // that the key replaces it.
        if (m_box && m_pending)
            select();
        disarm();
        return false;
    }
    if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
        return false;
    auto *box = static_cast<QWidget *>(watched);
    if (!lineEditOf(box) && !isMultiLine(box))
        return false;
    switch (static_cast<QFocusEvent *>(event)->reason()) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason:
        m_entering = nullptr;
        break;
    default:
        m_entering = box;
        break;
    }
    return false;
}

// QApplication reports the new focus widget after the box has handled its
// focus-in event, so nothing of Qt's own handling (which selects all on Tab)
// undoes the entry.
void FieldEntry::focusChanged(QWidget *now)
{
    if (now && now == m_entering) {
        m_entering = nullptr;
        arm(now);
        select();
    } else if (m_box && inListOf(m_box, now)) {
        // The list opening on entry took the selection away.
        select();
    } else if (now != m_box) {
        disarm();
    }
}

void FieldEntry::arm(QWidget *box)
{
    disarm();
    if (selectionOf(box) == Selection::Nothing)
        return;
    m_box = box;
    m_armedAction = UserActions::current();
    const auto written = [this] {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            if (m_pending)
                select();
        });
    };
    if (QLineEdit *edit = lineEditOf(box)) {
        m_written = connect(edit, &QLineEdit::textChanged, this, written);
        // Writing the text the box already holds changes no text but drops
        // the selection all the same.
        m_deselected = connect(edit, &QLineEdit::selectionChanged, this, [edit, written] {
            if (!edit->hasSelectedText())
                written();
        });
    }
    else if (auto *text = qobject_cast<QTextEdit *>(box))
        m_written = connect(text, &QTextEdit::textChanged, this, written);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        m_written = connect(plain, &QPlainTextEdit::textChanged, this, written);
}

void FieldEntry::disarm()
{
    disconnect(m_written);
    disconnect(m_deselected);
    m_box = nullptr;
    m_pending = false;
}

void FieldEntry::select()
{
    m_pending = false;
    QWidget *box = m_box;
    if (!box || !(box->hasFocus() || inListOf(box, QApplication::focusWidget())))
        return;
    const Selection selection = selectionOf(box);
    if (QLineEdit *edit = lineEditOf(box)) {
        const int end = std::min(entryLength, int(edit->text().size()));
        if (selection == Selection::SelectText)
            edit->setSelection(0, end);
        else if (selection == Selection::CaretAfterText)
            edit->setCursorPosition(end);
    } else if (selection == Selection::SelectText) {
        if (auto *text = qobject_cast<QTextEdit *>(box))
            selectStart(text);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
            selectStart(plain);
    }
}
