/*
 * Saves a SheetModel as one XML document and loads such a document back. Saving walks the model in
 * a fixed order and leaves out values that equal the defaults, so the loader's fallbacks must
 * agree with what the writer skips. Loading runs a pull parser through SheetReader: readSheet sets
 * the grid size first, then hands each child element to a handler that checks its attributes
 * against that size and consumes the element to its end tag. The first problem is kept in one
 * shared string and ends the read. The caller's model is changed only after the whole document has
 * been accepted.
 */
#include "platform/grid/sheetxml.h"

#include "platform/grid/rowcontent.h"
#include "platform/grid/sheetmodel.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <map>
#include <optional>

namespace sheet {

using namespace Qt::StringLiterals;

namespace {

// Both values are compared as exact text on load, so changing either one makes files already saved
// unreadable.
const QString kFormat = QStringLiteral("grid-sheet");
const QString kVersion = QStringLiteral("1");

// These are free functions and a plain class without a QObject tr of their own, so the translation
// context is fixed here; changing it detaches the existing translations.
QString tr(const char *text)
{
    return QCoreApplication::translate("sheet::SheetXml", text);
}

// A copy: the reader's attribute list is a temporary.
QString attr(const QXmlStreamAttributes &attributes, QStringView name)
{
    // An absent attribute and an empty one both come back as an empty string, and the callers
    // treat the two alike.
    for (const QXmlStreamAttribute &a : attributes) {
        if (a.name() == name)
            return a.value().toString();
    }
    return {};
}

// Ten significant digits in the C locale, so the decimal separator is a point on every system.
// 0.75 becomes "0.75", while a third becomes "0.3333333333" and does not come back bit for bit.
QString number(double v)
{
    return QString::number(v, 'g', 10);
}

// The form is #rrggbb, so an alpha channel is not stored.
QString colorText(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

// Adds to the start tag that is open at the moment, so call it before any text or child of that
// element is written. A font sized in pixels reports a point size of -1, which fontAttrs ignores
// on load.
void writeFontAttributes(QXmlStreamWriter &w, const QFont &font)
{
    w.writeAttribute(u"fontName"_s, font.family());
    w.writeAttribute(u"fontSize"_s, number(font.pointSizeF()));
}

void writePageSetup(QXmlStreamWriter &w, const PageSetup &ps)
{
    w.writeStartElement(u"pageSetup"_s);
    w.writeAttribute(u"orientation"_s, QString::number(ps.orientation()));
    w.writeAttribute(u"paper"_s, QString::number(ps.paperSize()));
    // The position in this table is the Margin value, and readPageSetup holds the same list in the
    // same order; the two must change together.
    static const char *const names[6] = {"left", "right", "top", "bottom", "header", "footer"};
    for (int i = 0; i < 6; ++i)
        w.writeAttribute(QString::fromLatin1(names[i]), number(ps.margin(Margin(i))));
    w.writeAttribute(u"centerH"_s, ps.centerHorizontally ? u"1"_s : u"0"_s);
    w.writeAttribute(u"centerV"_s, ps.centerVertically ? u"1"_s : u"0"_s);
    w.writeAttribute(u"gridlines"_s, ps.printGridlines ? u"1"_s : u"0"_s);
    w.writeAttribute(u"blackAndWhite"_s, ps.blackAndWhite ? u"1"_s : u"0"_s);
    // The attributes have to come before the text, because writing characters closes the start
    // tag. The band elements share the names "header" and "footer" with two margin attributes,
    // which is no clash, since elements and attributes are looked up separately.
    auto band = [&w](const QString &name, const QString &text, int align, const QFont &font) {
        w.writeStartElement(name);
        w.writeAttribute(u"align"_s, QString::number(align));
        writeFontAttributes(w, font);
        w.writeCharacters(text);
        w.writeEndElement();
    };
    band(u"header"_s, ps.header, ps.headerAlignment(), ps.headerFont);
    band(u"footer"_s, ps.footer, ps.footerAlignment(), ps.footerFont);
    w.writeEndElement();
}

// A formatting attribute is written only when the cell sets that property itself; an absent one
// means "not set" to readCell. Pass null for f to write position and text alone.
void writeCell(QXmlStreamWriter &w, int r, int c, const QString &text, const CellFormat *f)
{
    w.writeStartElement(u"c"_s);
    w.writeAttribute(u"r"_s, QString::number(r));
    w.writeAttribute(u"c"_s, QString::number(c));
    if (f) {
        if (!f->fontName.isEmpty())
            w.writeAttribute(u"font"_s, f->fontName);
        if (f->fontSize > 0)
            w.writeAttribute(u"size"_s, number(f->fontSize));
        // Three states: a negative value means not set and is left out, while 0 is written as an
        // explicit "off" and must not be dropped like a default.
        if (f->bold >= 0)
            w.writeAttribute(u"bold"_s, QString::number(f->bold));
        if (f->italic >= 0)
            w.writeAttribute(u"italic"_s, QString::number(f->italic));
        if (f->underline >= 0)
            w.writeAttribute(u"underline"_s, QString::number(f->underline));
        if (f->align >= 0)
            w.writeAttribute(u"align"_s, QString::number(f->align));
        if (f->wrap)
            w.writeAttribute(u"wrap"_s, u"1"_s);
        if (f->locked)
            w.writeAttribute(u"locked"_s, u"1"_s);
        if (f->number)
            w.writeAttribute(u"number"_s, u"1"_s);
        if (f->foreColor.isValid())
            w.writeAttribute(u"fore"_s, colorText(f->foreColor));
        if (f->backColor.isValid())
            w.writeAttribute(u"back"_s, colorText(f->backColor));
        if (!f->imageKey.isEmpty())
            w.writeAttribute(u"image"_s, f->imageKey);
    }
    w.writeCharacters(text);
    w.writeEndElement();
}

// Border segments as runs: a top segment run along a row, a left segment
// run down a column.
void writeBorders(QXmlStreamWriter &w, const SheetModel &m)
{
    // The line number comes first in both keys, the position along it second. The map's sort order
    // then puts neighbouring segments of one line next to each other, which the run search below
    // depends on.
    std::map<std::pair<int, int>, int> tops;   // (r, c) -> style
    std::map<std::pair<int, int>, int> lefts;  // (c, r) -> style
    m.forEachBorder([&](int r, int c, bool top) {
        if (top)
            tops[{r, c}] = int(m.topBorder(r, c));
        else
            lefts[{c, r}] = int(m.leftBorder(r, c));
    });
    // Grows each run while the line stays the same, the position rises by exactly one and the
    // style is equal. Row 3 with style 1 at columns 1, 2, 3 and 5 gives c1=1 c2=3 and then c1=5
    // c2=5.
    auto runs = [&w](const std::map<std::pair<int, int>, int> &segments, const QString &name, const char *line,
                     const char *from, const char *to) {
        auto it = segments.begin();
        while (it != segments.end()) {
            const int lineNo = it->first.first;
            const int start = it->first.second;
            const int style = it->second;
            int end = start;
            auto next = std::next(it);
            while (next != segments.end() && next->first.first == lineNo && next->first.second == end + 1
                   && next->second == style) {
                ++end;
                ++next;
            }
            // A run of style 0 is not written, but it is still stepped over as a whole and still
            // separates the runs on either side of it.
            if (style != 0) {
                w.writeEmptyElement(name);
                w.writeAttribute(QString::fromLatin1(line), QString::number(lineNo));
                w.writeAttribute(QString::fromLatin1(from), QString::number(start));
                w.writeAttribute(QString::fromLatin1(to), QString::number(end));
                w.writeAttribute(u"style"_s, QString::number(style));
            }
            it = next;
        }
    };
    // The element and attribute names passed here are the ones readBorder looks up.
    runs(tops, u"hborder"_s, "r", "c1", "c2");
    runs(lefts, u"vborder"_s, "c", "r1", "r2");
}

} // namespace

// Returns false and fills error, if given, when the device could not be written; by then part of
// the document may already be on the device. On success error is left untouched.
bool saveSheetXml(const SheetModel &m, QIODevice *device, QString *error)
{
    QXmlStreamWriter w(device);
    // The indentation reaches the loader as character tokens between elements, which nextChild
    // passes over.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(u"sheet"_s);
    w.writeAttribute(u"format"_s, kFormat);
    w.writeAttribute(u"version"_s, kVersion);
    w.writeAttribute(u"rows"_s, QString::number(m.rows()));
    w.writeAttribute(u"cols"_s, QString::number(m.cols()));
    w.writeAttribute(u"fixedRows"_s, QString::number(m.fixedRows()));
    w.writeAttribute(u"fixedCols"_s, QString::number(m.fixedCols()));
    writeFontAttributes(w, m.defaultFont());
    w.writeAttribute(u"rowHeight"_s, QString::number(m.defaultRowHeight()));
    w.writeAttribute(u"colWidth"_s, QString::number(m.defaultColumnWidth()));
    w.writeAttribute(u"sheetOption1"_s, QString::number(m.sheetOption(1)));
    w.writeAttribute(u"sheetOption2"_s, QString::number(m.sheetOption(2)));

    writePageSetup(w, m.pageSetup());

    // Runs of the default width are dropped, since the default itself stands in the sheet element
    // and is applied before any width is read.
    m.forEachColumnWidth([&](int first, int count, int size) {
        if (size == m.defaultColumnWidth())
            return;
        w.writeEmptyElement(u"width"_s);
        w.writeAttribute(u"i"_s, QString::number(first));
        w.writeAttribute(u"n"_s, QString::number(count));
        w.writeAttribute(u"w"_s, QString::number(size));
    });
    // Stored columns may outnumber the sheet's columns, and readColumn rejects an index past the
    // last column, so the smaller count is the limit.
    for (int c = 0; c < std::min(m.storedCols(), m.cols()); ++c) {
        const int align = int(m.columnAlignment(c));
        const int format = int(m.columnFormat(c));
        const int decimals = m.columnDecimals(c);
        const bool locked = m.columnLocked(c);
        const bool numbers = m.columnNumber(c);
        const int kind = int(m.columnKind(c));
        const QStringList items = m.dropDownItems(c);
        // These are the same values readColumn falls back to, so a skipped column loads unchanged.
        // A new column property needs adding here as well, or a column that differs only in it is
        // lost.
        if (align == 0 && format == 0 && decimals == 0 && !locked && !numbers && kind == 0 && items.isEmpty())
            continue;
        w.writeStartElement(u"col"_s);
        w.writeAttribute(u"i"_s, QString::number(c));
        if (align)
            w.writeAttribute(u"align"_s, QString::number(align));
        if (format)
            w.writeAttribute(u"format"_s, QString::number(format));
        if (decimals)
            w.writeAttribute(u"decimals"_s, QString::number(decimals));
        if (locked)
            w.writeAttribute(u"locked"_s, u"1"_s);
        if (numbers)
            w.writeAttribute(u"number"_s, u"1"_s);
        if (kind)
            w.writeAttribute(u"kind"_s, QString::number(kind));
        for (const QString &item : items)
            w.writeTextElement(u"item"_s, item);
        w.writeEndElement();
    }
    m.forEachRowHeight([&](int first, int count, int size) {
        if (size == m.defaultRowHeight())
            return;
        w.writeEmptyElement(u"row"_s);
        w.writeAttribute(u"i"_s, QString::number(first));
        w.writeAttribute(u"n"_s, QString::number(count));
        w.writeAttribute(u"height"_s, QString::number(size));
    });

    // Limited to the sheet's rows for the same reason as the columns: one cell outside the grid
    // would make the whole file fail to load.
    const int rowLimit = std::min(m.storedRows(), m.rows());
    for (int r = 0; r < rowLimit; ++r) {
        const RowContent *row = m.rowContent(r);
        if (!row)
            continue;
        // Takes the further of the two ends so that formatted cells beyond the last text are kept,
        // then clamps to the grid. With text up to column 2, formats up to 7 and 6 columns, the
        // last one visited is 5.
        const int last = std::min(std::max(row->lastTextColumn(), row->lastFormatColumn()), m.cols() - 1);
        for (int c = 0; c <= last; ++c) {
            const QString text = row->text(c);
            const CellFormat *f = row->format(c);
            // An empty cell still counts if it carries formatting of its own, such as a back
            // colour.
            if (text.isEmpty() && (!f || f->isDefault()))
                continue;
            writeCell(w, r, c, text, f && !f->isDefault() ? f : nullptr);
        }
    }

    // Sorted on a copy by top row, then left column, so that the output does not depend on the
    // order in which the model holds its merges.
    std::vector<QRect> merges = m.merges();
    std::sort(merges.begin(), merges.end(), [](const QRect &a, const QRect &b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    });
    for (const QRect &block : merges) {
        w.writeEmptyElement(u"merge"_s);
        w.writeAttribute(u"r1"_s, QString::number(block.top()));
        w.writeAttribute(u"c1"_s, QString::number(block.left()));
        // QRect's bottom and right are inclusive: a block three rows high starting at row 2 is
        // written as r1=2, r2=4, and readMerge rebuilds it from inclusive corners.
        w.writeAttribute(u"r2"_s, QString::number(block.bottom()));
        w.writeAttribute(u"c2"_s, QString::number(block.right()));
    }
    writeBorders(w, m);
    for (const QString &key : m.images().keys()) {
        w.writeStartElement(u"image"_s);
        w.writeAttribute(u"key"_s, key);
        // Base64 turns the binary data into plain characters that XML can carry.
        w.writeCharacters(QString::fromLatin1(m.images().data(key).toBase64()));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    // One check at the end is enough, because the writer's error state is never reset once a write
    // has failed.
    if (w.hasError()) {
        if (error)
            *error = tr("不能写入文件。");
        return false;
    }
    return true;
}

namespace {

// Reads one sheet element by element into a fresh model; the first problem
// ends the read with its description.
class SheetReader
{
public:
    // Keeps a reference to the model, so the model must outlive the reader. Nothing is parsed
    // until read is called.
    SheetReader(QIODevice *device, SheetModel &out)
        : m_xml(device)
        , m_out(out)
    {
    }

    // The result hangs on m_problem alone. Some paths return false without a description, for
    // instance a missing "rows" attribute or text cut off by the end of the file, and these get
    // the general message here.
    bool read(QString *error)
    {
        if (!readSheet() && m_problem.isEmpty())
            m_problem = tr("文件格式不正确。");
        if (!m_problem.isEmpty() && error)
            *error = m_problem;
        return m_problem.isEmpty();
    }

private:
    // The first description wins, so a caller may add its own general failure after a precise one
    // from intAttr without hiding it. Always returns false, which allows "return fail(...)".
    bool fail(const QString &problem)
    {
        if (m_problem.isEmpty())
            m_problem = problem;
        return false;
    }

    // The next start element inside the current one; false at its end.
    bool nextChild()
    {
        // Works only if the previous child was consumed through its end tag; otherwise that end
        // tag is taken for the parent's. False can also mean a parse error or a refused
        // declaration, so callers check for these once their loop ends.
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                fail(tr("文件含有不允许的实体声明。"));
                return false;
            default:
                break;
            }
        }
        return false;
    }

    // Collects the character data up to the current element's end tag, which it consumes. Read all
    // attributes first: moving to the next token discards them. A child element is an error, and a
    // premature end gives nullopt without a description.
    std::optional<QString> text()
    {
        QString out;
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            // The text of one element may arrive in several tokens, for example around a CDATA
            // section, so the pieces are joined.
            case QXmlStreamReader::Characters:
                out += m_xml.text();
                break;
            case QXmlStreamReader::EndElement:
                return out;
            case QXmlStreamReader::EntityReference:
            case QXmlStreamReader::DTD:
                fail(tr("文件含有不允许的实体声明。"));
                return std::nullopt;
            case QXmlStreamReader::StartElement:
                fail(tr("文件格式不正确。"));
                return std::nullopt;
            default:
                break;
            }
        }
        return std::nullopt;
    }

    // An absent or empty attribute yields the fallback, which is not range checked, so -1 can mark
    // "absent" for a range of 0 to 1. Without a fallback the result is nullopt and no message is
    // set. A present but unusable value gives nullopt and a message.
    std::optional<int> intAttr(QStringView name, int lo, int hi, std::optional<int> fallback = std::nullopt)
    {
        const QString v = attr(m_xml.attributes(), name);
        if (v.isEmpty())
            return fallback;
        bool ok = false;
        // Parsed as 64 bits so that a value such as 5000000000 meets the range check instead of
        // being cut down to an int.
        const qlonglong n = v.toLongLong(&ok);
        if (!ok || n < lo || n > hi) {
            fail(tr("文件中的数值 %1=\"%2\" 无效。").arg(name.toString(), v));
            return std::nullopt;
        }
        return int(n);
    }

    std::optional<double> doubleAttr(QStringView name, double fallback)
    {
        const QString v = attr(m_xml.attributes(), name);
        if (v.isEmpty())
            return fallback;
        bool ok = false;
        const double d = v.toDouble(&ok);
        // "nan" and "inf" parse successfully, so finiteness needs a test of its own.
        if (!ok || !std::isfinite(d)) {
            fail(tr("文件中的数值 %1=\"%2\" 无效。").arg(name.toString(), v));
            return std::nullopt;
        }
        return d;
    }

    // Two kinds of "no colour": an absent attribute gives an invalid QColor inside the optional,
    // an unreadable one gives nullopt and a message.
    std::optional<QColor> colorAttr(QStringView name)
    {
        const QString v = attr(m_xml.attributes(), name);
        if (v.isEmpty())
            return QColor();
        const QColor c = QColor::fromString(v);
        if (!c.isValid()) {
            fail(tr("文件中的颜色 %1 无效。").arg(v));
            return std::nullopt;
        }
        return c;
    }

    // What the element does not state is taken from base. A malformed size still returns a font
    // and only records the problem, so the caller has to look at m_problem before accepting the
    // result.
    QFont fontAttrs(const QFont &base)
    {
        QFont font = base;
        const QString name = attr(m_xml.attributes(), u"fontName");
        if (!name.isEmpty())
            font.setFamily(name);
        const auto size = doubleAttr(u"fontSize", font.pointSizeF());
        if (size && *size > 0)
            font.setPointSizeF(*size);
        return font;
    }

    bool readSheet()
    {
        // If a DTD stopped nextChild, its message is already recorded and the one given here is
        // ignored.
        if (!nextChild() || m_xml.name() != u"sheet")
            return fail(m_xml.hasError() ? m_xml.errorString() : tr("文件不是表格文件。"));
        if (attr(m_xml.attributes(), u"format") != kFormat || attr(m_xml.attributes(), u"version") != kVersion)
            return fail(tr("文件不是本程序的表格文件。"));
        const auto rows = intAttr(u"rows", 1, kMaxSheetSize);
        const auto cols = intAttr(u"cols", 1, kMaxSheetSize);
        if (!rows || !cols)
            return false;
        // The fallback of 1 always fits, as there is at least one row and one column.
        const auto fixedRows = intAttr(u"fixedRows", 0, *rows, 1);
        const auto fixedCols = intAttr(u"fixedCols", 0, *cols, 1);
        const auto rowHeight = intAttr(u"rowHeight", 0, 100000, 20);
        const auto colWidth = intAttr(u"colWidth", 0, 100000, 64);
        const auto option1 = intAttr(u"sheetOption1", -1000000, 1000000, 0);
        const auto option2 = intAttr(u"sheetOption2", -1000000, 1000000, 0);
        if (!fixedRows || !fixedCols || !rowHeight || !colWidth || !option1 || !option2)
            return false;
        m_out.setDefaultFont(fontAttrs(m_out.defaultFont()));
        m_out.setDefaultRowHeight(*rowHeight);
        m_out.setDefaultColumnWidth(*colWidth);
        // The size must be in place before the first child is read, because the child readers take
        // their index limits from m_out.rows() and m_out.cols().
        m_out.reset(*rows, *cols);
        m_out.setFixedRows(*fixedRows);
        m_out.setFixedCols(*fixedCols);
        m_out.setSheetOption(1, *option1);
        m_out.setSheetOption(2, *option2);

        std::vector<QRect> merges;
        // Elements may come in any order, and unknown ones are skipped with all their content
        // instead of failing the load.
        while (nextChild()) {
            const QStringView name = m_xml.name();
            bool ok = true;
            if (name == u"pageSetup")
                ok = readPageSetup();
            else if (name == u"width")
                ok = readSizes(false);
            else if (name == u"row")
                ok = readSizes(true);
            else if (name == u"col")
                ok = readColumn();
            else if (name == u"c")
                ok = readCell();
            else if (name == u"merge")
                ok = readMerge(merges);
            else if (name == u"hborder" || name == u"vborder")
                ok = readBorder(name == u"hborder");
            else if (name == u"image")
                ok = readImage();
            else
                m_xml.skipCurrentElement();
            // The second test also catches a malformed font size in the sheet element, which
            // fontAttrs recorded without stopping the read.
            if (!ok || !m_problem.isEmpty())
                return false;
        }
        if (!m_problem.isEmpty())
            return false;
        // nextChild also returns false on broken or truncated XML, and this check tells that apart
        // from a proper closing tag.
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        // Nothing may follow the sheet but the end of the document.
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::DTD)
                return fail(tr("文件格式不正确。"));
        }
        // The sheet element has already been closed here, so a premature end costs no sheet
        // content and is let pass. Other parse errors still reject the file.
        if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return fail(m_xml.errorString());
        // Merges wait until the whole document is read, so they are applied with sizes and cell
        // contents in place wherever the merge elements stood.
        for (const QRect &block : merges)
            m_out.merge(block);
        return true;
    }

    bool readPageSetup()
    {
        // Changes the model's page setup in place. A failure halfway leaves it partly set, which
        // does no harm because loadSheetXml then discards that model.
        PageSetup &ps = m_out.pageSetup();
        const auto orientation = intAttr(u"orientation", 1, 2, 1);
        const auto paper = intAttr(u"paper", 1, 256, 9);
        // Being within 1 to 256 is not enough; the code must also be one that PageSetup
        // recognises.
        if (!orientation || !paper || !PageSetup::isPaperCode(*paper))
            return fail(tr("页面设置无效。"));
        ps.setOrientation(*orientation);
        ps.setPaperSize(*paper);
        static const char16_t *const names[6] = {u"left", u"right", u"top", u"bottom", u"header", u"footer"};
        for (int i = 0; i < 6; ++i) {
            // An absent margin keeps the value the page setup already has. A number that parses
            // can still be refused by setMargin, and that fails the load too.
            const auto v = doubleAttr(QStringView(names[i]), ps.margin(Margin(i)));
            if (!v || !ps.setMargin(Margin(i), *v))
                return fail(tr("页面设置无效。"));
        }
        // Only the exact text "1" switches a flag on; an absent attribute switches it off.
        ps.centerHorizontally = attr(m_xml.attributes(), u"centerH") == u"1";
        ps.centerVertically = attr(m_xml.attributes(), u"centerV") == u"1";
        ps.printGridlines = attr(m_xml.attributes(), u"gridlines") == u"1";
        ps.blackAndWhite = attr(m_xml.attributes(), u"blackAndWhite") == u"1";
        while (nextChild()) {
            const bool header = m_xml.name() == u"header";
            if (!header && m_xml.name() != u"footer") {
                m_xml.skipCurrentElement();
                continue;
            }
            const auto align = intAttr(u"align", 1, 3, 2);
            if (!align)
                return false;
            // Alignment and font come from attributes, so both are read before text() moves the
            // parser on.
            const QFont font = fontAttrs(header ? ps.headerFont : ps.footerFont);
            const auto value = text();
            if (!value)
                return false;
            if (header) {
                ps.setHeaderAlignment(*align);
                ps.headerFont = font;
                ps.header = *value;
            } else {
                ps.setFooterAlignment(*align);
                ps.footerFont = font;
                ps.footer = *value;
            }
        }
        return m_problem.isEmpty();
    }

    // Handles a run of equal row heights or column widths, chosen by the flag. Start and size are
    // required, while the run length defaults to 1.
    bool readSizes(bool rows)
    {
        const int count = rows ? m_out.rows() : m_out.cols();
        const auto first = intAttr(u"i", 0, count - 1);
        const auto n = intAttr(u"n", 1, kMaxSheetSize, 1);
        const auto size = intAttr(rows ? u"height" : u"w", 0, 100000);
        if (!first || !n || !size)
            return false;
        // The sum is taken in 64 bits so that it cannot overflow. In a sheet of 10 rows, i=8 with
        // n=2 covers rows 8 and 9 and passes; n=3 gives 11 and is refused.
        if (qint64(*first) + *n > count)
            return fail(tr("文件中的行或列超出表格。"));
        // A run over the empty tail stays a run: only written rows are stored.
        for (int i = *first; i < *first + *n; ++i) {
            if (rows)
                m_out.setRowHeight(i, *size);
            else
                m_out.setColumnWidth(i, *size);
        }
        // Consumes the end tag. Without this, nextChild in readSheet would take it for the end of
        // the sheet.
        m_xml.skipCurrentElement();
        return true;
    }

    bool readColumn()
    {
        const auto c = intAttr(u"i", 0, m_out.cols() - 1);
        const auto align = intAttr(u"align", 0, 15, 0);
        const auto format = intAttr(u"format", 0, 5, 0);
        const auto decimals = intAttr(u"decimals", 0, 30, 0);
        const auto kind = intAttr(u"kind", 0, 2, 0);
        if (!c || !align || !format || !decimals || !kind)
            return false;
        // The range checks above are only a first filter; the model may still refuse a value, and
        // its own message is then passed on.
        if (!m_out.setColumnAlignment(*c, *align) || !m_out.setColumnFormat(*c, *format))
            return fail(m_out.lastError());
        m_out.setColumnDecimals(*c, *decimals);
        m_out.setColumnLocked(*c, attr(m_xml.attributes(), u"locked") == u"1");
        m_out.setColumnNumber(*c, attr(m_xml.attributes(), u"number") == u"1");
        m_out.setColumnKind(*c, CellKind(*kind));
        QStringList items;
        while (nextChild()) {
            if (m_xml.name() != u"item") {
                m_xml.skipCurrentElement();
                continue;
            }
            const auto item = text();
            if (!item)
                return false;
            // An empty item is kept, since a blank entry in the list is valid content.
            items << *item;
        }
        if (!items.isEmpty())
            m_out.setDropDownItems(*c, items);
        return m_problem.isEmpty();
    }

    // Calls a setter only for what the element states, so everything else in the cell stays as the
    // fresh model has it. All attributes are dealt with before text() is called at the end.
    bool readCell()
    {
        const auto r = intAttr(u"r", 0, m_out.rows() - 1);
        const auto c = intAttr(u"c", 0, m_out.cols() - 1);
        if (!r || !c)
            return false;
        const QXmlStreamAttributes a = m_xml.attributes();
        if (!attr(a, u"font").isEmpty())
            m_out.setCellFontName(*r, *c, attr(a, u"font"));
        // The fallback 0 stands for "no size given", matching writeCell, which writes sizes above
        // 0 only.
        if (const auto size = doubleAttr(u"size", 0); !size)
            return false;
        else if (*size > 0 && !m_out.setCellFontSize(*r, *c, *size))
            return fail(m_out.lastError());
        // The three flags share one path through member function pointers. The fallback -1 means
        // absent and calls nothing, whereas "0" calls the setter with false and so records an
        // explicit "off".
        for (const auto &[name, setter] : {std::pair{u"bold", &SheetModel::setCellBold},
                                           std::pair{u"italic", &SheetModel::setCellItalic},
                                           std::pair{u"underline", &SheetModel::setCellUnderline}}) {
            const auto v = intAttr(name, 0, 1, -1);
            if (!v)
                return false;
            if (*v >= 0)
                (m_out.*setter)(*r, *c, *v == 1);
        }
        const auto align = intAttr(u"align", 0, 15, -1);
        if (!align)
            return false;
        if (*align >= 0 && !m_out.setCellAlignment(*r, *c, *align))
            return fail(m_out.lastError());
        if (attr(a, u"wrap") == u"1")
            m_out.setCellWrap(*r, *c, true);
        if (attr(a, u"locked") == u"1")
            m_out.setCellLocked(*r, *c, true);
        if (attr(a, u"number") == u"1")
            m_out.setCellNumber(*r, *c, true);
        const auto fore = colorAttr(u"fore");
        const auto back = colorAttr(u"back");
        if (!fore || !back)
            return false;
        if (fore->isValid())
            m_out.setCellForeColor(*r, *c, *fore);
        if (back->isValid())
            m_out.setCellBackColor(*r, *c, *back);
        if (!attr(a, u"image").isEmpty())
            m_out.setImageKey(*r, *c, attr(a, u"image"));
        const auto value = text();
        if (!value)
            return false;
        if (!value->isEmpty())
            m_out.setText(*r, *c, *value);
        return true;
    }

    // Only checks and collects; readSheet applies the blocks later.
    bool readMerge(std::vector<QRect> &merges)
    {
        const auto r1 = intAttr(u"r1", 0, m_out.rows() - 1);
        const auto c1 = intAttr(u"c1", 0, m_out.cols() - 1);
        const auto r2 = intAttr(u"r2", 0, m_out.rows() - 1);
        const auto c2 = intAttr(u"c2", 0, m_out.cols() - 1);
        if (!r1 || !c1 || !r2 || !c2)
            return false;
        // Reversed corners are refused, not swapped.
        if (*r2 < *r1 || *c2 < *c1)
            return fail(tr("文件中的合并区域无效。"));
        // QPoint takes x before y, so the column comes first.
        merges.push_back(QRect(QPoint(*c1, *r1), QPoint(*c2, *r2)));
        m_xml.skipCurrentElement();
        return true;
    }

    bool readBorder(bool horizontal)
    {
        const int lines = horizontal ? m_out.rows() : m_out.cols();
        const int along = horizontal ? m_out.cols() : m_out.rows();
        const auto line = intAttr(horizontal ? u"r" : u"c", 0, lines);
        const auto from = intAttr(horizontal ? u"c1" : u"r1", 0, along - 1);
        const auto to = intAttr(horizontal ? u"c2" : u"r2", 0, along - 1);
        const auto style = intAttr(u"style", 0, 2);
        if (!line || !from || !to || !style)
            return false;
        if (*to < *from)
            return fail(tr("文件中的边框无效。"));
        // Both setters take row before column, so the line number is the first argument for a top
        // border and the second for a left one.
        for (int i = *from; i <= *to; ++i) {
            if (horizontal)
                m_out.setTopBorder(*line, i, Line(*style));
            else
                m_out.setLeftBorder(i, *line, Line(*style));
        }
        m_xml.skipCurrentElement();
        return true;
    }

    bool readImage()
    {
        // Copied before text() is called, because the attributes are gone afterwards.
        const QString key = attr(m_xml.attributes(), u"key");
        const auto value = text();
        if (!value)
            return false;
        // Surrounding white space is removed first, because decoding is strict: one character
        // outside the alphabet fails the image instead of being skipped.
        const auto decoded = QByteArray::fromBase64Encoding(value->trimmed().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || key.isEmpty() || !m_out.images().addData(*decoded, key))
            return fail(tr("文件中的图片无效。"));
        return true;
    }

    QXmlStreamReader m_xml;
    SheetModel &m_out;
    // Empty as long as the read is going well; any text here means failure.
    QString m_problem;
};

} // namespace

// model must not be null, while error may be. On failure the caller's model keeps its content,
// because reading fills a separate one.
bool loadSheetXml(SheetModel *model, QIODevice *device, QString *error)
{
    SheetModel loaded;
    loaded.setQuiet(true);
    if (!SheetReader(device, loaded).read(error))
        return false;
    // Quiet mode covers just the reading and is switched off again before the content is handed
    // over.
    loaded.setQuiet(false);
    model->swapContent(loaded);
    return true;
}

} // namespace sheet
