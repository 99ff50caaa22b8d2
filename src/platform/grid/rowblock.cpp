#include "platform/grid/rowblock.h"

namespace sheet {

void RowBlock::endRow()
{
    m_rows.push_back(RowContent::fromCells(m_text, m_ends));
    dropRow();
}

void RowBlock::dropRow()
{
    m_text.resize(0);   // keeps the buffer for the next row
    m_ends.clear();
}

std::vector<RowContent> RowBlock::takeRows()
{
    std::vector<RowContent> rows;
    rows.swap(m_rows);
    return rows;
}

} // namespace sheet
