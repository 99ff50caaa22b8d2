#pragma once

#include "designs/querycondition.h"
#include "statistics/usagestatement.h"

#include <QString>

class DbScope;
namespace sheet { class SheetGrid; }

// The keys of a summary list row, found by the list's captions; a caption
// the list does not have gives the empty text.
UsageRowKeys UsageRowOf(const sheet::SheetGrid &summary, int row);

// The usage, unit and cost a summary row shows, by caption.
struct UsageRowTotals
{
    QString usage;
    QString unit;
    QString cost;
};
UsageRowTotals UsageTotalsOf(const sheet::SheetGrid &summary, int row);

// Fills the detail list (laid out, header row only) with the lines under
// the condition: column 1 the line's code, every later column the field
// its caption names in the settings, each selected on its own; a missing
// value shows as the empty text, a date as yyyy-MM-dd. Then the cells under
// 百分比, 用量, 成本价格 and 原料单价 are shown in their number formats.
// False with *errorText when the settings or the lines cannot be read; the
// list then holds its header row only.
bool LoadUsageDetail(DbScope &scope, sheet::SheetGrid &detail, const QueryCondition &condition,
                     QString *errorText);
