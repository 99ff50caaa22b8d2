#pragma once

#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <vector>

namespace sheet {

// The rows or the columns of a sheet: a count, a size per entry and the
// offsets of the entries. Entries are stored only up to the last one that was
// written; the rest are runs of equal size, so a count of ten million costs
// nothing until its entries are used. Offsets are prefix sums, recomputed
// lazily from the first entry that changed.
template <class Item>
class Axis
{
public:
    int count() const { return m_count; }
    int stored() const { return int(m_items.size()); }

    const Item *item(int i) const { return i >= 0 && i < stored() ? &m_items[size_t(i)] : nullptr; }

    Item &itemForWrite(int i)
    {
        materialise(i + 1);
        return m_items[size_t(i)];
    }

    int size(int i) const
    {
        if (i < 0 || i >= m_count)
            return 0;
        if (i < stored())
            return m_items[size_t(i)].size;
        int rest = i - stored();
        for (const Run &run : m_tail) {
            if (rest < run.count)
                return run.size;
            rest -= run.count;
        }
        return 0;
    }

    void setSize(int i, int size)
    {
        if (i < 0 || i >= m_count)
            return;
        Item &it = itemForWrite(i);
        if (it.size == size)
            return;
        it.size = size;
        invalidateFrom(i);
    }

    // Offset of entry i (0 <= i <= count), the sum of the sizes before it.
    qint64 offset(int i) const
    {
        i = std::clamp(i, 0, m_count);
        if (i <= stored()) {
            ensurePrefix(i);
            return m_prefix[size_t(i)];
        }
        ensurePrefix(stored());
        qint64 pos = m_prefix[size_t(stored())];
        int rest = i - stored();
        for (const Run &run : m_tail) {
            const int n = std::min(rest, run.count);
            pos += qint64(n) * run.size;
            rest -= n;
            if (rest == 0)
                break;
        }
        return pos;
    }

    qint64 total() const { return offset(m_count); }

    // The entry that covers pos; entries of size 0 cover nothing. Positions
    // before the first entry give 0, positions past the end give count().
    int indexAt(qint64 pos) const
    {
        if (pos < 0)
            return 0;
        ensurePrefix(stored());
        const qint64 storedEnd = m_prefix[size_t(stored())];
        if (pos < storedEnd) {
            auto it = std::upper_bound(m_prefix.begin(), m_prefix.begin() + stored() + 1, pos);
            return int(it - m_prefix.begin()) - 1;
        }
        qint64 start = storedEnd;
        int index = stored();
        for (const Run &run : m_tail) {
            const qint64 length = qint64(run.count) * run.size;
            if (run.size > 0 && pos < start + length)
                return index + int((pos - start) / run.size);
            start += length;
            index += run.count;
        }
        return m_count;
    }

    void grow(int newCount, int size)
    {
        if (newCount <= m_count)
            return;
        const int n = newCount - m_count;
        if (!m_tail.empty() && m_tail.back().size == size)
            m_tail.back().count += n;
        else
            m_tail.push_back({n, size});
        m_count = newCount;
    }

    // Appends one stored entry at the end (the fast path of row filling).
    Item &append(int size)
    {
        materialise(m_count);
        m_items.emplace_back();
        m_items.back().size = size;
        ++m_count;
        return m_items.back();
    }

    void truncate(int newCount)
    {
        if (newCount >= m_count)
            return;
        newCount = std::max(newCount, 0);
        if (newCount < stored()) {
            m_items.resize(size_t(newCount));
            m_tail.clear();
            invalidateFrom(newCount);
        } else {
            int keep = newCount - stored();
            std::vector<Run> tail;
            for (const Run &run : m_tail) {
                if (keep == 0)
                    break;
                const int n = std::min(keep, run.count);
                tail.push_back({n, run.size});
                keep -= n;
            }
            m_tail = std::move(tail);
        }
        m_count = newCount;
    }

    void insert(int at, int n, int size)
    {
        if (n <= 0 || at < 0 || at > m_count)
            return;
        if (at == m_count) {
            grow(m_count + n, size);
            return;
        }
        materialise(at);
        if (at == stored()) {
            m_tail.insert(m_tail.begin(), Run{n, size});
        } else {
            std::vector<Item> blanks(static_cast<size_t>(n));
            for (Item &blank : blanks)
                blank.size = size;
            m_items.insert(m_items.begin() + at, std::make_move_iterator(blanks.begin()),
                           std::make_move_iterator(blanks.end()));
            invalidateFrom(at);
        }
        m_count += n;
    }

    void remove(int at, int n)
    {
        if (at < 0 || at >= m_count || n <= 0)
            return;
        n = std::min(n, m_count - at);
        materialise(at + n);
        m_items.erase(m_items.begin() + at, m_items.begin() + at + n);
        invalidateFrom(at);
        m_count -= n;
    }

    // Moves entry `from` to position `to`; the entries in between shift by one.
    void move(int from, int to)
    {
        if (from == to || from < 0 || to < 0 || from >= m_count || to >= m_count)
            return;
        materialise(std::max(from, to) + 1);
        auto first = m_items.begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
        invalidateFrom(std::min(from, to));
    }

    // Reorders the entries [at, at + order.size()): new entry k is old entry order[k].
    void permute(int at, const std::vector<int> &order)
    {
        const int n = int(order.size());
        if (n == 0)
            return;
        materialise(at + n);
        std::vector<Item> moved;
        moved.reserve(size_t(n));
        for (int k = 0; k < n; ++k)
            moved.push_back(std::move(m_items[size_t(at + order[size_t(k)])]));
        for (int k = 0; k < n; ++k)
            m_items[size_t(at + k)] = std::move(moved[size_t(k)]);
        invalidateFrom(at);
    }

    // Turns the first n entries into stored ones.
    void materialise(int n)
    {
        n = std::min(n, m_count);
        while (stored() < n) {
            Run &run = m_tail.front();
            const int take = std::min(run.count, n - stored());
            for (int k = 0; k < take; ++k) {
                m_items.emplace_back();
                m_items.back().size = run.size;
            }
            run.count -= take;
            if (run.count == 0)
                m_tail.erase(m_tail.begin());
        }
    }

    // f(first, count, size) over the entries, stored ones one by one (equal
    // neighbours joined) and the tail by its runs.
    template <class F>
    void forEachSize(F f) const
    {
        int first = 0;
        int count = 0;
        int size = 0;
        auto addRun = [&](int n, int s) {
            if (count > 0 && s == size) {
                count += n;
                return;
            }
            if (count > 0)
                f(first, count, size);
            first += count;
            count = n;
            size = s;
        };
        for (const Item &item : m_items)
            addRun(1, item.size);
        for (const Run &run : m_tail)
            addRun(run.count, run.size);
        if (count > 0)
            f(first, count, size);
    }

    std::vector<Item> &storedItems() { return m_items; }
    const std::vector<Item> &storedItems() const { return m_items; }

private:
    struct Run {
        int count;
        int size;
    };

    void invalidateFrom(int i) const { m_prefixValid = std::min(m_prefixValid, i + 1); }

    void ensurePrefix(int upTo) const
    {
        if (m_prefix.size() != m_items.size() + 1) {
            m_prefix.resize(m_items.size() + 1);
            m_prefixValid = std::min(m_prefixValid, int(m_items.size()) + 1);
        }
        if (m_prefixValid < 1) {
            m_prefix[0] = 0;
            m_prefixValid = 1;
        }
        for (int i = m_prefixValid; i <= upTo; ++i)
            m_prefix[size_t(i)] = m_prefix[size_t(i - 1)] + m_items[size_t(i - 1)].size;
        m_prefixValid = std::max(m_prefixValid, upTo + 1);
    }

    std::vector<Item> m_items;
    std::vector<Run> m_tail;
    int m_count = 0;
    mutable std::vector<qint64> m_prefix;
    mutable int m_prefixValid = 0;
};

} // namespace sheet
