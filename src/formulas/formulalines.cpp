#include "formulas/formulalines.h"

#include "platform/grid/sheetgrid.h"

#include <algorithm>

namespace FormulaLines {

QString orderBy()
{
    // Leading zeros stripped, a shorter number is a smaller one; among
    // numbers of one length the digits compare alike under any collation.
    return QStringLiteral(" ORDER BY COALESCE(LENGTH(LTRIM(cppf_num, '0')), 0), LTRIM(cppf_num, '0'), "
                          "cppf_num, cppf_code");
}

QString nextNumber(const sheet::SheetGrid &grid, int col)
{
    qlonglong highest = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        const QString text = grid.cellText(r, col).trimmed();
        bool whole = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        const qlonglong number = whole ? text.toLongLong(&whole) : 0;
        if (whole)
            highest = std::max(highest, number);
    }
    return QStringLiteral("%1").arg(highest + 1, 2, 10, QLatin1Char('0'));
}

} // namespace FormulaLines
