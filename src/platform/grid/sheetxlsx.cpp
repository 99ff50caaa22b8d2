/*
 * Writes a sheet's export area to an .xlsx workbook through libxlsxwriter and reports success or
 * an error text. exportXlsx sets column widths and row heights, then writes the unmerged cells,
 * the merged blocks, the pictures and finally the page setup. Cell looks go through a FormatCache,
 * which hands out one workbook format per distinct FormatKey. The library keeps the content until
 * workbook_close, which writes a temporary file beside the target; only then is that file renamed
 * to the target path. Formats, worksheet and picture bytes therefore have to stay usable up to
 * that close.
 */
#include "platform/grid/sheetexport.h"

#include "platform/grid/cellformat.h"
#include "platform/grid/numberdisplay.h"
#include "platform/grid/rowcontent.h"
#include "platform/grid/sheetmodel.h"

#include <xlsxwriter.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <algorithm>
#include <memory>
#include <vector>

namespace sheet {

namespace {

// The decimals a number shows: its column's places, else those of its text.
int shownDecimals(const QString &text, int places)
{
    // A negative `places` means the column sets none. The text then decides: "12.50" has its point
    // at index 2 of 5 characters, so 5 - 2 - 1 = 2. Text without a point gives 0, and the count is
    // capped at 15.
    if (places >= 0)
        return places;
    const QStringView t = QStringView(text).trimmed();
    const qsizetype point = t.indexOf(u'.');
    return point < 0 ? 0 : int(std::min<qsizetype>(t.size() - point - 1, 15));
}

// Rows of exactly this height are skipped by the export, so the value has to match the library's
// default row height.
constexpr int kWorkbookRowPixels = 20;

// These are free functions with no class to supply a translation context, so it is named here.
// Translation files must list the strings under exactly this context, or the source text is shown.
QString tr(const char *text)
{
    return QCoreApplication::translate("sheet::SheetExport", text);
}

// Thick maps to the workbook's medium line, not to its own thick one.
uint8_t xlsxLine(Line line)
{
    switch (line) {
    case Line::Thin:
        return LXW_BORDER_THIN;
    case Line::Thick:
        return LXW_BORDER_MEDIUM;
    case Line::None:
        break;
    }
    return LXW_BORDER_NONE;
}

// Packs the colour as 0xRRGGBB, so (236, 233, 216) becomes 0xECE9D8. Alpha is dropped.
lxw_color_t xlsxColor(const QColor &c)
{
    return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue());
}

// Excel's footer codes: the alignment section, the font, then the text with
// &P and &N kept and any other "&" doubled.
QString footerCodes(const PageSetup &ps, const QString &text, int align)
{
    if (text.isEmpty())
        return {};
    QString body;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // Page codes match in either case and come out in upper case: "&p/&n" becomes "&P/&N". An
        // "&&" pair passes through as one unit, so it isn't doubled again, while "A & B" becomes
        // "A && B". An "&" at the very end fails the length test and is doubled below.
        if (ch == u'&' && i + 1 < text.size()) {
            const QChar code = text[i + 1].toUpper();
            if (code == u'P' || code == u'N') {
                body += u'&';
                body += code;
                ++i;
                continue;
            }
            if (code == u'&') {
                body += QStringLiteral("&&");
                ++i;
                continue;
            }
        }
        body += ch == u'&' ? QStringLiteral("&&") : QString(ch);
    }
    const QFont &font = align == 0 ? ps.headerFont : ps.footerFont;
    // 1 is left and 3 is right; any other value goes to the centre section.
    const QString section = (align == 1 ? QStringLiteral("&L") : align == 3 ? QStringLiteral("&R") : QStringLiteral("&C"));
    // The code takes whole points, so a size of 10.5 is written as 10.
    QString size = QStringLiteral("&%1").arg(int(font.pointSizeF()));
    // A digit right after the size would read as part of it.
    if (!body.isEmpty() && body.front().isDigit())
        size += u' ';
    return section + QStringLiteral("&\"%1,Regular\"").arg(font.family()) + size + body;
}

// What makes two cells look the same in the workbook; taken from the cell's
// own settings, so the lookup costs no font or colour objects.
struct FormatKey {
    QString fontName;
    double fontSize = 0;
    // A cell without a CellFormat of its own keeps the defaults of the font, colour and wrap
    // fields, so all such cells can share a key.
    qint8 bold = -1;
    qint8 italic = -1;
    qint8 underline = -1;
    QRgb fore = 0;
    QRgb back = 0;
    bool hasFore = false;
    bool hasBack = false;
    int align = 0;   // the effective code; 100 for general alignment of a number
    bool wrap = false;
    int decimals = -1;
    int sides = 0;   // four 2-bit line styles

    // Every field has to be compared here: one left out would let a cell receive the format of a
    // cell that looks different.
    bool operator==(const FormatKey &o) const
    {
        return fontName == o.fontName && fontSize == o.fontSize && bold == o.bold && italic == o.italic
            && underline == o.underline && fore == o.fore && back == o.back && hasFore == o.hasFore
            && hasBack == o.hasBack && align == o.align && wrap == o.wrap && decimals == o.decimals && sides == o.sides;
    }
};

// hasFore and hasBack are left out, which is allowed: equal keys still hash alike, and operator==
// tells the rest apart.
size_t qHash(const FormatKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.fontName, k.fontSize, k.bold, k.italic, k.underline, k.fore, k.back, k.align, k.wrap,
                      k.decimals, k.sides);
}

// One format object per distinct look, as the workbook asks.
class FormatCache
{
public:
    // The workbook owns the formats made through this cache. They are freed with it, so the cache
    // must not be asked for one after workbook_close.
    explicit FormatCache(lxw_workbook *book)
        : m_book(book)
    {
    }

    // Builds the key, tries the column's last format, then the hash, and calls make() only for a
    // look not met before. Whatever make() reads that can differ between cells needs a counterpart
    // in the key, or the first cell's look would be reused for others.
    lxw_format *get(const SheetModel &m, int r, int c, const QString &text, const Sides &sides, int decimals)
    {
        FormatKey key;
        const CellFormat *own = m.cellFormat(r, c);
        if (own) {
            key.fontName = own->fontName;
            key.fontSize = own->fontSize;
            key.bold = own->bold;
            key.italic = own->italic;
            key.underline = own->underline;
            key.hasFore = own->foreColor.isValid();
            key.fore = key.hasFore ? own->foreColor.rgb() : 0;
            key.hasBack = own->backColor.isValid();
            key.back = key.hasBack ? own->backColor.rgb() : 0;
            key.wrap = own->wrap;
        }
        // The cell's own alignment wins over the column's; a negative one means it has none.
        const Align align = own && own->align >= 0 ? Align(own->align) : m.columnAlignment(c);
        // General alignment places decimal texts and other texts differently in make(), so the two
        // need separate keys: 100 for the former, 0 for the latter.
        key.align = int(align) == 0 ? (isDecimalText(text) ? 100 : 0) : int(align);
        key.decimals = decimals;
        // Two bits a side, left lowest. A left line of value 1 and a top line of value 2 give 1 +
        // (2 << 4) = 33. Line values must stay within 0 to 3, or the sides would overlap.
        key.sides = int(sides.left) | int(sides.right) << 2 | int(sides.top) << 4 | int(sides.bottom) << 6;
        // Down a column the look mostly repeats: compare with the last one
        // there before hashing.
        if (size_t(c) >= m_lastInColumn.size())
            m_lastInColumn.resize(size_t(c) + 1);
        auto &last = m_lastInColumn[size_t(c)];
        // Entries added by the resize hold a null format, so the pointer is tested before the key;
        // otherwise a default key could match and return null.
        if (last.second && last.first == key)
            return last.second;
        lxw_format *f = m_formats.value(key);
        if (!f) {
            f = make(m, r, c, align, text, sides, decimals);
            m_formats.insert(key, f);
        }
        last = {key, f};
        return f;
    }

private:
    lxw_format *make(const SheetModel &m, int r, int c, Align align, const QString &text, const Sides &sides, int decimals)
    {
        const QFont font = m.cellFont(r, c);
        const QColor fore = m.cellForeColor(r, c);
        const QColor back = m.cellBackColor(r, c);
        lxw_format *f = workbook_add_format(m_book);
        const QByteArray family = font.family().toUtf8();
        format_set_font_name(f, family.constData());
        // pointSizeF() is -1 for a font sized in pixels; 9 points stand in for it.
        format_set_font_size(f, font.pointSizeF() > 0 ? font.pointSizeF() : 9);
        if (font.bold())
            format_set_bold(f);
        if (font.italic())
            format_set_italic(f);
        if (font.underline())
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (fore.isValid())
            format_set_font_color(f, xlsxColor(fore));
        if (back.isValid()) {
            // The background colour shows as a plain fill only with the solid pattern set.
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, xlsxColor(back));
        }
        const Qt::Alignment qa = toQtAlignment(align, isDecimalText(text));
        format_set_align(f, qa & Qt::AlignRight ? LXW_ALIGN_RIGHT : qa & Qt::AlignHCenter ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
        // The library keeps horizontal and vertical alignment apart, so this second call doesn't
        // undo the first. Without a top or bottom flag the text is centred vertically.
        format_set_align(f, qa & Qt::AlignTop ? LXW_ALIGN_VERTICAL_TOP
                            : qa & Qt::AlignBottom ? LXW_ALIGN_VERTICAL_BOTTOM : LXW_ALIGN_VERTICAL_CENTER);
        if (m.cellWrap(r, c))
            format_set_text_wrap(f);
        if (decimals >= 0) {
            // 0 decimals give "0" and 2 give "0.00", which keeps trailing zeros visible. A
            // negative count leaves the workbook's general number format.
            const QByteArray pattern = decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
            format_set_num_format(f, pattern.constData());
        }
        format_set_left(f, xlsxLine(sides.left));
        format_set_right(f, xlsxLine(sides.right));
        format_set_top(f, xlsxLine(sides.top));
        format_set_bottom(f, xlsxLine(sides.bottom));
        return f;
    }

    lxw_workbook *m_book;
    QHash<FormatKey, lxw_format *> m_formats;
    // Indexed by sheet column, not by offset within the area; grows as columns are met.
    std::vector<std::pair<FormatKey, lxw_format *>> m_lastInColumn;
};

} // namespace

// Returns false with the reason in `error`, which may be null.
bool exportXlsx(const SheetModel &m, const QString &path, QString *error)
{
    auto failed = [&](const QString &why) {
        if (error)
            *error = tr("不能写入文件 %1：%2").arg(path, why);
        return false;
    };
    // Written beside the target and moved over it when complete, so a failed
    // export leaves the old file.
    QString temp;
    {
        // Serves only to find an unused name in the target's directory. The end of the scope
        // closes and removes the probe, leaving the name for the library to create its own file.
        // Staying in the same directory lets the final rename work without crossing file systems.
        QTemporaryFile probe(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".xlsx-XXXXXX")));
        if (!probe.open())
            return failed(probe.errorString());
        temp = probe.fileName();
    }
    const QByteArray tempName = QFile::encodeName(temp);
    lxw_workbook *book = workbook_new(tempName.constData());
    if (!book)
        return failed(tr("不能创建工作簿。"));
    lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
    FormatCache formats(book);

    const QRect area = exportArea(m);
    const PageSetup &ps = m.pageSetup();
    // r0 and c0 shift the area to the workbook's first cell: with an area starting at row 1,
    // column 1, sheet cell (1, 1) lands in A1.
    const int r0 = area.isEmpty() ? 0 : area.top();
    const int c0 = area.isEmpty() ? 0 : area.left();
    for (int c = area.left(); c <= area.right(); ++c) {
        // A width of 0 is written as a hidden column; the first field is the hidden flag. Rows
        // below do the same.
        lxw_row_col_options hidden{1, 0, 0};
        worksheet_set_column_pixels_opt(ws, lxw_col_t(c - c0), lxw_col_t(c - c0), m.columnWidth(c), nullptr,
                                        m.columnWidth(c) == 0 ? &hidden : nullptr);
    }
    for (int r = area.top(); r <= area.bottom(); ++r) {
        // 20 pixels is the workbook's own row height: nothing to write.
        if (m.rowHeight(r) == kWorkbookRowPixels)
            continue;
        lxw_row_col_options hidden{1, 0, 0};
        worksheet_set_row_pixels_opt(ws, lxw_row_t(r - r0), m.rowHeight(r), nullptr, m.rowHeight(r) == 0 ? &hidden : nullptr);
    }

    std::vector<QRect> merges = m.mergesIn(area);
    // What each column decides once, not per cell.
    std::vector<int> decimals;
    // Indexed, like `decimals`, by column minus area.left().
    std::vector<char> numbers;
    for (int c = area.left(); c <= area.right(); ++c) {
        const bool formatted = m.columnFormat(c) == NumberFormat::Number;
        decimals.push_back(formatted ? m.columnDecimals(c) : -1);
        numbers.push_back(formatted || m.columnNumber(c));
    }
    for (int r = area.top(); r <= area.bottom(); ++r) {
        const RowContent *row = m.rowContent(r);
        for (int c = area.left(); c <= area.right(); ++c) {
            // Blocks are written in a pass of their own, since worksheet_merge_range fills all
            // their cells itself.
            if (!merges.empty() && m.isMerged(r, c))
                continue;
            const int places = decimals[size_t(c - area.left())];
            const QString stored = row ? row->text(c) : QString();
            // With column decimals the display text is exported, and the number below is parsed
            // from it, not from the stored text.
            const QString text = places >= 0 ? m.displayText(r, c) : stored;
            Sides sides;
            sides.top = m.topBorder(r, c);
            // The sheet keeps a boundary as the top or left border of the cell after it, so the
            // bottom and right lines are read from the next row and column. Both neighbours thus
            // carry the same line in the workbook.
            sides.bottom = m.topBorder(r + 1, c);
            sides.left = m.leftBorder(r, c);
            sides.right = m.leftBorder(r, c + 1);
            // Only a cell marked as a number is one; a code of digits stays
            // a text, its leading zeros with it.
            const CellFormat *own = row ? row->format(c) : nullptr;
            const bool marked = numbers[size_t(c - area.left())] || (own && own->number);
            // The mark alone isn't enough: text that isn't decimal stays text even in a number
            // column. A marked "12.50" without column decimals is written as 12.5 with the pattern
            // "0.00".
            const bool number = marked && isDecimalText(text);
            lxw_format *f = formats.get(m, r, c, text, sides, number ? shownDecimals(text, places) : -1);
            const auto xr = lxw_row_t(r - r0);
            const auto xc = lxw_col_t(c - c0);
            if (number)
                worksheet_write_number(ws, xr, xc, text.trimmed().toDouble(), f);
            else if (!text.isEmpty())
                worksheet_write_string(ws, xr, xc, text.toUtf8().constData(), f);
            else
                worksheet_write_blank(ws, xr, xc, f);
        }
    }
    for (const QRect &raw : merges) {
        // A block may reach past the area; only the part inside is exported.
        const QRect b = raw.intersected(area);
        if (b.isEmpty())
            continue;
        const int r = b.top();
        const int c = b.left();
        const Sides outline = blockSides(m, b);
        const QString shown = m.displayText(r, c);
        const bool number = m.numberMarked(r, c) && isDecimalText(shown);
        const int places = m.columnFormat(c) == NumberFormat::Number ? m.columnDecimals(c) : -1;
        lxw_format *f = formats.get(m, r, c, shown, outline, number ? shownDecimals(shown, places) : -1);
        const QByteArray text = shown.toUtf8();
        // The library refuses to merge a single cell, so a block clipped to one is written
        // directly below. For a number the merge gets an empty text, and the number then
        // overwrites the first cell.
        if (b.width() > 1 || b.height() > 1)
            worksheet_merge_range(ws, lxw_row_t(r - r0), lxw_col_t(c - c0), lxw_row_t(b.bottom() - r0),
                                  lxw_col_t(b.right() - c0), number ? "" : text.constData(), f);
        if (number)
            worksheet_write_number(ws, lxw_row_t(r - r0), lxw_col_t(c - c0), shown.trimmed().toDouble(), f);
        else if (b.width() == 1 && b.height() == 1)
            worksheet_write_string(ws, lxw_row_t(r - r0), lxw_col_t(c - c0), text.constData(), f);
        // The block's edge cells carry its outline.
        for (int rr = b.top(); rr <= b.bottom(); ++rr) {
            for (int cc = b.left(); cc <= b.right(); ++cc) {
                if (rr == r && cc == c)
                    continue;
                Sides s;
                s.left = cc == b.left() ? outline.left : Line::None;
                s.right = cc == b.right() ? outline.right : Line::None;
                s.top = rr == b.top() ? outline.top : Line::None;
                s.bottom = rr == b.bottom() ? outline.bottom : Line::None;
                if (int(s.left) + int(s.right) + int(s.top) + int(s.bottom) == 0)
                    continue;
                // The look is taken from the block's first cell, so fill and font match across it.
                worksheet_write_blank(ws, lxw_row_t(rr - r0), lxw_col_t(cc - c0), formats.get(m, r, c, shown, s, -1));
            }
        }
    }

    // Pictures, scaled into their cell or block as on the screen.
    std::vector<QByteArray> pictures;   // alive until the workbook is closed
    // Spares the scan of all cells when the sheet holds no images.
    const bool hasPictures = !m.images().keys().isEmpty();
    for (int r = area.top(); hasPictures && r <= area.bottom(); ++r) {
        for (int c = area.left(); c <= area.right(); ++c) {
            const QString key = m.imageKey(r, c);
            // A block's picture is placed once, from its top-left cell. QPoint takes the column
            // first.
            if (key.isEmpty() || m.blockAt(r, c).topLeft() != QPoint(c, r))
                continue;
            const QImage *image = m.images().image(key);
            if (!image || image->isNull())
                continue;
            const QRect b = m.blockAt(r, c);
            // The 4 leaves 2 pixels free on each side; a block too small for that gets no picture.
            const double w = double(m.columnOffset(b.right() + 1) - m.columnOffset(b.left())) - 4;
            const double h = double(m.rowOffset(b.bottom() + 1) - m.rowOffset(b.top())) - 4;
            if (w <= 0 || h <= 0)
                continue;
            // The smaller ratio keeps the proportions. A block of 104 x 54 leaves 100 x 50; an
            // image of 200 x 50 gets min(0.5, 1) = 0.5 and measures 100 x 25, offset by 2 across
            // and 14 down (14.5 truncated). Small images are enlarged the same way.
            const double scale = std::min(w / image->width(), h / image->height());
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image->save(&buffer, "PNG");
            pictures.push_back(png);
            lxw_image_options options{};
            options.x_scale = scale;
            options.y_scale = scale;
            options.x_offset = int32_t(2 + (w - image->width() * scale) / 2);
            options.y_offset = int32_t(2 + (h - image->height() * scale) / 2);
            worksheet_insert_image_buffer_opt(ws, lxw_row_t(r - r0), lxw_col_t(c - c0),
                                              reinterpret_cast<const unsigned char *>(pictures.back().constData()),
                                              size_t(pictures.back().size()), &options);
        }
    }

    if (ps.orientation() == 2)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    // Paper 0 leaves the choice to the printer's default; 256 would not fit the 8-bit parameter.
    worksheet_set_paper(ws, uint8_t(ps.paperSize() == 256 ? 0 : ps.paperSize()));
    // Centimetres to inches: 1.27 becomes 0.5.
    worksheet_set_margins(ws, ps.margin(Margin::Left) / 2.54, ps.margin(Margin::Right) / 2.54,
                          ps.margin(Margin::Top) / 2.54, ps.margin(Margin::Bottom) / 2.54);
    const QByteArray header = footerCodes(ps, ps.header, ps.headerAlignment() == 0 ? 2 : ps.headerAlignment()).toUtf8();
    const QByteArray footer = footerCodes(ps, ps.footer, ps.footerAlignment()).toUtf8();
    lxw_header_footer_options headerOptions{};
    // The library ignores a margin of 0 and keeps its default, so a tiny positive one is passed
    // instead.
    headerOptions.margin = std::max(0.01, ps.margin(Margin::Header) / 2.54);
    lxw_header_footer_options footerOptions{};
    footerOptions.margin = std::max(0.01, ps.margin(Margin::Footer) / 2.54);
    worksheet_set_header_opt(ws, header.constData(), &headerOptions);
    worksheet_set_footer_opt(ws, footer.constData(), &footerOptions);
    if (ps.centerHorizontally)
        worksheet_center_horizontally(ws);
    if (ps.centerVertically)
        worksheet_center_vertically(ws);
    // Grid lines show on screen either way; the setting only decides whether they print too.
    worksheet_gridlines(ws, ps.printGridlines ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES);

    // This writes the file and frees the workbook even on failure, so `book`, `ws` and the cached
    // formats must not be used from here on.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        QFile::remove(temp);
        return failed(QString::fromUtf8(lxw_strerror(result)));
    }
    // QFile::rename doesn't overwrite, so an existing target has to go first. If it can't be
    // removed, it stays and the new file is dropped.
    if (QFile::exists(path) && !QFile::remove(path)) {
        QFile::remove(temp);
        return failed(tr("文件已存在且不能替换。"));
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        return failed(tr("不能写入目标文件。"));
    }
    return true;
}

} // namespace sheet
