#pragma once

#include <QString>
#include <QtGlobal>

class DbScope;

// Decimal places and display formats of the four kinds of number:
// quantities and weights, money, percentages and volumes. One set for the
// run, written only by loadNumberFormats() while the main window loads;
// every window reads them by name. A format is empty when its decimal places
// lie outside 0 to 5, and Format() then shows the general number format.
inline qint16 DecQuantity = 0;
inline qint16 DecMoney = 0;
inline qint16 DecPercent = 0;
inline qint16 DecVolume = 0;

inline QString FmtQuantity;
inline QString FmtMoney;
inline QString FmtPercent;
inline QString FmtVolume;

// Reads the first row of dot_set into the eight values, starting from 0 and
// empty, so that an empty table leaves them so. A column that is null, or
// not a whole number a 16-bit integer can hold, leaves its kind at 0 and the
// general number format: guessing a number of decimals could hide digits.
// False when the table cannot be read; *errorText then holds the database's
// message and the values stay at 0 and empty.
[[nodiscard]] bool loadNumberFormats(DbScope &scope, QString *errorText = nullptr);
