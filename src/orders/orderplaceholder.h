#pragma once

#include "orders/orderheader.h"

#include <QDate>
#include <QString>

class DbScope;

// The header row a new production order writes the moment its number is
// reserved, marked unsaved (scd_zt "0") until the order is saved, and
// removed when its window closes unsaved. Because it is stored at once, the
// next reservation on any station counts it.
class OrderPlaceholder
{
public:
    struct Reservation
    {
        bool ok = false;
        QString code;        // the new header's scd_code
        QString datePart;    // yyyymmdd
        QString sequence;    // "001" ...
        QString error;
    };

    // Reserves `day`'s next number and stores the placeholder row from
    // `header` (its code and number are replaced). A number taken by another
    // station between counting and storing is counted again, a few times.
    static Reservation reserve(const OrderHeader &header, const QDate &day);
    // The second half of reserve: stores the placeholder under the sequence
    // counted before, counting again while the number turns out taken.
    static Reservation store(DbScope &scope, const OrderHeader &header, const QDate &day,
                             const QString &countedSequence);

    // Deletes the placeholder row of `code` when it is still unsaved; a
    // saved order, or no row, is left alone. False with *error on a failure.
    static bool remove(const QString &code, QString *error);
};
