/*
 * Keeps a row's texts as one joined string with running end offsets, so a column's text is the
 * slice between the previous end and its own. An edit that changes a slice's length must shift the
 * ends after it by the same amount. The column operations change the texts and the separate format
 * list together, and columns beyond the end array read as empty. The formats stay sorted by column
 * because the lookups are binary searches.
 */
#include "platform/grid/rowcontent.h"

#include <algorithm>

namespace sheet {

RowContent RowContent::fromTabText(QStringView tabText, int cols)
{
    RowContent row;
    if (cols < 2 || tabText.isEmpty())
        return row;
    row.m_text.reserve(tabText.size());
    row.m_ends.reserve(size_t(cols));
    row.m_ends.push_back(0);   // column 0 stays empty
    qsizetype start = 0;
    // With 4 columns, the pieces "a", "" and "b" give the text "ab" and the ends 0, 1, 1, 2. With
    // 3 columns the loop stops before "b".
    while (int(row.m_ends.size()) < cols) {
        const qsizetype tab = tabText.indexOf(u'\t', start);
        const qsizetype end = tab < 0 ? tabText.size() : tab;
        row.m_text += tabText.mid(start, end - start);
        row.m_ends.push_back(int(row.m_text.size()));
        if (tab < 0)
            break;
        start = tab + 1;
    }
    return row;
}

RowContent RowContent::fromCells(QStringView joined, const std::vector<int> &ends)
{
    RowContent row;
    if (ends.empty())
        return row;
    // Makes the row's own copy, so the caller may reuse its buffer. The ends fit unchanged, since
    // the empty column 0 adds no text.
    row.m_text = joined.toString();
    row.m_ends.reserve(ends.size() + 1);
    row.m_ends.push_back(0);
    row.m_ends.insert(row.m_ends.end(), ends.begin(), ends.end());
    return row;
}

QString RowContent::text(int c) const
{
    if (c < 0 || c >= int(m_ends.size()))
        return {};
    const int start = c == 0 ? 0 : m_ends[size_t(c - 1)];
    return m_text.mid(start, m_ends[size_t(c)] - start);
}

void RowContent::setText(int c, const QString &text)
{
    if (c < 0)
        return;
    if (c >= int(m_ends.size())) {
        if (text.isEmpty())
            return;
        // The new columns begin as empty slices at the end of the text: setting column 3 on ends
        // 0, 2 first gives 0, 2, 2, 2, and a two-letter text then makes the last end 4.
        m_ends.resize(size_t(c + 1), int(m_text.size()));
    }
    const int start = c == 0 ? 0 : m_ends[size_t(c - 1)];
    const int oldLength = m_ends[size_t(c)] - start;
    m_text.replace(start, oldLength, text);
    const int delta = int(text.size()) - oldLength;
    if (delta != 0) {
        for (size_t i = size_t(c); i < m_ends.size(); ++i)
            m_ends[i] += delta;
    }
}

int RowContent::lastTextColumn() const
{
    for (int c = int(m_ends.size()) - 1; c >= 0; --c) {
        if (m_ends[size_t(c)] > (c == 0 ? 0 : m_ends[size_t(c - 1)]))
            return c;
    }
    return -1;
}

const CellFormat *RowContent::format(int c) const
{
    auto it = std::lower_bound(m_formats.begin(), m_formats.end(), c,
                               [](const auto &f, int col) { return f.first < col; });
    return it != m_formats.end() && it->first == c ? &it->second : nullptr;
}

// The reference points into the vector, so it holds only until a format is inserted or erased.
CellFormat &RowContent::formatForWrite(int c)
{
    auto it = std::lower_bound(m_formats.begin(), m_formats.end(), c,
                               [](const auto &f, int col) { return f.first < col; });
    if (it == m_formats.end() || it->first != c)
        it = m_formats.insert(it, {c, CellFormat()});
    return it->second;
}

void RowContent::dropDefaultFormat(int c)
{
    std::erase_if(m_formats, [c](const auto &f) { return f.first == c && f.second.isDefault(); });
}

void RowContent::truncate(int cols)
{
    if (int(m_ends.size()) > cols) {
        // The text is cut first, because the place to cut is read from the ends that the next step
        // drops.
        m_text.truncate(cols == 0 ? 0 : m_ends[size_t(cols - 1)]);
        m_ends.resize(size_t(std::max(cols, 0)));
    }
    std::erase_if(m_formats, [cols](const auto &f) { return f.first >= cols; });
}

void RowContent::insertColumns(int at, int n)
{
    if (int(m_ends.size()) > at) {
        // New columns repeat the end before them and so are empty: ends 0, 2, 5 with one column
        // inserted at 2 become 0, 2, 2, 5.
        const int start = at == 0 ? 0 : m_ends[size_t(at - 1)];
        m_ends.insert(m_ends.begin() + at, size_t(n), start);
    }
    for (auto &f : m_formats) {
        if (f.first >= at)
            f.first += n;
    }
}

void RowContent::removeColumns(int at, int n)
{
    const int width = int(m_ends.size());
    if (width > at) {
        // Removing 2 columns at 1 from ends 0, 2, 5, 6 takes out characters 0 to 4, leaves ends 0,
        // 6 and shifts the last one to 1.
        const int last = std::min(at + n, width);
        const int start = at == 0 ? 0 : m_ends[size_t(at - 1)];
        const int end = m_ends[size_t(last - 1)];
        m_text.remove(start, end - start);
        m_ends.erase(m_ends.begin() + at, m_ends.begin() + last);
        for (size_t i = size_t(at); i < m_ends.size(); ++i)
            m_ends[i] -= end - start;
    }
    // Must come before the shift below, or a format moved down into the removed span would be
    // erased as well.
    std::erase_if(m_formats, [at, n](const auto &f) { return f.first >= at && f.first < at + n; });
    for (auto &f : m_formats) {
        if (f.first >= at + n)
            f.first -= n;
    }
}

} // namespace sheet
