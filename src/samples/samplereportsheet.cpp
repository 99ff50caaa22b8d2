#include "samples/samplereportsheet.h"

#include "platform/grid/range.h"
#include "platform/grid/rowblock.h"
#include "platform/grid/sheetgrid.h"
#include "printing/reportlayout.h"
#include "printing/reportsheet.h"

#include <QColor>

namespace {

constexpr int CaptionHeight = 25;
constexpr int DataHeight = 23;
constexpr int TotalHeight = 30;
constexpr int Centred = 10;
const QColor CaptionBack(223, 223, 223);

void writeTotalRow(const sheet::SheetGrid &list, const SampleReportTotals &totals,
                   sheet::SheetGrid &sheet, int row, int last)
{
    FormatReportTotalRow(sheet, row, last);
    int shown = 0;
    for (int c = 1; c <= last; ++c) {
        if (list.columnWidth(c + 1) != 0) {
            ++shown;
            if (shown == 1)
                sheet.setCellText(row, c, QStringLiteral("合计"));
            else if (shown == 2) {
                sheet.setCellText(row, c, totals.count);
                sheet.range(row, c, row, c).setNumber(true);
            }
        }
        // The totals win over the first two rules, hidden columns included.
        const QString caption = sheet.cellText(2, c);
        if (caption == QStringLiteral("押金价格") || caption == QStringLiteral("销售价格")) {
            sheet.setCellText(row, c, caption == QStringLiteral("押金价格") ? totals.deposit : totals.sale);
            sheet.range(row, c, row, c).setNumber(true);
        }
    }
}

} // namespace

void SampleReportSheet(const sheet::SheetGrid &list, const SampleReportTotals &totals,
                       sheet::SheetGrid &sheet)
{
    const int n = list.cols();
    const int rows = list.rows();
    const int last = n - 2;
    // Painted once, when the caller's build ends.
    const bool redraw = sheet.redraw();
    sheet.setRedraw(false);
    sheet.setRows(2);
    sheet.setCols(n - 1);
    // An earlier sheet leaves no text, merge or format behind.
    sheet.range(0, 0, 1, n - 2).clearAll();

    WriteReportTitle(list, sheet, last, QStringLiteral("样 板 统 计 报 表"));

    // The caption row and the list's rows, below the title, in one block:
    // the block fills columns 1 on, the record codes go into column 0.
    sheet::RowBlock block;
    for (int r = 0; r < rows; ++r) {
        for (int c = 1; c <= last; ++c) {
            block.cell() += list.displayText(r, c + 1);
            block.endCell();
        }
        block.endRow();
    }
    sheet.addRows(block);
    for (int r = 0; r < rows; ++r) {
        sheet.setRowHeight(2 + r, r == 0 ? CaptionHeight : DataHeight);
        sheet.setCellText(2 + r, 0, list.displayText(r, 1));
    }
    sheet::Range captions = sheet.range(2, 1, 2, last);
    captions.setBackColor(CaptionBack);
    captions.setAlignment(Centred);
    captions.setWrapText(true);
    // Each data cell takes the alignment of its list column: the sheet
    // column's, since the title, caption and 合计 rows set their own.
    for (int c = 0; c <= last; ++c)
        sheet.setColumnAlignment(c, list.columnAlignment(c + 1));
    // The list's widths are the user's: a long name takes a second line.
    if (rows > 1)
        sheet.range(3, 1, rows + 1, last).setWrapText(true);
    MarkReportNumbers(list, sheet, 3, rows + 1, last);

    const int totalRow = sheet.rows();
    sheet.setRows(totalRow + 1);
    sheet.setRowHeight(totalRow, TotalHeight);
    writeTotalRow(list, totals, sheet, totalRow, last);
    FitReportToPage(sheet, last, 2, totalRow);
    DrawReportFrame(sheet, totalRow, last);
    sheet.setRedraw(redraw);
}
