#pragma once

#include <QDate>
#include <QString>

class RecordSet;

// The header of a purchase receipt as its window holds it: every value as
// the box shows it.
struct ReceiptHeader
{
    QString code;          // cgrk_code
    QString number;        // cgrk_id, date part and daily sequence
    QDate purchaseDate;    // cgrk_cgrq
    QString buyer;         // cgrk_cgy
    QString madeDate;      // cgrk_zdrq, yyyy-MM-dd
    QString supplierId;    // cgrk_gysid
    QString supplierName;  // cgrk_gysmc
    QString payment;       // cgrk_jsfs
    QString amount;        // cgrk_je

    // Writes every column of the header row but its code; false with the
    // record's error when a value does not fit its column.
    bool writeTo(RecordSet &record, const QString &state) const;
};

inline const QString ReceiptPlaceholderState = QStringLiteral("0");
inline const QString ReceiptSavedState = QStringLiteral("1");
