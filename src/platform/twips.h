#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Window geometry is written in twips (1/1440 inch). Qt's logical pixel is
// 1/96 inch, so a pixel is 15 twips whatever the screen's scaling.
namespace Twips {

constexpr int perPixel = 15;

// Rounded to the nearest pixel, halves away from zero.
int toPixels(double twips);
int fromPixels(int pixels);

QPoint point(double left, double top);
QSize size(double width, double height);
QRect rect(double left, double top, double width, double height);

// A widget's geometry relative to its parent, in twips.
QRect geometry(const QWidget *widget);

void setGeometry(QWidget *widget, double left, double top, double width, double height);
void move(QWidget *widget, double left, double top);
void resize(QWidget *widget, double width, double height);

} // namespace Twips
