/*
 * Writes a sheet as CSV text or as an HTML table with fonts, colours, borders, merges and
 * pictures. Both exports take their bounds from exportArea and their texts from exportText, build
 * the whole output in memory and hand it to writeAll. For HTML, blockSides settles which line a
 * cell or merged block shows on each side. In the rectangles x is the column and y the row, and
 * right and bottom are inclusive.
 */
#include "platform/grid/sheetexport.h"

#include "platform/grid/numberdisplay.h"
#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetrenderer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QSaveFile>
#include <QStringBuilder>

#include <algorithm>

namespace sheet {

using namespace Qt::StringLiterals;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("sheet::SheetExport", text);
}

bool writeAll(const QString &path, const QByteArray &bytes, QString *error)
{
    // QSaveFile writes to a temporary file and puts it in place on commit(). A failed open, a
    // short write or a failed commit therefore ends here with the old file untouched.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (error)
            *error = tr("不能写入文件 %1：%2").arg(path, out.errorString());
        return false;
    }
    return true;
}

Line strongest(Line a, Line b)
{
    // Compares the enum's numeric values, so the order in which Line lists its values decides
    // which line wins.
    return int(a) >= int(b) ? a : b;
}

QString csvField(const QString &text)
{
    // A field is quoted only when it holds a comma, a quote or a line break, and quotes inside it
    // are doubled: a"b is written as "a""b".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', u"\"\""_s);
    return u'"' % quoted % u'"';
}

QString cssColor(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

QString cssSide(Line line)
{
    switch (line) {
    case Line::Thin:
        return QStringLiteral("1px solid #000");
    case Line::Thick:
        return QStringLiteral("2px solid #000");
    case Line::None:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

QRect exportArea(const SheetModel &model)
{
    const QRect used = model.usedRange();
    // A null rectangle has top 0 and bottom -1, so the export loops do not run. The CSV then holds
    // just its byte order mark and the HTML a table without rows.
    return used.isEmpty() ? QRect() : used;
}

QString exportText(const SheetModel &model, int r, int c)
{
    if (model.isMerged(r, c) && model.blockAt(r, c).topLeft() != QPoint(c, r))
        return {};
    return model.displayText(r, c);
}

Sides blockSides(const SheetModel &m, const QRect &b)
{
    Sides s;
    // A line belongs to the cell below it or to its right, so the bottom of a block over rows 2
    // and 3 is read as the top border of row 4. Where the cells along a side differ, the strongest
    // line stands for the whole side, because a table cell has one border per side.
    for (int c = b.left(); c <= b.right(); ++c) {
        s.top = strongest(s.top, m.topBorder(b.top(), c));
        s.bottom = strongest(s.bottom, m.topBorder(b.bottom() + 1, c));
    }
    for (int r = b.top(); r <= b.bottom(); ++r) {
        s.left = strongest(s.left, m.leftBorder(r, b.left()));
        s.right = strongest(s.right, m.leftBorder(r, b.right() + 1));
    }
    return s;
}

bool exportCsv(const SheetModel &model, const QString &path, QString *error)
{
    const QRect area = exportArea(model);
    QString out;
    // Rows and columns of size zero are written here, while the HTML export leaves them out.
    for (int r = area.top(); r <= area.bottom(); ++r) {
        for (int c = area.left(); c <= area.right(); ++c) {
            if (c > area.left())
                out += u',';
            out += csvField(exportText(model, r, c));
        }
        out += u"\r\n"_s;
    }
    // The byte order mark in front lets spreadsheet programs recognise the text as UTF-8.
    return writeAll(path, QByteArray("\xEF\xBB\xBF") + out.toUtf8(), error);
}

bool exportHtml(const SheetModel &model, const QString &path, QString *error)
{
    const QRect area = exportArea(model);
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>sheet</title>\n"
                                 "</head>\n<body>\n<table style=\"border-collapse:collapse;table-layout:fixed\">\n");
    out += u"<colgroup>"_s;
    // Hidden columns get no entry here, and the rows below write no cell for them either, so
    // entries and cells stay in step.
    for (int c = area.left(); c <= area.right(); ++c) {
        if (model.columnWidth(c) > 0)
            out += QStringLiteral("<col style=\"width:%1px\">").arg(model.columnWidth(c));
    }
    out += u"</colgroup>\n"_s;
    for (int r = area.top(); r <= area.bottom(); ++r) {
        if (model.rowHeight(r) == 0)
            continue;
        out += QStringLiteral("<tr style=\"height:%1px\">").arg(model.rowHeight(r));
        for (int c = area.left(); c <= area.right(); ++c) {
            if (model.columnWidth(c) == 0)
                continue;
            // Clipping to the area keeps the spans from reaching past the table's last row or
            // column.
            const QRect block = model.blockAt(r, c).intersected(area);
            if (block.topLeft() != QPoint(c, r))
                continue;   // covered by a block that starts elsewhere
            // Counts visible columns only: a merge over columns 2 to 5 with column 3 hidden spans
            // 3. The row span is counted the same way.
            int span = 0;
            for (int k = block.left(); k <= block.right(); ++k)
                span += model.columnWidth(k) > 0 ? 1 : 0;
            int rowSpan = 0;
            for (int k = block.top(); k <= block.bottom(); ++k)
                rowSpan += model.rowHeight(k) > 0 ? 1 : 0;
            const QFont font = model.cellFont(r, c);
            const QString text = exportText(model, r, c);
            const Qt::Alignment align = toQtAlignment(model.cellAlignment(r, c), isDecimalText(text));
            const Sides sides = blockSides(model, block);
            QString style = QStringLiteral("font-family:'%1';font-size:%2pt")
                                .arg(font.family().toHtmlEscaped(), QString::number(font.pointSizeF()));
            if (font.bold())
                style += u";font-weight:bold"_s;
            if (font.italic())
                style += u";font-style:italic"_s;
            if (font.underline())
                style += u";text-decoration:underline"_s;
            // Left and middle are the fallbacks when neither of the tested flags is set.
            style += align & Qt::AlignRight ? u";text-align:right"_s
                   : align & Qt::AlignHCenter ? u";text-align:center"_s : u";text-align:left"_s;
            style += align & Qt::AlignTop ? u";vertical-align:top"_s
                   : align & Qt::AlignBottom ? u";vertical-align:bottom"_s : u";vertical-align:middle"_s;
            // Both values keep spaces and line breaks; only pre-wrap also breaks lines that are
            // too long.
            style += model.cellWrap(r, c) ? u";white-space:pre-wrap"_s : u";white-space:pre"_s;
            if (const QColor fore = model.cellForeColor(r, c); fore.isValid())
                style += u";color:"_s + cssColor(fore);
            if (const QColor back = model.cellBackColor(r, c); back.isValid())
                style += u";background-color:"_s + cssColor(back);
            style += u";border-left:"_s + cssSide(sides.left) + u";border-right:"_s + cssSide(sides.right)
                   + u";border-top:"_s + cssSide(sides.top) + u";border-bottom:"_s + cssSide(sides.bottom);
            out += u"<td"_s;
            if (span > 1)
                out += QStringLiteral(" colspan=\"%1\"").arg(span);
            if (rowSpan > 1)
                out += QStringLiteral(" rowspan=\"%1\"").arg(rowSpan);
            out += u" style=\""_s + style.toHtmlEscaped() + u"\">"_s;
            const QString key = model.imageKey(r, c);
            if (const QImage *image = key.isEmpty() ? nullptr : model.images().image(key)) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                image->save(&buffer, "PNG");
                // The picture gets the block's size less 4 pixels each way, and at least 1. In a
                // block of 104 by 104, a picture of 200 by 100 is shown at 100 by 50; the embedded
                // data keeps its full size.
                const int w = int(model.columnOffset(block.right() + 1) - model.columnOffset(block.left())) - 4;
                const int h = int(model.rowOffset(block.bottom() + 1) - model.rowOffset(block.top())) - 4;
                const QSize fit = image->size().scaled(QSize(std::max(w, 1), std::max(h, 1)), Qt::KeepAspectRatio);
                out += QStringLiteral("<img alt=\"\" width=\"%1\" height=\"%2\" src=\"data:image/png;base64,%3\">")
                           .arg(fit.width())
                           .arg(fit.height())
                           .arg(QString::fromLatin1(png.toBase64()));
            }
            out += text.toHtmlEscaped();
            out += u"</td>"_s;
        }
        out += u"</tr>\n"_s;
    }
    out += u"</table>\n</body>\n</html>\n"_s;
    return writeAll(path, out.toUtf8(), error);
}

} // namespace sheet
