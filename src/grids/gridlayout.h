#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

struct GridSettingsTable;
class DbScope;
namespace sheet { class SheetGrid; }

// A value kind that a list lays out as a number column, with the shared
// decimal places it shows (read when the layout runs, so the places loaded
// at start-up apply).
struct NumberColumnType
{
    QString typeWord;        // "weight", "money", "sl", "bfb", "tj"
    const qint16 *decimals;  // DecQuantity, DecMoney, ...
};

// One member of the list-layout family: which settings table lays out the
// grid, where its settings columns start, which value kinds become number
// columns (tested in this order), and whether it sets the default row height.
struct GridLayout
{
    const GridSettingsTable *table = nullptr;
    // 2 for lists with a hidden record-code column 1; 1 for the category
    // lists, whose record code sits in the hidden column 0.
    int firstColumn = 2;
    QList<NumberColumnType> numberTypes;
    bool setsDefaultRowHeight = true;
    // The header row that takes the captions; the rows above it are header
    // rows too (the order windows' task grid captions row 1 of two).
    int captionRow = 0;
    int defaultRowHeight = 20;
    int headerRowHeight = 25;
};

namespace GridLayouts {

// Each named after its settings table.
// The raw-material list (also the formula editor's raw-material choice).
const GridLayout &ylsx();
// The raw-material category list.
const GridLayout &yllb();
// The product list (also the formula browser's product list).
const GridLayout &cpsx();
// The product category list: as the raw-material categories, but it sets
// the default row height.
const GridLayout &cplb();
// The customer and supplier lists.
const GridLayout &kh();
const GridLayout &gys();
// The formula editor's lines: percentages and money as number columns.
const GridLayout &cppf();
// The region list (record code in column 1) and the warehouse and location
// list, laid out as the raw-material list.
const GridLayout &dq();
const GridLayout &ckcw();
// The order windows' task grid (two header rows) and raw-material grid.
const GridLayout &scTx();
const GridLayout &scPf();
// The usage summary list (columns 2 to 10 by position) and the usage
// detail list, which also shows percentages as numbers.
const GridLayout &ylsytj();
const GridLayout &ylsymxtj();
// The production task query list: weights and volumes as number columns.
const GridLayout &scdcx();

} // namespace GridLayouts

// Empties the grid to its header row and lays its columns out again from the
// settings table, in <t>_grid_id order: captions, widths (0 for hidden rows,
// so later columns keep their positions), alignments, number formats, the
// list font, row heights and the six list colours.
// False when the settings cannot be read or a shown width is not a whole
// number: the grid then keeps only its fixed columns and header row, and
// *errorText says why.
bool LoadGridLayout(DbScope &scope, sheet::SheetGrid &grid, const GridLayout &layout,
                    QString *errorText = nullptr);

// The six list colours every laid-out list and dialog table uses, in the
// order of the grid's ListColor1 to ListColor6.
void ApplyListColors(sheet::SheetGrid &grid);
