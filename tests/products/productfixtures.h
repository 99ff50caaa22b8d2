/*
 * Helpers for the product window tests: they fill database tables, read back stored column
 * settings, click grid cells and close the windows a test has left open.
 */
#pragma once

#include "support/datafixtures.h"
#include "support/guiactions.h"

#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

// A failure is logged and returned as false, so the caller has to check the result to stop its
// test.
inline bool storeRows(const QString &table, const QList<QVariantList> &rows)
{
    QString error;
    if (!replaceRows(table, rows, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return true;
}

// One settings column of `table` (a <t>_grid_set) by caption.
inline QMap<QString, QString> settingsByCaption(const QString &table, const QString &column)
{
    DbScope scope;
    // The column names start with the part before the first underscore: "cplb_grid_set" gives
    // "cplb" and so "cplb_grid_name2".
    const QString prefix = table.left(table.indexOf(QLatin1Char('_')));
    QMap<QString, QString> values;
    DbResult rs = RunSql(scope, QStringLiteral("select * from ") + table);
    for (; rs && !rs->eof(); rs->moveNext())
        values.insert(rs->text(prefix + QStringLiteral("_grid_name2")), rs->text(column));
    return values;
}

inline void clickCell(sheet::SheetGrid &grid, int row, int col)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(row, col).center());
}

// Closes every window the registry holds and waits until they are gone.
inline void closeAllWindows()
{
    // Closing one window may delete another, so guarded pointers are collected before the first
    // close.
    QList<QPointer<QWidget>> left;
    for (QWidget *window : WindowRegistry::windows())
        left.append(window);
    for (const QPointer<QWidget> &window : std::as_const(left)) {
        if (window)
            window->close();
    }
    QTRY_VERIFY(WindowRegistry::windows().isEmpty());
}
