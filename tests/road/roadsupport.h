#pragma once

#include "roadactions.h"

#include "support/testdatabase.h"

#include "core/runsql.h"
#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

// What the road's steps share: reading grids and tables, pictures of the
// windows, and the names the road enters.
namespace road {

// The texts of one grid row, columns 1 on.
inline QStringList rowTexts(const sheet::SheetGrid &grid, int row)
{
    QStringList texts;
    for (int c = 1; c < grid.cols(); ++c)
        texts << grid.cellText(row, c);
    return texts;
}

inline int columnOf(const sheet::SheetGrid &grid, const QString &caption, int headerRow = 0)
{
    for (int c = 0; c < grid.cols(); ++c) {
        if (grid.cellText(headerRow, c) == caption)
            return c;
    }
    return -1;
}

// The first data row whose texts hold `text`, or -1.
inline int rowHolding(const sheet::SheetGrid &grid, const QString &text)
{
    for (int r = 1; r < grid.rows(); ++r) {
        if (rowTexts(grid, r).contains(text))
            return r;
    }
    return -1;
}

// Every text of the sheet, row by row.
inline QString sheetText(const sheet::SheetGrid &grid)
{
    QStringList texts;
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            const QString text = grid.cellText(r, c);
            if (!text.isEmpty())
                texts << text;
        }
    }
    return texts.join(QLatin1Char('|'));
}

// The rows of `table` ordered by `order`, each as the texts of `columns`.
inline QList<QStringList> stored(const QString &table, const QStringList &columns, const QString &order)
{
    DbScope scope;
    QList<QStringList> rows;
    DbResult rs = RunSql(scope, QStringLiteral("select * from %1 order by %2").arg(table, order));
    if (!rs) {
        qWarning("%s: %s", qPrintable(table), qPrintable(rs.errorText()));
        return {{QStringLiteral("unreadable")}};
    }
    for (; !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (const QString &column : columns)
            row << rs->text(column);
        rows << row;
    }
    return rows;
}

inline void saveShot(QWidget *window, const QString &name, Backend backend)
{
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local)
        QVERIFY(window->grab().save(QDir(shots).filePath(name)));
}

// The open window of that objectName, or null.
inline QWidget *windowNamed(const QString &name)
{
    for (QWidget *window : WindowRegistry::windows()) {
        if (window->objectName() == name)
            return window;
    }
    return nullptr;
}

// Presses `key` on the control that has the focus, as the keyboard does.
inline void press(Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key);
}

inline const QString Region = QStringLiteral("华东");
inline const QString Province = QStringLiteral("浙江");
inline const QString City = QStringLiteral("杭州");
inline const QString Kilogram = QStringLiteral("千克");
inline const QString Piece = QStringLiteral("块");
inline const QString Bag = QStringLiteral("袋");
inline const QString Workshop = QStringLiteral("一车间");
inline const QString Customer = QStringLiteral("安达石材");
inline const QString Supplier = QStringLiteral("华石供应");
inline const QString MaterialLeaf = QStringLiteral("砂料");
inline const QString Quartz = QStringLiteral("石英砂");
inline const QString Resin = QStringLiteral("树脂");
inline const QString ProductLeaf = QStringLiteral("石英石");
inline const QString Product = QStringLiteral("石英石板");
inline const QString Remark = QStringLiteral("路上的单子 O'Neil \"急\" 100%");
inline const QString SampleName = QStringLiteral("石英石板样板");
// The style catalogue the road builds in the chooser.
inline const QString Square = QStringLiteral("方形");
inline const QString Custom = QStringLiteral("自定义");
inline const QString Shaped = QStringLiteral("异形");
inline const QString Column = QStringLiteral("圆柱");
inline const QString SizeStyle = QStringLiteral("600方");
inline const QString ReviewNote = QStringLiteral(" 已复核");

} // namespace road
