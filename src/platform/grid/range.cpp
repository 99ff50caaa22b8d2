/*
 * Turns requests on a block of cells into calls on the sheet model. The constructors put the
 * corners in order and clip the block once. After that a method either walks the cells row by row
 * through forEachCell or hands the whole rectangle to the model. A null model gives an empty
 * block; the loops then run zero times and the other paths test for it before they use the model
 * pointer.
 */
#include "platform/grid/range.h"

#include "platform/grid/sheetmodel.h"

#include <algorithm>

namespace sheet {

// The corners may come in any order: rows 5 and 2 with columns 3 and 7 become rows 2 to 5, columns
// 3 to 7. QPoint takes x first, so the column stands before the row.
Range::Range(SheetModel *model, int r1, int c1, int r2, int c2)
    : Range(model, QRect(QPoint(std::min(c1, c2), std::min(r1, r2)), QPoint(std::max(c1, c2), std::max(r1, r2))))
{
}

Range::Range(SheetModel *model, const QRect &block)
    : m_model(model)
    , m_rect(model ? model->clip(block) : QRect())
{
}

bool Range::setAlignment(int code)
{
    if (!isAlignmentCode(code)) {
        // Let the model record the reason.
        return m_model && m_model->setCellAlignment(-1, -1, code);
    }
    forEachCell([this, code](int r, int c) { m_model->setCellAlignment(r, c, code); });
    return true;
}

void Range::setBackColor(const QColor &color)
{
    forEachCell([&](int r, int c) { m_model->setCellBackColor(r, c, color); });
}

void Range::setForeColor(const QColor &color)
{
    forEachCell([&](int r, int c) { m_model->setCellForeColor(r, c, color); });
}

void Range::setFontName(const QString &name)
{
    forEachCell([&](int r, int c) { m_model->setCellFontName(r, c, name); });
}

bool Range::setFontSize(double points)
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // 409 is still accepted, 0 is not.
    if (!(points > 0 && points <= 409))
        return m_model && m_model->setCellFontSize(-1, -1, points);
    forEachCell([&](int r, int c) { m_model->setCellFontSize(r, c, points); });
    return true;
}

void Range::setFontBold(bool on)
{
    forEachCell([&](int r, int c) { m_model->setCellBold(r, c, on); });
}

void Range::setFontItalic(bool on)
{
    forEachCell([&](int r, int c) { m_model->setCellItalic(r, c, on); });
}

void Range::setFontUnderline(bool on)
{
    forEachCell([&](int r, int c) { m_model->setCellUnderline(r, c, on); });
}

void Range::setWrapText(bool on)
{
    forEachCell([&](int r, int c) { m_model->setCellWrap(r, c, on); });
}

void Range::setNumber(bool on)
{
    forEachCell([&](int r, int c) { m_model->setCellNumber(r, c, on); });
}

void Range::setLocked(bool locked)
{
    forEachCell([&](int r, int c) { m_model->setCellLocked(r, c, locked); });
}

void Range::setBorder(Edge edge, Line line)
{
    if (!isEmpty())
        m_model->setBorder(m_rect, edge, line);
}

bool Range::merge()
{
    // An empty block counts as success because there is nothing to join; the insert and delete
    // methods give false for it.
    return isEmpty() || m_model->merge(m_rect);
}

void Range::unmerge()
{
    if (!isEmpty())
        m_model->unmerge(m_rect);
}

bool Range::isMerged() const
{
    return !isEmpty() && !m_model->mergesIn(m_rect).empty();
}

void Range::clearText()
{
    // The earlier quiet state is read first and put back after the loop, so a caller that had
    // silenced the model finds it still silent.
    const bool quiet = m_model ? m_model->isQuiet() : true;
    if (isEmpty())
        return;
    // Clearing is a command, not a cell edit: no cell-changed notifications.
    m_model->setQuiet(true);
    forEachCell([this](int r, int c) {
        // Of a merge only the top-left cell is cleared. A block that cuts into a merge without
        // reaching that cell leaves the merge's text alone.
        if (!m_model->isMerged(r, c) || m_model->blockAt(r, c).topLeft() == QPoint(c, r))
            m_model->setText(r, c, QString());
    });
    m_model->setQuiet(quiet);
    m_model->notifyChanged();
}

void Range::clearFormat()
{
    if (isEmpty())
        return;
    forEachCell([this](int r, int c) { m_model->clearCellFormat(r, c); });
    for (Edge e : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom, Edge::InsideVertical, Edge::InsideHorizontal})
        m_model->setBorder(m_rect, e, Line::None);
    // Only merges lying wholly inside the block are split. With a block of rows 2 to 4, a merge
    // over rows 4 and 5 stays, whereas unmerge() passes the whole block to the model.
    for (const QRect &m : m_model->mergesIn(m_rect)) {
        if (m_rect.contains(m))
            m_model->unmerge(m);
    }
}

void Range::clearAll()
{
    if (isEmpty())
        return;
    // Goes first so that merges inside the block are already split when clearText() looks for
    // top-left cells.
    clearFormat();
    forEachCell([this](int r, int c) { m_model->setImageKey(r, c, QString()); });
    clearText();
}

bool Range::insertRows()
{
    return !isEmpty() && m_model->insertRows(m_rect.top(), m_rect.height());
}

bool Range::insertCols()
{
    return !isEmpty() && m_model->insertCols(m_rect.left(), m_rect.width());
}

bool Range::deleteRows()
{
    if (isEmpty())
        return false;
    // Fixed rows are cut off the front: with 1 fixed row, a block of rows 0 to 3 deletes 3 rows
    // from row 1 on. A block wholly within the fixed rows gives false.
    const int first = std::max(m_rect.top(), m_model->fixedRows());
    return first <= m_rect.bottom() && m_model->removeRows(first, m_rect.bottom() - first + 1);
}

bool Range::deleteCols()
{
    if (isEmpty())
        return false;
    const int first = std::max(m_rect.left(), m_model->fixedCols());
    return first <= m_rect.right() && m_model->removeCols(first, m_rect.right() - first + 1);
}

} // namespace sheet
