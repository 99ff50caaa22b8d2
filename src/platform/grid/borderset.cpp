/*
 * Keeps borders in two hashes, one for top edges and one for left edges, with row and column
 * packed into one 64-bit key. A missing key means no line, so setting Line::None removes the
 * entry.
 */
#include "platform/grid/borderset.h"

namespace sheet {

namespace {

int keyRow(quint64 key) { return int(qint32(key >> 32)); }
int keyCol(quint64 key) { return int(qint32(key & 0xFFFFFFFFu)); }

} // namespace

void BorderSet::set(QHash<quint64, quint8> &segments, int r, int c, Line line)
{
    if (line == Line::None)
        segments.remove(key(r, c));
    else
        segments.insert(key(r, c), quint8(line));
}

void BorderSet::clear()
{
    m_top.clear();
    m_left.clear();
}

void BorderSet::remap(const std::function<bool(int &r, int &c, bool top)> &map)
{
    auto remapOne = [&map](QHash<quint64, quint8> &segments, bool top) {
        if (segments.isEmpty())
            return;
        // Filling a fresh hash keeps a segment moved from row 3 to row 4 from overwriting the row
        // 4 segment before that one is visited. When two segments land on one key, the one visited
        // last stays, in unspecified hash order.
        QHash<quint64, quint8> result;
        result.reserve(segments.size());
        for (auto it = segments.cbegin(); it != segments.cend(); ++it) {
            int r = keyRow(it.key());
            int c = keyCol(it.key());
            if (map(r, c, top))
                result.insert(key(r, c), it.value());
        }
        segments = std::move(result);
    };
    remapOne(m_top, true);
    remapOne(m_left, false);
}

void BorderSet::forEach(const std::function<void(int r, int c, bool top)> &f) const
{
    for (auto it = m_top.cbegin(); it != m_top.cend(); ++it)
        f(keyRow(it.key()), keyCol(it.key()), true);
    for (auto it = m_left.cbegin(); it != m_left.cend(); ++it)
        f(keyRow(it.key()), keyCol(it.key()), false);
}

} // namespace sheet
