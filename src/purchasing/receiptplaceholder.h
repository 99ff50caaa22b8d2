#pragma once

#include "orders/dailynumber.h"
#include "purchasing/receiptheader.h"

#include <QDate>
#include <QString>
#include <QStringList>

class DbScope;

// The header row a new purchase receipt writes the moment its daily number
// is reserved (cgrk_sfqd "0" until the receipt is saved); the unique index
// on cgrk_id makes a number another station stored meanwhile count again.
class ReceiptPlaceholder
{
public:
    struct Reservation
    {
        bool ok = false;
        // Every try found its number taken: the user is asked to try again.
        bool exhausted = false;
        QString code;
        QString datePart;
        QString sequence;
        QString error;
    };

    static Reservation reserve(const ReceiptHeader &header, const QDate &day);
    // The second half of reserve, from a sequence counted before.
    static Reservation store(DbScope &scope, const ReceiptHeader &header, const QDate &day,
                             const QString &countedSequence);

    // Deletes the unsaved header of `code` and the working line rows of
    // `lineCodes`, in one transaction; a saved header is left alone.
    static bool remove(const QString &code, const QStringList &lineCodes, QString *error);

    static const DailyNumber::Table &receipts();
};
