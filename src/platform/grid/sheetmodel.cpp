/*
 * Holds a sheet's texts, formats, merges, borders and row and column settings, and keeps them in
 * step when its shape changes. Texts and cell formats hang on the rows, so a column change has to
 * walk the stored rows, while merges and borders are keyed by position and are remapped
 * separately. Text inside a merge is read and written at its top-left cell, found through a
 * per-row index that is rebuilt on demand and must be invalidated whenever the merge list changes.
 * Changes are announced through notify(), which stays silent while m_quiet is set.
 */
#include "platform/grid/sheetmodel.h"

#include "platform/grid/numberdisplay.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <optional>

namespace sheet {

namespace {

// Column position after moving `from` to `to`.
int movedColumn(int c, int from, int to)
{
    // Moving 1 to 3 maps 1 to 3, 2 to 1 and 3 to 2; moving 3 to 1 maps 3 to 1, 1 to 2 and 2 to 3.
    // Columns outside that span keep their place, so the same mapping serves merges, row contents
    // and borders.
    if (c == from)
        return to;
    if (from < to && c > from && c <= to)
        return c - 1;
    if (to < from && c >= to && c < from)
        return c + 1;
    return c;
}

} // namespace

SheetModel::SheetModel(QObject *parent)
    : QObject(parent)
{
    m_rows.grow(2, m_defaultRowHeight);
    m_cols.grow(2, m_defaultColumnWidth);
}

SheetModel::~SheetModel() = default;

// Callers change their data first, so a slot connected to changed() sees the finished state.
// m_quiet lets a bulk edit run without a signal for each step.
void SheetModel::notify()
{
    if (!m_quiet)
        emit changed();
}

// ---- size -------------------------------------------------------------

bool SheetModel::setRows(int n)
{
    // The count can't drop below the fixed rows, so m_fixedRows <= rows() holds; sortRows() relies
    // on that when it subtracts the two.
    if (n < m_fixedRows || n < 1) {
        fail(tr("行数不能小于固定行数。"));
        return false;
    }
    if (n == rows())
        return true;
    if (n < rows()) {
        m_rows.truncate(n);
        // A top segment at row r lies on the line above that row, so r == n is the bottom edge of
        // the last kept row and stays. Left segments belong to a row itself and must be below n.
        // Shrinking to 5 rows keeps top segments 0 to 5 and left segments 0 to 4.
        m_borders.remap([n](int &r, int &, bool top) { return top ? r <= n : r < n; });
        keepMergesInside();
    } else {
        m_rows.grow(n, m_defaultRowHeight);
    }
    notify();
    return true;
}

bool SheetModel::setCols(int n)
{
    if (n < m_fixedCols || n < 1) {
        fail(tr("列数不能小于固定列数。"));
        return false;
    }
    if (n == cols())
        return true;
    if (n < cols()) {
        m_cols.truncate(n);
        // Texts live in the rows, so each stored row content has to be cut too; otherwise old
        // texts would come back when columns are added again.
        for (RowItem &row : m_rows.storedItems()) {
            if (row.content)
                row.content->truncate(n);
        }
        m_borders.remap([n](int &, int &c, bool top) { return top ? c < n : c <= n; });
        keepMergesInside();
    } else {
        m_cols.grow(n, m_defaultColumnWidth);
    }
    notify();
    return true;
}

// Fixed rows and columns can be set before the sheet is laid out: a count
// below them grows to hold them.
bool SheetModel::setFixedRows(int n)
{
    if (n < 0) {
        fail(tr("固定行数无效。"));
        return false;
    }
    if (n > rows())
        m_rows.grow(n, m_defaultRowHeight);
    m_fixedRows = n;
    notify();
    return true;
}

bool SheetModel::setFixedCols(int n)
{
    if (n < 0) {
        fail(tr("固定列数无效。"));
        return false;
    }
    if (n > cols())
        m_cols.grow(n, m_defaultColumnWidth);
    m_fixedCols = n;
    notify();
    return true;
}

void SheetModel::reset(int rowCount, int colCount)
{
    // Replacing both axes drops all texts, cell formats and column settings. The default sizes,
    // default font, sheet options and page setup are kept, and the fixed counts are cut down only
    // if the new sheet is smaller than them.
    m_rows = Axis<RowItem>();
    m_cols = Axis<ColumnItem>();
    m_rows.grow(std::max(rowCount, 1), m_defaultRowHeight);
    m_cols.grow(std::max(colCount, 1), m_defaultColumnWidth);
    m_fixedRows = std::min(m_fixedRows, rows());
    m_fixedCols = std::min(m_fixedCols, cols());
    m_merges.clear();
    invalidateMergeIndex();
    m_borders.clear();
    m_images.clear();
    notify();
}

// ---- texts ------------------------------------------------------------

const RowContent *SheetModel::content(int r) const
{
    // A row without a stored item or without content gives null, which readers treat as empty text
    // and no format of its own.
    const RowItem *item = m_rows.item(r);
    return item ? item->content.get() : nullptr;
}

RowContent &SheetModel::contentForWrite(int r)
{
    RowItem &item = m_rows.itemForWrite(r);
    if (!item.content)
        item.content = std::make_unique<RowContent>();
    return *item.content;
}

QString SheetModel::text(int r, int c) const
{
    if (!contains(r, c))
        return {};
    // Any cell of a merge reads as its top-left cell: with rows 2 to 4 and columns 1 to 3 merged,
    // (3, 2) gives the text of (2, 1).
    if (!m_merges.empty()) {
        const QRect block = blockAt(r, c);
        r = block.top();
        c = block.left();
    }
    const RowContent *row = content(r);
    return row ? row->text(c) : QString();
}

QString SheetModel::displayText(int r, int c) const
{
    // The format and decimals come from the block's left column, so a merged cell is shown by one
    // column's rules whichever of its cells is asked for.
    const QRect block = blockAt(r, c);
    const QString stored = text(r, c);
    if (columnFormat(block.left()) != NumberFormat::Number)
        return stored;
    return numberDisplay(stored, columnDecimals(block.left()));
}

// False means that nothing changed, either because the cell is outside the sheet or because the
// text is the same. Equal text also emits no signals, which keeps a slot that writes the value
// back from looping.
bool SheetModel::setText(int r, int c, const QString &newText)
{
    if (!contains(r, c))
        return false;
    if (!m_merges.empty()) {
        const QRect block = blockAt(r, c);
        r = block.top();
        c = block.left();
    }
    const RowContent *row = content(r);
    if ((row ? row->text(c) : QString()) == newText)
        return false;
    contentForWrite(r).setText(c, newText);
    if (!m_quiet) {
        // By now r and c are the merge's top-left cell, so listeners get the cell that holds the
        // text, not the one passed in.
        emit cellTextChanged(r, c);
        emit changed();
    }
    return true;
}

int SheetModel::addItem(QStringView tabText)
{
    const int r = rows();
    RowItem &item = m_rows.append(m_defaultRowHeight);
    const int colCount = cols();
    if (colCount < 2 || tabText.isEmpty())
        return r;
    item.content = std::make_unique<RowContent>(RowContent::fromTabText(tabText, colCount));
    return r;
}

void SheetModel::addRows(std::vector<RowContent> rows)
{
    const int colCount = cols();
    for (RowContent &row : rows) {
        RowItem &item = m_rows.append(m_defaultRowHeight);
        if (colCount < 2)
            continue;
        row.truncate(colCount);
        item.content = std::make_unique<RowContent>(std::move(row));
    }
}

bool SheetModel::removeItem(int r)
{
    if (r < m_fixedRows || r >= rows()) {
        fail(tr("不能删除这一行。"));
        return false;
    }
    return removeRows(r, 1);
}

QStringList SheetModel::columnTexts(int c, int r1, int r2) const
{
    QStringList list;
    if (c < 0 || c >= cols())
        return list;
    r1 = std::max(r1, 0);
    r2 = std::min(r2, rows() - 1);
    if (r2 >= r1)
        list.reserve(r2 - r1 + 1);
    for (int r = r1; r <= r2; ++r)
        list.append(text(r, c));
    return list;
}

// ---- structure --------------------------------------------------------

bool SheetModel::insertRows(int at, int n)
{
    if (at < 0 || at > rows() || n <= 0) {
        fail(tr("插入行的位置无效。"));
        return false;
    }
    // Added in 64 bits, because rows() + n could overflow an int before the limit is checked.
    if (qint64(rows()) + n > kMaxSheetSize) {
        fail(tr("行数不能超过10,000,000。"));
        return false;
    }
    m_rows.insert(at, n, m_defaultRowHeight);
    // A merge at or below the new rows moves down; one that spans the position grows. Inserting 2
    // rows at 3 turns rows 3 to 4 into 5 to 6, and rows 2 to 4 into 2 to 6.
    for (QRect &m : m_merges) {
        if (m.top() >= at)
            m.translate(0, n);
        else if (m.bottom() >= at)
            m.setBottom(m.bottom() + n);
    }
    invalidateMergeIndex();
    m_borders.remap([at, n](int &r, int &, bool) {
        if (r >= at)
            r += n;
        return true;
    });
    notify();
    return true;
}

bool SheetModel::removeRows(int at, int n)
{
    if (at < 0 || n <= 0 || at >= rows() || rows() - n < std::max(m_fixedRows, 1)) {
        fail(tr("删除行的位置无效。"));
        return false;
    }
    n = std::min(n, rows() - at);
    m_rows.remove(at, n);
    std::vector<QRect> kept;
    for (QRect m : m_merges) {
        // An end inside the removed range is pulled to its edge: the top to at, the bottom to at -
        // 1. Removing 2 rows at 3 turns rows 2 to 6 into 2 to 4, rows 4 to 7 into 3 to 5, and rows
        // 3 to 4 into 3 to 2, which has height 0 and is dropped.
        const int top = m.top() < at ? m.top() : (m.top() < at + n ? at : m.top() - n);
        const int bottom = m.bottom() < at ? m.bottom() : (m.bottom() < at + n ? at - 1 : m.bottom() - n);
        m.setTop(top);
        m.setBottom(bottom);
        // A block that shrinks to a single cell is no longer a merge, so it goes too.
        if (m.height() > 0 && (m.height() > 1 || m.width() > 1))
            kept.push_back(m);
    }
    m_merges = std::move(kept);
    invalidateMergeIndex();
    m_borders.remap([at, n](int &r, int &, bool) {
        if (r < at)
            return true;
        if (r < at + n)
            return false;
        r -= n;
        return true;
    });
    notify();
    return true;
}

bool SheetModel::insertCols(int at, int n)
{
    if (at < 0 || at > cols() || n <= 0) {
        fail(tr("插入列的位置无效。"));
        return false;
    }
    if (qint64(cols()) + n > kMaxSheetSize) {
        fail(tr("列数不能超过10,000,000。"));
        return false;
    }
    m_cols.insert(at, n, m_defaultColumnWidth);
    for (RowItem &item : m_rows.storedItems()) {
        if (item.content)
            item.content->insertColumns(at, n);
    }
    for (QRect &m : m_merges) {
        if (m.left() >= at)
            m.translate(n, 0);
        else if (m.right() >= at)
            m.setRight(m.right() + n);
    }
    invalidateMergeIndex();
    m_borders.remap([at, n](int &, int &c, bool) {
        if (c >= at)
            c += n;
        return true;
    });
    notify();
    return true;
}

bool SheetModel::removeCols(int at, int n)
{
    if (at < 0 || n <= 0 || at >= cols() || cols() - n < std::max(m_fixedCols, 1)) {
        fail(tr("删除列的位置无效。"));
        return false;
    }
    n = std::min(n, cols() - at);
    m_cols.remove(at, n);
    for (RowItem &item : m_rows.storedItems()) {
        if (item.content)
            item.content->removeColumns(at, n);
    }
    std::vector<QRect> kept;
    for (QRect m : m_merges) {
        // As in removeRows(): removing column 2 from columns 1 to 2 gives 1 to 1, which survives
        // only if the merge is more than one row high.
        const int left = m.left() < at ? m.left() : (m.left() < at + n ? at : m.left() - n);
        const int right = m.right() < at ? m.right() : (m.right() < at + n ? at - 1 : m.right() - n);
        m.setLeft(left);
        m.setRight(right);
        if (m.width() > 0 && (m.height() > 1 || m.width() > 1))
            kept.push_back(m);
    }
    m_merges = std::move(kept);
    invalidateMergeIndex();
    m_borders.remap([at, n](int &, int &c, bool) {
        if (c < at)
            return true;
        if (c < at + n)
            return false;
        c -= n;
        return true;
    });
    notify();
    return true;
}

bool SheetModel::moveColumn(int from, int to)
{
    if (from < m_fixedCols || to < m_fixedCols || from >= cols() || to >= cols()) {
        fail(tr("不能移动这一列。"));
        return false;
    }
    if (from == to)
        return true;
    // Works on a copy, so a refusal halfway through the list leaves the model untouched.
    std::vector<QRect> moved = m_merges;
    for (QRect &m : moved) {
        const int left = movedColumn(m.left(), from, to);
        const int right = movedColumn(m.right(), from, to);
        const bool holdsFrom = m.left() <= from && from <= m.right();
        // A merge more than one column wide may only shift as a whole. With columns 3 to 5 merged,
        // moving 1 to 5 shifts them to 2 to 4, but moving 1 to 4 would send 3, 4, 5 to 2, 3, 5, a
        // span of 3 instead of 2, and is refused.
        if (m.width() > 1 && (holdsFrom || right - left != m.width() - 1)) {
            fail(tr("合并单元格中的列不能移动。"));
            return false;
        }
        m = QRect(left, m.top(), m.width(), m.height());
    }
    m_merges = std::move(moved);
    invalidateMergeIndex();
    m_cols.move(from, to);
    for (RowItem &item : m_rows.storedItems()) {
        if (item.content)
            item.content->moveColumn(from, to, [from, to](int c) { return movedColumn(c, from, to); });
    }
    const int colCount = cols();
    m_borders.remap([from, to, colCount](int &, int &c, bool top) {
        // A left segment at colCount is the right edge of the sheet. It belongs to no column and
        // stays.
        if (top || c < colCount)
            c = movedColumn(c, from, to);
        return true;
    });
    notify();
    return true;
}

bool SheetModel::sortRows(int col, Qt::SortOrder order, std::vector<int> *oldRowOf)
{
    if (col < 0 || col >= cols()) {
        fail(tr("排序列无效。"));
        return false;
    }
    // Rows move one by one, which would tear a merge apart, so one that reaches below the fixed
    // rows stops the sort. Merges wholly inside the fixed rows are not affected, since those rows
    // don't move.
    for (const QRect &m : m_merges) {
        if (m.bottom() >= m_fixedRows) {
            fail(tr("含有合并单元格时不能排序。"));
            return false;
        }
    }
    const int first = m_fixedRows;
    const int n = rows() - first;
    std::vector<int> perm(static_cast<size_t>(std::max(n, 0)));
    // perm[i] will hold the old offset, counted from the first row that isn't fixed, of the row
    // that ends up at offset i.
    std::iota(perm.begin(), perm.end(), 0);
    if (n > 1) {
        const bool descending = order == Qt::DescendingOrder;
        if (columnFormat(col) == NumberFormat::Number) {
            std::vector<std::optional<double>> keys(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                const QString t = text(first + i, col).trimmed();
                bool ok = false;
                const double v = t.toDouble(&ok);
                if (ok && isDecimalText(t))
                    keys[size_t(i)] = v;
            }
            // The stable sort keeps equal rows in their old order in both directions, and likewise
            // the non-numbers among themselves. Descending, the texts 10, x, 2, y become 10, 2, x,
            // y.
            std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
                const auto &ka = keys[size_t(a)];
                const auto &kb = keys[size_t(b)];
                if (!ka || !kb)
                    return ka.has_value() && !kb.has_value();   // non-numbers last
                return descending ? *kb < *ka : *ka < *kb;
            });
        } else {
            QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
            // Sort keys are computed once per row; comparing the texts through the collator would
            // repeat that work in each comparison.
            std::vector<QCollatorSortKey> keys;
            keys.reserve(size_t(n));
            for (int i = 0; i < n; ++i)
                keys.push_back(collator.sortKey(text(first + i, col)));
            std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
                const int cmp = keys[size_t(a)].compare(keys[size_t(b)]);
                return descending ? cmp > 0 : cmp < 0;
            });
        }
        m_rows.permute(first, perm);
    }
    // Filled even if there was nothing to sort. With one fixed row and texts 5, 3, 4 sorted
    // ascending, perm is 1, 2, 0 and the result is 2, 3, 1: old row numbers counted from the top
    // of the sheet.
    if (oldRowOf) {
        oldRowOf->assign(size_t(n), 0);
        for (int i = 0; i < n; ++i)
            (*oldRowOf)[size_t(i)] = first + perm[size_t(i)];
    }
    notify();
    return true;
}

// ---- columns ------------------------------------------------------------

void SheetModel::setColumnWidth(int c, int width)
{
    if (c < 0 || c >= cols())
        return;
    m_cols.setSize(c, std::max(width, 0));
    notify();
}

Align SheetModel::columnAlignment(int c) const
{
    // A column without a stored item has default settings; the other column getters follow the
    // same pattern.
    const ColumnItem *item = m_cols.item(c);
    return item ? Align(item->align) : Align::General;
}

bool SheetModel::setColumnAlignment(int c, int code)
{
    if (!isAlignmentCode(code)) {
        fail(tr("对齐方式 %1 无效。").arg(code));
        return false;
    }
    if (c < 0 || c >= cols())
        return false;
    m_cols.itemForWrite(c).align = qint8(code);
    notify();
    return true;
}

NumberFormat SheetModel::columnFormat(int c) const
{
    const ColumnItem *item = m_cols.item(c);
    return item ? NumberFormat(item->format) : NumberFormat::General;
}

bool SheetModel::setColumnFormat(int c, int format)
{
    if (format != int(NumberFormat::General) && format != int(NumberFormat::Number)) {
        fail(tr("单元格格式 %1 无效。").arg(format));
        return false;
    }
    if (c < 0 || c >= cols())
        return false;
    m_cols.itemForWrite(c).format = qint8(format);
    notify();
    return true;
}

int SheetModel::columnDecimals(int c) const
{
    const ColumnItem *item = m_cols.item(c);
    return item ? item->decimals : 0;
}

void SheetModel::setColumnDecimals(int c, int decimals)
{
    if (c < 0 || c >= cols())
        return;
    // Clamped rather than refused: -1 becomes 0 and 20 becomes 15.
    m_cols.itemForWrite(c).decimals = qint8(std::clamp(decimals, 0, 15));
    notify();
}

bool SheetModel::columnLocked(int c) const
{
    const ColumnItem *item = m_cols.item(c);
    return item && item->locked;
}

void SheetModel::setColumnLocked(int c, bool locked)
{
    if (c < 0 || c >= cols())
        return;
    m_cols.itemForWrite(c).locked = locked;
}

bool SheetModel::columnNumber(int c) const
{
    const ColumnItem *item = m_cols.item(c);
    return item && item->number;
}

void SheetModel::setColumnNumber(int c, bool number)
{
    if (c < 0 || c >= cols())
        return;
    m_cols.itemForWrite(c).number = number;
    notify();
}

CellKind SheetModel::columnKind(int c) const
{
    const ColumnItem *item = m_cols.item(c);
    return item ? item->kind : CellKind::Text;
}

void SheetModel::setColumnKind(int c, CellKind kind)
{
    if (c < 0 || c >= cols())
        return;
    m_cols.itemForWrite(c).kind = kind;
    notify();
}

QStringList SheetModel::dropDownItems(int c) const
{
    const ColumnItem *item = m_cols.item(c);
    return item ? item->items : QStringList();
}

void SheetModel::setDropDownItems(int c, const QStringList &items)
{
    if (c < 0 || c >= cols())
        return;
    m_cols.itemForWrite(c).items = items;
}

void SheetModel::setDefaultColumnWidth(int width)
{
    // Used for columns added from now on: it is the size passed to grow() and insert().
    m_defaultColumnWidth = std::max(width, 0);
}

// ---- rows ---------------------------------------------------------------

void SheetModel::setRowHeight(int r, int height)
{
    if (r < 0 || r >= rows())
        return;
    m_rows.setSize(r, std::max(height, 0));
    notify();
}

void SheetModel::setDefaultRowHeight(int height)
{
    m_defaultRowHeight = std::max(height, 0);
}

void SheetModel::setDefaultFont(const QFont &font)
{
    m_defaultFont = font;
    notify();
}

// ---- cell formats ---------------------------------------------------------

const CellFormat *SheetModel::cellFormat(int r, int c) const
{
    const RowContent *row = content(r);
    return row ? row->format(c) : nullptr;
}

CellFormat *SheetModel::formatForWrite(int r, int c)
{
    // Null outside the sheet, which the setters use as their range check. Inside it, the row
    // content and the format record are created if needed.
    return contains(r, c) ? &contentForWrite(r).formatForWrite(c) : nullptr;
}

void SheetModel::dropDefaultFormat(int r, int c)
{
    RowItem *item = r >= 0 && r < m_rows.stored() ? &m_rows.itemForWrite(r) : nullptr;
    if (item && item->content)
        item->content->dropDefaultFormat(c);
}

QFont SheetModel::cellFont(int r, int c) const
{
    // Starts from the default font and overlays only what the cell sets. An empty name, a size of
    // 0 or less and a negative flag leave the default in force, while a flag of 0 is an explicit
    // off.
    QFont font = m_defaultFont;
    if (const CellFormat *f = cellFormat(r, c)) {
        if (!f->fontName.isEmpty())
            font.setFamily(f->fontName);
        if (f->fontSize > 0)
            font.setPointSizeF(f->fontSize);
        if (f->bold >= 0)
            font.setBold(f->bold != 0);
        if (f->italic >= 0)
            font.setItalic(f->italic != 0);
        if (f->underline >= 0)
            font.setUnderline(f->underline != 0);
    }
    return font;
}

QColor SheetModel::cellBackColor(int r, int c) const
{
    const CellFormat *f = cellFormat(r, c);
    return f ? f->backColor : QColor();
}

QColor SheetModel::cellForeColor(int r, int c) const
{
    const CellFormat *f = cellFormat(r, c);
    return f ? f->foreColor : QColor();
}

Align SheetModel::cellAlignment(int r, int c) const
{
    const CellFormat *f = cellFormat(r, c);
    // A negative value means that the cell has no alignment of its own and takes its column's.
    return f && f->align >= 0 ? Align(f->align) : columnAlignment(c);
}

bool SheetModel::cellWrap(int r, int c) const
{
    const CellFormat *f = cellFormat(r, c);
    return f && f->wrap;
}

bool SheetModel::cellLocked(int r, int c) const
{
    const CellFormat *f = cellFormat(r, c);
    // Either lock is enough: an unlocked cell in a locked column still counts as locked.
    return (f && f->locked) || columnLocked(c);
}

bool SheetModel::numberMarked(int r, int c) const
{
    if (r < m_fixedRows || c < m_fixedCols)
        return false;
    // For a merge, the top-left cell and the left column decide. One mark is enough: the cell's
    // own, the column's number flag or the column's Number format.
    const QRect block = blockAt(r, c);
    const CellFormat *f = cellFormat(block.top(), block.left());
    return (f && f->number) || columnNumber(block.left()) || columnFormat(block.left()) == NumberFormat::Number;
}

bool SheetModel::cellNumber(int r, int c) const
{
    if (!numberMarked(r, c))
        return false;
    const QRect block = blockAt(r, c);
    // The mark alone isn't enough: the text as displayed must be a decimal number too, so a marked
    // cell showing abc gives false.
    return isDecimalText(displayText(block.top(), block.left()));
}

QString SheetModel::imageKey(int r, int c) const
{
    const CellFormat *f = cellFormat(r, c);
    return f ? f->imageKey : QString();
}

bool SheetModel::setCellAlignment(int r, int c, int code)
{
    if (!isAlignmentCode(code)) {
        fail(tr("对齐方式 %1 无效。").arg(code));
        return false;
    }
    if (CellFormat *f = formatForWrite(r, c)) {
        f->align = qint8(code);
        notify();
    }
    return true;
}

void SheetModel::setCellBackColor(int r, int c, const QColor &color)
{
    if (CellFormat *f = formatForWrite(r, c)) {
        f->backColor = color;
        // The new value may have brought the record back to its default state, so it is offered
        // for removal. f must not be used after this call.
        dropDefaultFormat(r, c);
        notify();
    }
}

void SheetModel::setCellForeColor(int r, int c, const QColor &color)
{
    if (CellFormat *f = formatForWrite(r, c)) {
        f->foreColor = color;
        dropDefaultFormat(r, c);
        notify();
    }
}

void SheetModel::setCellFontName(int r, int c, const QString &name)
{
    if (CellFormat *f = formatForWrite(r, c)) {
        f->fontName = name;
        dropDefaultFormat(r, c);
        notify();
    }
}

bool SheetModel::setCellFontSize(int r, int c, double size)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(size > 0 && size <= 409)) {
        fail(tr("字号 %1 无效。").arg(size));
        return false;
    }
    if (CellFormat *f = formatForWrite(r, c)) {
        f->fontSize = size;
        notify();
    }
    return true;
}

void SheetModel::setCellBold(int r, int c, bool on)
{
    if (CellFormat *f = formatForWrite(r, c)) {
        // Off is stored as 0, not as a negative value, so it holds even if the default font is
        // bold. Italic and underline work the same way.
        f->bold = on ? 1 : 0;
        notify();
    }
}

void SheetModel::setCellItalic(int r, int c, bool on)
{
    if (CellFormat *f = formatForWrite(r, c)) {
        f->italic = on ? 1 : 0;
        notify();
    }
}

void SheetModel::setCellUnderline(int r, int c, bool on)
{
    if (CellFormat *f = formatForWrite(r, c)) {
        f->underline = on ? 1 : 0;
        notify();
    }
}

void SheetModel::setCellWrap(int r, int c, bool on)
{
    if (CellFormat *f = formatForWrite(r, c)) {
        f->wrap = on;
        dropDefaultFormat(r, c);
        notify();
    }
}

void SheetModel::setCellLocked(int r, int c, bool locked)
{
    if (CellFormat *f = formatForWrite(r, c)) {
        f->locked = locked;
        dropDefaultFormat(r, c);
    }
}

void SheetModel::setCellNumber(int r, int c, bool number)
{
    if (CellFormat *f = formatForWrite(r, c)) {
        f->number = number;
        dropDefaultFormat(r, c);
        notify();
    }
}

void SheetModel::setImageKey(int r, int c, const QString &key)
{
    if (CellFormat *f = formatForWrite(r, c)) {
        f->imageKey = key;
        dropDefaultFormat(r, c);
        notify();
    }
}

void SheetModel::clearCellFormat(int r, int c)
{
    // Leaves early so that formatForWrite() doesn't create a record only to clear it.
    if (!cellFormat(r, c))
        return;
    CellFormat *f = formatForWrite(r, c);
    const QString key = f->imageKey;   // pictures go only with "clear all"
    *f = CellFormat();
    f->imageKey = key;
    dropDefaultFormat(r, c);
    notify();
}

// ---- merges -------------------------------------------------------------

QRect SheetModel::clip(const QRect &block) const
{
    // In these rectangles x counts columns and y counts rows. The result is empty if the block
    // lies wholly outside the sheet.
    const QRect normal = block.normalized();
    return normal.intersected(QRect(0, 0, cols(), rows()));
}

bool SheetModel::merge(const QRect &block)
{
    const QRect area = clip(block);
    if (area.isEmpty())
        return true;
    // A single cell can't be a merge, so asking for one takes apart whatever merge covers it.
    if (area.width() == 1 && area.height() == 1) {
        unmerge(area);
        return true;
    }
    // Older merges that touch the area go completely, so merges stay disjoint and mergeIndexAt()
    // can stop at the first hit.
    std::erase_if(m_merges, [&area](const QRect &m) { return m.intersects(area); });
    invalidateMergeIndex();
    const RowContent *topRow = content(area.top());
    // If the top-left cell has no text, the first text found row by row is copied there, because
    // text() shows only that cell for the whole block. Raw contents are read here: text() could
    // rebuild the merge index before the new area is in the list and leave it stale.
    if (!topRow || topRow->text(area.left()).isEmpty()) {
        bool found = false;
        for (int r = area.top(); r <= area.bottom() && !found; ++r) {
            const RowContent *row = content(r);
            for (int c = area.left(); row && c <= area.right(); ++c) {
                const QString t = row->text(c);
                if (!t.isEmpty()) {
                    contentForWrite(area.top()).setText(area.left(), t);
                    found = true;
                    break;
                }
            }
        }
    }
    m_merges.push_back(area);
    notify();
    return true;
}

void SheetModel::unmerge(const QRect &area)
{
    const QRect a = area.normalized();
    const auto before = m_merges.size();
    std::erase_if(m_merges, [&a](const QRect &m) { return m.intersects(a); });
    if (m_merges.size() != before) {
        invalidateMergeIndex();
        notify();
    }
}

void SheetModel::ensureMergeIndex() const
{
    if (m_mergeIndexValid)
        return;
    // For each covered row the index lists the positions of its merges in m_merges. A merge of
    // rows 2 to 4 is entered three times, so building costs as much as the merges are high
    // together, but a lookup scans only one row's merges.
    m_mergeIndex.clear();
    for (int i = 0; i < int(m_merges.size()); ++i) {
        const QRect &m = m_merges[size_t(i)];
        for (int r = m.top(); r <= m.bottom(); ++r)
            m_mergeIndex[r].push_back(i);
    }
    m_mergeIndexValid = true;
}

int SheetModel::mergeIndexAt(int r, int c) const
{
    if (m_merges.empty())
        return -1;
    ensureMergeIndex();
    auto it = m_mergeIndex.constFind(r);
    if (it == m_mergeIndex.constEnd())
        return -1;
    for (int i : *it) {
        const QRect &m = m_merges[size_t(i)];
        if (c >= m.left() && c <= m.right())
            return i;
    }
    return -1;
}

QRect SheetModel::blockAt(int r, int c) const
{
    const int i = mergeIndexAt(r, c);
    // An unmerged cell comes back as a 1 by 1 block, so callers need no special case.
    return i < 0 ? QRect(c, r, 1, 1) : m_merges[size_t(i)];
}

bool SheetModel::isMerged(int r, int c) const
{
    return mergeIndexAt(r, c) >= 0;
}

std::vector<QRect> SheetModel::mergesIn(const QRect &area) const
{
    std::vector<QRect> found;
    for (const QRect &m : m_merges) {
        if (m.intersects(area))
            found.push_back(m);
    }
    return found;
}

void SheetModel::keepMergesInside()
{
    const QRect sheet(0, 0, cols(), rows());
    const auto before = m_merges.size();
    // A merge that sticks out only in part is removed too, not cut to fit.
    std::erase_if(m_merges, [&sheet](const QRect &m) { return !sheet.contains(m); });
    if (m_merges.size() != before)
        invalidateMergeIndex();
}

// ---- borders ------------------------------------------------------------

Line SheetModel::topBorder(int r, int c) const
{
    return m_borders.top(r, c);
}

Line SheetModel::leftBorder(int r, int c) const
{
    return m_borders.left(r, c);
}

void SheetModel::setTopBorder(int r, int c, Line line)
{
    // r may equal rows(): that line is the bottom edge of the last row. For left segments c may
    // equal cols() in the same way.
    if (r >= 0 && r <= rows() && c >= 0 && c < cols())
        m_borders.setTop(r, c, line);
}

void SheetModel::setLeftBorder(int r, int c, Line line)
{
    if (r >= 0 && r < rows() && c >= 0 && c <= cols())
        m_borders.setLeft(r, c, line);
}

void SheetModel::setBorder(const QRect &block, Edge edge, Line line)
{
    const QRect a = clip(block);
    if (a.isEmpty())
        return;
    // Neighbours share one segment: the right edge of column 2 is the left segment of column 3,
    // and a bottom edge is the top segment of the row below. Setting one cell's edge therefore
    // changes its neighbour's as well.
    switch (edge) {
    case Edge::Left:
        for (int r = a.top(); r <= a.bottom(); ++r)
            setLeftBorder(r, a.left(), line);
        break;
    case Edge::Right:
        for (int r = a.top(); r <= a.bottom(); ++r)
            setLeftBorder(r, a.right() + 1, line);
        break;
    case Edge::Top:
        for (int c = a.left(); c <= a.right(); ++c)
            setTopBorder(a.top(), c, line);
        break;
    case Edge::Bottom:
        for (int c = a.left(); c <= a.right(); ++c)
            setTopBorder(a.bottom() + 1, c, line);
        break;
    case Edge::InsideVertical:
        for (int r = a.top(); r <= a.bottom(); ++r)
            for (int c = a.left() + 1; c <= a.right(); ++c)
                setLeftBorder(r, c, line);
        break;
    case Edge::InsideHorizontal:
        for (int r = a.top() + 1; r <= a.bottom(); ++r)
            for (int c = a.left(); c <= a.right(); ++c)
                setTopBorder(r, c, line);
        break;
    }
    notify();
}

void SheetModel::setSheetOption(int i, int value)
{
    // Options are numbered from 1; other numbers are ignored.
    if (i == 1 || i == 2) {
        m_sheetOptions[i - 1] = value;
        notify();
    }
}

void SheetModel::swapContent(SheetModel &other)
{
    // m_quiet is not swapped, and only this model notifies. Both merge indexes have to be
    // invalidated, since each still describes the list that went to the other model.
    std::swap(m_rows, other.m_rows);
    std::swap(m_cols, other.m_cols);
    std::swap(m_fixedRows, other.m_fixedRows);
    std::swap(m_fixedCols, other.m_fixedCols);
    std::swap(m_defaultRowHeight, other.m_defaultRowHeight);
    std::swap(m_defaultColumnWidth, other.m_defaultColumnWidth);
    std::swap(m_defaultFont, other.m_defaultFont);
    std::swap(m_merges, other.m_merges);
    invalidateMergeIndex();
    other.invalidateMergeIndex();
    std::swap(m_borders, other.m_borders);
    std::swap(m_sheetOptions, other.m_sheetOptions);
    std::swap(m_images, other.m_images);
    std::swap(m_pageSetup, other.m_pageSetup);
    notify();
}

// ---- used range -----------------------------------------------------------

QRect SheetModel::usedRange() const
{
    int lastRow = -1;
    int lastCol = -1;
    const auto &items = m_rows.storedItems();
    const int rowLimit = std::min(int(items.size()), rows());
    for (int r = 0; r < rowLimit; ++r) {
        const RowContent *row = items[size_t(r)].content.get();
        if (!row)
            continue;
        // Stored contents are read directly, so text hidden under a merge counts, and so does a
        // cell that has only a format.
        const int last = std::max(row->lastTextColumn(), row->lastFormatColumn());
        if (last >= 0) {
            lastRow = std::max(lastRow, r);
            lastCol = std::max(lastCol, last);
        }
    }
    for (const QRect &m : m_merges) {
        lastRow = std::max(lastRow, m.bottom());
        lastCol = std::max(lastCol, m.right());
    }
    m_borders.forEach([&](int r, int c, bool top) {
        // A top segment closes the row above; a left segment the column before.
        lastRow = std::max(lastRow, top ? std::min(r, rows()) - 1 : r);
        lastCol = std::max(lastCol, top ? c : std::min(c, cols()) - 1);
    });
    // The range starts right after the fixed rows and columns even if the first cells there are
    // empty; only its end depends on content. With one fixed row and column and a last entry at
    // row 4, column 3, it covers rows 1 to 4 and columns 1 to 3. Content in fixed cells alone
    // gives an empty rectangle.
    if (lastRow < m_fixedRows || lastCol < m_fixedCols)
        return {};
    return QRect(QPoint(m_fixedCols, m_fixedRows), QPoint(lastCol, lastRow));
}

} // namespace sheet
