#pragma once

#include <QString>

class DbScope;
struct UsageSummaryStatement;
namespace sheet { class SheetGrid; }

// The summary list's fixed positions: the sums go into columns 8 to 10.
namespace UsageSummaryColumns {
constexpr int Usage = 8;
constexpr int Unit = 9;
constexpr int Cost = 10;
} // namespace UsageSummaryColumns

// Empties the list to its header row and appends one row per group of the
// statement: the keys into the columns captioned for them (原料编号 to 产地,
// a split key only when the run splits by it), the usage sum with "千克"
// and the cost sum into columns 8 to 10. A missing sum leaves its cells
// empty. False with *errorText when the statement fails; the list is then
// back to its header row.
bool FillUsageSummary(DbScope &scope, const UsageSummaryStatement &statement, sheet::SheetGrid &list,
                      QString *errorText);
