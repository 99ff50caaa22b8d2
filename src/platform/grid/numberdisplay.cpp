/*
 * Formats number texts by working on their decimal digits instead of a double, so binary rounding
 * error can't change a result. A text is split into sign, whole digits and fraction, then cut or
 * padded, rounded by carrying, and put together again. Exponent forms pass through a double first
 * to get plain digits, and a text that fits neither form is returned unchanged.
 */
#include "platform/grid/numberdisplay.h"

#include <algorithm>
#include <cmath>

namespace sheet {

namespace {

bool isDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }

// Splits "[+-]digits[.digits]" (one side may be empty, not both).
bool splitDecimal(QStringView s, bool *negative, QString *whole, QString *fraction)
{
    qsizetype i = 0;
    *negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        *negative = s[i] == u'-';
        ++i;
    }
    const qsizetype wholeStart = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    *whole = s.mid(wholeStart, i - wholeStart).toString();
    fraction->clear();
    if (i < s.size() && s[i] == u'.') {
        const qsizetype fracStart = ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
        *fraction = s.mid(fracStart, i - fracStart).toString();
    }
    // The whole text must be consumed, so "12a" fails, as does a lone "." or "-". The outputs are
    // written even on failure.
    return i == s.size() && !(whole->isEmpty() && fraction->isEmpty());
}

// Plain decimal digits for texts in exponent form ("1.5e-05").
bool expandExponent(QStringView s, bool *negative, QString *whole, QString *fraction)
{
    if (!s.contains(u'e', Qt::CaseInsensitive))
        return false;
    bool ok = false;
    const double value = s.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    // Fifteen places match the largest count numberDisplay() allows; "1.5e-05" becomes
    // "0.000015000000000".
    return splitDecimal(QString::number(value, 'f', 15), negative, whole, fraction);
}

} // namespace

// Exponent forms are not accepted here: "1e3" gives false, although numberDisplay() shows it as
// 1000.
bool isDecimalText(QStringView text)
{
    bool negative = false;
    QString whole;
    QString fraction;
    return splitDecimal(text.trimmed(), &negative, &whole, &fraction);
}

QString numberDisplay(const QString &text, int decimals)
{
    decimals = std::clamp(decimals, 0, 15);
    const QStringView trimmed = QStringView(text).trimmed();
    bool negative = false;
    QString whole;
    QString fraction;
    if (!splitDecimal(trimmed, &negative, &whole, &fraction)
        && !expandExponent(trimmed, &negative, &whole, &fraction))
        return text;

    // The point is left out while rounding. For 2.675 with 2 places the digits are "267", and the
    // dropped 5 raises them to "268".
    QString digits = whole + fraction.left(decimals).leftJustified(decimals, u'0');
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= u'5';
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        // Carries through nines: 9.995 with 2 places goes from "999" to "000", then gets a leading
        // 1 and shows as 10.00.
        while (i >= 0 && digits[i] == u'9') {
            digits[i] = u'0';
            --i;
        }
        if (i >= 0)
            digits[i] = QChar(digits[i].unicode() + 1);
        else
            digits.prepend(u'1');
    }
    // Padding made the last `decimals` digits the fraction, and a carry lengthens the string on
    // the left only, so this split still holds.
    QString intPart = digits.left(digits.size() - decimals);
    const QString fracPart = digits.right(decimals);
    while (intPart.size() > 1 && intPart[0] == u'0')
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    QString result = intPart;
    if (decimals > 0)
        result += u'.' + fracPart;
    // A negative value that rounds to nothing loses its sign: -0.004 with 2 places shows as 0.00.
    const bool zero = std::all_of(result.cbegin(), result.cend(),
                                  [](QChar ch) { return ch == u'0' || ch == u'.'; });
    if (negative && !zero)
        result.prepend(u'-');
    return result;
}

} // namespace sheet
