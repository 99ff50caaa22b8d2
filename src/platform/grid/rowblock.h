#pragma once

#include "platform/grid/rowcontent.h"

#include <QString>

#include <vector>

namespace sheet {

// Rows built cell by cell, from column 1 on, and handed to a grid at once
// (SheetGrid::addRows). Each cell's text is written straight into the
// block; each finished row keeps a string of exactly its size.
class RowBlock
{
public:
    // The cell being built: append its text, then endCell().
    QString &cell() { return m_text; }
    void endCell() { m_ends.push_back(int(m_text.size())); }
    void endRow();
    // Drops a row begun but not ended.
    void dropRow();

    int rowCount() const { return int(m_rows.size()); }
    std::vector<RowContent> takeRows();

private:
    QString m_text;
    std::vector<int> m_ends;
    std::vector<RowContent> m_rows;
};

} // namespace sheet
