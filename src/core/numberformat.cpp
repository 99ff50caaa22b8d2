#include "core/numberformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

constexpr int MaxDecimalsOfFamily = 5;
constexpr int SignificantDigits = 15;

// A finite number as decimal digits: the value is 0.digits x 10^point.
// digits has no leading or trailing zeros; it is empty for zero.
struct Decimal
{
    bool negative = false;
    std::string digits;
    int point = 0;
};

// The shortest decimal text that reads back as the same double: the digits
// the user typed or sees, not the binary value's long expansion.
Decimal toDecimal(double value)
{
    Decimal decimal;
    decimal.negative = std::signbit(value);
    if (value == 0)
        return decimal;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            decimal.digits += text[i];
    }
    decimal.point = std::stoi(text.substr(e + 1)) + 1;
    while (!decimal.digits.empty() && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    return decimal;
}

// Keeps the first `keep` digits, rounding the rest half away from zero.
void keepDigits(Decimal &decimal, int keep)
{
    if (keep < 0 || keep >= static_cast<int>(decimal.digits.size()))
        return;
    const bool up = decimal.digits[static_cast<std::size_t>(keep)] >= '5';
    decimal.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9') {
            decimal.digits.pop_back();
            --i;
        }
        if (i < 0) {
            decimal.digits = "1";
            ++decimal.point;
        } else {
            ++decimal.digits[static_cast<std::size_t>(i)];
        }
    }
    while (!decimal.digits.empty() && decimal.digits.back() == '0')
        decimal.digits.pop_back();
}

// Sums and products carry binary noise in their last digits (0.575 * 3 is
// 1.7249999999999999); 15 significant digits are what the user sees of them.
Decimal significant(double value)
{
    Decimal decimal = toDecimal(value);
    keepDigits(decimal, SignificantDigits);
    return decimal;
}

char digitAt(const Decimal &decimal, int position)
{
    if (position < 0 || position >= static_cast<int>(decimal.digits.size()))
        return '0';
    return decimal.digits[static_cast<std::size_t>(position)];
}

QString withSign(const Decimal &decimal, const std::string &text)
{
    // A number that shows as zero shows without a sign.
    const bool negative = decimal.negative && !decimal.digits.empty();
    return QString::fromLatin1((negative ? "-" : "") + text);
}

QString fixed(Decimal decimal, int places)
{
    keepDigits(decimal, decimal.point + places);
    if (decimal.point + places < 0)
        decimal.digits.clear();
    std::string text;
    if (decimal.point <= 0 || decimal.digits.empty())
        text = "0";
    for (int i = 0; i < decimal.point && !decimal.digits.empty(); ++i)
        text += digitAt(decimal, i);
    if (places > 0) {
        text += '.';
        for (int i = 0; i < places; ++i)
            text += digitAt(decimal, decimal.point + i);
    }
    return withSign(decimal, text);
}

// Decimals of a format of the family, or -1 for any other format.
int decimalsOfFormat(QStringView format)
{
    qsizetype i = 0;
    while (i < format.size() && format[i] == u'#')
        ++i;
    if (i >= format.size() || format[i] != u'0')
        return -1;
    ++i;
    if (i == format.size())
        return 0;
    if (format[i] != u'.')
        return -1;
    const qsizetype places = format.size() - i - 1;
    if (places < 1 || places > MaxDecimalsOfFamily)
        return -1;
    for (++i; i < format.size(); ++i) {
        if (format[i] != u'0')
            return -1;
    }
    return static_cast<int>(places);
}

} // namespace

QString FormatForDecimals(int places)
{
    if (places < 0 || places > MaxDecimalsOfFamily)
        return QString();
    QString format = QStringLiteral("#########0");
    if (places > 0)
        format += u'.' + QString(places, u'0');
    return format;
}

QString Format(double value, QStringView format)
{
    const int places = decimalsOfFormat(format);
    return places < 0 ? FormatGeneral(value) : FormatDecimals(value, places);
}

QString FormatDecimals(double value, int places)
{
    if (!std::isfinite(value))
        return FormatGeneral(value);
    return fixed(significant(value), places < 0 ? 0 : places);
}

QString FormatGeneral(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    const Decimal decimal = significant(value);
    if (decimal.digits.empty())
        return QStringLiteral("0");
    const int exponent = decimal.point - 1;
    if (exponent >= SignificantDigits || exponent < -4) {
        std::string text(1, decimal.digits[0]);
        if (decimal.digits.size() > 1)
            text += '.' + decimal.digits.substr(1);
        const std::string power = std::to_string(std::abs(exponent));
        text += exponent < 0 ? "E-" : "E+";
        text += (power.size() < 2 ? "0" : "") + power;
        return withSign(decimal, text);
    }
    const int places = std::max(0, static_cast<int>(decimal.digits.size()) - decimal.point);
    return fixed(decimal, places);
}

