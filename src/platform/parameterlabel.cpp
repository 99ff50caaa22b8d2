/*
 * Hides the label and stores each text before signalling, so handlers read the new one.
 */
#include "platform/parameterlabel.h"

ParameterLabel::ParameterLabel(const QString &name, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(name);
    hide();
}

void ParameterLabel::setText(const QString &text)
{
    QLabel::setText(text);
    emit textChanged(text);
}
