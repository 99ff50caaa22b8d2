/*
 * Converts between twips and Qt's pixels for single numbers, points, sizes, rectangles and
 * widgets, with every conversion going through toPixels() or fromPixels().
 */
#include "platform/twips.h"

#include <QWidget>

#include <cmath>

namespace Twips {

int toPixels(double twips)
{
    return static_cast<int>(std::lround(twips / perPixel));
}

int fromPixels(int pixels)
{
    return pixels * perPixel;
}

QPoint point(double left, double top)
{
    return {toPixels(left), toPixels(top)};
}

QSize size(double width, double height)
{
    return {toPixels(width), toPixels(height)};
}

QRect rect(double left, double top, double width, double height)
{
    // Position and size are rounded apart, so the right edge can be a pixel off: left 7 and width
    // 7 both give 0, though 14 twips round to 1.
    return {point(left, top), size(width, height)};
}

QRect geometry(const QWidget *widget)
{
    const QRect px = widget->geometry();
    return {fromPixels(px.x()), fromPixels(px.y()), fromPixels(px.width()), fromPixels(px.height())};
}

void setGeometry(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(rect(left, top, width, height));
}

void move(QWidget *widget, double left, double top)
{
    widget->move(point(left, top));
}

void resize(QWidget *widget, double width, double height)
{
    widget->resize(size(width, height));
}

} // namespace Twips
