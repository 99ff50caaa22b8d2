/*
 * Runs one text widget at a time over the viewport and turns its key presses and focus loss into
 * signals. Opening closes the previous widget, builds a new one and installs this object as its
 * event filter. The filter then either swallows a key after emitting a signal or lets the widget
 * handle it. Nothing is stored here: whoever receives a signal reads text() while the editor is
 * still open, since closing drops the widget.
 */
#include "platform/grid/celleditor.h"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace sheet {

CellEditor::CellEditor(QWidget *viewport)
    : QObject(viewport)
    , m_viewport(viewport)
{
}

void CellEditor::open(const QRect &rect, const QString &text, const QFont &font, Qt::Alignment alignment,
                      bool selectAll)
{
    close();
    QWidget *editor = nullptr;
    // The kind of widget is settled here for the whole edit, and the filter later tells the two
    // apart by casting to QLineEdit.
    if (text.contains(u'\n')) {
        auto *lines = new QPlainTextEdit(m_viewport);
        lines->setFrameShape(QFrame::NoFrame);
        lines->setPlainText(text);
        if (selectAll)
            lines->selectAll();
        editor = lines;
    } else {
        auto *line = new QLineEdit(m_viewport);
        line->setFrame(false);
        line->setAlignment(alignment);
        line->setText(text);
        if (selectAll)
            line->selectAll();
        editor = line;
    }
    editor->setObjectName(QStringLiteral("gridEditor"));
    editor->setFont(font);
    editor->setGeometry(rect);
    editor->installEventFilter(this);
    m_widget = editor;
    editor->show();
    editor->setFocus();
}

void CellEditor::close()
{
    if (!m_widget)
        return;
    QWidget *editor = m_widget;
    // Clearing the pointer and removing the filter come before hide(), because hiding a focused
    // widget sends FocusOut, which would otherwise emit commitRequested() during a cancel.
    m_widget = nullptr;
    editor->removeEventFilter(this);
    editor->hide();
    // Deletion waits for the event loop, as close() may be reached from a signal emitted while
    // this widget's own event is being filtered.
    editor->deleteLater();
}

QString CellEditor::text() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_widget.data()))
        return line->text();
    if (auto *lines = qobject_cast<QPlainTextEdit *>(m_widget.data()))
        return lines->toPlainText();
    return {};
}

void CellEditor::setGeometry(const QRect &rect)
{
    if (m_widget)
        m_widget->setGeometry(rect);
}

bool CellEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool oneLine = qobject_cast<QLineEdit *>(watched) != nullptr;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!oneLine && (key->modifiers() & Qt::ShiftModifier))
                return false;
            emit enterPressed();
            return true;
        case Qt::Key_Escape:
            emit cancelled();
            return false;   // the window's key preview may still close on Esc
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!oneLine)
                return false;
            emit commitAndMoveRequested(key->key() == Qt::Key_Up ? -1 : 1, 0);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            auto *line = qobject_cast<QLineEdit *>(watched);
            // With a selection or a modifier held, the arrow key belongs to the text, not to the
            // grid.
            if (!line || line->hasSelectedText() || key->modifiers() != Qt::NoModifier)
                return false;
            const bool left = key->key() == Qt::Key_Left;
            // In "abc", Right at position 3 leaves the cell, while at position 1 it just moves the
            // caret. An empty text is at both edges at once.
            if (left ? line->cursorPosition() > 0 : line->cursorPosition() < line->text().size())
                return false;
            emit commitAndMoveRequested(0, left ? -1 : 1);
            return true;
        }
        default:
            return false;
        }
    }
    // A popup such as the context menu takes the focus only for a while, so it doesn't end the
    // edit.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        emit commitRequested();
    return false;
}

} // namespace sheet
