/*
 * Writes a reviewed order back under an optimistic check of its change counter. The boxes and the
 * counter are read from the view first, then one transaction checks the stored counter, updates
 * the header and copies the shared values into the order's tasks and material lines. The result
 * tells the caller whether to confirm, report a conflict or show a database error; no message is
 * shown here.
 */
#include "review/reviewsave.h"

#include "core/dbscope.h"
#include "core/runsql.h"
#include "orders/orderheader.h"
#include "orders/orderview.h"
#include "platform/parameterlabel.h"
#include "tasks/orderversion.h"

#include <QVariantList>

namespace {

ReviewSave failed(const QString &error)
{
    return {ReviewSaveOutcome::Failed, error};
}

} // namespace

ReviewSave SaveReviewedOrder(DbScope &scope, OrderView &view)
{
    const OrderHeader h = view.header();
    const int version = ViewVersion(view);
    DbTransaction transaction(scope);
    if (!transaction.isActive())
        return failed(transaction.errorText());
    QString error;
    switch (CheckOrderVersion(scope, h.code, version, &error)) {
    case OrderVersion::Failed:
        return failed(error);
    case OrderVersion::Missing:
        return {ReviewSaveOutcome::Missing, {}};
    case OrderVersion::Changed:
        return {ReviewSaveOutcome::Changed, {}};
    case OrderVersion::Current:
        break;
    }
    const QVariant productionDate = h.productionDate.isValid() ? QVariant(h.productionDate) : DateValue({});
    // The counter appears twice: a view that read 4 matches only a row still at 4 and raises it to
    // 5. Another window that also read 4 is then answered with Changed. The values must stay in
    // the order of the placeholders, with the code and the old counter last.
    const DbResult header = RunSql(
        scope,
        QStringLiteral("update scd_table set scd_dh = ?, scd_scrq = ?, scd_zdr = ?, scd_zdrq = ?, scd_cpid = ?, "
                       "scd_cpmc = ?, scd_cpcode = ?, scd_sccj = ?, scd_sm = ?, scd_tjhj = ?, scd_tjdw = ?, "
                       "scd_zlhj = ?, scd_zldw = ?, scd_ylzlhj = ?, scd_ylzldw = ?, scd_zzgy = ?, scd_ver = ? "
                       "where scd_code = ? and scd_ver = ?"),
        {TextValue(h.number), productionDate, TextValue(h.maker), DateValue(h.madeDate), TextValue(h.productId),
         TextValue(h.productName), TextValue(h.productCode), TextValue(h.workshop), TextValue(h.remark),
         NumberValue(h.volumeTotal), TextValue(h.volumeUnit), NumberValue(h.weightTotal), TextValue(h.weightUnit),
         NumberValue(h.materialTotal), TextValue(h.materialUnit), TextValue(h.process), version + 1, h.code,
         version});
    if (header.failed())
        return failed(header.errorText());
    // The copies reach every line the order owns, also lines a task add or
    // delete wrote under new keys.
    const QVariantList copies{productionDate, TextValue(h.workshop), TextValue(h.remark), h.code};
    const DbResult tasks = RunSql(scope,
                                  QStringLiteral("update scd_mx_table set scd_mx_scrq = ?, scd_mx_sccj = ?, "
                                                 "scd_mx_sm = ? where scd_mx_sscode = ?"),
                                  copies);
    if (tasks.failed())
        return failed(tasks.errorText());
    const DbResult lines = RunSql(scope,
                                  QStringLiteral("update scd_pf_table set scd_pf_scrq = ?, scd_pf_sccj = ?, "
                                                 "scd_pf_sm = ? where scd_pf_sscode = ?"),
                                  copies);
    if (lines.failed())
        return failed(lines.errorText());
    if (!transaction.commit())
        return failed(transaction.errorText());
    // Follows the commit so that the view holds the raised counter and the same window can save
    // again; after a failure it keeps the old one.
    AdvanceViewVersion(view);
    return {ReviewSaveOutcome::Saved, {}};
}
