/*
 * Keeps the volume and weight totals in step with the task grid. Each total adds a value column,
 * converted by the unit text in the column beside it, into the unit its combo box shows, and
 * appending a row ends with the same retotal.
 */
#include "orders/ordertasks.h"

#include "core/columntotal.h"
#include "core/dbscope.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "grids/ordergridlayout.h"
#include "orders/orderview.h"
#include "platform/grid/sheetgrid.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int FirstTaskRow = 2;
constexpr int TotalVolume = 10;
constexpr int VolumeUnit = 11;
constexpr int TotalWeight = 13;
constexpr int WeightUnit = 14;

} // namespace

void RetotalTasks(OrderView &view)
{
    DbScope scope;
    const double volume = ColumnTotalInUnitValue(scope, *view.Grid1, FirstTaskRow, TotalVolume, VolumeUnit,
                                                 view.Combo1->currentText());
    const double weight = ColumnTotalInUnitValue(scope, *view.Grid1, FirstTaskRow, TotalWeight, WeightUnit,
                                                 view.Combo2->currentText());
    view.Text1->setText(Format(volume, FmtVolume));
    view.Text2->setText(Format(weight, FmtQuantity));
}

void AppendTask(OrderView &view, const QStringList &cells)
{
    sheet::SheetGrid &grid = *view.Grid1;
    const int row = grid.rows();
    grid.setRows(row + 1);
    // The first text goes to column 1, so the total volume in column 10 is cells.at(9). A short
    // list leaves the remaining cells unwritten, and texts beyond TaskGridLastColumn are dropped.
    for (int c = 1; c <= TaskGridLastColumn && c - 1 < cells.size(); ++c)
        grid.setCellText(row, c, cells.at(c - 1));
    RetotalTasks(view);
}
