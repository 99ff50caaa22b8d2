#pragma once

#include "platform/grid/gridtypes.h"

#include <QHash>

#include <functional>

namespace sheet {

// Border lines stored on the sheet's grid lines, sparsely: the top edge of
// cell (r, c) and the left edge of cell (r, c). Neighbouring cells share a
// segment, so the last setting of a line wins.
class BorderSet
{
public:
    Line top(int r, int c) const { return Line(m_top.value(key(r, c), 0)); }
    Line left(int r, int c) const { return Line(m_left.value(key(r, c), 0)); }
    void setTop(int r, int c, Line line) { set(m_top, r, c, line); }
    void setLeft(int r, int c, Line line) { set(m_left, r, c, line); }

    bool isEmpty() const { return m_top.isEmpty() && m_left.isEmpty(); }
    void clear();

    // Moves or drops segments after rows or columns changed: `map` updates
    // (r, c) of a top (true) or left (false) segment, false drops it.
    void remap(const std::function<bool(int &r, int &c, bool top)> &map);
    // Calls f(r, c, top) for every segment.
    void forEach(const std::function<void(int r, int c, bool top)> &f) const;

private:
    static quint64 key(int r, int c) { return (quint64(quint32(r)) << 32) | quint32(c); }
    static void set(QHash<quint64, quint8> &segments, int r, int c, Line line);

    QHash<quint64, quint8> m_top;
    QHash<quint64, quint8> m_left;
};

} // namespace sheet
