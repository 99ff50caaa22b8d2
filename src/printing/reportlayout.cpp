#include "printing/reportlayout.h"

#include "platform/grid/cellformat.h"
#include "platform/grid/pagesetup.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"

#include <QFontMetricsF>
#include <QList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The smallest size a report's body text reaches the paper in.
constexpr double kBodyPaperPoints = 7;
// The renderer's inset on both sides of a cell's text, and a margin for
// the printer's metrics and for the sum of single advances, a little
// wider than the screen's.
constexpr double kTextInsets = 4;
constexpr double kMeasureSlack = 1.06;
// No column narrower than two characters with their insets.
constexpr double kNarrowest = 30;

// A font as the renderer draws it: sized in sheet units.
QFont paperFont(QFont font)
{
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    font.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    return font;
}

// Whether a line may break before and after the character: the
// ideographs, kana and full-width forms of Chinese text. Other text breaks
// only at blanks, so a code, a number or a date stays on one line.
bool breaksAround(char16_t ch)
{
    return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFF00 && ch <= 0xFFEF);
}

// Widths of texts in one font as the sum of their characters' advances:
// a report measures every cell, and shaping each text would cost more
// than building the report. The slack covers what kerning changes.
class TextMeasure
{
public:
    explicit TextMeasure(const QFont &font)
        : m_fm(paperFont(font))
        , m_advances(0x10000, -1)
    {
    }

    double lineHeight() const { return m_fm.height(); }

    double advance(char16_t ch)
    {
        float &known = m_advances[ch];
        if (known < 0)
            known = float(m_fm.horizontalAdvance(QChar(ch)));
        return known;
    }

    double width(QStringView text)
    {
        double sum = 0;
        for (const QChar ch : text)
            sum += advance(ch.unicode());
        return sum;
    }

    // The widest piece of a text that no line break divides.
    double widestWord(QStringView text)
    {
        double widest = 0;
        double run = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (ch.isSpace()) {
                run = 0;
            } else if (breaksAround(u)) {
                run = 0;
                widest = std::max(widest, advance(u));
            } else {
                run += advance(u);
                widest = std::max(widest, run);
            }
        }
        return widest;
    }

    // How many lines a text takes in `room`, each line filled with as many
    // whole pieces as it holds; a line break always starts a new line.
    int lines(QStringView text, double room)
    {
        int count = 1;
        double used = 0;      // the line so far, its trailing blanks included
        double inked = 0;     // the line so far without them
        double run = 0;       // the piece being read
        auto place = [&](double piece) {
            if (inked > 0 && used + piece > room) {
                ++count;
                used = 0;
            }
            used += piece;
            inked = used;
        };
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u == u'\n') {
                place(run);
                run = 0;
                ++count;
                used = inked = 0;
            } else if (ch.isSpace()) {
                place(run);
                run = 0;
                used += advance(u);
            } else if (breaksAround(u)) {
                place(run);
                run = 0;
                place(advance(u));
            } else {
                run += advance(u);
            }
        }
        place(run);
        return count;
    }

private:
    QFontMetricsF m_fm;
    std::vector<float> m_advances;   // by character, below 0 while unknown
};

struct ColumnNeed {
    double listed = 0;   // the list's width
    double line = 0;     // its longest text on one line
    double word = 0;     // its longest word, which never breaks
    double wanted = 0;
};

double withInsets(double width)
{
    return width * kMeasureSlack + kTextInsets;
}

} // namespace

void FitReportToPage(sheet::SheetGrid &sheet, int last, int first, int lastRow)
{
    const sheet::SheetModel &m = *sheet.model();
    // Most cells share a font: one measure per font.
    struct Font {
        QString name;
        double size;
        int bold;
        int italic;
        std::unique_ptr<TextMeasure> measure;
    };
    std::vector<Font> fonts;
    auto fontOf = [&](const sheet::CellFormat *f, int r, int c) {
        const QString name = f ? f->fontName : QString();
        const double size = f ? f->fontSize : 0;
        const int bold = f ? f->bold : -1;
        const int italic = f ? f->italic : -1;
        for (size_t i = 0; i < fonts.size(); ++i) {
            const Font &font = fonts[i];
            if (font.name == name && font.size == size && font.bold == bold && font.italic == italic)
                return i;
        }
        fonts.push_back({name, size, bold, italic, std::make_unique<TextMeasure>(m.cellFont(r, c))});
        return fonts.size() - 1;
    };
    // What the rows' heights need of each text: its width on one line
    // (0: empty, below 0: several lines), its font and whether it wraps.
    struct Measured {
        double line = 0;
        quint16 font = 0;
        bool wraps = false;
    };
    const size_t stride = size_t(last + 1);
    std::vector<Measured> cells(size_t(lastRow - first + 1) * stride);
    auto cell = [&](int r, int c) -> Measured & { return cells[size_t(r - first) * stride + size_t(c)]; };

    QList<ColumnNeed> needs(last + 1);
    for (int c = 1; c <= last; ++c)
        needs[c].listed = sheet.columnWidth(c);
    for (int r = first; r <= lastRow; ++r) {
        for (int c = 1; c <= last; ++c) {
            ColumnNeed &need = needs[c];
            if (need.listed == 0)
                continue;
            const QString text = m.text(r, c);
            if (text.isEmpty())
                continue;
            const sheet::CellFormat *f = m.cellFormat(r, c);
            Measured &measured = cell(r, c);
            measured.font = quint16(fontOf(f, r, c));
            measured.wraps = f && f->wrap;
            TextMeasure &measure = *fonts[measured.font].measure;
            const double line = withInsets(measure.width(text));
            const bool lines = text.contains(u'\n');
            measured.line = lines ? -1 : line;
            if (!lines)
                need.line = std::max(need.line, line);
            // A word is never wider than its line.
            if (line <= need.word)
                continue;
            double word = measure.widestWord(text);
            // A caption breaks in its middle at the most.
            if (r == first)
                word = std::max(word, measure.width(QStringView(text).left((text.size() + 1) / 2)));
            need.word = std::max(need.word, withInsets(word));
        }
    }
    for (int c = 1; c <= last; ++c) {
        ColumnNeed &need = needs[c];
        need.word = std::max(need.word, kNarrowest);
        // A column as its list has it unless that cuts a word.
        need.wanted = std::max(need.word, std::min(need.listed, std::max(need.line, kNarrowest)));
    }

    const double points = m.defaultFont().pointSizeF() > 0 ? m.defaultFont().pointSizeF() : 9;
    const double limit = m.pageSetup().printableWidth() * points / kBodyPaperPoints;
    double raised = 0;
    for (int c = 1; c <= last; ++c)
        raised += needs[c].listed == 0 ? 0 : std::max(needs[c].listed, needs[c].word);
    if (raised <= limit) {
        // The list's widths, widened where a word would be cut.
        for (int c = 1; c <= last; ++c) {
            if (needs[c].listed != 0 && needs[c].word > needs[c].listed)
                sheet.setColumnWidth(c, int(std::ceil(needs[c].word)));
        }
    } else {
        double wordsWidth = 0;
        double wanted = 0;
        for (int c = 1; c <= last; ++c) {
            if (needs[c].listed == 0)
                continue;
            wordsWidth += needs[c].word;
            wanted += needs[c].wanted;
        }
        // What is left beyond the words goes to the columns in proportion
        // to what they want more; too many words for the page: the print
        // scales the sheet down further.
        const double share = wanted <= limit ? 1
                           : wordsWidth >= limit ? 0
                                                 : (limit - wordsWidth) / (wanted - wordsWidth);
        for (int c = 1; c <= last; ++c) {
            const ColumnNeed &need = needs[c];
            if (need.listed == 0)
                continue;
            // Down, so the report stays within its limit.
            sheet.setColumnWidth(c, int(std::floor(need.word + (need.wanted - need.word) * share)));
        }
    }

    std::vector<int> widths(stride, 0);
    for (int c = 1; c <= last; ++c)
        widths[size_t(c)] = sheet.columnWidth(c);
    for (int r = first; r <= lastRow; ++r) {
        double height = sheet.rowHeight(r);
        for (int c = 1; c <= last; ++c) {
            const Measured &measured = cell(r, c);
            const int width = widths[size_t(c)];
            if (width == 0 || measured.line == 0)
                continue;
            TextMeasure &measure = *fonts[measured.font].measure;
            int lines = 1;
            // Only a text wider than its column, or of several lines,
            // takes more than one line.
            if (measured.line < 0 || measured.line > width) {
                const QString text = m.text(r, c);
                lines = measured.wraps ? measure.lines(text, (width - kTextInsets) / kMeasureSlack)
                                       : int(text.count(u'\n')) + 1;
            }
            height = std::max(height, lines * measure.lineHeight() * kMeasureSlack + kTextInsets);
        }
        if (height > sheet.rowHeight(r))
            sheet.setRowHeight(r, int(std::ceil(height)));
    }
}
