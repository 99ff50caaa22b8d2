/*
 * Reads a summary row's texts by column caption and fills the detail list from the database.
 * LoadUsageDetail works in stages: the fields from the settings, the SELECT built from the list's
 * columns, the rows, then the number formats. A stage that fails ends the work with its error text
 * and leaves the header row alone.
 */
#include "statistics/usagedetail.h"

#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/numberparse.h"
#include "designs/listselect.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/sheetgrid.h"

namespace {

// Column 0 is not searched, the leftmost of two equal captions wins, and -1 means there is none.
int columnOf(const sheet::SheetGrid &grid, const QString &caption)
{
    for (int c = 1; c < grid.cols(); ++c) {
        if (grid.cellText(0, c) == caption)
            return c;
    }
    return -1;
}

QString cellUnder(const sheet::SheetGrid &grid, int row, const char16_t *caption)
{
    const int col = columnOf(grid, QString::fromUtf16(caption));
    // Row 0 is refused because it would return the caption itself as a value.
    if (col < 0 || row < 1 || row >= grid.rows())
        return {};
    return grid.cellText(row, col);
}

// The number columns of the detail and the formats they are shown in.
void formatNumbers(sheet::SheetGrid &detail)
{
    const struct {
        const char16_t *caption;
        const QString *format;
    } formats[] = {{u"百分比", &FmtPercent}, {u"用量", &FmtQuantity}, {u"成本价格", &FmtMoney},
                   {u"原料单价", &FmtMoney}};
    for (const auto &f : formats) {
        // The caption may be absent from the list; the other number columns are still formatted.
        const int col = columnOf(detail, QString::fromUtf16(f.caption));
        if (col < 0)
            continue;
        for (int r = 1; r < detail.rows(); ++r) {
            const QString text = detail.cellText(r, col);
            // A line without the value keeps its empty cell.
            if (IsNumeric(text))
                detail.setCellText(r, col, Format(Val(text), *f.format));
        }
    }
}

} // namespace

UsageRowKeys UsageRowOf(const sheet::SheetGrid &summary, int row)
{
    // The order follows the fields of UsageRowKeys, which are all texts, so the compiler would not
    // notice a swap.
    return {cellUnder(summary, row, u"原料编号"), cellUnder(summary, row, u"原料名称"),
            cellUnder(summary, row, u"别名"),     cellUnder(summary, row, u"型号"),
            cellUnder(summary, row, u"规格"),     cellUnder(summary, row, u"产地")};
}

UsageRowTotals UsageTotalsOf(const sheet::SheetGrid &summary, int row)
{
    return {cellUnder(summary, row, u"原料使用量"), cellUnder(summary, row, u"计量单位"),
            cellUnder(summary, row, u"成本价格")};
}

bool LoadUsageDetail(DbScope &scope, sheet::SheetGrid &detail, const QueryCondition &condition,
                     QString *errorText)
{
    // Cleared first, so that the early returns below leave only the header row.
    detail.setRows(1);
    const GridSettingsTable &t = GridSettingsTables::get(u"ylsymxtj");
    QHash<QString, QueryField> fields;
    if (!ReadListFields(scope, t, &fields, errorText))
        return false;
    const std::optional<ListSelect> select = BuildListSelect(detail, fields, t, QStringLiteral("scd_pf_code"));
    if (!select) {
        *errorText = QStringLiteral("列设置中的字段无效");
        return false;
    }
    // The condition's text must not be empty, since WHERE is always put before it; fillLines()
    // checks this.
    if (FillList(scope, detail, *select, t.dataTable, QStringLiteral(" WHERE ") + condition.where,
                 condition.values, errorText)
        != ListFill::Filled) {
        // Drops rows the fill may have added before it stopped.
        detail.setRows(1);
        return false;
    }
    detail.setRedraw(false);
    formatNumbers(detail);
    detail.setRedraw(true);
    detail.refresh();
    return true;
}
