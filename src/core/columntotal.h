#pragma once

#include <QString>

class DbScope;
class QComboBox;
class QLineEdit;
namespace sheet { class SheetGrid; }

// The total of a numeric column over the data rows 1 to Rows - 1, unrounded.
// A cell that does not hold a number counts as 0.
double ColumnTotal(const sheet::SheetGrid &grid, int col);

// Adds up the quantities of column `qtyCol` from `firstRow` on, each
// converted from its row's unit (column `unitCol`) into the unit chosen in
// `unitCombo`, and writes the total into `outBox` as plain decimal text.
// Rows whose unit does not convert are left out; a quantity that does not
// start with a number counts as 0.
void ColumnTotalInUnit(const sheet::SheetGrid &grid, int firstRow, int qtyCol, int unitCol,
                       QLineEdit *outBox, const QComboBox *unitCombo);

// The same total as a number, in `unit`, within the caller's operation;
// each distinct row unit is looked up once.
double ColumnTotalInUnitValue(DbScope &scope, const sheet::SheetGrid &grid, int firstRow, int qtyCol,
                              int unitCol, const QString &unit);
