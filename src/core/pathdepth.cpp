/*
 * Counts backslashes to get a node's level, capped at 32767 for qint16.
 */
#include "core/pathdepth.h"

#include <algorithm>
#include <limits>

qint16 PathDepth(QStringView path)
{
    const qsizetype depth = path.count(u'\\') + 1;
    return static_cast<qint16>(std::min<qsizetype>(depth, std::numeric_limits<qint16>::max()));
}
