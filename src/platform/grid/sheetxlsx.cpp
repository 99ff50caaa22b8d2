#include "platform/grid/sheetexport.h"

#include "platform/grid/numberdisplay.h"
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

namespace sheet {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("sheet::SheetExport", text);
}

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
    const QString section = (align == 1 ? QStringLiteral("&L") : align == 3 ? QStringLiteral("&R") : QStringLiteral("&C"));
    QString size = QStringLiteral("&%1").arg(int(font.pointSizeF()));
    // A digit right after the size would read as part of it.
    if (!body.isEmpty() && body.front().isDigit())
        size += u' ';
    return section + QStringLiteral("&\"%1,Regular\"").arg(font.family()) + size + body;
}

// One format object per distinct look, as the workbook asks.
class FormatCache
{
public:
    explicit FormatCache(lxw_workbook *book)
        : m_book(book)
    {
    }

    lxw_format *get(const SheetModel &m, int r, int c, const Sides &sides, int decimals)
    {
        const QFont font = m.cellFont(r, c);
        const QColor fore = m.cellForeColor(r, c);
        const QColor back = m.cellBackColor(r, c);
        const QString text = m.displayText(r, c);
        const Align align = m.cellAlignment(r, c);
        const bool wrap = m.cellWrap(r, c);
        const QString key = QStringLiteral("%1|%2|%3%4%5|%6|%7|%8|%9|%10|%11%12%13%14")
                                .arg(font.family())
                                .arg(font.pointSizeF())
                                .arg(int(font.bold()))
                                .arg(int(font.italic()))
                                .arg(int(font.underline()))
                                .arg(fore.isValid() ? fore.name() : QString())
                                .arg(back.isValid() ? back.name() : QString())
                                .arg(int(align) == 0 ? (isDecimalText(text) ? 100 : 0) : int(align))
                                .arg(int(wrap))
                                .arg(decimals)
                                .arg(int(sides.left))
                                .arg(int(sides.right))
                                .arg(int(sides.top))
                                .arg(int(sides.bottom));
        if (lxw_format *f = m_formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(m_book);
        const QByteArray family = font.family().toUtf8();
        format_set_font_name(f, family.constData());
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
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, xlsxColor(back));
        }
        const Qt::Alignment qa = toQtAlignment(align, isDecimalText(text));
        format_set_align(f, qa & Qt::AlignRight ? LXW_ALIGN_RIGHT : qa & Qt::AlignHCenter ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
        format_set_align(f, qa & Qt::AlignTop ? LXW_ALIGN_VERTICAL_TOP
                            : qa & Qt::AlignBottom ? LXW_ALIGN_VERTICAL_BOTTOM : LXW_ALIGN_VERTICAL_CENTER);
        if (wrap)
            format_set_text_wrap(f);
        if (decimals >= 0) {
            const QByteArray pattern = decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
            format_set_num_format(f, pattern.constData());
        }
        format_set_left(f, xlsxLine(sides.left));
        format_set_right(f, xlsxLine(sides.right));
        format_set_top(f, xlsxLine(sides.top));
        format_set_bottom(f, xlsxLine(sides.bottom));
        m_formats.insert(key, f);
        return f;
    }

private:
    lxw_workbook *m_book;
    QHash<QString, lxw_format *> m_formats;
};

} // namespace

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
    const int r0 = area.isEmpty() ? 0 : area.top();
    const int c0 = area.isEmpty() ? 0 : area.left();
    for (int c = area.left(); c <= area.right(); ++c) {
        lxw_row_col_options hidden{1, 0, 0};
        worksheet_set_column_pixels_opt(ws, lxw_col_t(c - c0), lxw_col_t(c - c0), m.columnWidth(c), nullptr,
                                        m.columnWidth(c) == 0 ? &hidden : nullptr);
    }
    for (int r = area.top(); r <= area.bottom(); ++r) {
        lxw_row_col_options hidden{1, 0, 0};
        worksheet_set_row_pixels_opt(ws, lxw_row_t(r - r0), m.rowHeight(r), nullptr, m.rowHeight(r) == 0 ? &hidden : nullptr);
    }

    std::vector<QRect> merges = m.mergesIn(area);
    for (int r = area.top(); r <= area.bottom(); ++r) {
        for (int c = area.left(); c <= area.right(); ++c) {
            if (m.isMerged(r, c))
                continue;
            const QString text = m.displayText(r, c);
            const Sides sides = blockSides(m, QRect(c, r, 1, 1));
            const bool number = m.columnFormat(c) == NumberFormat::Number && isDecimalText(text);
            lxw_format *f = formats.get(m, r, c, sides, number ? m.columnDecimals(c) : -1);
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
        const QRect b = raw.intersected(area);
        if (b.isEmpty())
            continue;
        const int r = b.top();
        const int c = b.left();
        const Sides outline = blockSides(m, b);
        lxw_format *f = formats.get(m, r, c, outline, -1);
        const QByteArray text = m.displayText(r, c).toUtf8();
        if (b.width() > 1 || b.height() > 1)
            worksheet_merge_range(ws, lxw_row_t(r - r0), lxw_col_t(c - c0), lxw_row_t(b.bottom() - r0),
                                  lxw_col_t(b.right() - c0), text.constData(), f);
        else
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
                worksheet_write_blank(ws, lxw_row_t(rr - r0), lxw_col_t(cc - c0), formats.get(m, r, c, s, -1));
            }
        }
    }

    // Pictures, scaled into their cell or block as on the screen.
    std::vector<QByteArray> pictures;   // alive until the workbook is closed
    for (int r = area.top(); r <= area.bottom(); ++r) {
        for (int c = area.left(); c <= area.right(); ++c) {
            const QString key = m.imageKey(r, c);
            if (key.isEmpty() || m.blockAt(r, c).topLeft() != QPoint(c, r))
                continue;
            const QImage *image = m.images().image(key);
            if (!image || image->isNull())
                continue;
            const QRect b = m.blockAt(r, c);
            const double w = double(m.columnOffset(b.right() + 1) - m.columnOffset(b.left())) - 4;
            const double h = double(m.rowOffset(b.bottom() + 1) - m.rowOffset(b.top())) - 4;
            if (w <= 0 || h <= 0)
                continue;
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
    worksheet_set_paper(ws, uint8_t(ps.paperSize() == 256 ? 0 : ps.paperSize()));
    worksheet_set_margins(ws, ps.margin(Margin::Left) / 2.54, ps.margin(Margin::Right) / 2.54,
                          ps.margin(Margin::Top) / 2.54, ps.margin(Margin::Bottom) / 2.54);
    const QByteArray header = footerCodes(ps, ps.header, ps.headerAlignment() == 0 ? 2 : ps.headerAlignment()).toUtf8();
    const QByteArray footer = footerCodes(ps, ps.footer, ps.footerAlignment()).toUtf8();
    lxw_header_footer_options headerOptions{};
    headerOptions.margin = std::max(0.01, ps.margin(Margin::Header) / 2.54);
    lxw_header_footer_options footerOptions{};
    footerOptions.margin = std::max(0.01, ps.margin(Margin::Footer) / 2.54);
    worksheet_set_header_opt(ws, header.constData(), &headerOptions);
    worksheet_set_footer_opt(ws, footer.constData(), &footerOptions);
    if (ps.centerHorizontally)
        worksheet_center_horizontally(ws);
    if (ps.centerVertically)
        worksheet_center_vertically(ws);
    worksheet_gridlines(ws, ps.printGridlines ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES);

    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        QFile::remove(temp);
        return failed(QString::fromUtf8(lxw_strerror(result)));
    }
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
