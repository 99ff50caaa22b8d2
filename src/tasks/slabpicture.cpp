/*
 * Paints the slab drawing on a white framed panel, keeping the three texts as members so that each
 * repaint can draw them again.
 */
#include "tasks/slabpicture.h"

#include "tasks/slabdrawing.h"

#include <QPainter>

SlabPicture::SlabPicture(const QString &name, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    // Without this Qt would not fill the widget's background, and the white set below would not
    // show.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void SlabPicture::setTexts(const QString &length, const QString &width, const QString &thickness)
{
    m_length = length;
    m_width = width;
    m_thickness = thickness;
    update();
}

void SlabPicture::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    DrawSlab(painter, contentsRect(), m_length, m_width, m_thickness);
}
