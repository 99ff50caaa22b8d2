/*
 * Paints both pictures at run time: the mark is three overlapping rounded bars, and the banner is
 * a gradient onto which that mark is drawn at a size derived from the banner's height.
 */
#include "app/startpicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace StartPicture {

QPixmap icon(int side)
{
    QPixmap pixmap(side, side);
    // A new pixmap starts with undefined pixels, so the area around the bars has to be cleared
    // first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = side / 12.0;
    const QColor tones[] = {QColor(0x3B, 0x6E, 0xA8), QColor(0x6F, 0x9B, 0xC9), QColor(0xA9, 0xC4, 0xE0)};
    for (int i = 0; i < 3; ++i) {
        QPainterPath slab;
        // With side 48 the unit is 4: the bars start at x 4, 8 and 12 and are 36 wide, so the last
        // one ends exactly at the right edge. They start at y 4, 16 and 28 and are 12.8 high, so
        // each later bar covers 0.8 of the one before.
        slab.addRoundedRect(QRectF(unit * (1 + i), unit * (1 + 3 * i), unit * 9, unit * 3.2), unit, unit);
        painter.fillPath(slab, tones[i]);
    }
    return pixmap;
}

QPixmap banner(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, size.width(), 0);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(0xDC, 0xE8, 0xF5));
    painter.fillRect(pixmap.rect(), gradient);
    // For a banner 80 high the mark is 60 wide, with a margin of 10 at the right, above and below.
    const int side = size.height() * 3 / 4;
    painter.drawPixmap(size.width() - side - size.height() / 8, (size.height() - side) / 2, icon(side));
    return pixmap;
}

} // namespace StartPicture
