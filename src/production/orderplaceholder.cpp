/*
 * Claims an order number by inserting a placeholder header row that carries it. Counting and
 * inserting are separate steps, so reserve() counts once and store() inserts, counting again when
 * the number turns out to be taken. The returned code is the key with which remove() later deletes
 * the placeholder.
 */
#include "production/orderplaceholder.h"

#include "core/guidcode.h"
#include "core/runsql.h"
#include "production/dailynumber.h"
#include "production/orderheaderrow.h"

namespace {

// The first attempt uses the sequence the caller counted, so 5 attempts mean at most 4 recounts.
constexpr int Attempts = 5;

} // namespace

OrderPlaceholder::Reservation OrderPlaceholder::reserve(const OrderHeader &header, const QDate &day)
{
    DbScope scope;
    Reservation counted;
    if (!DailyNumber::next(scope, DailyNumber::orders(), day, &counted.sequence, &counted.error)) {
        // The date part is filled in even when counting fails, so a failed reservation still
        // carries it.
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
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (attempt > 0
            && !DailyNumber::next(scope, DailyNumber::orders(), day, &reservation.sequence, &reservation.error))
            return reservation;
        row.code = NewGuidCode();
        row.number = reservation.datePart + reservation.sequence;
        QString insertError;
        if (OrderHeaderRow::insert(scope, row, PlaceholderState, &insertError)) {
            reservation.ok = true;
            reservation.code = row.code;
            // An earlier refused attempt may have left its message here; success must not carry
            // it.
            reservation.error.clear();
            return reservation;
        }
        reservation.error = insertError;
        // Refused because another station stored the number meanwhile:
        // count again. Any other refusal is the failure to report.
        QString readError;
        if (!DailyNumber::isTaken(scope, DailyNumber::orders(), row.number, &readError))
            return reservation;
    }
    return reservation;
}

bool OrderPlaceholder::remove(const QString &code, QString *error)
{
    if (code.isEmpty())
        return true;
    DbScope scope;
    // The state condition spares an order whose scd_zt has moved on from PlaceholderState.
    // Matching no row still counts as success.
    const DbResult result = RunSql(scope, QStringLiteral("delete from scd_table where scd_code = ? and scd_zt = ?"),
                                   {code, PlaceholderState});
    if (result.failed()) {
        if (error)
            *error = result.errorText();
        return false;
    }
    return true;
}
