/*
 * Turns texts from boxes and cells into column values; a date is read from the first ten
 * characters, so a time after it is ignored.
 */
#include "orders/orderheader.h"

#include "core/numberparse.h"

#include <QVariant>

QVariant TextValue(const QString &text)
{
    return text.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(text);
}

double NumberValue(const QString &text)
{
    return IsNumeric(text) ? Val(text) : 0.0;
}

QVariant DateValue(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}
