/*
 * Fills a print template with one order as the window's controls show it. The writer appends at
 * the sheet's bottom, so the order of the calls is the order on paper: header values, one row per
 * task, the totals, then the materials. The block tables tie the figures to merged sheet columns
 * between 1 and 30 and drive the merging.
 */
#include "orders/plainordersheet.h"

#include "orders/ordersheetparts.h"
#include "orders/ordersheetwriter.h"
#include "orders/orderview.h"
#include "platform/grid/sheetgrid.h"
#include "printing/printsheetbuild.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Sheet columns of the task grid's columns 2 to 14; quantity, dimensions,
// volumes and weights are numbers, names and units texts.
struct TaskBlock {
    int first;
    int last;
    bool wraps = false;
    bool number = false;
};

// Style and customer names take a second line rather than a smaller font.
constexpr TaskBlock taskBlocks[] = {{1, 3},
                                    {4, 6, true},
                                    {7, 10, true},
                                    {11, 12, false, true},
                                    {13, 14, false, true},
                                    {15, 16, false, true},
                                    {17, 18, false, true},
                                    {19, 20, false, true},
                                    {21, 22, false, true},
                                    {23, 24},
                                    {25, 26, false, true},
                                    {27, 28, false, true},
                                    {29, 30}};

// The volume and weight totals take two task blocks each, 19 to 22 and 25 to 28; the other blocks
// match those of the task rows, so the column lines run through.
constexpr TaskBlock totalBlocks[] = {{1, 3},   {4, 6},   {7, 10},  {11, 12}, {13, 14}, {15, 16},
                                     {17, 18}, {19, 22}, {23, 24}, {25, 28}, {29, 30}};

void writeTasks(OrderSheetWriter &out, const sheet::SheetGrid &tasks)
{
    const int last = tasks.rows();
    for (int i = 2; i < last; ++i) {
        const int r = out.appendRow(28);
        // The blocks stand in the order of the grid's columns 2 to 14 and col moves along with
        // them: column 10 falls on the ninth block, 21 to 22. A block added or removed shifts each
        // column after it.
        int col = 2;
        for (const TaskBlock &block : taskBlocks) {
            out.align(r, block.first, r, block.last, tasks.columnAlignment(col));
            out.block(r, block.first, block.last, tasks.cellText(i, col));
            if (block.wraps)
                out.wrap(r, block.first, r, block.last);
            if (block.number)
                out.number(r, block.first, r, block.first);
            ++col;
        }
    }
}

void writeTotals(OrderSheetWriter &out, const OrderView &view)
{
    const int r = out.appendRow(28);
    for (const TaskBlock &block : totalBlocks)
        out.merge(r, block.first, r, block.last);
    out.text(r, 1, QStringLiteral("合计"));
    out.text(r, 19, view.Text1->text());
    out.text(r, 23, view.Combo1->currentText());
    out.text(r, 25, view.Text2->text());
    out.text(r, 29, view.Combo2->currentText());
    out.number(r, 19, r, 19);
    out.number(r, 25, r, 25);
    out.align(r, 1, r, 1, 10);
    out.align(r, 4, r, 30, 14);
    out.grey(r, 1, r, 30);
    out.bold(r, 1, r, 30);
}

} // namespace

void PlainOrderSheet(const OrderView &view)
{
    PrintSheetBuild build = PrintSheetBuild::fromTemplate(u"scd.cel");
    if (!build)
        return;
    OrderSheetWriter out(build.sheet());
    WriteOrderSheetHeader(out, view);
    writeTasks(out, *view.Grid1);
    writeTotals(out, view);
    WriteMaterialSection(out, view, true);
    // Read after all sections are written, so the lines reach the bottom. The thin lines come
    // first and the thick outline then replaces them on the outer edges.
    const int r = out.rows() - 1;
    out.ruleThin(1, 1, r, 30);
    out.outline(1, 1, r, 30, sheet::Line::Thick);
    // One check at the end is enough, as the writer keeps its first error.
    if (!out.ok())
        build.fail(out.error());
}
