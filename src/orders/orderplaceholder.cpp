/*
 * Reserves an order number by storing an unsaved header row under it, and deletes that row again.
 * Counting comes first, then storing under the counted sequence, both in one scope.
 */
#include "orders/orderplaceholder.h"

#include "core/guidcode.h"
#include "core/runsql.h"
#include "orders/dailynumber.h"
#include "orders/orderheaderrow.h"

OrderPlaceholder::Reservation OrderPlaceholder::reserve(const OrderHeader &header, const QDate &day)
{
    DbScope scope;
    Reservation counted;
    // When counting fails the date part is still filled in, with ok left false.
    if (!DailyNumber::next(scope, DailyNumber::orders(), day, &counted.sequence, &counted.error)) {
        counted.datePart = DailyNumber::datePart(day);
        return counted;
    }
    return store(scope, header, day, counted.sequence);
}

OrderPlaceholder::Reservation OrderPlaceholder::store(DbScope &scope, const OrderHeader &header,
                                                      const QDate &day, const QString &countedSequence)
{
    Reservation reservation;
    reservation.datePart = DailyNumber::datePart(day);
    reservation.sequence = countedSequence;
    OrderHeader row = header;
    reservation.ok = DailyNumber::reserve(
        scope, DailyNumber::orders(), day, &reservation.sequence,
        [&](const QString &number, QString *error) {
            // Run for each attempt, so a retry gets a fresh key along with its new number; the
            // caller's header stays unchanged.
            row.code = NewGuidCode();
            row.number = number;
            return OrderHeaderRow::insert(scope, row, PlaceholderState, error);
        },
        &reservation.error);
    if (reservation.ok) {
        reservation.code = row.code;
        // An earlier attempt may have left its message before a later one succeeded.
        reservation.error.clear();
    }
    return reservation;
}

bool OrderPlaceholder::remove(const QString &code, QString *error)
{
    // An empty code means there is no row to delete, which is no failure.
    if (code.isEmpty())
        return true;
    DbScope scope;
    const DbResult result = RunSql(scope, QStringLiteral("delete from scd_table where scd_code = ? and scd_zt = ?"),
                                   {code, PlaceholderState});
    if (result.failed()) {
        if (error)
            *error = result.errorText();
        return false;
    }
    return true;
}
