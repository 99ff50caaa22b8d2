#pragma once

#include <QStringView>

// Reading numbers from text the way every window does, instead of ad-hoc
// parsing. Both take "." as the decimal point, whatever the locale.

// The number that the text's leading characters spell: an optional sign,
// digits with an optional decimal point, an optional exponent ("1.5e2" is
// 150). Spaces, tabs and line feeds are skipped wherever they stand
// (" 1 2 3" is 123); reading stops at the first other character that cannot
// continue the number ("12abc" is 12, "1,5" is 1). Text that starts with no
// number, and a number beyond the range of double, give 0.
double Val(QStringView text);

// True when the whole text, blanks around it aside, is one plain decimal
// number: an optional sign, digits with an optional decimal point, an
// optional exponent. The empty text is not numeric.
bool IsNumeric(QStringView text);
