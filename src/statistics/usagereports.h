#pragma once

#include <QString>

namespace sheet { class SheetGrid; }

// The sheet columns the summary report needs: the fixed column 0 and the
// nine print columns.
constexpr int UsageSummaryReportColumns = 10;

// Appends the summary list below the template's rows (list columns 2 on, by
// position, with their alignments; hidden columns too), then the 合计 row
// with the count and the cost total, and frames everything from row 1.
void UsageSummaryReportSheet(const sheet::SheetGrid &list, const QString &count, const QString &cost,
                             sheet::SheetGrid &sheet);

// The boxes the detail report's total row copies.
struct UsageDetailReportTotals
{
    QString count;
    QString cost;
    QString usage;
    QString unit;
};

// Builds the detail report on a new sheet: the title over the list's
// columns 2 on, the caption row, one row per line with the list's texts
// (its record codes in column 0), the total row and the frame.
void UsageDetailReportSheet(const sheet::SheetGrid &list, const UsageDetailReportTotals &totals,
                            sheet::SheetGrid &sheet);
