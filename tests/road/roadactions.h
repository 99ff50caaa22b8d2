#pragma once

#include "support/guiactions.h"

#include "platform/grid/sheetgrid.h"
#include "platform/loadtimer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QAbstractItemView>

#include <functional>

// What the road does to windows as a user would, beyond the shared actions:
// type as the keyboard and the input method deliver text, pick a tree node
// by its caption, wait for a window's deferred load.
namespace road {

// One key event per character, each carrying its text, sent to the
// focused control: ASCII as from the keyboard, Chinese as from the input
// method's commit.
inline void typeKeys(QWidget *target, const QString &text)
{
    if (!target)
        return;
    for (const QChar ch : text) {
        const int key = ch.unicode() < 0x80 ? QKeySequence(QString(ch.toUpper()))[0].key() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}

// The user's click into a control brings its window to the front.
inline void bringToFront(QWidget *control)
{
    QWidget *window = control->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
}

// Enters a box and types over its text; the list a combo opens on entry
// is closed first. False when the box never took the focus.
[[nodiscard]] inline bool typeInto(QWidget *box, const QString &text)
{
    bringToFront(box);
    box->setFocus();
    auto *combo = qobject_cast<QComboBox *>(box);
    if (combo && QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 200))
        combo->hidePopup();
    if (!QTest::qWaitFor([box] {
            const QWidget *focus = QApplication::focusWidget();
            return focus && (focus == box || focus->parentWidget() == box);
        })) {
        const QWidget *focus = QApplication::focusWidget();
        qWarning("%s did not take the focus; %s has it, active window %s", qPrintable(box->objectName()),
                 focus ? qPrintable(focus->objectName()) : "nothing",
                 QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "none");
        return false;
    }
    if (combo && !combo->isEditable()) {
        // A fixed list: the typed keys choose the item they begin.
        typeKeys(combo, text);
        return combo->currentText() == text;
    }
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box);
    if (!edit)
        return false;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeKeys(edit, text);
    return true;
}

// Clicks cell (row, col) and types `text` into the editor the first key
// opens; the editor is left open.
[[nodiscard]] inline bool typeIntoCell(sheet::SheetGrid &grid, int row, int col, const QString &text)
{
    bringToFront(&grid);
    clickCell(grid, row, col);
    typeKeys(&grid, text.left(1));
    QWidget *editor = QApplication::focusWidget();
    if (!editor || editor == &grid)
        return false;
    typeKeys(editor, text.mid(1));
    return true;
}

// Clicks the node captioned `caption` (its parents opened first); false
// when the tree holds no such node.
[[nodiscard]] inline bool clickNode(QTreeWidget &tree, const QString &caption)
{
    const QList<QTreeWidgetItem *> found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.size() != 1)
        return false;
    QTreeWidgetItem *item = found.first();
    for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree.scrollToItem(item);
    QTest::qWait(0);
    const QRect rect = tree.visualItemRect(item);
    if (!rect.isValid())
        return false;
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
    return tree.currentItem() == item;
}

// Opens a combo's list and clicks the item of that text, as the mouse
// chooses; false when the list holds no such item.
[[nodiscard]] inline bool chooseItem(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index < 0)
        return false;
    bringToFront(combo);
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000))
        return false;
    const QModelIndex item = view->model()->index(index, combo->modelColumn(), view->rootIndex());
    view->scrollTo(item);
    const QRect rect = view->visualRect(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    return QTest::qWaitFor([view] { return !view->isVisible(); }, 1000) && combo->currentText() == text;
}

// Double-clicks cell (row, col) after the click that chooses it.
inline void doubleClickCell(sheet::SheetGrid &grid, int row, int col)
{
    bringToFront(&grid);
    clickCell(grid, row, col);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(row, col).center());
}

// Waits until a deferred load has run and is not running any more.
[[nodiscard]] inline bool settled(const LoadTimer *timer)
{
    return timer && QTest::qWaitFor([timer] { return !timer->timer()->isActive() && !timer->isLoading(); }, 5000);
}

// The modal dialog of that objectName while `trigger` shows it; false when
// it never showed.
inline bool whileModal(const QString &name, const std::function<void()> &trigger,
                       const std::function<void(QWidget *)> &act)
{
    return whileShown<QWidget>(
        [&name]() -> QWidget * {
            QWidget *dialog = QApplication::activeModalWidget();
            return dialog && dialog->objectName() == name ? dialog : nullptr;
        },
        trigger, act);
}

} // namespace road
