#pragma once

#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

// What tests do to windows as a user would: act on a modal dialog while its
// loop runs, click a cell, drag a column's caption or a column's border.

// Runs `act` on the dialog `find` returns once `trigger` shows it modally,
// then closes it if it is still open, so that a failed check cannot leave a
// modal loop running.
template<class D>
inline bool whileShown(const std::function<D *()> &find, const std::function<void()> &trigger,
                       const std::function<void(D *)> &act)
{
    bool ran = false;
    bool stop = false;
    int seen = 0;
    std::function<void()> poll;
    poll = [&] {
        if (stop)
            return;
        D *dialog = find();
        // Showing the dialog may run pending events before its modal loop
        // starts; a dialog closed then would leave that loop running, so
        // act only once it has been up for a second look.
        seen = dialog && QApplication::activeModalWidget() == dialog ? seen + 1 : 0;
        if (seen < 2) {
            QTimer::singleShot(10, qApp, poll);
            return;
        }
        ran = true;
        QPointer<D> guard(dialog);
        act(dialog);
        if (guard)
            guard->close();
    };
    QTimer::singleShot(0, qApp, poll);
    trigger();
    stop = true;
    QTest::qWait(0);
    return ran;
}

// The same for the registry's dialog of class D.
template<class D>
inline bool whileShown(const std::function<void()> &trigger, const std::function<void(D *)> &act)
{
    return whileShown<D>([] { return WindowRegistry::find<D>(); }, trigger, act);
}

inline void clickCell(sheet::SheetGrid &grid, int row, int col)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(row, col).center());
}

// A user drag of the caption of column `from` onto column `to`.
inline void dragColumn(sheet::SheetGrid &grid, int from, int to)
{
    QWidget *view = grid.viewport();
    const QPoint start = grid.cellRect(0, from).center();
    const QRect target = grid.cellRect(0, to);
    const QPoint end(target.left() + 3, target.center().y());
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    for (const QPoint &at : {(start + end) / 2, end}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, end);
}

// A user drag of the right border of column `col`'s caption by dx.
inline void dragBorder(sheet::SheetGrid &grid, int col, int dx)
{
    QWidget *view = grid.viewport();
    const QRect rect = grid.cellRect(0, col);
    const QPoint start(rect.right(), rect.center().y());
    const QPoint end = start + QPoint(dx, 0);
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(end), view->mapToGlobal(QPointF(end)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, end);
}
