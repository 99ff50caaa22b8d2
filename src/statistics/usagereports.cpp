#include "statistics/usagereports.h"

#include "platform/grid/range.h"
#include "platform/grid/rowblock.h"
#include "platform/grid/sheetgrid.h"

#include <QColor>

namespace {

constexpr int Centred = 10;
constexpr int RightCentred = 14;

void drawFrame(sheet::SheetGrid &sheet, int lastRow, int lastCol)
{
    using sheet::Edge;
    using sheet::Line;
    sheet::Range block = sheet.range(1, 1, lastRow, lastCol);
    block.setBorder(Edge::InsideHorizontal, Line::Thin);
    block.setBorder(Edge::InsideVertical, Line::Thin);
    for (Line line : {Line::Thin, Line::Thick}) {
        for (Edge edge : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
            block.setBorder(edge, line);
    }
}

void formatTotalRow(sheet::SheetGrid &sheet, int row, int lastCol)
{
    sheet.range(row, 1, row, 2).setAlignment(Centred);
    sheet.range(row, 3, row, lastCol).setAlignment(RightCentred);
    sheet.range(row, 1, row, lastCol).setFontBold(true);
}

} // namespace

void UsageSummaryReportSheet(const sheet::SheetGrid &list, const QString &count, const QString &cost,
                             sheet::SheetGrid &sheet)
{
    constexpr int DataHeight = 25;
    constexpr int TotalHeight = 30;
    const bool redraw = sheet.redraw();
    sheet.setRedraw(false);
    const int lastCol = sheet.cols() - 1;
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
    sheet.setRows(t + 1);
    sheet.setRowHeight(t, TotalHeight);
    sheet.setCellText(t, 1, QStringLiteral("合计"));
    sheet.setCellText(t, 2, count);
    sheet.setCellText(t, 9, cost);
    formatTotalRow(sheet, t, lastCol);
    drawFrame(sheet, t, lastCol);
    sheet.setRedraw(redraw);
}

void UsageDetailReportSheet(const sheet::SheetGrid &list, const UsageDetailReportTotals &totals,
                            sheet::SheetGrid &sheet)
{
    constexpr int TitleHeight = 51;
    constexpr int CaptionHeight = 25;
    constexpr int DataHeight = 23;
    constexpr int TotalHeight = 30;
    const int n = list.cols();
    const int last = n - 2;
    const bool redraw = sheet.redraw();
    sheet.setRedraw(false);
    sheet.setRows(2);
    sheet.setCols(n - 1);

    sheet.setRowHeight(1, TitleHeight);
    sheet::Range title = sheet.range(1, 1, 1, last);
    title.merge();
    title.setFontSize(20);
    title.setAlignment(Centred);
    sheet.setCellText(1, 1, QStringLiteral("原 料 使 用 明 细 统 计 报 表"));
    for (int i = 1; i <= last; ++i)
        sheet.setColumnWidth(i, list.columnWidth(i + 1));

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
    if (list.rows() > 1) {
        for (int c = 0; c <= last; ++c)
            sheet.range(3, c, list.rows() + 1, c).setAlignment(list.columnAlignment(c + 1));
    }

    const int t = sheet.rows();
    sheet.setRows(t + 1);
    sheet.setRowHeight(t, TotalHeight);
    formatTotalRow(sheet, t, last);
    int shown = 0;
    for (int c = 1; c <= last; ++c) {
        if (sheet.columnWidth(c) != 0) {
            ++shown;
            if (shown == 1)
                sheet.setCellText(t, c, QStringLiteral("合计"));
            else if (shown == 2)
                sheet.setCellText(t, c, totals.count);
        }
        // These captions win over 合计 and the count in the same cell.
        const QString caption = sheet.cellText(2, c);
        if (caption == QStringLiteral("成本价格"))
            sheet.setCellText(t, c, totals.cost);
        else if (caption == QStringLiteral("用量"))
            sheet.setCellText(t, c, totals.usage);
        else if (caption == QStringLiteral("用量单位"))
            sheet.setCellText(t, c, totals.unit);
    }
    drawFrame(sheet, t, last);
    sheet.setRedraw(redraw);
}
