#include "platform/commandbutton.h"

#include "platform/twips.h"

#include <QFrame>
#include <QPushButton>

QPushButton *CommandButton(QWidget *parent, const QString &name, const QString &caption,
                           double left, double top, double width, double height)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter acts through the field order and on the focused button only: no
    // button of a dialog becomes its default, drawn framed as if Enter were
    // meant for it.
    button->setAutoDefault(false);
    Twips::setGeometry(button, left, top, width, height);
    return button;
}

QFrame *ButtonFrame(QWidget *parent, double width)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    Twips::setGeometry(frame, 60, -30, width, 645);
    return frame;
}
