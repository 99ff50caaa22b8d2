#include "core/numberparse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r';
}

// Val passes over these inside a number; any other character, a carriage
// return included, ends it.
bool isSkippedInside(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\n';
}

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

struct Number
{
    std::string text;  // canonical form, e.g. "-12.5e3"; empty without a mantissa digit
    long long magnitude = 0; // the position of the first significant digit, 1 for units
};

long long saturatedExponent(const std::string &exponent)
{
    constexpr long long Limit = 1000000000;
    long long value = 0;
    for (char ch : exponent) {
        if (ch >= '0' && ch <= '9')
            value = std::min(Limit, value * 10 + (ch - '0'));
    }
    return !exponent.empty() && exponent[0] == '-' ? -value : value;
}

long long magnitudeOf(const std::string &whole, const std::string &fraction)
{
    const std::size_t first = whole.find_first_not_of('0');
    if (first != std::string::npos)
        return static_cast<long long>(whole.size() - first);
    const std::size_t firstDecimal = fraction.find_first_not_of('0');
    if (firstDecimal != std::string::npos)
        return -static_cast<long long>(firstDecimal);
    return 0;
}

// Reads a plain decimal number from `text` starting at `pos`, which is left
// after the last character used. With `skipBlanks`, blanks inside the number
// are passed over.
Number scanNumber(QStringView text, qsizetype &pos, bool skipBlanks)
{
    auto skip = [&] {
        while (skipBlanks && pos < text.size() && isSkippedInside(text[pos]))
            ++pos;
    };
    auto digits = [&](std::string &out) {
        for (skip(); pos < text.size() && isDigit(text[pos]); skip())
            out += static_cast<char>(text[pos++].unicode());
    };

    std::string sign;
    skip();
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        sign = text[pos++] == u'-' ? "-" : "";
    std::string whole;
    std::string fraction;
    digits(whole);
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        digits(fraction);
    }
    if (whole.empty() && fraction.empty())
        return Number();

    std::string exponent;
    const qsizetype beforeExponent = pos;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        skip();
        std::string exponentSign;
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
            exponentSign = text[pos++] == u'-' ? "-" : "";
        digits(exponent);
        if (exponent.empty())
            pos = beforeExponent;
        else
            exponent = exponentSign + exponent;
    }
    Number number;
    number.text = sign + (whole.empty() ? "0" : whole) + '.' + (fraction.empty() ? "0" : fraction)
        + (exponent.empty() ? "" : "e" + exponent);
    number.magnitude = magnitudeOf(whole, fraction) + saturatedExponent(exponent);
    return number;
}

// False for a number too large for a double; one too small to tell from
// zero reads as zero.
bool toDouble(const Number &number, double &value)
{
    const std::string &text = number.text;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range && number.magnitude <= 0) {
        value = 0;
        return true;
    }
    return result.ec == std::errc() && std::isfinite(value);
}

} // namespace

double Val(QStringView text)
{
    qsizetype pos = 0;
    const Number number = scanNumber(text, pos, true);
    double value = 0;
    if (number.text.empty() || !toDouble(number, value))
        return 0;
    return value;
}

bool IsNumeric(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const Number number = scanNumber(text, pos, false);
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    double value = 0;
    return !number.text.empty() && pos == text.size() && toDouble(number, value);
}
