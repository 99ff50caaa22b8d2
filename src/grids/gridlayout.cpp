#include "grids/gridlayout.h"

#include "core/displayformats.h"
#include "core/numberparse.h"
#include "core/runsql.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/colorvalue.h"
#include "platform/grid/sheetgrid.h"

#include <QFont>

namespace {

// The number columns of the master-data lists.
QList<NumberColumnType> weightAndMoney()
{
    return {{QStringLiteral("weight"), &DecQuantity}, {QStringLiteral("money"), &DecMoney}};
}

} // namespace

namespace GridLayouts {

const GridLayout &rawMaterials()
{
    static const GridLayout layout{&GridSettingsTables::ylsx(), 2,
                                   weightAndMoney(),
                                   true};
    return layout;
}

const GridLayout &rawMaterialCategories()
{
    static const GridLayout layout{&GridSettingsTables::yllb(), 1,
                                   weightAndMoney(),
                                   false};
    return layout;
}

const GridLayout &products()
{
    static const GridLayout layout{&GridSettingsTables::cpsx(), 2,
                                   weightAndMoney(),
                                   true};
    return layout;
}

const GridLayout &productCategories()
{
    static const GridLayout layout{&GridSettingsTables::cplb(), 1,
                                   weightAndMoney(),
                                   true};
    return layout;
}

} // namespace GridLayouts

namespace {

constexpr int HeaderRowHeight = 25;
constexpr int ListRowHeight = 20;

int alignmentCode(const QString &word)
{
    if (word == QLatin1String("L"))
        return 6;
    if (word == QLatin1String("M"))
        return 10;
    if (word == QLatin1String("R"))
        return 14;
    return -1;
}

} // namespace

void ApplyListColors(sheet::SheetGrid &grid)
{
    static const quint32 values[] = {0x8000000F, 0xFFFFFF, 231 + 256 * 235 + 65536 * 247,
                                     231 + 256 * 235 + 65536 * 247, 239 + 256 * 243 + 65536 * 255,
                                     148 + 256 * 190 + 65536 * 231};
    for (int i = 0; i < 6; ++i)
        grid.setListColor(i + 1, sheet::colorFromValue(values[i]));
}

bool LoadGridLayout(DbScope &scope, sheet::SheetGrid &grid, const GridLayout &layout,
                    QString *errorText)
{
    const GridSettingsTable &t = *layout.table;
    const int fixedColumns = layout.firstColumn;
    grid.setRows(1);
    grid.setCols(fixedColumns);
    for (int c = 0; c < fixedColumns; ++c)
        grid.setColumnWidth(c, 0);
    grid.setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    if (layout.setsDefaultRowHeight)
        grid.setDefaultRowHeight(ListRowHeight);
    grid.setRowHeight(0, HeaderRowHeight);
    ApplyListColors(grid);

    DbResult rows = RunSql(scope, QStringLiteral("select * from %1 order by %2")
                                      .arg(t.tableName(), t.column("id")));
    if (!rows) {
        if (errorText)
            *errorText = rows.errorText();
        return false;
    }
    const QString name2 = t.column("name2");
    const QString visible = t.column("visible");
    const QString width = t.column("width");
    const QString alignment = t.column("alignment");
    const QString type = t.column("type");
    for (; !rows->eof(); rows->moveNext()) {
        int shownWidth = 0;
        if (rows->text(visible) != QLatin1String("F")) {
            const QString widthText = rows->text(width).trimmed();
            bool ok = false;
            shownWidth = widthText.toInt(&ok);
            if (!ok || shownWidth < 0) {
                grid.setCols(fixedColumns);
                if (errorText)
                    *errorText = QStringLiteral("表格设置“%1”的列宽“%2”不是整数")
                                     .arg(rows->text(name2), widthText);
                return false;
            }
        }
        grid.setCols(grid.cols() + 1);
        const int c = grid.cols() - 1;
        grid.setCellText(0, c, rows->text(name2));
        grid.setColumnWidth(c, shownWidth);
        if (const int code = alignmentCode(rows->text(alignment)); code >= 0)
            grid.setColumnAlignment(c, code);
        const QString typeWord = rows->text(type);
        for (const NumberColumnType &number : layout.numberTypes) {
            if (typeWord == number.typeWord) {
                grid.setColumnFormat(c, int(sheet::NumberFormat::Number));
                grid.setColumnDecimals(c, *number.decimals);
            }
        }
    }
    rows->close();
    grid.range(0, 1, 0, grid.cols() - 1).setAlignment(10);
    return true;
}
