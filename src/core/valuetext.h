#pragma once

#include <QString>
#include <QVariant>

// Values as the lists show them, the same text on every engine: numbers
// with at most 15 significant digits and no trailing zeros, dates as
// yyyy-MM-dd, timestamps as yyyy-MM-dd HH:mm:ss, null as the empty text.

// A number as a list cell: "0" for zero, the empty text when not finite.
QString NumberText(double value);
// The same text, appended; the lists' fills call this once per number.
void appendNumberText(QString &out, double value);
// QString::number(value, 'g', 15), appended, without its slow path for
// the usual values.
void appendG15(QString &out, double value);

QString ValueText(const QVariant &value);
