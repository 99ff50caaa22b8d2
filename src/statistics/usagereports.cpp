/*
 * Copies a list into a report sheet, adds a total row below and draws the frame last, when the
 * final row is known. The summary report continues a sheet that already has its heading rows,
 * while the detail report sets up its rows and columns itself. In both, list column j + 1 lands in
 * sheet column j, so the record code in list column 1 stays out of the printed columns. Redrawing
 * is off during the work and then returns to the state it had before.
 */
#include "statistics/usagereports.h"

#include "platform/grid/range.h"
#include "platform/grid/rowblock.h"
#include "platform/grid/sheetgrid.h"
#include "printing/reportlayout.h"
#include "printing/reportsheet.h"

#include <QColor>

namespace {

constexpr int Centred = 10;

} // namespace

void UsageSummaryReportSheet(const sheet::SheetGrid &list, const QString &count, const QString &cost,
                             sheet::SheetGrid &sheet)
{
    constexpr int DataHeight = 25;
    constexpr int TotalHeight = 30;
    const bool redraw = sheet.redraw();
    sheet.setRedraw(false);
    const int lastCol = sheet.cols() - 1;
    // List columns 0 and 1 are left out. A list of 11 columns gives 9, which fills columns 1 to 9
    // of a 10-column sheet; the minimum keeps a wider list inside the sheet.
    const int copied = std::min(list.cols() - 2, lastCol);
    for (int i = 1; i < list.rows(); ++i) {
        const int r = sheet.rows();
        sheet.setRows(r + 1);
        sheet.setRowHeight(r, DataHeight);
        for (int j = 1; j <= copied; ++j) {
            sheet.setCellText(r, j, list.cellText(i, j + 1));
            sheet.range(r, j, r, j).setAlignment(list.columnAlignment(j + 1));
        }
    }
    const int t = sheet.rows();
    // The copied lines are the last rows of the sheet: with 3 template rows and 5 lines t is 8 and
    // the range is 3 to 7. An empty list gives t to t - 1, a range without rows.
    MarkReportNumbers(list, sheet, t - (list.rows() - 1), t - 1, copied);
    sheet.setRows(t + 1);
    sheet.setRowHeight(t, TotalHeight);
    sheet.setCellText(t, 1, QStringLiteral("合计"));
    sheet.setCellText(t, 2, count);
    // Sheet column 9 is list column 10, UsageSummaryColumns::Cost, after the shift by one.
    sheet.setCellText(t, 9, cost);
    sheet.range(t, 2, t, 2).setNumber(true);
    sheet.range(t, 9, t, 9).setNumber(true);
    FormatReportTotalRow(sheet, t, lastCol);
    DrawReportFrame(sheet, t, lastCol);
    sheet.setRedraw(redraw);
}

void UsageDetailReportSheet(const sheet::SheetGrid &list, const UsageDetailReportTotals &totals,
                            sheet::SheetGrid &sheet)
{
    constexpr int CaptionHeight = 25;
    constexpr int DataHeight = 23;
    constexpr int TotalHeight = 30;
    const int n = list.cols();
    const int last = n - 2;
    const bool redraw = sheet.redraw();
    sheet.setRedraw(false);
    // Rows 0 and 1 stand before the block, so the captions land in row 2 and list row r in row 2 +
    // r.
    sheet.setRows(2);
    sheet.setCols(n - 1);

    WriteReportTitle(list, sheet, last, QStringLiteral("原 料 使 用 明 细 统 计 报 表"));

    // The caption row and the lines in one block from column 1 on; the
    // record codes go into column 0 afterwards.
    sheet::RowBlock block;
    for (int r = 0; r < list.rows(); ++r) {
        for (int c = 1; c <= last; ++c) {
            block.cell() += list.cellText(r, c + 1);
            block.endCell();
        }
        block.endRow();
    }
    sheet.addRows(block);
    for (int r = 0; r < list.rows(); ++r) {
        sheet.setRowHeight(2 + r, r == 0 ? CaptionHeight : DataHeight);
        sheet.setCellText(2 + r, 0, list.cellText(r, 1));
    }
    sheet::Range captions = sheet.range(2, 1, 2, last);
    captions.setBackColor(QColor(223, 223, 223));
    captions.setAlignment(Centred);
    captions.setWrapText(true);
    // With the header alone the line range would run backwards, from row 3 to row 2. With 3 lines
    // list.rows() is 4 and the range is 3 to 5.
    if (list.rows() > 1) {
        for (int c = 0; c <= last; ++c)
            sheet.range(3, c, list.rows() + 1, c).setAlignment(list.columnAlignment(c + 1));
        // The list's widths are the user's: a long name takes a second line.
        sheet.range(3, 1, list.rows() + 1, last).setWrapText(true);
        MarkReportNumbers(list, sheet, 3, list.rows() + 1, last);
    }

    const int t = sheet.rows();
    sheet.setRows(t + 1);
    sheet.setRowHeight(t, TotalHeight);
    FormatReportTotalRow(sheet, t, last);
    // Counts only columns with a width. If column 1 is hidden, 合计 goes into column 2 and the count
    // into column 3.
    int shown = 0;
    for (int c = 1; c <= last; ++c) {
        if (sheet.columnWidth(c) != 0) {
            ++shown;
            if (shown == 1)
                sheet.setCellText(t, c, QStringLiteral("合计"));
            else if (shown == 2) {
                sheet.setCellText(t, c, totals.count);
                sheet.range(t, c, t, c).setNumber(true);
            }
        }
        // These captions win over 合计 and the count in the same cell.
        const QString caption = sheet.cellText(2, c);
        if (caption == QStringLiteral("成本价格") || caption == QStringLiteral("用量")) {
            sheet.setCellText(t, c, caption == QStringLiteral("用量") ? totals.usage : totals.cost);
            sheet.range(t, c, t, c).setNumber(true);
        } else if (caption == QStringLiteral("用量单位")) {
            sheet.setCellText(t, c, totals.unit);
            // The unit is text, and the count may just have marked this same cell as a number.
            sheet.range(t, c, t, c).setNumber(false);
        }
    }
    FitReportToPage(sheet, last, 2, t);
    DrawReportFrame(sheet, t, last);
    sheet.setRedraw(redraw);
}
