/*
 * Paints one toolbar icon per key onto a transparent square pixmap. Keys that come in pairs share
 * a base drawing and differ by colour or a few added strokes; sheetGlyph and gridGlyph lay down
 * the page or table, and mark puts a plus or minus over it. Later strokes cover earlier ones, so
 * the base has to come first. A key that matches no branch gives a fully transparent icon.
 */
#include "printing/printviewicons.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The drawings use fixed coordinates made for 24 pixels; changing this alone resizes the canvas,
// not the shapes.
constexpr int kSide = 24;

void sheetGlyph(QPainter &p)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(5, 3, 14, 18);
}

void gridGlyph(QPainter &p)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(3, 5, 18, 14);
    // Lines at x = 9 and 15 cut the 18 wide frame into three columns of 6.
    for (int x = 9; x < 21; x += 6)
        p.drawLine(x, 5, x, 19);
    p.drawLine(3, 12, 21, 12);
}

void mark(QPainter &p, const QColor &color, bool plus)
{
    p.setPen(QPen(color, 2));
    p.drawLine(14, 18, 22, 18);
    if (plus)
        p.drawLine(18, 14, 18, 22);
}

} // namespace

QIcon PrintViewIcon(QStringView key)
{
    QPixmap pixmap(kSide, kSide);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(40, 140, 60);
    const QColor red(190, 40, 40);
    const QColor blue(40, 90, 170);
    if (key == u"T_new") {
        sheetGlyph(p);
        mark(p, green, true);
    } else if (key == u"T_open") {
        p.setPen(QPen(QColor(150, 110, 30), 1));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(3, 8, 18, 12);
        p.drawRect(3, 5, 8, 3);
    } else if (key == u"T_save") {
        p.setPen(QPen(blue, 1));
        p.setBrush(QColor(120, 160, 220));
        p.drawRect(4, 4, 16, 16);
        p.setBrush(Qt::white);
        p.drawRect(8, 4, 8, 6);
    } else if (key == u"T_print" || key == u"T_yl") {
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(3, 10, 18, 8);
        p.setBrush(Qt::white);
        p.drawRect(7, 4, 10, 6);
        if (key == u"T_yl") {
            // Without a brush the ring stays hollow and the printer shows through it.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(blue, 2));
            p.drawEllipse(QPointF(15, 16), 4, 4);
            p.drawLine(18, 19, 22, 23);
        }
    } else if (key == u"T_hbdyg" || key == u"T_cfdyg") {
        gridGlyph(p);
        p.setPen(QPen(key == u"T_hbdyg" ? green : red, 2));
        p.drawLine(6, 12, 18, 12);
        if (key == u"T_hbdyg") {
            p.drawLine(6, 12, 9, 9);
            p.drawLine(18, 12, 15, 9);
        }
    } else if (key == u"T_delerow" || key == u"T_insertrow") {
        gridGlyph(p);
        // Fills x 4 to 20 and y 13 to 18, just inside the lower row's lines, and paints over the
        // column lines there so the row reads as one band.
        p.fillRect(4, 13, 17, 6, key == u"T_delerow" ? QColor(240, 180, 180) : QColor(180, 230, 180));
        mark(p, key == u"T_delerow" ? red : green, key == u"T_insertrow");
    } else if (key == u"T_delecol" || key == u"T_insertcol") {
        gridGlyph(p);
        // Fills x 10 to 14, between the column lines at 9 and 15, over the full inner height.
        p.fillRect(10, 6, 5, 13, key == u"T_delecol" ? QColor(240, 180, 180) : QColor(180, 230, 180));
        mark(p, key == u"T_delecol" ? red : green, key == u"T_insertcol");
    } else if (key == u"T_printset") {
        sheetGlyph(p);
        p.setPen(QPen(blue, 1));
        for (int y = 7; y <= 17; y += 5)
            p.drawLine(8, y, 16, y);
    } else if (key == u"T_close") {
        p.setPen(QPen(red, 3));
        p.drawLine(6, 6, 18, 18);
        p.drawLine(18, 6, 6, 18);
    }
    // The painter is still in scope here, so it is ended by hand before the pixmap is copied into
    // the icon.
    p.end();
    return QIcon(pixmap);
}
