#pragma once

#include <QString>

namespace sheet {

// How a number cell shows its text: when the trimmed text is a decimal
// number, that number with `decimals` places ("." as the point, no grouping,
// "-" for negatives, halves rounded away from zero); otherwise the text as it
// is. The rounding works on the digits, so 2.675 shows as 2.68.
QString numberDisplay(const QString &text, int decimals);

// Whether the trimmed text is a plain decimal number (general alignment
// puts such texts on the right).
bool isDecimalText(QStringView text);

} // namespace sheet
