#pragma once

#include <QString>
#include <QStringView>

// Display formats of numbers. The formats "#########0", "#########0.0" ...
// "#########0.00000" show at least one integer digit, no digit grouping and
// exactly their number of decimals; halves are rounded away from zero, on
// the value's decimal digits as the user sees them, so 2.675 shows as 2.68.

// The display format for `places` decimals, 0 to 5; the empty text otherwise.
QString FormatForDecimals(int places);

// `value` shown with a format of the family above; any other format, the
// empty one included, shows the general number format.
QString Format(double value, QStringView format);

// `value` with exactly `places` decimals (0 or more), as the family shows it.
QString FormatDecimals(double value, int places);

// The general number format: up to 15 significant digits without trailing
// zeros, "." as decimal point, no grouping, and an exponent ("1E+15",
// "1E-05") below 0.0001 or from 1E+15 up.
QString FormatGeneral(double value);

