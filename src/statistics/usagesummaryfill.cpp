/*
 * Runs the summing statement and writes one list row per group. Keys go to the columns whose
 * captions name them, while the sums go to fixed positions, so columns 8 to 10 must keep their
 * meaning when the list's layout changes.
 */
#include "statistics/usagesummaryfill.h"

#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/runsql.h"
#include "platform/grid/sheetgrid.h"
#include "statistics/usagestatement.h"

#include <QHash>
#include <QList>

namespace {

// The key column each caption of the list takes.
QString keyOfCaption(const QString &caption)
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("原料编号"), QStringLiteral("scd_pf_ylid")},
        {QStringLiteral("原料名称"), QStringLiteral("scd_pf_ylmc")},
        {QStringLiteral("别名"), QStringLiteral("scd_pf_bm")},
        {QStringLiteral("型号"), QStringLiteral("scd_pf_xh")},
        {QStringLiteral("规格"), QStringLiteral("scd_pf_gg")},
        {QStringLiteral("产地"), QStringLiteral("scd_pf_cd")},
    };
    // A caption that is no key gives the empty text, and its column is skipped.
    return keys.value(caption);
}

} // namespace

bool FillUsageSummary(DbScope &scope, const UsageSummaryStatement &statement, sheet::SheetGrid &list,
                      QString *errorText)
{
    list.setRows(1);
    DbResult groups = RunSql(scope, statement.sql, statement.condition.values);
    if (!groups) {
        *errorText = groups.errorText();
        return false;
    }
    // Which result column each list column shows, by caption.
    QList<QPair<int, QString>> keyCells;
    // Worked out once before the rows are read. A split column the run did not use is not in the
    // result, so it is not asked for and its cells stay empty.
    for (int c = 2; c < list.cols(); ++c) {
        const QString key = keyOfCaption(list.cellText(0, c));
        if (!key.isEmpty() && statement.keys.contains(key))
            keyCells.append({c, key});
    }
    // Needs at least 11 columns, 0 to 10; a narrower list shows the keys alone.
    const bool sumsFit = list.cols() > UsageSummaryColumns::Cost;
    list.setRedraw(false);
    for (; !groups->eof(); groups->moveNext()) {
        const int row = list.rows();
        list.setRows(row + 1);
        // The key texts go in unformatted, because UsageRowOf reads them back to find the lines of
        // the row.
        for (const auto &[col, key] : keyCells)
            list.setCellText(row, col, groups->text(key));
        if (!sumsFit)
            continue;
        const QVariant usage = groups->field(QStringLiteral("scd_pf_bzyl"));
        // A sum is NULL when none of the group's lines has a value; a real zero is shown, with its
        // unit.
        if (!usage.isNull()) {
            list.setCellText(row, UsageSummaryColumns::Usage, Format(usage.toDouble(), FmtQuantity));
            list.setCellText(row, UsageSummaryColumns::Unit, QStringLiteral("千克"));
        }
        const QVariant cost = groups->field(QStringLiteral("scd_pf_cbje"));
        if (!cost.isNull())
            list.setCellText(row, UsageSummaryColumns::Cost, Format(cost.toDouble(), FmtMoney));
    }
    groups->close();
    list.setRedraw(true);
    list.refresh();
    return true;
}
