/*
 * Hands out document numbers made of a date part and a daily sequence. reserve() drives the rest:
 * next() finds the day's largest stored sequence, the caller's insert tries to store the number,
 * and isTaken() decides whether a refusal is worth another count. Nothing is locked between
 * counting and storing, so the insert must refuse a number that is already stored.
 */
#include "orders/dailynumber.h"

#include "core/numberparse.h"
#include "core/runsql.h"

namespace {

constexpr int DatePartLength = 8;
constexpr int Attempts = 5;

} // namespace

QString DailyNumber::datePart(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

QString DailyNumber::sequenceAfter(qint64 largest)
{
    // Pads to three digits without cutting longer values: 7 gives "008", 999 gives "1000".
    return QStringLiteral("%1").arg(largest + 1, 3, 10, QLatin1Char('0'));
}

qint64 DailyNumber::sequenceOf(const QString &number)
{
    return qint64(Val(QStringView(number).mid(DatePartLength)));
}

bool DailyNumber::next(DbScope &scope, const Table &table, const QDate &day, QString *sequence,
                       QString *error)
{
    // Matched on the stored number itself, not on a date turned into text,
    // which reads differently on each engine and station.
    const QString prefix = datePart(day);
    DbResult rs = RunSql(scope,
                         QStringLiteral("select %1 from %2 where %1 like ?").arg(table.numberColumn, table.name),
                         {prefix + QLatin1Char('%')});
    if (!rs) {
        if (error)
            *error = rs.errorText();
        return false;
    }
    // Starts at 0, so a day without documents yields "001". The maximum is taken over numbers
    // rather than text, where "999" would sort after "1000".
    qint64 largest = 0;
    for (; !rs->eof(); rs->moveNext()) {
        // Trimmed and checked against the prefix again, so only numbers that start with the day's
        // digits are counted.
        const QString number = rs->text(table.numberColumn).trimmed();
        if (number.startsWith(prefix))
            largest = std::max(largest, sequenceOf(number));
    }
    rs->close();
    *sequence = sequenceAfter(largest);
    return true;
}

bool DailyNumber::isTaken(DbScope &scope, const Table &table, const QString &number, QString *error)
{
    DbResult rs = RunSql(scope,
                         QStringLiteral("select count(*) from %1 where %2 = ?").arg(table.name, table.numberColumn),
                         {number});
    if (!rs) {
        if (error)
            *error = rs.errorText();
        return false;
    }
    const bool taken = !rs->eof() && rs->field(0).toLongLong() > 0;
    rs->close();
    return taken;
}

bool DailyNumber::reserve(DbScope &scope, const Table &table, const QDate &day, QString *sequence,
                          const Insert &insert, QString *error)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // The first pass uses the caller's sequence if there is one; every later pass counts
        // again. With "005" given but taken meanwhile, the second pass finds at least 5 stored and
        // tries "006" or higher.
        if ((attempt > 0 || sequence->isEmpty()) && !next(scope, table, day, sequence, error))
            return false;
        const QString number = datePart(day) + *sequence;
        if (insert(number, error))
            return true;
        // Refused because another station stored the number meanwhile:
        // count again. Any other refusal is the failure to report.
        QString readError;
        // The read error is kept apart so that it does not replace the insert's own message in
        // *error. A failed check also ends the loop.
        if (!isTaken(scope, table, number, &readError))
            return false;
    }
    // All five attempts met a taken number; *error still holds what the last insert reported.
    return false;
}

const DailyNumber::Table &DailyNumber::orders()
{
    static const Table table{QStringLiteral("scd_table"), QStringLiteral("scd_dh")};
    return table;
}
