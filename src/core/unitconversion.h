#pragma once

#include <QString>

class DbScope;

// How many `toUnit` units make one `fromUnit` unit, from hs_table: 1 for
// equal names (the table is not read), -1 when either name is empty or no
// row holds that direction. A stored row serves its own direction only;
// nothing is chained through a third unit. A database that cannot be
// queried also gives -1, which every caller reads as "no conversion known".
double ConvertUnit(const QString &fromUnit, const QString &toUnit);

// The same within the caller's operation, on its connection: a total over
// many rows then opens one server connection, not one per row.
double ConvertUnit(DbScope &scope, const QString &fromUnit, const QString &toUnit);
