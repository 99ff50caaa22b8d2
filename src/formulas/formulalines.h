#pragma once

#include <QString>

namespace sheet { class SheetGrid; }

// The lines of a product's formula (cppf_table rows whose cppf_sscp is the
// product's cpsx_code), as every window that reads them orders them.
namespace FormulaLines {

// " ORDER BY ...": lines without a number first, then by the whole number
// cppf_num spells (9 before 10, 99 before 100), the same on both engines.
QString orderBy();

// The number of a newly picked line: one above the highest whole number in
// column `col` of the grid's data rows ("01" when there is none), two
// digits up to 99, then as many as it takes.
QString nextNumber(const sheet::SheetGrid &grid, int col);

} // namespace FormulaLines
