/*
 * Reserves a daily receipt number by inserting a header row that holds it, and can take that row
 * away again. reserve opens a scope and calls store without a counted sequence; store gives
 * DailyNumber::reserve a callback that tries to insert a header under the number it is offered.
 * The code returned on success identifies the stored row, and remove needs it to delete the
 * placeholder.
 */
#include "purchasing/receiptplaceholder.h"

#include "core/guidcode.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"

namespace {

bool insertHeader(DbScope &scope, const ReceiptHeader &header, QString *error)
{
    DbResult rs = RunSql(scope, TableStatements::selectNone(*Schema::shipped().table("cgrk_table")));
    if (!rs) {
        *error = rs.errorText();
        return false;
    }
    RecordSet &record = *rs;
    const bool ok = record.addNew() && record.setField(QStringLiteral("cgrk_code"), header.code)
                    && header.writeTo(record, ReceiptPlaceholderState) && record.update();
    if (!ok)
        *error = record.errorText();
    record.close();
    return ok;
}

} // namespace

const DailyNumber::Table &ReceiptPlaceholder::receipts()
{
    static const DailyNumber::Table table{QStringLiteral("cgrk_table"), QStringLiteral("cgrk_id")};
    return table;
}

ReceiptPlaceholder::Reservation ReceiptPlaceholder::reserve(const ReceiptHeader &header, const QDate &day)
{
    DbScope scope;
    return store(scope, header, day, QString());
}

ReceiptPlaceholder::Reservation ReceiptPlaceholder::store(DbScope &scope, const ReceiptHeader &header,
                                                          const QDate &day, const QString &countedSequence)
{
    Reservation reservation;
    reservation.datePart = DailyNumber::datePart(day);
    reservation.sequence = countedSequence;
    ReceiptHeader row = header;
    reservation.ok = DailyNumber::reserve(
        scope, receipts(), day, &reservation.sequence,
        [&](const QString &number, QString *error) {
            // Each try gets a new code, and row keeps the values of the latest one, so after a
            // success row.code belongs to the header actually stored.
            row.code = NewGuidCode();
            row.number = number;
            return insertHeader(scope, row, error);
        },
        &reservation.error);
    // The code is passed on only after a success; a failed reservation returns it empty. The error
    // is cleared because an earlier try may have left its text there.
    if (reservation.ok) {
        reservation.code = row.code;
        reservation.error.clear();
    } else if (!reservation.sequence.isEmpty()) {
        // readError is dropped, so the caller still sees the error of the reservation itself.
        QString readError;
        reservation.exhausted = DailyNumber::isTaken(scope, receipts(), reservation.datePart + reservation.sequence,
                                                     &readError);
    }
    return reservation;
}

bool ReceiptPlaceholder::remove(const QString &code, const QStringList &lineCodes, QString *error)
{
    // With nothing to delete, no transaction is opened.
    if (code.isEmpty() && lineCodes.isEmpty())
        return true;
    DbScope scope;
    DbTransaction transaction(scope);
    if (!transaction.isActive()) {
        *error = transaction.errorText();
        return false;
    }
    if (!code.isEmpty()) {
        // The state condition spares a header already saved as "1"; the delete then matches no
        // row, which does not count as a failure.
        const DbResult header = RunSql(scope, QStringLiteral("delete from cgrk_table where cgrk_code = ? and cgrk_sfqd = ?"),
                                       {code, ReceiptPlaceholderState});
        if (header.failed()) {
            *error = header.errorText();
            return false;
        }
    }
    for (const QString &line : lineCodes) {
        const DbResult deleted = RunSql(scope, QStringLiteral("delete from ls_cgrk_table where ls_cgrk_code = ?"), {line});
        if (deleted.failed()) {
            *error = deleted.errorText();
            // Returning before the commit leaves the header's deletion uncommitted along with the
            // lines'.
            return false;
        }
    }
    if (!transaction.commit()) {
        *error = transaction.errorText();
        return false;
    }
    return true;
}
