#pragma once

#include <QImage>

#include <cstdlib>

// Share of pixels whose grey levels differ by more than `tolerance`, on
// images halved first so that glyph shapes (which change between font
// versions) weigh little. Images of different sizes differ wholly.
inline double DifferingShare(const QImage &a, const QImage &b, int tolerance)
{
    if (a.size() != b.size())
        return 1;
    const QSize half = a.size() / 2;
    const QImage ga = a.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    const QImage gb = b.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int y = 0; y < ga.height(); ++y)
        for (int x = 0; x < ga.width(); ++x)
            if (std::abs(qGray(ga.pixel(x, y)) - qGray(gb.pixel(x, y))) > tolerance)
                ++differing;
    return double(differing) / double(ga.width() * ga.height());
}
