#pragma once

#include "support/imagecompare.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include <cstdlib>

// Reads back what a text box draws: its text must be there whole, as the
// box's font draws it, neither its tail nor cut at the frame.
namespace wholeboxtext {

// The bounding box of the dark pixels of `image`; empty when there are none.
inline QRect inkBounds(const QImage &image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// What the box draws inside its frame, as a white picture with dark ink.
inline QImage drawnInside(QLineEdit *box)
{
    // Two pixels keep the frame's lines out; the editor leaves more than
    // that before its text.
    return box->grab().toImage().copy(box->rect().adjusted(2, 2, -2, -2)).convertToFormat(QImage::Format_RGB32);
}

// `text` whole in `font`, cut to its ink.
inline QImage wholeText(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, 5 + metrics.ascent(), text);
    painter.end();
    return image.copy(inkBounds(image));
}

} // namespace wholeboxtext

// Why the box does not draw its text whole; "" when it does. The box must
// not have the focus (its cursor would count as ink).
inline QString BoxTextNotWhole(QLineEdit *box)
{
    using namespace wholeboxtext;
    const QString what = box->objectName() + QStringLiteral(" \"") + box->text() + QStringLiteral("\"");
    const QImage inside = drawnInside(box);
    const QRect ink = inkBounds(inside);
    if (ink.isEmpty() || ink.left() == 0 || ink.right() == inside.width() - 1)
        return what + QStringLiteral(": drawn into the frame");
    const QImage drawn = inside.copy(ink);
    const QImage expected = wholeText(box->text(), box->font());
    if (std::abs(drawn.width() - expected.width()) > 1 || std::abs(drawn.height() - expected.height()) > 1)
        return what + QStringLiteral(": drawn %1x%2, whole %3x%4")
                          .arg(drawn.width())
                          .arg(drawn.height())
                          .arg(expected.width())
                          .arg(expected.height());
    const double share =
        DifferingShare(drawn, expected.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 80);
    if (share >= 0.06)
        return what + QStringLiteral(": %1 of the pixels differ").arg(share);
    return {};
}
