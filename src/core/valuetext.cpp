#include "core/valuetext.h"

#include <QDate>
#include <QDateTime>

#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

constexpr double Pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
constexpr double Digits15 = 1e15;

void appendAscii(QString &out, const char *text, qsizetype size)
{
    const qsizetype at = out.size();
    out.resize(at + size);
    QChar *p = out.data() + at;
    for (qsizetype i = 0; i < size; ++i)
        p[i] = QLatin1Char(text[i]);
}

// A value that is an integer of at most 15 digits scaled by 10^-places
// needs no rounding: 15 digits always survive the trip through a double,
// so that decimal is the nearest 15-digit text.
bool appendShortDecimal(QString &out, double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude < 1e-4 || magnitude >= Digits15)
        return false;
    for (int places = 0; places < int(std::size(Pow10)); ++places) {
        const double scaled = magnitude * Pow10[places];
        if (scaled >= Digits15)
            return false;
        if (scaled != std::floor(scaled) || scaled / Pow10[places] != magnitude)
            continue;
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(scaled)).ptr;
        int count = int(end - digits);
        // The scaling itself rounds, so a later power can be the first
        // to give an integer: its trailing zeros are not digits.
        int shown = places;
        while (shown > 0 && digits[count - 1] == '0') {
            --count;
            --shown;
        }
        char text[40];
        int t = 0;
        if (value < 0)
            text[t++] = '-';
        if (count <= shown) {
            text[t++] = '0';
            text[t++] = '.';
            for (int i = count; i < shown; ++i)
                text[t++] = '0';
            for (int i = 0; i < count; ++i)
                text[t++] = digits[i];
        } else {
            for (int i = 0; i < count; ++i) {
                if (i == count - shown)
                    text[t++] = '.';
                text[t++] = digits[i];
            }
        }
        appendAscii(out, text, t);
        return true;
    }
    return false;
}

// The shortest text that reads back as the value is the 15-digit text
// when it has at most 15 digits; longer ones need real rounding, and Qt
// breaks exact ties away from zero where the C++ library rounds to even,
// so those go to Qt itself.
bool appendShortest(QString &out, double value)
{
    if (std::fabs(value) < DBL_MIN)
        return false;   // subnormal: fewer digits than they seem
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const char *p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[20];
    int n = 0;
    while (p < r.ptr && *p != 'e') {
        if (*p != '.') {
            if (n == 15)
                return false;
            digits[n++] = *p;
        }
        ++p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);

    char text[40];
    int t = 0;
    if (negative)
        text[t++] = '-';
    if (exponent < -4 || exponent >= 15) {
        text[t++] = digits[0];
        if (n > 1) {
            text[t++] = '.';
            for (int i = 1; i < n; ++i)
                text[t++] = digits[i];
        }
        text[t++] = 'e';
        text[t++] = exponent < 0 ? '-' : '+';
        const int a = std::abs(exponent);
        if (a < 10)
            text[t++] = '0';
        t = int(std::to_chars(text + t, text + sizeof text, a).ptr - text);
    } else if (exponent < 0) {
        text[t++] = '0';
        text[t++] = '.';
        for (int i = -1; i > exponent; --i)
            text[t++] = '0';
        for (int i = 0; i < n; ++i)
            text[t++] = digits[i];
    } else {
        for (int i = 0; i <= exponent; ++i)
            text[t++] = i < n ? digits[i] : '0';
        if (n > exponent + 1) {
            text[t++] = '.';
            for (int i = exponent + 1; i < n; ++i)
                text[t++] = digits[i];
        }
    }
    appendAscii(out, text, t);
    return true;
}

} // namespace

void appendG15(QString &out, double value)
{
    if (std::isfinite(value) && (appendShortDecimal(out, value) || appendShortest(out, value)))
        return;
    out += QString::number(value, 'g', 15);
}

void appendNumberText(QString &out, double value)
{
    if (!std::isfinite(value))
        return;
    if (value == 0)
        out += u'0';
    else
        appendG15(out, value);
}

QString NumberText(double value)
{
    QString text;
    appendNumberText(text, value);
    return text;
}

QString ValueText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return value.toString();
    }
}
