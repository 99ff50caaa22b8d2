#pragma once

#include <QString>

namespace sheet { class SheetGrid; }

// The list's three boxes as they show at the moment of the report.
struct SampleReportTotals
{
    QString count;    // 记录数
    QString deposit;  // 押金合计
    QString sale;     // 销售合计
};

// Writes the sample report into `sheet` from the sample list `list`: a
// merged title, the caption row on grey, every list row as the list shows
// it, and a bold 合计 row with the boxes' texts; sheet column c holds list
// column c + 1, so the record codes stand in the sheet's fixed column 0.
// The rows and columns the sheet held before are cleared first; its page
// setup is not touched. Nothing is read from the database.
void SampleReportSheet(const sheet::SheetGrid &list, const SampleReportTotals &totals,
                       sheet::SheetGrid &sheet);
