#pragma once

#include "orders/orderheader.h"

#include <QString>

class DbScope;

// The writers of an order's header row in scd_table. Each runs in the
// caller's scope (and transaction) and reports a failure through *error.
namespace OrderHeaderRow {

// Adds the header row with every column from `header` and scd_zt = state;
// the placeholder leaves scd_cpcode empty, as no product is chosen yet.
bool insert(DbScope &scope, const OrderHeader &header, const QString &state, QString *error);

// Whether the row of `code` exists, read locked for the caller's transaction.
bool exists(DbScope &scope, const QString &code, bool *found, QString *error);

// Rewrites every column of the row of header.code from `header` and marks
// it saved.
bool save(DbScope &scope, const OrderHeader &header, QString *error);

// Rewrites the three totals of the row of `code`.
bool writeTotals(DbScope &scope, const QString &code, const QString &volumeTotal,
                 const QString &weightTotal, const QString &materialTotal, QString *error);

} // namespace OrderHeaderRow
