/*
 * Loads the decimal places and display formats of the four kinds of number from one database row
 * into globals. A table of pointers ties each column to its two variables, so the reset and the
 * load run over the same list.
 */
#include "core/displayformats.h"

#include "core/numberformat.h"
#include "core/runsql.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

struct Kind
{
    const char *column;
    qint16 *places;
    QString *format;
};

// The stored number of decimal places, or nothing for a null column or one
// that holds no whole 16-bit number.
std::optional<qint16> wholeNumber(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    const double rounded = std::round(number);
    // Tested after rounding and before the cast: 32767.4 rounds to 32767 and passes, 32767.5
    // becomes 32768 and gives nothing.
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

} // namespace

bool loadNumberFormats(DbScope &scope, QString *errorText)
{
    const Kind kinds[] = {
        {"dot_sl", &DecQuantity, &FmtQuantity},
        {"dot_je", &DecMoney, &FmtMoney},
        {"dot_bfb", &DecPercent, &FmtPercent},
        {"dot_tj", &DecVolume, &FmtVolume},
    };
    // Reset ahead of the query, so that the early return below leaves no values of a previous
    // load.
    for (const Kind &kind : kinds) {
        *kind.places = 0;
        kind.format->clear();
    }

    DbResult rs = RunSql(scope, QStringLiteral("select * from dot_set"));
    if (!rs) {
        if (errorText)
            *errorText = rs.failed() ? rs.errorText() : QStringLiteral("dot_set gave no rows");
        return false;
    }
    if (!rs->eof()) {
        for (const Kind &kind : kinds) {
            // One unusable column skips only its own kind; the others still load.
            const std::optional<qint16> places = wholeNumber(rs->field(QString::fromLatin1(kind.column)));
            if (!places)
                continue;
            *kind.places = *places;
            *kind.format = FormatForDecimals(*places);
        }
    }
    rs->close();
    return true;
}
