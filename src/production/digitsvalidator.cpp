/*
 * Rewrites the text in place and accepts it, moving the cursor left by one for each character
 * dropped before it.
 */
#include "production/digitsvalidator.h"

QValidator::State DigitsValidator::validate(QString &input, int &pos) const
{
    QString digits;
    digits.reserve(input.size());
    int newPos = 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
            if (i < pos)
                ++newPos;
        }
    }
    input = digits;
    pos = newPos;
    return Acceptable;
}
