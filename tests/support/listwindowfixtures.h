#pragma once

#include "designs/listwindow.h"
#include "platform/grid/sheetgrid.h"

#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QVariantList>

// What the tests of configured list windows do to a list: show it, find a
// column by its caption, fill it as a query would.

// Shows the list wide enough for every column; null when it never showed.
inline ListWindow *showList(ListWindow *window)
{
    window->resize(1600, 800);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

inline int columnOf(const sheet::SheetGrid &grid, const QString &caption)
{
    for (int c = 1; c < grid.cols(); ++c) {
        if (grid.cellText(0, c) == caption)
            return c;
    }
    return -1;
}

// Fills the list the way a query leaves it in the shipped column order: the
// code, then the shown fields, and the count.
inline void fillList(ListWindow *window, const QList<QVariantList> &rows)
{
    for (const QVariantList &row : rows) {
        QStringList cells;
        for (int i = 0; i < row.size() && i <= 18; ++i)
            cells.append(row.at(i).toString());
        window->Grid1->addItem(cells.join(QLatin1Char('\t')));
    }
    window->Text1->setText(QString::number(window->Grid1->rows() - 1));
}
