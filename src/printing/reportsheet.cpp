/*
 * Formats the shared parts of a report sheet directly on the sheet passed in, keeping no state
 * between calls. Widths and number marks are read one column further right in the list, so list
 * columns 0 and 1 are not used. The title's merge and the frame both start at cell 1, 1.
 */
#include "printing/reportsheet.h"

#include "platform/grid/range.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"

namespace {

constexpr int TitleHeight = 51;
constexpr int Centred = 10;
constexpr int RightCentred = 14;

} // namespace

void WriteReportTitle(const sheet::SheetGrid &list, sheet::SheetGrid &sheet, int last, const QString &title)
{
    sheet.setRowHeight(1, TitleHeight);
    sheet::Range range = sheet.range(1, 1, 1, last);
    range.merge();
    range.setFontSize(20);
    range.setAlignment(Centred);
    sheet.setCellText(1, 1, title);
    for (int i = 1; i <= last; ++i)
        sheet.setColumnWidth(i, list.columnWidth(i + 1));
}

void FormatReportTotalRow(sheet::SheetGrid &sheet, int row, int last)
{
    sheet.range(row, 1, row, 2).setAlignment(Centred);
    sheet.range(row, 3, row, last).setAlignment(RightCentred);
    sheet.range(row, 1, row, last).setFontBold(true);
}

void DrawReportFrame(sheet::SheetGrid &sheet, int lastRow, int last)
{
    using sheet::Edge;
    using sheet::Line;
    sheet::Range block = sheet.range(1, 1, lastRow, last);
    block.setBorder(Edge::InsideHorizontal, Line::Thin);
    block.setBorder(Edge::InsideVertical, Line::Thin);
    // The second pass replaces the thin outer edges with thick ones, so this order matters.
    for (Line line : {Line::Thin, Line::Thick}) {
        for (Edge edge : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
            block.setBorder(edge, line);
    }
}

void MarkReportNumbers(const sheet::SheetGrid &list, sheet::SheetGrid &sheet, int firstRow, int lastRow, int last)
{
    if (lastRow < firstRow)
        return;
    // The second bound keeps c + 1 inside the list: with 5 list columns, c stops at 3 even if
    // `last` is larger.
    for (int c = 1; c <= last && c + 1 < list.cols(); ++c) {
        if (list.columnNumber(c + 1) || list.model()->columnFormat(c + 1) == sheet::NumberFormat::Number)
            sheet.range(firstRow, c, lastRow, c).setNumber(true);
    }
}
