/*
 * Paints a slab in two ways on a painter the caller supplies. DrawSlab scales a block to the area
 * and uses dimension and arrowHead to add measured lines with texts. DrawSlabPicture paints only
 * the block, from fixed corner points. Both save and restore the painter, so its pen, brush and
 * hints come back unchanged.
 */
#include "tasks/slabdrawing.h"

#include <QLinearGradient>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>

#include <cmath>

namespace {

void arrowHead(QPainter &p, QPointF tip, QPointF from, double size)
{
    const QLineF back(tip, from);
    // Equal points give no direction, and the division below would be by zero.
    if (back.length() <= 0)
        return;
    const QPointF unit = (from - tip) / back.length();
    const QPointF normal(-unit.y(), unit.x());
    QPolygonF head;
    // A triangle with its base at size behind the tip and 0.4 of size to either side. Tip (0,0),
    // from (10,0) and size 5 give base corners (5,2) and (5,-2).
    head << tip << tip + unit * size + normal * size * 0.4 << tip + unit * size - normal * size * 0.4;
    p.drawPolygon(head);
}

// A dimension line between a and b, with its extension lines from the
// slab's corners and the text beside its middle, on the side of `outward`.
void dimension(QPainter &p, QPointF cornerA, QPointF cornerB, QPointF outward, const QString &text, double arrow)
{
    const QPointF a = cornerA + outward;
    const QPointF b = cornerB + outward;
    QPen thin(QColor(70, 70, 70), 1);
    p.setPen(thin);
    const QPointF overshoot = outward / std::max(1.0, QLineF(QPointF(), outward).length()) * 4;
    p.drawLine(cornerA, a + overshoot);
    p.drawLine(cornerB, b + overshoot);
    p.drawLine(a, b);
    p.setBrush(QColor(70, 70, 70));
    arrowHead(p, a, b, arrow);
    arrowHead(p, b, a, arrow);
    // Without a text the lines and arrows are still drawn.
    if (text.isEmpty())
        return;
    p.setPen(Qt::black);
    const QFontMetricsF metrics(p.font());
    const QSizeF size(metrics.horizontalAdvance(text) + 4, metrics.height());
    // The text stands just outside the line, however long it is.
    const double length = std::max(1.0, QLineF(QPointF(), outward).length());
    const QPointF unit = outward / length;
    // Half the text's size measured along the outward direction. Below a line that is half the
    // height, beside an upright one half the width; 3 more units keep the text clear of it.
    const double halfExtent = std::abs(unit.x()) * size.width() / 2 + std::abs(unit.y()) * size.height() / 2;
    const QPointF middle = (a + b) / 2 + unit * (halfExtent + 3);
    p.drawText(QRectF(middle - QPointF(size.width() / 2, size.height() / 2), size), Qt::AlignCenter, text);
}

} // namespace

// The shape depends on the area alone; the three values appear only as texts. In a 400 x 200 area
// at the origin, the front runs from (80,144) to (272,144), is 22 high, and the depth goes 88
// right and 68 up.
void DrawSlab(QPainter &painter, const QRect &area, const QString &length, const QString &width,
              const QString &thickness)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = area.width();
    const double h = area.height();
    const double frontWidth = w * 0.48;
    const double slabThickness = h * 0.11;
    const QPointF depth(w * 0.22, -h * 0.34);
    const QPointF a(area.left() + w * 0.2, area.top() + h * 0.72);
    const QPointF b = a + QPointF(frontWidth, 0);
    const QPointF c = b - QPointF(0, slabThickness);
    const QPointF d = a - QPointF(0, slabThickness);

    painter.setPen(QPen(QColor(40, 40, 40), 1.5));
    painter.setBrush(QColor(214, 210, 200));
    painter.drawPolygon(QPolygonF{d, c, c + depth, d + depth});
    painter.setBrush(QColor(176, 170, 160));
    painter.drawPolygon(QPolygonF{a, b, c, d});
    painter.setBrush(QColor(150, 144, 134));
    painter.drawPolygon(QPolygonF{b, b + depth, c + depth, c});

    const double gap = std::min(w, h) * 0.08;
    const double arrow = std::max(4.0, std::min(w, h) * 0.035);
    dimension(painter, a, b, QPointF(0, gap), length, arrow);
    const QLineF side(b, b + depth);
    // The side edge turned by a quarter and scaled to gap. For an edge of (88,-68) it points along
    // (68,88), down and right, away from the slab.
    const QPointF sideNormal = QPointF(-side.dy(), side.dx()) / side.length() * gap;
    dimension(painter, b, b + depth, sideNormal, width, arrow);
    dimension(painter, a, d, QPointF(-gap, 0), thickness, arrow);
    painter.restore();
}

void DrawSlabPicture(QPainter &painter, const QRect &area)
{
    // Corners on a 316 x 82 picture, scaled to the area.
    const double sx = area.width() / 316.0;
    const double sy = area.height() / 82.0;
    const auto at = [&](double x, double y) { return QPointF(area.left() + x * sx, area.top() + y * sy); };
    const QPointF rearLeft = at(51, 7), rearRight = at(309, 7), rearRightLow = at(309, 30);
    const QPointF frontLeft = at(6, 54), frontRight = at(264, 54);
    const QPointF frontLeftLow = at(6, 77), frontRightLow = at(264, 77);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(QColor(222, 220, 214));
    // Top, front and right faces share their corner points, so they meet without gaps. The rear
    // lower left corner is hidden and has no point.
    painter.drawPolygon(QPolygonF{rearLeft, rearRight, frontRight, frontLeft});
    // Runs from the front's upper edge to its lower one, so the face darkens downwards.
    QLinearGradient shade(frontLeft, frontLeftLow);
    shade.setColorAt(0, QColor(168, 164, 156));
    shade.setColorAt(1, QColor(118, 114, 108));
    painter.setBrush(shade);
    painter.drawPolygon(QPolygonF{frontLeft, frontRight, frontRightLow, frontLeftLow});
    painter.setBrush(QColor(140, 136, 128));
    painter.drawPolygon(QPolygonF{frontRight, rearRight, rearRightLow, frontRightLow});
    painter.restore();
}
