/*
 * Accepts text whose characters are digits; empty text passes too.
 */
#include "tasks/digitsvalidator.h"

#include <utility>

QValidator::State DigitsValidator::validate(QString &input, int &) const
{
    for (const QChar c : std::as_const(input)) {
        if (c < u'0' || c > u'9')
            return Invalid;
    }
    return Acceptable;
}
