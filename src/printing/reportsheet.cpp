#include "printing/reportsheet.h"

#include "platform/grid/pagesetup.h"
#include "platform/grid/range.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"

#include <QFontMetricsF>
#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

constexpr int TitleHeight = 51;
// The smallest size a report's body text reaches the paper in.
constexpr double kBodyPaperPoints = 7;
// The renderer's inset on both sides of a cell's text, and a margin for
// the printer's metrics, a little wider than the screen's.
constexpr double kTextInsets = 4;
constexpr double kMeasureSlack = 1.06;
// No column narrower than two characters with their insets.
constexpr double kNarrowest = 30;

struct ColumnNeed {
    double listed = 0;   // the list's width
    double line = 0;     // its longest text on one line
    double word = 0;     // its longest word, which never breaks
    double wanted = 0;
};

// A font as the renderer draws it: sized in sheet units.
QFont paperFont(QFont font)
{
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    font.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    return font;
}

// The widest piece of a text between two places where a line may break.
double widestWord(const QFontMetricsF &fm, const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    double widest = 0;
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        widest = std::max(widest, fm.horizontalAdvance(text.mid(start, end - start).trimmed()));
        start = end;
    }
    return widest;
}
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

void FitReportToPage(sheet::SheetGrid &sheet, int last, int first, int lastRow)
{
    const sheet::SheetModel &m = *sheet.model();
    QList<ColumnNeed> needs(last + 1);
    for (int c = 1; c <= last; ++c) {
        ColumnNeed &need = needs[c];
        need.listed = sheet.columnWidth(c);
        if (need.listed == 0)
            continue;
        for (int r = first; r <= lastRow; ++r) {
            const QString text = sheet.cellText(r, c);
            if (text.isEmpty())
                continue;
            const QFontMetricsF fm(paperFont(m.cellFont(r, c)));
            need.line = std::max(need.line, fm.horizontalAdvance(text) * kMeasureSlack + kTextInsets);
            // A caption breaks in its middle at the most.
            const double word = r == first ? std::max(widestWord(fm, text), fm.horizontalAdvance(text.left((text.size() + 1) / 2)))
                                           : widestWord(fm, text);
            need.word = std::max(need.word, word * kMeasureSlack + kTextInsets);
        }
        need.word = std::max(need.word, kNarrowest);
        // A column as its list has it unless that cuts a word.
        need.wanted = std::max(need.word, std::min<double>(need.listed, std::max(need.line, kNarrowest)));
    }
    const double points = m.defaultFont().pointSizeF() > 0 ? m.defaultFont().pointSizeF() : 9;
    const double limit = m.pageSetup().printableWidth() * points / kBodyPaperPoints;
    double raised = 0;
    for (int c = 1; c <= last; ++c)
        raised += needs[c].listed == 0 ? 0 : std::max<double>(needs[c].listed, needs[c].word);
    if (raised <= limit) {
        // The list's widths, widened where a word would be cut.
        for (int c = 1; c <= last; ++c) {
            if (needs[c].listed != 0 && needs[c].word > needs[c].listed)
                sheet.setColumnWidth(c, int(std::ceil(needs[c].word)));
        }
    } else {
        double words = 0;
        double wanted = 0;
        for (int c = 1; c <= last; ++c) {
            if (needs[c].listed == 0)
                continue;
            words += needs[c].word;
            wanted += needs[c].wanted;
        }
        // What is left beyond the words goes to the columns in proportion
        // to what they want more; too many words for the page: the print
        // scales the sheet down further.
        const double share = wanted <= limit ? 1 : words >= limit ? 0 : (limit - words) / (wanted - words);
        for (int c = 1; c <= last; ++c) {
            const ColumnNeed &need = needs[c];
            if (need.listed == 0)
                continue;
            // Down, so the report stays within its limit.
            sheet.setColumnWidth(c, int(std::floor(need.word + (need.wanted - need.word) * share)));
        }
    }
    for (int r = first; r <= lastRow; ++r) {
        double height = sheet.rowHeight(r);
        for (int c = 1; c <= last; ++c) {
            const int width = sheet.columnWidth(c);
            const QString text = sheet.cellText(r, c);
            if (width == 0 || text.isEmpty())
                continue;
            const QFontMetricsF fm(paperFont(m.cellFont(r, c)));
            const int flags = m.cellWrap(r, c) ? int(Qt::TextWordWrap) : 0;
            const QRectF box = fm.boundingRect(QRectF(0, 0, (width - kTextInsets) / kMeasureSlack, 1e6), flags, text);
            height = std::max(height, box.height() * kMeasureSlack + kTextInsets);
        }
        if (height > sheet.rowHeight(r))
            sheet.setRowHeight(r, int(std::ceil(height)));
    }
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
    for (Line line : {Line::Thin, Line::Thick}) {
        for (Edge edge : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
            block.setBorder(edge, line);
    }
}
