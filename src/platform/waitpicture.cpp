/*
 * Draws a still ring of dots into a pixmap, sets it in a hidden panel next to a text, and shows
 * the panel when appear() is called.
 */
#include "platform/waitpicture.h"
#include "platform/twips.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

// A ring of dots, darker towards one end: reads as "busy" without an
// animation that would need events while the load runs.
QPixmap busyPicture()
{
    QPixmap pixmap(56, 58);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    constexpr int dots = 8;
    for (int i = 0; i < dots; ++i) {
        const double angle = 2 * std::numbers::pi * i / dots;
        const QPointF centre(28 + 18 * std::cos(angle), 29 + 18 * std::sin(angle));
        // Opacity climbs from 60 at dot 0 to 255 at dot 7; dot 3 has 60 + 585 / 7 = 143 in whole
        // numbers.
        painter.setBrush(QColor(40, 90, 170, 60 + 195 * i / (dots - 1)));
        painter.drawEllipse(centre, 4.5, 4.5);
    }
    return pixmap;
}

} // namespace

WaitPicture::WaitPicture(const QString &text, QWidget *parent)
    : QFrame(parent)
    , m_picture(new QLabel(this))
    , m_label(new QLabel(text, this))
{
    setObjectName(QStringLiteral("picLOAD"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // That is 329 by 44 pixels.
    Twips::resize(this, 4935, 660);

    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setPixmap(busyPicture());
    m_picture->setGeometry(0, 0, 56, 58);

    m_label->setObjectName(QStringLiteral("Label10"));
    Twips::move(m_label, 1440, 210);
    m_label->adjustSize();
    hide();
}

void WaitPicture::appear()
{
    show();
    raise();
    repaint();
    // This delivers whatever is pending, user input included, so other slots can run before
    // appear() returns.
    QApplication::processEvents();
}
