/*
 * Draws a console tile and turns mouse input on it into one clicked signal. The constructor lays
 * out an icon label and a caption label inside the frame. Mouse events on the caption travel up to
 * the tile's press and release handlers, which share m_pressed, while the event filter stops those
 * on the icon.
 */
#include "app/consoletile.h"

#include "platform/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// A rounded square in a colour of its own with the caption's first character.
QPixmap tileIcon(const QString &caption, const QSize &size, int picture)
{
    static const QColor colours[] = {QColor(0x2f, 0x6f, 0xb5), QColor(0x3a, 0x8f, 0x5c), QColor(0xc0, 0x6a, 0x2b),
                                     QColor(0x8a, 0x4f, 0xa8), QColor(0xb0, 0x3a, 0x48)};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(3, 3, -3, -3);
    painter.setPen(Qt::NoPen);
    // A tile uses two picture numbers, its own and the next for the icon, so halving gives
    // neighbouring tiles successive colours: 3 gives index 1, 5 gives 2, and 13 gives 6 % 5 = 1
    // again.
    painter.setBrush(colours[(picture / 2) % std::size(colours)]);
    painter.drawRoundedRect(box, 6, 6);
    QFont font = painter.font();
    // For a 38 pixel square the box is 32 high after the margins, and the font int(17.6) = 17
    // pixels.
    font.setPixelSize(int(box.height() * 0.55));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, caption.left(1));
    return pixmap;
}

} // namespace

ConsoleTile::ConsoleTile(int picture, const QString &labelName, const QString &caption, QWidget *parent)
    : QFrame(parent)
    , m_icon(new QLabel(this))
    , m_caption(new QLabel(caption, this))
{
    setObjectName(QStringLiteral("Picture%1").arg(picture));
    setFrameStyle(QFrame::NoFrame);
    setCursor(Qt::PointingHandCursor);
    // A picture box can hold the focus.
    setFocusPolicy(Qt::StrongFocus);
    Twips::resize(this, 2475, 570);

    m_icon->setObjectName(QStringLiteral("Picture%1").arg(picture + 1));
    Twips::setGeometry(m_icon, 0, 0, 630, 645);
    m_icon->setPixmap(tileIcon(caption, Twips::size(570, 570), picture));
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_icon->installEventFilter(this);

    m_caption->setObjectName(labelName);
    Twips::setGeometry(m_caption, 690, 0, 2475 - 690, 570);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font = m_caption->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    m_caption->setFont(font);
}

bool ConsoleTile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_icon) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Returning true ends the event here. Otherwise the label would ignore it and Qt would
            // offer it to the tile, which would count it as its own click.
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// The caption label passes its mouse events on to the tile, so both are
// handled here.
void ConsoleTile::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ConsoleTile::mouseReleaseEvent(QMouseEvent *event)
{
    const bool pressed = m_pressed;
    m_pressed = false;
    event->accept();
    // The press must have been the left button too, and letting go outside the tile cancels the
    // click. The flag is already reset when the slots run.
    if (pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
