/*
 * Stores the order on screen: the header row, then the task lines, then the material lines, then
 * the commit. The header comes first because storing it anew can change its number, and the lines
 * copy that number from the same header object. Returning before the commit leaves the transaction
 * uncommitted.
 */
#include "orders/ordersave.h"

#include "core/guidcode.h"
#include "core/runsql.h"
#include "orders/dailynumber.h"
#include "orders/orderheaderrow.h"
#include "orders/orderlines.h"
#include "orders/orderview.h"
#include "platform/grid/sheetgrid.h"

#include <QLineEdit>

namespace {

constexpr int FirstTaskRow = 2;

OrderSave failed(const QString &error)
{
    OrderSave save;
    save.error = error;
    return save;
}

// A header stored anew: its number when still free, else the next of its day.
bool insertHeader(DbScope &scope, OrderHeader &header, const OrderView &view, const QDate &today,
                  QString *sequence, QString *error)
{
    // A date text that is no valid yyyyMMdd date is replaced by today, both for counting and in
    // the number.
    QString datePart = view.Text.at(0)->text();
    QDate day = QDate::fromString(datePart, QStringLiteral("yyyyMMdd"));
    if (!day.isValid()) {
        day = today;
        datePart = DailyNumber::datePart(today);
    }
    *sequence = view.Text.at(1)->text();
    header.number = datePart + *sequence;
    QString readError;
    const bool taken = DailyNumber::isTaken(scope, DailyNumber::orders(), header.number, &readError);
    // isTaken returns just the answer, so a failed read shows by its text and must be checked
    // before taken is used.
    if (!readError.isEmpty()) {
        *error = readError;
        return false;
    }
    // With sequence "003" taken, next supplies another one for the same day, and the number and
    // *sequence change together.
    if (sequence->isEmpty() || taken) {
        if (!DailyNumber::next(scope, DailyNumber::orders(), day, sequence, error))
            return false;
        header.number = datePart + *sequence;
    }
    return OrderHeaderRow::insert(scope, header, SavedState, error);
}

} // namespace

OrderSave SaveOrder(const OrderView &view, const QDate &today)
{
    OrderHeader header = view.header();
    OrderSave save;
    // An order without a key gets a new one, which the result, the header and the lines share.
    save.code = header.code.isEmpty() ? NewGuidCode() : header.code;
    save.sequence = view.Text.at(1)->text();
    header.code = save.code;

    DbScope scope;
    DbTransaction transaction(scope);
    if (!transaction.isActive())
        return failed(transaction.errorText());
    QString error;
    bool found = false;
    if (!OrderHeaderRow::exists(scope, header.code, &found, &error))
        return failed(error);
    if (found ? !OrderHeaderRow::save(scope, header, &error)
              : !insertHeader(scope, header, view, today, &save.sequence, &error))
        return failed(error);

    TaskLineWriter tasks(scope, header);
    for (int r = FirstTaskRow; r < view.Grid1->rows(); ++r) {
        if (!tasks.write(*view.Grid1, r, &error))
            return failed(error);
    }
    if (!InsertMaterialLines(scope, *view.Grid2, header, header.code, &error))
        return failed(error);
    if (!transaction.commit())
        return failed(transaction.errorText());
    save.ok = true;
    return save;
}
