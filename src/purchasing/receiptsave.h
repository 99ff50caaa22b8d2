#pragma once

#include "purchasing/receiptheader.h"

#include <QString>
#include <QStringList>

namespace sheet { class SheetGrid; }

struct ReceiptSave
{
    bool ok = false;
    // A refusal the user can correct; nothing was written.
    QString refusal;
    // The database's message when a statement failed; nothing was written.
    QString error;
};

// Saves a receipt in one transaction: the header (rewritten and confirmed,
// or written afresh under its code when it has gone), one cgrk_mx_table row
// per grid line, each grid column into the column its settings row names
// (found by caption), and the deletion of the window's working rows
// `lineCodes`. Refused before anything is written: a date made that is not
// a yyyy-MM-dd date, an amount that is not a number, a number another
// receipt holds.
ReceiptSave SaveReceipt(const ReceiptHeader &header, const sheet::SheetGrid &lines, const QStringList &lineCodes);
