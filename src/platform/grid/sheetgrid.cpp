/*
 * Shows a sheet in a scrolling viewport with frozen header rows and columns, and turns mouse,
 * keyboard and input method events into moves, edits, sorting, resizing and column reordering. The
 * model holds content and sizes; the grid keeps the current cell, the selection, the drag state
 * and the display switches. Model changes come back through onModelChanged, which marks the layout
 * stale, and ensureLayout brings the scroll ranges up to date before painting or scrolling to a
 * cell. A cell kept in a QPoint has its column in x and its row in y. Slots may delete the grid,
 * so several handlers check a QPointer after a signal.
 */
#include "platform/grid/sheetgrid.h"
#include "platform/grid/rowblock.h"

#include "platform/grid/celleditor.h"
#include "platform/grid/colorvalue.h"
#include "platform/grid/fontsubstitutes.h"
#include "platform/grid/sheetmodel.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace sheet {

namespace {

// Reach in pixels on either side of an edge within which the mouse grabs it.
constexpr int kResizeSlack = 3;
constexpr int kCheckBoxSide = 13;

// Sheet offsets are 64-bit. The clamp comes before the cast, so a very long sheet cannot wrap
// round to a negative int.
int clampInt(qint64 v, int lo, int hi)
{
    return int(std::clamp<qint64>(v, lo, hi));
}

} // namespace

SheetGrid::SheetGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_model(new SheetModel(this))
    , m_editor(new CellEditor(viewport()))
{
    installFontSubstitutes();
    connect(m_editor, &CellEditor::commitRequested, this, &SheetGrid::commitEditor);
    connect(m_editor, &CellEditor::enterPressed, this, &SheetGrid::enterInCell);
    connect(m_editor, &CellEditor::commitAndMoveRequested, this, &SheetGrid::commitAndMove);
    connect(m_editor, &CellEditor::cancelled, this, &SheetGrid::closeEditor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Moves without a pressed button are needed too: mouseMoveEvent uses them to show the resize
    // cursors.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport itself, so Qt need not erase it first. Pixels left
    // unpainted there would keep old content.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_currentCol = m_model->fixedCols();
    connect(m_model, &SheetModel::changed, this, &SheetGrid::onModelChanged);
    connect(m_model, &SheetModel::cellTextChanged, this, &SheetGrid::cellChanged);
}

SheetGrid::~SheetGrid() = default;

// ---- model shortcuts ------------------------------------------------------

int SheetGrid::rows() const { return m_model->rows(); }
bool SheetGrid::setRows(int n) { return m_model->setRows(n); }
int SheetGrid::cols() const { return m_model->cols(); }
bool SheetGrid::setCols(int n) { return m_model->setCols(n); }
int SheetGrid::fixedRows() const { return m_model->fixedRows(); }
bool SheetGrid::setFixedRows(int n) { return m_model->setFixedRows(n); }
int SheetGrid::fixedCols() const { return m_model->fixedCols(); }
bool SheetGrid::setFixedCols(int n) { return m_model->setFixedCols(n); }
QString SheetGrid::cellText(int r, int c) const { return m_model->text(r, c); }
void SheetGrid::setCellText(int r, int c, const QString &text) { m_model->setText(r, c, text); }
QString SheetGrid::displayText(int r, int c) const { return m_model->displayText(r, c); }
int SheetGrid::columnWidth(int c) const { return m_model->columnWidth(c); }
void SheetGrid::setColumnWidth(int c, int width) { m_model->setColumnWidth(c, width); }
int SheetGrid::columnAlignment(int c) const { return int(m_model->columnAlignment(c)); }
bool SheetGrid::setColumnAlignment(int c, int code) { return m_model->setColumnAlignment(c, code); }
int SheetGrid::columnFormat(int c) const { return int(m_model->columnFormat(c)); }
bool SheetGrid::setColumnFormat(int c, int format) { return m_model->setColumnFormat(c, format); }
int SheetGrid::columnDecimals(int c) const { return m_model->columnDecimals(c); }
void SheetGrid::setColumnDecimals(int c, int decimals) { m_model->setColumnDecimals(c, decimals); }
bool SheetGrid::columnLocked(int c) const { return m_model->columnLocked(c); }
void SheetGrid::setColumnLocked(int c, bool locked) { m_model->setColumnLocked(c, locked); }
bool SheetGrid::columnNumber(int c) const { return m_model->columnNumber(c); }
void SheetGrid::setColumnNumber(int c, bool number) { m_model->setColumnNumber(c, number); }
CellKind SheetGrid::columnKind(int c) const { return m_model->columnKind(c); }
void SheetGrid::setColumnKind(int c, CellKind kind) { m_model->setColumnKind(c, kind); }
void SheetGrid::setDropDownItems(int c, const QStringList &items) { m_model->setDropDownItems(c, items); }
int SheetGrid::rowHeight(int r) const { return m_model->rowHeight(r); }
void SheetGrid::setRowHeight(int r, int height) { m_model->setRowHeight(r, height); }
int SheetGrid::defaultRowHeight() const { return m_model->defaultRowHeight(); }
void SheetGrid::setDefaultRowHeight(int height) { m_model->setDefaultRowHeight(height); }
QFont SheetGrid::defaultFont() const { return m_model->defaultFont(); }
void SheetGrid::setDefaultFont(const QFont &font) { m_model->setDefaultFont(font); }
QString SheetGrid::lastError() const { return m_model->lastError(); }

Range SheetGrid::range(int r1, int c1, int r2, int c2) const
{
    return Range(m_model, r1, c1, r2, c2);
}

Range SheetGrid::selection() const
{
    // Without a selection the current cell stands in as a block of one cell.
    if (m_selection.isEmpty())
        return Range(m_model, m_currentRow, m_currentCol, m_currentRow, m_currentCol);
    return Range(m_model, m_selection);
}

Range SheetGrid::selectionInUse() const
{
    // Cuts the far end off a large selection, so that work on a whole column need not run through
    // all its empty rows. The limit is the furthest of the used area, the current cell, the
    // visible part and the stored cells. For a selection of rows 1 to 99999 with rows used up to
    // 40, shown up to 60, 50 rows stored and row 5 current, the block ends at row 60.
    QRect block = selection().rect();
    const QRect used = m_model->usedRange();
    // The last row and column a screen shows from the scroll position on.
    const int shownRow = m_model->rowAt(verticalScrollBar()->value() + viewport()->height());
    const int shownCol = m_model->columnAt(horizontalScrollBar()->value() + viewport()->width());
    const int lastRow = std::max({used.isEmpty() ? 0 : used.bottom(), m_currentRow, shownRow, m_model->storedRows() - 1});
    const int lastCol = std::max({used.isEmpty() ? 0 : used.right(), m_currentCol, shownCol, m_model->storedCols() - 1});
    block.setBottom(std::min(block.bottom(), lastRow));
    block.setRight(std::min(block.right(), lastCol));
    return Range(m_model, block);
}

void SheetGrid::selectRange(int r1, int c1, int r2, int c2)
{
    // Passing through Range orders and clips the corners. The current cell and the anchor stay
    // where they are, and no signal is sent.
    m_selection = widenToMerges(Range(m_model, r1, c1, r2, c2).rect());
    viewport()->update();
}

// ---- rows ------------------------------------------------------------------

void SheetGrid::addItem(const QString &tabText, bool redraw)
{
    m_model->addItem(tabText);
    // The layout is only marked stale here, so adding many rows in a loop does not work out the
    // scroll ranges each time.
    m_layoutDirty = true;
    if (redraw && m_redraw)
        viewport()->update();
}

void SheetGrid::addRows(RowBlock &block)
{
    // takeRows() empties the block, so the caller can fill the same one again. A row begun but not
    // ended stays behind in it.
    m_model->addRows(block.takeRows());
    m_layoutDirty = true;
    if (m_redraw)
        viewport()->update();
}

bool SheetGrid::removeItem(int r)
{
    const int before = m_currentRow;
    // Keeps onModelChanged from clamping the current cell in the middle of the removal; the rule
    // below needs the row as it was before.
    m_internalChange = true;
    const bool ok = m_model->removeItem(r);
    m_internalChange = false;
    if (!ok)
        return false;
    // The current record is followed; when it was removed the row that moved
    // up into its place is current, else the new last row, else none.
    int next = before;
    // With row 5 current, removing row 3 makes it row 4. Removing row 5 itself keeps the number 5
    // if a row moved up, and gives 4 if it was the last one.
    if (before > r)
        next = before - 1;
    else if (before == r && r >= rows())
        next = rows() > fixedRows() ? rows() - 1 : 0;
    setCurrentInternal(next, m_currentCol);
    // Also drops a selection that now reaches past the shortened sheet.
    clampCurrent();
    return true;
}

void SheetGrid::refresh()
{
    m_layoutDirty = true;
    ensureLayout();
    viewport()->update();
}

void SheetGrid::setRedraw(bool on)
{
    // While this is off, model changes still mark the layout stale but ask for no repaint;
    // switching it on catches up with both.
    m_redraw = on;
    if (on)
        refresh();
}

void SheetGrid::onModelChanged()
{
    m_layoutDirty = true;
    // removeItem() and sortByColumn() set the flag because they work out the new current row
    // themselves.
    if (!m_internalChange)
        clampCurrent();
    if (m_redraw)
        viewport()->update();
}

// ---- current cell and selection --------------------------------------------

int SheetGrid::firstDataRow() const
{
    // Gives 0 when there is no data row, the same row clampCurrent() falls back to.
    return rows() > fixedRows() ? fixedRows() : 0;
}

bool SheetGrid::isDataCell(int r, int c) const
{
    return r >= fixedRows() && c >= fixedCols() && r < rows() && c < cols();
}

bool SheetGrid::canEdit(int r, int c) const
{
    return !m_readOnly && isDataCell(r, c) && !m_model->cellLocked(r, c);
}

QRect SheetGrid::widenToMerges(QRect rect) const
{
    if (rect.isEmpty() || m_model->merges().empty())
        return rect;
    // Repeats until nothing grows, since taking in one merge can make the block touch another. Row
    // 1, columns 1 to 2, with a merge over rows 1 to 2, columns 2 to 3, becomes rows 1 to 2,
    // columns 1 to 3. That now touches a merge over rows 2 to 3 in column 1, so the block ends as
    // rows 1 to 3.
    for (bool grown = true; grown;) {
        grown = false;
        for (const QRect &m : m_model->mergesIn(rect)) {
            if (!rect.contains(m)) {
                rect = rect.united(m);
                grown = true;
            }
        }
    }
    return rect;
}

void SheetGrid::setSelectionFor(int r, int c, bool extend)
{
    // A cell in the fixed part cannot be selected; asking for one clears the selection and leaves
    // the anchor.
    if (!isDataCell(r, c)) {
        m_selection = QRect();
        return;
    }
    // The anchor is the cell where the selection began and stays put while it is extended. A
    // negative column means there is none, so an extension then starts afresh from this cell.
    if (!extend || !m_multiSelect || m_anchor.x() < 0)
        m_anchor = QPoint(c, r);
    // Whole rows run over all the scrolling columns: with the anchor on row 4, reaching row 2
    // selects rows 2 to 4. Merges do not widen the selection in this mode.
    if (m_selectionMode == SelectionMode::ByRow) {
        const int top = std::min(m_anchor.y(), r);
        const int bottom = std::max(m_anchor.y(), r);
        m_selection = QRect(QPoint(fixedCols(), top), QPoint(cols() - 1, bottom));
    } else {
        m_selection = widenToMerges(QRect(QPoint(std::min(m_anchor.x(), c), std::min(m_anchor.y(), r)),
                                          QPoint(std::max(m_anchor.x(), c), std::max(m_anchor.y(), r))));
    }
}

void SheetGrid::setCurrentInternal(int r, int c)
{
    // Without a real move there is no repaint and no signal, so clampCurrent() can run on each
    // model change at little cost.
    if (r == m_currentRow && c == m_currentCol)
        return;
    m_currentRow = r;
    m_currentCol = c;
    // In free mode a selection that already holds the new cell is kept; otherwise it shrinks to
    // that cell.
    if (m_selectionMode == SelectionMode::ByRow || !m_selection.contains(c, r))
        setSelectionFor(r, c, false);
    viewport()->update();
    // Comes last, when cell and selection agree, because a slot may read them or move the current
    // cell again.
    emit currentCellChanged(r, c);
}

void SheetGrid::setCurrentCell(int r, int c)
{
    r = std::clamp(r, 0, rows() - 1);
    c = std::clamp(c, 0, cols() - 1);
    // Any fixed row becomes row 0, which stands for no current record: with 2 fixed rows, asking
    // for row 1 gives row 0.
    if (r < fixedRows())
        r = 0;
    setCurrentInternal(r, c);
    scrollToCell(r, c);
}

void SheetGrid::clampCurrent()
{
    int r = m_currentRow;
    // The inner min keeps the lower bound from passing the upper one when all columns are fixed: 3
    // columns, all fixed, give the bounds 2 and 2. A row inside the fixed part is left alone
    // below, as it means that no record is chosen.
    int c = std::clamp(m_currentCol, std::min(fixedCols(), cols() - 1), cols() - 1);
    if (rows() <= fixedRows())
        r = 0;
    else if (r >= rows())
        r = rows() - 1;
    // A selection that no longer fits is dropped as a whole, not cut to size.
    if (!m_selection.isEmpty() && !QRect(0, 0, cols(), rows()).contains(m_selection))
        m_selection = QRect();
    setCurrentInternal(r, c);
}

void SheetGrid::moveCurrent(int r, int c, bool extend)
{
    if (!isDataCell(r, c))
        return;
    // Moves made by the user land on the top-left cell of a merge. Fixed cells are refused above,
    // whereas setCurrentCell() accepts them.
    const QRect block = m_model->blockAt(r, c);
    r = block.top();
    c = block.left();
    const bool moved = r != m_currentRow || c != m_currentCol;
    m_currentRow = r;
    m_currentCol = c;
    // Done even when the cell stays the same, so a plain click on the current cell shrinks a
    // larger selection back to it.
    setSelectionFor(r, c, extend);
    scrollToCell(r, c);
    viewport()->update();
    if (moved)
        emit currentCellChanged(r, c);
}

// ---- design switches -------------------------------------------------------

void SheetGrid::applyListPreset()
{
    m_readOnly = true;
    m_sheetMode = false;
    m_gridLines = true;
    // Goes through the setter because the selection has to be rebuilt as a whole row.
    setSelectionMode(SelectionMode::ByRow);
    m_boldFixed = false;
    m_selectionBorder = colorFromValue(0x808080);
    m_colors.fixed = colorFromValue(0x8000000F);
    m_colors.cell = colorFromValue(0xFFFFFF);
    m_colors.selection = QColor(231, 235, 247);
    m_colors.currentRowNoFocus = QColor(231, 235, 247);
    m_colors.alternate = QColor(239, 243, 255);
    m_colors.gridLine = QColor(148, 190, 231);
    viewport()->update();
}

void SheetGrid::applySheetPreset()
{
    m_readOnly = false;
    m_sheetMode = true;
    m_gridLines = true;
    // In sheet mode a click on a caption selects the column, so sorting and dragging by caption
    // are switched off. The list preset leaves both switches as they are.
    m_allowReorder = false;
    m_allowSort = false;
    setSelectionMode(SelectionMode::Free);
    m_boldFixed = false;
    m_selectionBorder = Qt::black;
    m_colors = ListColors();
    viewport()->update();
}

void SheetGrid::setReadOnly(bool on)
{
    m_readOnly = on;
    // The editor is closed without commitEditor(), so text still being typed is not stored here.
    if (on)
        closeEditor();
}

void SheetGrid::setSheetMode(bool on)
{
    m_sheetMode = on;
    viewport()->update();
}

void SheetGrid::setSelectionMode(SelectionMode mode)
{
    m_selectionMode = mode;
    // The selection is rebuilt from the current cell, since a block made in one mode need not be
    // valid in the other.
    setSelectionFor(m_currentRow, m_currentCol, false);
    viewport()->update();
}

void SheetGrid::setBoldFixedCells(bool on)
{
    m_boldFixed = on;
    viewport()->update();
}

void SheetGrid::setSelectionBorderColor(const QColor &color)
{
    m_selectionBorder = color;
    viewport()->update();
}

void SheetGrid::setListColor(int i, const QColor &color)
{
    // The numbers 1 to 6 follow this order, and listColor() repeats it, so the two lists must be
    // changed together. Other numbers are ignored here and give an invalid colour there.
    QColor *targets[] = {&m_colors.fixed, &m_colors.cell, &m_colors.selection,
                       &m_colors.currentRowNoFocus, &m_colors.alternate, &m_colors.gridLine};
    if (i < 1 || i > 6)
        return;
    *targets[i - 1] = color;
    viewport()->update();
}

QColor SheetGrid::listColor(int i) const
{
    const QColor values[] = {m_colors.fixed, m_colors.cell, m_colors.selection,
                            m_colors.currentRowNoFocus, m_colors.alternate, m_colors.gridLine};
    return i >= 1 && i <= 6 ? values[i - 1] : QColor();
}

void SheetGrid::setDialogGridOption(int i, int value)
{
    if (i >= 1 && i <= 4)
        m_dialogOptions[i - 1] = value;
}

int SheetGrid::dialogGridOption(int i) const
{
    return i >= 1 && i <= 4 ? m_dialogOptions[i - 1] : 0;
}

void SheetGrid::setShowGridLines(bool on)
{
    m_gridLines = on;
    viewport()->update();
}

// ---- geometry --------------------------------------------------------------

qint64 SheetGrid::frozenWidth() const { return m_model->columnOffset(fixedCols()); }
qint64 SheetGrid::frozenHeight() const { return m_model->rowOffset(fixedRows()); }

void SheetGrid::ensureLayout()
{
    if (m_layoutDirty)
        updateScrollBars();
}

void SheetGrid::updateScrollBars()
{
    // Cleared before the ranges are set, because a changed range can move a scroll bar and call
    // back into the grid.
    m_layoutDirty = false;
    const QSize view = viewport()->size();
    const qint64 totalW = m_model->columnOffset(cols());
    const qint64 totalH = m_model->rowOffset(rows());
    // The frozen part is capped at the viewport's size, so what is left for scrolling never
    // becomes negative.
    const int fw = int(std::min<qint64>(frozenWidth(), view.width()));
    const int fh = int(std::min<qint64>(frozenHeight(), view.height()));
    // The range is what does not fit: a width of 1000 in a view of 300 gives 0 to 700, and a sheet
    // narrower than the view gives 0. A page leaves out the frozen part: with 60 frozen pixels it
    // is 240.
    horizontalScrollBar()->setRange(0, clampInt(totalW - view.width(), 0, INT_MAX));
    horizontalScrollBar()->setPageStep(std::max(1, view.width() - fw));
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, clampInt(totalH - view.height(), 0, INT_MAX));
    verticalScrollBar()->setPageStep(std::max(1, view.height() - fh));
    verticalScrollBar()->setSingleStep(std::max(1, defaultRowHeight()));
}

QPoint SheetGrid::cellAt(const QPoint &pos) const
{
    const qint64 sx = horizontalScrollBar()->value();
    const qint64 sy = verticalScrollBar()->value();
    // The frozen part does not scroll. With 60 frozen pixels and a scroll value of 100, x = 50
    // stays 50 and x = 80 becomes 180 in the sheet.
    const qint64 x = pos.x() < frozenWidth() ? pos.x() : pos.x() + sx;
    const qint64 y = pos.y() < frozenHeight() ? pos.y() : pos.y() + sy;
    if (pos.x() < 0 || pos.y() < 0)
        return {-1, -1};
    const int c = m_model->columnAt(x);
    const int r = m_model->rowAt(y);
    // Positions beyond the last row or column give (-1, -1), like those left of or above the
    // viewport.
    if (c >= cols() || r >= rows())
        return {-1, -1};
    return {c, r};
}

QRect SheetGrid::cellRect(int r, int c) const
{
    if (!m_model->contains(r, c))
        return {};
    // The result covers the whole merged block, and its top-left cell decides whether it scrolls:
    // a merge that begins in a fixed column stays in place.
    const QRect block = m_model->blockAt(r, c);
    const qint64 sx = block.left() < fixedCols() ? 0 : horizontalScrollBar()->value();
    const qint64 sy = block.top() < fixedRows() ? 0 : verticalScrollBar()->value();
    const qint64 x = m_model->columnOffset(block.left()) - sx;
    const qint64 y = m_model->rowOffset(block.top()) - sy;
    const qint64 w = m_model->columnOffset(block.right() + 1) - m_model->columnOffset(block.left());
    const qint64 h = m_model->rowOffset(block.bottom() + 1) - m_model->rowOffset(block.top());
    // A cell far down a long sheet may lie beyond what a QRect holds. The clamp keeps the numbers
    // in range and such a cell well off the screen.
    return QRect(clampInt(x, -1000000, 1000000), clampInt(y, -1000000, 1000000), int(w), int(h));
}

void SheetGrid::scrollToCell(int r, int c)
{
    // The ranges must be current, or setValue() would stop at an outdated maximum.
    ensureLayout();
    const QSize view = viewport()->size();
    if (r >= fixedRows() && r < rows()) {
        // The row is fully visible for scroll values from `bottom` to `top`. With 20 frozen
        // pixels, a view of 100 and a row from 220 to 240, that is 140 to 200, and a value in
        // between needs no scrolling.
        const qint64 top = m_model->rowOffset(r) - frozenHeight();
        const qint64 bottom = m_model->rowOffset(r + 1) - view.height();
        QScrollBar *bar = verticalScrollBar();
        // A row too high for the view makes `bottom` larger than `top`; the min below then shows
        // its beginning.
        if (bar->value() > top)
            bar->setValue(clampInt(top, 0, INT_MAX));
        else if (bar->value() < bottom)
            bar->setValue(clampInt(std::min(bottom, top), 0, INT_MAX));
    }
    // In row mode the whole row is selected, so the sheet does not jump sideways.
    if (c >= fixedCols() && c < cols() && m_selectionMode != SelectionMode::ByRow) {
        const qint64 left = m_model->columnOffset(c) - frozenWidth();
        const qint64 right = m_model->columnOffset(c + 1) - view.width();
        QScrollBar *bar = horizontalScrollBar();
        if (bar->value() > left)
            bar->setValue(clampInt(left, 0, INT_MAX));
        else if (bar->value() < right)
            bar->setValue(clampInt(std::min(right, left), 0, INT_MAX));
    }
}

void SheetGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void SheetGrid::scrollContentsBy(int, int)
{
    // An open editor is a child widget of the viewport and has to follow its cell by hand.
    if (m_editor->isOpen())
        m_editor->setGeometry(cellRect(m_editCell.y(), m_editCell.x()));
    // Everything is repainted rather than shifted, since the frozen parts must stay in place.
    viewport()->update();
}

bool SheetGrid::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QPoint cell = cellAt(help->pos());
    // A tip appears only over a cell whose text does not fit. While an editor is open, or outside
    // the cells, an old tip is taken down.
    if (cell.x() < 0 || m_editor->isOpen()
        || SheetRenderer(*m_model).showsWholeText(cell.y(), cell.x(), viewport(), renderOptions())) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Giving the cell's rectangle makes the tip vanish as soon as the mouse leaves the cell.
    QToolTip::showText(help->globalPos(), m_model->displayText(cell.y(), cell.x()), viewport(),
                       cellRect(cell.y(), cell.x()));
    return true;
}

// ---- painting --------------------------------------------------------------

RenderOptions SheetGrid::renderOptions() const
{
    RenderOptions o;
    o.screen = true;
    o.gridLines = m_gridLines;
    o.boldFixedCells = m_boldFixed;
    o.headings = m_sheetMode;
    o.colors = m_colors;
    o.selection = m_selection;
    o.currentRow = m_currentRow;
    o.currentCol = m_currentCol;
    o.rowSelection = m_selectionMode == SelectionMode::ByRow;
    // Focus inside the open editor counts as the grid's own, so the selection keeps its colour
    // when an edit starts.
    o.focused = hasFocus() || (m_editor->isOpen() && m_editor->widget()->hasFocus());
    // Changes the colour in this copy of the options; m_colors stays as set.
    if (o.rowSelection && !o.focused)
        o.colors.selection = m_colors.currentRowNoFocus;
    o.selectionBorderColor = m_selectionBorder;
    return o;
}

void SheetGrid::paintArea(QPainter &p, const QRect &cells, QPoint origin, const QRect &clip, const RenderOptions &o)
{
    if (cells.isEmpty() || clip.isEmpty())
        return;
    // Save and restore confine the clip to one area. The clip hides the part of a half-scrolled
    // cell that would reach over the frozen cells.
    p.save();
    p.setClipRect(clip);
    SheetRenderer(*m_model).paint(&p, cells, origin, o);
    p.restore();
}

void SheetGrid::paintEvent(QPaintEvent *)
{
    // Comes before the scroll values are read, as new ranges may change them.
    ensureLayout();
    QPainter p(viewport());
    const QSize view = viewport()->size();
    p.fillRect(QRect(QPoint(0, 0), view), palette().color(QPalette::Base));
    if (rows() == 0 || cols() == 0)
        return;

    const int sx = horizontalScrollBar()->value();
    const int sy = verticalScrollBar()->value();
    const int fw = int(std::min<qint64>(frozenWidth(), view.width()));
    const int fh = int(std::min<qint64>(frozenHeight(), view.height()));
    const int fr = fixedRows();
    const int fc = fixedCols();

    // Visible scrolling rows and columns.
    const int firstRow = std::max(fr, m_model->rowAt(qint64(fh) + sy));
    // The last visible pixel is one less than the height: a view of 300 scrolled by 100 ends at
    // 399.
    const int lastRow = std::min(rows() - 1, m_model->rowAt(qint64(view.height()) - 1 + sy));
    const int firstCol = std::max(fc, m_model->columnAt(qint64(fw) + sx));
    const int lastCol = std::min(cols() - 1, m_model->columnAt(qint64(view.width()) - 1 + sx));
    const bool haveRows = firstRow <= lastRow;
    const bool haveCols = firstCol <= lastCol;
    // The first cell may begin behind the frozen part. With 20 frozen pixels and a scroll value of
    // 210, a row starting at 220 is placed at y = 10, and the clip hides its upper half.
    const QPoint bodyOrigin(int(m_model->columnOffset(firstCol) - sx), int(m_model->rowOffset(firstRow) - sy));

    const RenderOptions o = renderOptions();
    // Four areas are painted: the corner stands still, the top strip follows the horizontal bar,
    // the left strip the vertical one and the body both. Each is skipped when it has no rows or no
    // columns.
    if (fr > 0 && fc > 0)
        paintArea(p, QRect(0, 0, fc, fr), QPoint(0, 0), QRect(0, 0, fw, fh), o);
    if (fr > 0 && haveCols)
        paintArea(p, QRect(QPoint(firstCol, 0), QPoint(lastCol, fr - 1)), QPoint(bodyOrigin.x(), 0),
                  QRect(fw, 0, view.width() - fw, fh), o);
    if (fc > 0 && haveRows)
        paintArea(p, QRect(QPoint(0, firstRow), QPoint(fc - 1, lastRow)), QPoint(0, bodyOrigin.y()),
                  QRect(0, fh, fw, view.height() - fh), o);
    if (haveRows && haveCols)
        paintArea(p, QRect(QPoint(firstCol, firstRow), QPoint(lastCol, lastRow)), bodyOrigin,
                  QRect(fw, fh, view.width() - fw, view.height() - fh), o);

    // The marker shows where the column will end up: column 2 dropped on column 5 takes place 5,
    // so the bar stands at that column's right edge. When dragging to the left it stands at the
    // left edge.
    if (m_mouse == Mouse::ColumnDrag && m_dropCol >= 0) {
        const QRect target = cellRect(0, m_dropCol);
        const int x = m_dropCol > m_dragCol ? target.right() + 1 : target.left();
        p.fillRect(QRect(x - 1, 0, 3, view.height()), QColor(40, 80, 200));
    }
}

// ---- mouse -----------------------------------------------------------------

int SheetGrid::resizeHandleAt(const QPoint &pos) const
{
    if (!m_allowResize || pos.y() >= frozenHeight())
        return -1;
    const QPoint cell = cellAt(pos);
    if (cell.x() < 0)
        return -1;
    // The nearest right edge within reach: this column's or the one before.
    for (int c : {cell.x(), cell.x() - 1}) {
        // A hidden column has no edge of its own to grab.
        if (c < 0 || m_model->columnWidth(c) == 0)
            continue;
        // The column's own edge, also under a header merged across columns.
        const qint64 scrolled = c < fixedCols() ? 0 : horizontalScrollBar()->value();
        const qint64 right = m_model->columnOffset(c + 1) - scrolled;
        // An edge at x = 100 is caught from 97 to 103. From 100 on the mouse is already over the
        // next column, which is why the column before is tried as well.
        if (std::abs(pos.x() - right) <= kResizeSlack)
            return c;
    }
    return -1;
}

// Sheets let the user drag a row's bottom edge in the fixed column.
int SheetGrid::rowResizeHandleAt(const QPoint &pos) const
{
    if (!m_sheetMode || pos.x() >= frozenWidth() || pos.y() < frozenHeight())
        return -1;
    const QPoint cell = cellAt(pos);
    if (cell.y() < 0)
        return -1;
    for (int r : {cell.y(), cell.y() - 1}) {
        // Neither fixed rows nor hidden ones can be dragged.
        if (r < fixedRows() || m_model->rowHeight(r) == 0)
            continue;
        const QRect rect = cellRect(r, 0);
        const int bottom = rect.top() + m_model->rowHeight(r);
        if (std::abs(pos.y() - bottom) <= kResizeSlack)
            return r;
    }
    return -1;
}

bool SheetGrid::canMoveColumn(int c) const
{
    if (!m_allowReorder || c < std::max(m_firstMovable, fixedCols()) || c >= cols())
        return false;
    // Moving one column out of a merge across several would tear it apart. Merges within a single
    // column do not matter.
    for (const QRect &m : m_model->merges()) {
        if (m.width() > 1 && m.left() <= c && c <= m.right())
            return false;
    }
    return true;
}

int SheetGrid::dropColumnAt(int x) const
{
    const int first = std::max(m_firstMovable, fixedCols());
    // A pointer over the frozen part is taken as being at its right edge, and one past the last
    // column means the last column. The clamp then keeps the target away from columns that may not
    // move: if column 2 is the first movable one, column 1 becomes 2.
    const QPoint cell = cellAt(QPoint(std::max(x, int(frozenWidth())), 0));
    const int c = cell.x() < 0 ? cols() - 1 : cell.x();
    return std::clamp(c, std::min(first, cols() - 1), cols() - 1);
}

void SheetGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Text being typed is stored before the press can move the current cell or resize anything.
    commitEditor();
    m_suppressClick = false;
    m_pressPos = event->position().toPoint();
    const QPoint cell = cellAt(m_pressPos);
    m_pressCell = QPoint(-1, -1);
    m_mouse = Mouse::None;
    // Edges are tested before cells, because their reach overlaps the cells on both sides.
    const int handle = resizeHandleAt(m_pressPos);
    if (handle >= 0) {
        m_mouse = Mouse::Resize;
        m_dragCol = handle;
        m_resizeOldWidth = m_model->columnWidth(handle);
        return;
    }
    const int rowHandle = rowResizeHandleAt(m_pressPos);
    if (rowHandle >= 0) {
        m_mouse = Mouse::RowResize;
        // During a row resize the two column fields hold the row's index and its old height.
        m_dragCol = rowHandle;
        m_resizeOldWidth = m_model->rowHeight(rowHandle);
        return;
    }
    if (cell.x() < 0)
        return;
    const int r = cell.y();
    const int c = cell.x();
    if (r < fixedRows()) {
        // Nothing happens yet: moving far enough turns this into a column drag, and letting go
        // sorts or selects.
        m_mouse = Mouse::CaptionPress;
        m_dragCol = c;
        return;
    }
    if (c < fixedCols()) {
        if (m_sheetMode && rows() > fixedRows()) {
            // The order matters: moveCurrent() shrinks the selection to one cell, and only then is
            // it set to the whole row.
            moveCurrent(r, fixedCols(), false);
            selectRange(r, fixedCols(), r, cols() - 1);
        }
        return;
    }
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && m_multiSelect;
    // moveCurrent() emits currentCellChanged, and a slot may delete the grid.
    QPointer<SheetGrid> self(this);
    moveCurrent(r, c, extend);
    if (!self)
        return;
    // Read after the move, so for a merge this is its top-left cell, the one the release compares
    // with.
    m_pressCell = QPoint(m_currentCol, m_currentRow);
    m_mouse = Mouse::Select;
    if (m_model->columnKind(c) == CellKind::CheckBox && canEdit(r, c)) {
        const QRect rect = cellRect(r, c);
        // The 13-pixel box gets 2 more pixels on each side, so 17 by 17 around the cell's centre
        // react. A press elsewhere in the cell just selects it.
        const QRect box(rect.center() - QPoint(kCheckBoxSide, kCheckBoxSide) / 2 - QPoint(2, 2),
                        QSize(kCheckBoxSide + 4, kCheckBoxSide + 4));
        if (box.contains(m_pressPos))
            toggleCheck(r, c);
    } else if (m_model->columnKind(c) == CellKind::DropDown && canEdit(r, c)) {
        const QRect rect = cellRect(r, c);
        // Only a press near the right edge opens the list; the rest of the cell selects.
        if (m_pressPos.x() >= rect.right() - 16)
            openDropDown();
    }
}

void SheetGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_mouse == Mouse::None) {
        if (resizeHandleAt(pos) >= 0)
            viewport()->setCursor(Qt::SplitHCursor);
        else if (rowResizeHandleAt(pos) >= 0)
            viewport()->setCursor(Qt::SplitVCursor);
        else
            viewport()->unsetCursor();
        return;
    }
    switch (m_mouse) {
    case Mouse::RowResize:
        m_model->setRowHeight(m_dragCol, std::max(0, m_resizeOldWidth + pos.y() - m_pressPos.y()));
        break;
    case Mouse::Resize: {
        // Worked out from the start of the drag, not step by step, so errors do not add up: an old
        // width of 80, pressed at x = 200 and now at 170, gives 50. Width 0 hides the column.
        const int width = std::max(0, m_resizeOldWidth + pos.x() - m_pressPos.x());
        m_model->setColumnWidth(m_dragCol, width);
        break;
    }
    case Mouse::CaptionPress:
        // The drag distance keeps a slightly shaky click from becoming a drag. A column that may
        // not move stays a caption press.
        if ((pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance() && canMoveColumn(m_dragCol)) {
            m_mouse = Mouse::ColumnDrag;
            m_dropCol = dropColumnAt(pos.x());
            viewport()->update();
        }
        break;
    case Mouse::ColumnDrag:
        m_dropCol = dropColumnAt(pos.x());
        viewport()->update();
        break;
    case Mouse::Select:
        if (m_multiSelect && (event->buttons() & Qt::LeftButton)) {
            const QPoint cell = cellAt(pos);
            // Outside the cells cellAt() gives -1, which fails this test, so the selection keeps
            // its last shape.
            if (isDataCell(cell.y(), cell.x())) {
                // Extends from the anchor; the current cell does not move during the drag.
                setSelectionFor(cell.y(), cell.x(), true);
                viewport()->update();
            }
        }
        break;
    case Mouse::None:
        break;
    }
}

void SheetGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The state is copied and reset first, so slots called below find no drag in progress.
    const Mouse mode = m_mouse;
    m_mouse = Mouse::None;
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const QPoint cell = cellAt(pos);
    switch (mode) {
    case Mouse::RowResize:
        break;
    case Mouse::Resize:
        // Sent once at the end of the drag, with the old width, and not at all if the width is
        // back where it was.
        if (m_model->columnWidth(m_dragCol) != m_resizeOldWidth)
            emit columnWidthChanged(m_dragCol, m_resizeOldWidth);
        break;
    case Mouse::ColumnDrag: {
        const int from = m_dragCol;
        const int to = m_dropCol;
        m_dropCol = -1;
        viewport()->update();
        // After moving column 2 to 5, a current column 2 becomes 5, 4 becomes 3 and 6 stays.
        if (to != from && m_model->moveColumn(from, to)) {
            // The current cell stays on its column, wherever that went.
            if (m_currentCol == from)
                m_currentCol = to;
            else if (from < to && m_currentCol > from && m_currentCol <= to)
                --m_currentCol;
            else if (to < from && m_currentCol >= to && m_currentCol < from)
                ++m_currentCol;
            // The field was changed directly, so currentCellChanged is not sent;
            // columnOrderChanged reports the move instead.
            setSelectionFor(m_currentRow, m_currentCol, false);
            emit columnOrderChanged(from, to);
        }
        break;
    }
    case Mouse::CaptionPress:
        // The button must be let go over the column where it went down, and fixed columns do not
        // react.
        if (cell.x() == m_dragCol && cell.x() >= fixedCols()) {
            if (m_sheetMode) {
                if (rows() > fixedRows()) {
                    moveCurrent(std::max(m_currentRow, fixedRows()), cell.x(), false);
                    selectRange(fixedRows(), cell.x(), rows() - 1, cell.x());
                }
            } else if (m_allowSort) {
                sortByColumn(cell.x());
            }
        }
        break;
    case Mouse::Select:
        // A click counts when press and release fall in the same cell or merged block. The release
        // that ends a double click is left out.
        if (!m_suppressClick && QPoint(cell.x(), cell.y()) != QPoint(-1, -1)
            && m_model->blockAt(cell.y(), cell.x()).topLeft() == m_pressCell)
            emit clicked(m_pressCell.y(), m_pressCell.x());
        break;
    case Mouse::None:
        break;
    }
    m_suppressClick = false;
}

void SheetGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint cell = cellAt(event->position().toPoint());
    m_mouse = Mouse::None;
    if (!isDataCell(cell.y(), cell.x()) || resizeHandleAt(event->position().toPoint()) >= 0)
        return;
    // Keeps the release that follows from raising clicked again; the next press resets the flag.
    m_suppressClick = true;
    m_mouse = Mouse::Select;
    QPointer<SheetGrid> self(this);
    emit doubleClicked(m_currentRow, m_currentCol);
    if (!self)
        return;
    // Tested after the signal, because the slot may have moved the current cell, locked it or made
    // the grid read-only.
    if (canEdit(m_currentRow, m_currentCol) && m_model->columnKind(m_currentCol) == CellKind::Text)
        openEditor(m_model->text(m_currentRow, m_currentCol), false);
}

void SheetGrid::sortByColumn(int c)
{
    for (const QRect &m : m_model->merges()) {
        if (m.width() > 1 && m.top() < fixedRows() && m.left() <= c && c <= m.right())
            return;   // a caption over several columns neither sorts nor moves
    }
    // Sorting the same column again turns ascending into descending and back; another column
    // starts ascending.
    m_sortOrder = (c == m_sortCol && m_sortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortCol = c;
    std::vector<int> oldRowOf;
    // The current row is followed by hand below, so onModelChanged must not clamp it in between.
    m_internalChange = true;
    const bool ok = m_model->sortRows(c, m_sortOrder, &oldRowOf);
    m_internalChange = false;
    if (!ok)
        return;
    int next = m_currentRow;
    // Entry i names the former row of data row i. With 1 fixed row, current row 4 and the entries
    // 3, 4, 2, the match at index 1 gives the new row 2.
    for (size_t i = 0; i < oldRowOf.size(); ++i) {
        if (oldRowOf[i] == m_currentRow) {
            next = fixedRows() + int(i);
            break;
        }
    }
    // The anchor's row now holds another record, so nothing may be extended from it.
    m_anchor = QPoint(-1, -1);
    if (next != m_currentRow) {
        m_currentRow = next;
        setSelectionFor(next, m_currentCol, false);
        emit currentCellChanged(next, m_currentCol);
    } else {
        setSelectionFor(next, m_currentCol, false);
    }
    viewport()->update();
}

// ---- keyboard --------------------------------------------------------------

void SheetGrid::keyPressEvent(QKeyEvent *event)
{
    QPointer<SheetGrid> self(this);
    // The window hears of the key before the grid acts on it, and its slot may delete the grid.
    emit keyDown(event->key(), event->modifiers());
    if (!self)
        return;
    const int key = event->key();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int fr = fixedRows();
    const int fc = fixedCols();
    const bool haveData = rows() > fr && cols() > fc;
    // While no record is chosen the current row lies in the fixed part; the keys then count from
    // the first data row.
    int r = std::max(m_currentRow, fr);
    int c = haveData ? std::clamp(m_currentCol, fc, cols() - 1) : m_currentCol;
    // A page is counted in default row heights: a view of 300 with 20 frozen pixels and rows of 20
    // gives 14. Both max calls guard against zero, as a divisor and as a step.
    const int page = std::max(1, (viewport()->height() - int(frozenHeight())) / std::max(1, defaultRowHeight()));

    // Looks from `row` in the direction of `step` for a row with a height. If rows 5 and 6 are
    // hidden, Down from row 4 asks for 5 and gets 7. When none is found the clamped start row is
    // returned.
    auto visibleRow = [this, fr](int row, int step) {
        row = std::clamp(row, fr, rows() - 1);
        for (int i = row; i >= fr && i < rows(); i += step)
            if (m_model->rowHeight(i) > 0)
                return i;
        return row;
    };
    auto visibleCol = [this, fc](int col, int step) {
        col = std::clamp(col, fc, cols() - 1);
        for (int i = col; i >= fc && i < cols(); i += step)
            if (m_model->columnWidth(i) > 0)
                return i;
        return col;
    };

    // Handled before the switch, where Down would move the current cell.
    if (alt && key == Qt::Key_Down) {
        if (m_model->columnKind(m_currentCol) == CellKind::DropDown && canEdit(m_currentRow, m_currentCol))
            openDropDown();
        event->accept();
        return;
    }
    // Down and Right start from the far side of this block, so one key press leaves a merge.
    const QRect block = m_model->blockAt(r, c);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!haveData) {
            event->accept();
            return;
        }
        if (m_currentRow < fr) {
            // Nothing chosen yet: any move key chooses the first data row.
            moveCurrent(visibleRow(fr, 1), visibleCol(c, 1), false);
            event->accept();
            return;
        }
        switch (key) {
        case Qt::Key_Up: r = visibleRow(r - 1, -1); break;
        case Qt::Key_Down: r = visibleRow(block.bottom() + 1, 1); break;
        case Qt::Key_Left: c = visibleCol(c - 1, -1); break;
        case Qt::Key_Right: c = visibleCol(block.right() + 1, 1); break;
        // The page keys search back towards the start, so skipping hidden rows never carries the
        // move further than one page.
        case Qt::Key_PageUp: r = visibleRow(r - page, 1); break;
        case Qt::Key_PageDown: r = visibleRow(r + page, -1); break;
        case Qt::Key_Home:
            if (ctrl)
                r = visibleRow(fr, 1);
            c = visibleCol(fc, 1);
            break;
        case Qt::Key_End:
            if (ctrl)
                r = visibleRow(rows() - 1, -1);
            c = visibleCol(cols() - 1, -1);
            break;
        }
        moveCurrent(r, c, shift && m_multiSelect);
        event->accept();
        return;
    case Qt::Key_Space:
        // In other cells the space goes on to the typing code below and can start an edit there.
        if (m_model->columnKind(m_currentCol) == CellKind::CheckBox && canEdit(m_currentRow, m_currentCol)) {
            toggleCheck(m_currentRow, m_currentCol);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter belongs to the window (keyDown); the grid moves only where
        // it is told to.
        if (m_enterMovesOn && canEdit(m_currentRow, m_currentCol))
            enterInCell();
        // Accepted even when the grid does not move, so the key is not passed on to the parent
        // widget.
        event->accept();
        return;
    default:
        break;
    }
    const QString text = event->text();
    // A printable character starts an edit that replaces the old text, or opens the list of a
    // drop-down cell. With Ctrl or Alt held it is left to the window.
    if (!ctrl && !alt && !text.isEmpty() && text.at(0).isPrint() && canEdit(m_currentRow, m_currentCol)) {
        const CellKind kind = m_model->columnKind(m_currentCol);
        if (kind == CellKind::Text)
            openEditor(text, true);
        else if (kind == CellKind::DropDown)
            openDropDown();
        event->accept();
        return;
    }
    event->ignore();
}

void SheetGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    QPointer<SheetGrid> self(this);
    if (m_currentOnFocus && m_currentRow < fixedRows() && rows() > fixedRows()) {
        int c = fixedCols();
        // Skips hidden columns but stops at the last one, so the index stays valid even if all are
        // hidden.
        while (c < cols() - 1 && m_model->columnWidth(c) == 0)
            ++c;
        setCurrentInternal(fixedRows(), c);
        if (!self)
            return;
    }
    viewport()->update();
    emit gotFocus();
}

void SheetGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// ---- editors ---------------------------------------------------------------

bool SheetGrid::isEditing() const
{
    return m_editor->isOpen();
}

void SheetGrid::openEditor(const QString &initial, bool replace)
{
    // An edit still open is closed without being stored; a caller that wants to keep its text
    // commits first.
    closeEditor();
    if (!canEdit(m_currentRow, m_currentCol))
        return;
    // Must come before cellRect() below, since scrolling moves the cell.
    scrollToCell(m_currentRow, m_currentCol);
    // Kept apart from the current cell, which code may move during the edit; the text has to go
    // back to the cell it came from.
    m_editCell = QPoint(m_currentCol, m_currentRow);
    QFont font = m_model->cellFont(m_currentRow, m_currentCol);
    // The size is set in pixels at 96 per inch, whatever the screen's own density: 10.5 points
    // give 14 pixels.
    font.setPixelSize(std::max(1, qRound(font.pointSizeF() * 96.0 / 72.0)));
    m_editor->open(cellRect(m_currentRow, m_currentCol),
                   replace ? initial : m_model->text(m_currentRow, m_currentCol), font,
                   toQtAlignment(m_model->cellAlignment(m_currentRow, m_currentCol), false), !replace);
}

void SheetGrid::closeEditor()
{
    if (!m_editor->isOpen())
        return;
    // Read before closing, because a hidden widget loses its focus. The grid takes the focus back
    // only if the editor had it, so focus already moved elsewhere stays there.
    const bool hadFocus = m_editor->widget()->hasFocus();
    m_editor->close();
    if (hadFocus)
        setFocus();
    viewport()->update();
}

void SheetGrid::commitEditor()
{
    if (!m_editor->isOpen())
        return;
    // Text and cell are copied and the editor is closed before the text is stored, so a slot
    // reacting to the change finds no edit open and may start a new one.
    const QString text = m_editor->text();
    const QPoint cell = m_editCell;
    closeEditor();
    // Stored as typed; the model raises the change when the text differs.
    m_model->setText(cell.y(), cell.x(), text);
}

void SheetGrid::commitAndMove(int rowStep, int colStep)
{
    // The target is worked out before the commit, whose slots may change merges. For a block over
    // rows 2 and 3, a step of 1 gives row 4, -1 gives row 1 and 0 keeps row 2. If the target is no
    // data cell, the text is stored and nothing moves.
    const QRect block = m_model->blockAt(m_editCell.y(), m_editCell.x());
    const int r = rowStep < 0 ? block.top() - 1 : rowStep > 0 ? block.bottom() + 1 : block.top();
    const int c = colStep < 0 ? block.left() - 1 : colStep > 0 ? block.right() + 1 : block.left();
    QPointer<SheetGrid> self(this);
    commitEditor();
    if (self && isDataCell(r, c))
        moveCurrent(r, c, false);
}

void SheetGrid::enterInCell()
{
    // Reached both from Enter in the editor and from Enter in the grid, so the start is the edited
    // cell or the current one. With m_enterMovesOn off the text is stored and the cell stays.
    const QPoint from = m_editor->isOpen() ? m_editCell : QPoint(m_currentCol, m_currentRow);
    QPointer<SheetGrid> self(this);
    commitEditor();
    if (!self || !m_enterMovesOn)
        return;
    const QPoint to = cellAfter(from.y(), from.x());
    moveCurrent(to.y(), to.x(), false);
}

QPoint SheetGrid::cellAfter(int r, int c) const
{
    const QRect block = m_model->blockAt(r, c);
    // Goes to the next visible column on the block's top row, then to the first visible scrolling
    // column of the next visible row below the block. After the last cell it returns the block
    // itself, so Enter stays there.
    for (int col = block.right() + 1; col < cols(); ++col) {
        if (m_model->columnWidth(col) > 0)
            return QPoint(col, block.top());
    }
    for (int row = block.bottom() + 1; row < rows(); ++row) {
        if (m_model->rowHeight(row) <= 0)
            continue;
        for (int col = fixedCols(); col < cols(); ++col) {
            if (m_model->columnWidth(col) > 0)
                return QPoint(col, row);
        }
    }
    return QPoint(block.left(), block.top());
}

void SheetGrid::openDropDown()
{
    // Closes an earlier list first, so at most one is open.
    if (m_dropDown)
        m_dropDown->close();
    const int r = m_currentRow;
    const int c = m_currentCol;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("gridDropDown"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const QString &item : m_model->dropDownItems(c)) {
        QAction *action = menu->addAction(item);
        // Row and column are captured by value: the choice goes to the cell the list was opened
        // for, even if the current cell has moved since.
        connect(action, &QAction::triggered, this, [this, r, c, item] { m_model->setText(r, c, item); });
    }
    m_dropDown = menu;
    const QRect rect = cellRect(r, c);
    menu->setMinimumWidth(rect.width());
    menu->popup(viewport()->mapToGlobal(rect.bottomLeft()));
}

void SheetGrid::toggleCheck(int r, int c)
{
    // Anything other than "1", an empty text included, counts as unchecked and becomes "1".
    m_model->setText(r, c, m_model->text(r, c) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
}

void SheetGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // Events without committed or composed text are turned away; otherwise they would open an
    // editor for nothing.
    if (!canEdit(m_currentRow, m_currentCol) || m_model->columnKind(m_currentCol) != CellKind::Text
        || (event->commitString().isEmpty() && event->preeditString().isEmpty())) {
        event->ignore();
        return;
    }
    // Opens an empty editor and passes it the very event that began the composition, so the first
    // keystroke is not lost.
    openEditor(QString(), true);
    if (m_editor->isOpen())
        QCoreApplication::sendEvent(m_editor->widget(), event);
}

QVariant SheetGrid::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Gives the cell as the cursor's place, so the input method can put its window beside it.
    if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle)
        return cellRect(m_currentRow, m_currentCol);
    // Turns the input method off on cells that cannot be edited.
    if (query == Qt::ImEnabled)
        return canEdit(m_currentRow, m_currentCol);
    return QAbstractScrollArea::inputMethodQuery(query);
}

} // namespace sheet
