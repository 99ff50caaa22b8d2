/*
 * Checks alignment codes and splits them into horizontal and vertical Qt flags.
 */
#include "platform/grid/gridtypes.h"

namespace sheet {

bool isAlignmentCode(int code)
{
    if (code == 0)
        return true;
    // Code 8 gives h 2 but v 0, so it is refused, as are negative codes.
    const int h = code / 4;
    const int v = code % 4;
    return h >= 1 && h <= 3 && v >= 1 && v <= 3;
}

Qt::Alignment toQtAlignment(Align a, bool numeric)
{
    const int code = int(a);
    if (code == 0 || !isAlignmentCode(code))
        return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    // The check above keeps both indexes within 0 to 2; code 14 picks right and vertically
    // centred.
    static constexpr Qt::AlignmentFlag horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 4 - 1] | vertical[code % 4 - 1];
}

} // namespace sheet
