#pragma once

#include "platform/grid/cellformat.h"

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace sheet {

// The texts and cell formats of one sheet row. The texts are kept joined in
// one string with the end of each column's text, so a row filled from one
// tab-separated text costs one string and one small array.
class RowContent
{
public:
    // A row whose columns 1 .. cols - 1 take the tab-separated pieces in
    // order; column 0 stays empty and a surplus is dropped.
    static RowContent fromTabText(QStringView tabText, int cols);
    // A row whose columns 1 on hold the cells of `joined`, cell i ending at
    // ends[i]; column 0 stays empty.
    static RowContent fromCells(QStringView joined, const std::vector<int> &ends);

    QString text(int c) const;
    void setText(int c, const QString &text);
    // Index of the last column with a text, or -1.
    int lastTextColumn() const;

    const CellFormat *format(int c) const;
    CellFormat &formatForWrite(int c);
    // Drops the format of column c when it holds nothing any more.
    void dropDefaultFormat(int c);
    int lastFormatColumn() const { return m_formats.empty() ? -1 : m_formats.back().first; }

    // Column structure: the same operations as on the sheet's columns.
    void truncate(int cols);
    void insertColumns(int at, int n);
    void removeColumns(int at, int n);
    // Moves column `from` to `to`; `mapped(c)` gives every column's new place.
    template <class Map>
    void moveColumn(int from, int to, Map mapped);

private:
    QString m_text;
    std::vector<int> m_ends;   // end of each column's text in m_text
    std::vector<std::pair<int, CellFormat>> m_formats;   // sorted by column
};

template <class Map>
void RowContent::moveColumn(int from, int to, Map mapped)
{
    const int width = std::max({int(m_ends.size()), from + 1, to + 1});
    if (!m_ends.empty()) {
        std::vector<QString> texts(static_cast<size_t>(width));
        for (int c = 0; c < width; ++c)
            texts[size_t(mapped(c))] = text(c);
        m_text.clear();
        m_ends.clear();
        for (int c = 0; c < width; ++c) {
            m_text += texts[size_t(c)];
            m_ends.push_back(int(m_text.size()));
        }
    }
    for (auto &f : m_formats)
        f.first = mapped(f.first);
    std::sort(m_formats.begin(), m_formats.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
}

} // namespace sheet
