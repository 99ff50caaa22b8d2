#pragma once

#include <QDate>
#include <QString>

struct OrderView;

// The order on screen stored in one transaction: the header row marked
// saved (written anew under the window's key when its placeholder is gone,
// with the window's number if still free, else the day's next), one task
// line per task row and one material line per material row. Nothing is
// stored unless everything is.
struct OrderSave
{
    bool ok = false;
    QString code;        // the saved header's key
    QString sequence;    // its daily sequence (changed when the number was taken)
    QString error;
};

OrderSave SaveOrder(const OrderView &view, const QDate &today);
