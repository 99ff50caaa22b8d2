/*
 * Adds rows to the bottom of a sheet grid and fills, merges, formats and rules blocks of cells
 * given by their corner rows and columns. The methods share m_error, whose emptiness is what ok()
 * tests. Adding a row, merging and aligning report a result, and a refusal goes through failed(),
 * which turns the writer off for good; the other writing calls only look at the flag first.
 */
#include "orders/ordersheetwriter.h"

#include "platform/grid/range.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"

#include <QColor>

namespace {

const QColor band(239, 239, 239);

} // namespace

OrderSheetWriter::OrderSheetWriter(sheet::SheetGrid &grid)
    : m_grid(grid)
{
}

void OrderSheetWriter::failed()
{
    m_error = m_grid.lastError();
    // ok() goes by the text alone, so a failure for which the grid gives no text must still get
    // one; left empty, it would let the writing go on.
    if (m_error.isEmpty())
        m_error = QStringLiteral("表格操作失败。");
}

int OrderSheetWriter::appendRow(int height)
{
    // A caller still gets a row index after a failure, the last existing one, and can run on
    // without a check.
    if (!ok())
        return m_grid.rows() - 1;
    if (!m_grid.setRows(m_grid.rows() + 1)) {
        failed();
        return m_grid.rows() - 1;
    }
    const int r = m_grid.rows() - 1;
    m_grid.setRowHeight(r, height);
    return r;
}

int OrderSheetWriter::rows() const
{
    return m_grid.rows();
}

int OrderSheetWriter::lastCol() const
{
    return m_grid.cols() - 1;
}

void OrderSheetWriter::text(int r, int c, const QString &text)
{
    if (ok())
        m_grid.setCellText(r, c, text);
}

void OrderSheetWriter::merge(int r1, int c1, int r2, int c2)
{
    if (ok() && !m_grid.range(r1, c1, r2, c2).merge())
        failed();
}

void OrderSheetWriter::block(int r, int c1, int c2, const QString &text)
{
    // Merging comes first: if it fails, text() finds the writer stopped and leaves the cell alone.
    merge(r, c1, r, c2);
    this->text(r, c1, text);
}

void OrderSheetWriter::align(int r1, int c1, int r2, int c2, int code)
{
    if (ok() && !m_grid.range(r1, c1, r2, c2).setAlignment(code))
        failed();
}

void OrderSheetWriter::grey(int r1, int c1, int r2, int c2)
{
    if (ok())
        m_grid.range(r1, c1, r2, c2).setBackColor(band);
}

void OrderSheetWriter::bold(int r1, int c1, int r2, int c2)
{
    if (ok())
        m_grid.range(r1, c1, r2, c2).setFontBold(true);
}

void OrderSheetWriter::wrap(int r1, int c1, int r2, int c2)
{
    if (ok())
        m_grid.range(r1, c1, r2, c2).setWrapText(true);
}

void OrderSheetWriter::number(int r1, int c1, int r2, int c2)
{
    if (ok())
        m_grid.range(r1, c1, r2, c2).setNumber(true);
}

void OrderSheetWriter::rule(int r1, int c1, int r2, int c2, std::initializer_list<sheet::Edge> edges,
                            sheet::Line line)
{
    if (!ok())
        return;
    sheet::Range range = m_grid.range(r1, c1, r2, c2);
    for (sheet::Edge edge : edges)
        range.setBorder(edge, line);
}

void OrderSheetWriter::outline(int r1, int c1, int r2, int c2, sheet::Line line)
{
    using sheet::Edge;
    rule(r1, c1, r2, c2, {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom}, line);
}

void OrderSheetWriter::ruleThin(int r1, int c1, int r2, int c2)
{
    using sheet::Edge;
    // The four outer edges are set thin too, so a heavier outline over the same block has to come
    // after this call.
    rule(r1, c1, r2, c2,
         {Edge::InsideHorizontal, Edge::InsideVertical, Edge::Left, Edge::Right, Edge::Top, Edge::Bottom},
         sheet::Line::Thin);
}

void OrderSheetWriter::picture(int r, int c, const QString &key)
{
    if (ok())
        m_grid.model()->setImageKey(r, c, key);
}
