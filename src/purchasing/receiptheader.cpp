/*
 * Copies a receipt header's box values into a record's fields, leaving the row's code and the
 * final update to the caller.
 */
#include "purchasing/receiptheader.h"

#include "core/numberparse.h"
#include "core/recordset.h"

#include <QVariant>

bool ReceiptHeader::writeTo(RecordSet &record, const QString &state) const
{
    // Text that is not such a date gives an invalid QDate; SaveReceipt refuses it before coming
    // here.
    const QVariant made = QDate::fromString(madeDate, QStringLiteral("yyyy-MM-dd"));
    // The chain stops at the first field refused, so later fields stay unset.
    return record.setField(QStringLiteral("cgrk_id"), number)
           && record.setField(QStringLiteral("cgrk_cgrq"), purchaseDate)
           && record.setField(QStringLiteral("cgrk_cgy"), buyer)
           && record.setField(QStringLiteral("cgrk_zdrq"), made)
           && record.setField(QStringLiteral("cgrk_gysid"), supplierId)
           && record.setField(QStringLiteral("cgrk_gysmc"), supplierName)
           && record.setField(QStringLiteral("cgrk_jsfs"), payment)
           && record.setField(QStringLiteral("cgrk_je"), Val(amount))
           && record.setField(QStringLiteral("cgrk_sfqd"), state);
}
