#pragma once

#include <QColor>

namespace sheet {

// A colour written as one 32-bit value with red in the low byte
// (r + 256 g + 65536 b). Values with the high bit set name a system colour by
// their low byte; 15 is the button face. Unknown system colours give the
// window colour.
QColor colorFromValue(quint32 value);

} // namespace sheet
