/*
 * Gives the two style lists their columns, headings and colours and adds styles at their ends. The
 * lay-out must come before the appends: it sets the row count to the heading rows alone, and each
 * append then grows the grid by one row.
 */
#include "tasks/stylelists.h"

#include "platform/grid/colorvalue.h"
#include "platform/grid/sheetgrid.h"
#include "tasks/stylecatalogue.h"

#include <QColor>
#include <QFont>

namespace StyleLists {

namespace {

constexpr int RightCentred = 14;
constexpr int Centred = 10;

void layOutCommon(sheet::SheetGrid &grid, int fixedRows, const QList<int> &widths)
{
    grid.applyListPreset();
    grid.setSelectionMode(sheet::SelectionMode::ByRow);
    grid.setCols(5);
    grid.setFixedCols(1);
    grid.setRows(fixedRows);
    grid.setFixedRows(fixedRows);
    grid.setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    grid.setDefaultRowHeight(20);
    for (int c = 0; c < widths.size(); ++c)
        grid.setColumnWidth(c, widths.at(c));
    const QList<QColor> colours{sheet::colorFromValue(0x8000000F), Qt::white, QColor(231, 235, 247),
                                QColor(231, 235, 247), QColor(239, 243, 255), QColor(148, 190, 231)};
    // List colours are numbered from 1, so the six entries fill numbers 1 to 6.
    for (int i = 0; i < colours.size(); ++i)
        grid.setListColor(i + 1, colours.at(i));
}

void appendRow(sheet::SheetGrid &grid, const QStringList &cells)
{
    // The old row count is the index of the new last row: with two heading rows and no styles it
    // is 2, which is FirstSizeRow.
    const int row = grid.rows();
    grid.setRows(row + 1);
    for (int c = 0; c < cells.size(); ++c)
        grid.setCellText(row, c, cells.at(c));
}

} // namespace

void LayOutVolumeStyles(sheet::SheetGrid &grid)
{
    // A width of 0 keeps the code in column 0 and the path in column 4 out of sight, though their
    // cells can still be read.
    layOutCommon(grid, FirstVolumeRow, {0, 100, 68, 70, 0});
    for (int c = 1; c <= 3; ++c)
        grid.setColumnAlignment(c, RightCentred);
    grid.range(0, 1, 0, 4).setAlignment(Centred);
    grid.setColumnFormat(2, 5);
    grid.setColumnDecimals(2, 3);
    grid.setRowHeight(0, 25);
    grid.setCellText(0, 1, QStringLiteral("样式名称"));
    grid.setCellText(0, 2, QStringLiteral("体积"));
    grid.setCellText(0, 3, QStringLiteral("单位"));
}

void LayOutSizeStyles(sheet::SheetGrid &grid)
{
    layOutCommon(grid, FirstSizeRow, {0, 90, 55, 55, 55});
    for (int c = 1; c <= 4; ++c)
        grid.setColumnAlignment(c, RightCentred);
    grid.range(0, 1, 1, 4).setAlignment(Centred);
    grid.setRowHeight(0, 20);
    grid.setRowHeight(1, 20);
    // The name heading spans both heading rows, and the size heading spans the three dimension
    // columns. Their texts go into the top left cell of each merged block.
    grid.range(0, 1, 1, 1).merge();
    grid.range(0, 2, 0, 4).merge();
    grid.setCellText(0, 1, QStringLiteral("样式名称"));
    grid.setCellText(0, 2, QStringLiteral("尺寸(mm)"));
    grid.setCellText(1, 2, QStringLiteral("长"));
    grid.setCellText(1, 3, QStringLiteral("宽"));
    grid.setCellText(1, 4, QStringLiteral("高"));
}

void AppendVolumeStyle(sheet::SheetGrid &grid, const StyleCatalogue::Style &style)
{
    // addVolumeStyle reads name, volume and unit back from columns 1 to 3, so this order must not
    // change alone.
    appendRow(grid, {style.code, style.name, style.volume, style.unit, style.path});
}

void AppendSizeStyle(sheet::SheetGrid &grid, const StyleCatalogue::Style &style)
{
    // addSizeStyle likewise reads the name from column 1 and the dimensions from columns 2 to 4.
    appendRow(grid, {style.code, style.name, style.length, style.width, style.height});
}

} // namespace StyleLists
