#include "core/unitconversion.h"

#include "core/runsql.h"

#include <QtGlobal>

#include <cmath>

namespace {

constexpr double NoConversion = -1;

} // namespace

double ConvertUnit(const QString &fromUnit, const QString &toUnit)
{
    // A scope opens no connection before its first statement, so the names
    // that need no table cost nothing here.
    DbScope scope;
    return ConvertUnit(scope, fromUnit, toUnit);
}

double ConvertUnit(DbScope &scope, const QString &fromUnit, const QString &toUnit)
{
    if (fromUnit.isEmpty() || toUnit.isEmpty())
        return NoConversion;
    if (fromUnit == toUnit)
        return 1;

    DbResult rs = RunSql(scope, QStringLiteral("select * from hs_table where hs_dw1 = ? and hs_dw2 = ?"),
                         {fromUnit, toUnit});
    if (!rs) {
        // Callers show no message for a missing conversion; the log keeps
        // the reason a total left rows out.
        qWarning("ConvertUnit: hs_table could not be read: %s", qPrintable(rs.errorText()));
        return NoConversion;
    }
    double factor = NoConversion;
    if (!rs->eof()) {
        const QVariant stored = rs->field(QStringLiteral("hs_sl2"));
        bool ok = false;
        const double value = stored.toDouble(&ok);
        // A null factor counts as no conversion rather than as 0, which
        // would silently zero the row in a total.
        if (!stored.isNull() && ok && std::isfinite(value))
            factor = value;
    }
    rs->close();
    return factor;
}
