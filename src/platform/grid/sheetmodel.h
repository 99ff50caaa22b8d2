#pragma once

#include "platform/grid/axis.h"
#include "platform/grid/borderset.h"
#include "platform/grid/cellformat.h"
#include "platform/grid/gridtypes.h"
#include "platform/grid/imagestore.h"
#include "platform/grid/pagesetup.h"
#include "platform/grid/rowcontent.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sheet {

// All data of one grid or sheet, with no widget: texts, sizes, formats,
// merges, borders and pictures. Coordinates are (row, column) from 0, fixed
// rows and columns included. Blocks are QRects with x = column, y = row.
// Reads outside the sheet give defaults; single-cell writes outside it are
// ignored; blocks are clipped.
class SheetModel : public QObject
{
    Q_OBJECT

public:
    explicit SheetModel(QObject *parent = nullptr);
    ~SheetModel() override;

    QString lastError() const { return m_lastError; }
    // For operations on the sheet done outside the model (files, printing).
    void setLastError(const QString &message) { m_lastError = message; }

    // Size. Cuts drop the cut rows or columns with everything on them;
    // merges that no longer lie wholly inside the sheet go as well.
    int rows() const { return m_rows.count(); }
    bool setRows(int n);
    int cols() const { return m_cols.count(); }
    bool setCols(int n);
    int fixedRows() const { return m_fixedRows; }
    bool setFixedRows(int n);
    int fixedCols() const { return m_fixedCols; }
    bool setFixedCols(int n);
    // Empties the sheet: no rows' or columns' content, formats, merges,
    // borders or pictures; the given size with default sizes.
    void reset(int rows, int cols);

    // Texts. Inside a merged block every cell reads and writes the block's
    // top-left cell.
    QString text(int r, int c) const;
    QString displayText(int r, int c) const;
    // Returns true when the stored text changed (and cellTextChanged came).
    bool setText(int r, int c, const QString &text);
    // Appends a row; the tab-separated pieces fill it from column 1 on, a
    // surplus is dropped. Returns the new row. No cellTextChanged.
    int addItem(QStringView tabText);
    // Appends the rows, each cut to the sheet's columns. No cellTextChanged.
    void addRows(std::vector<RowContent> rows);
    bool removeItem(int r);
    bool insertRows(int at, int n);
    bool removeRows(int at, int n);
    bool insertCols(int at, int n);
    bool removeCols(int at, int n);
    // Moves a column with all its cells and settings; the columns in between
    // shift by one. Refused when a merge over several columns is in the way.
    bool moveColumn(int from, int to);
    // Sorts the data rows by one column (numbers numerically in number
    // columns, non-numbers last; other columns by a Chinese-aware collation),
    // stable. Refused while data rows hold merges. `oldRowOf`, when given,
    // receives for each data row its row number before the sort.
    bool sortRows(int col, Qt::SortOrder order, std::vector<int> *oldRowOf = nullptr);

    // Columns.
    int columnWidth(int c) const { return m_cols.size(c); }
    void setColumnWidth(int c, int width);
    qint64 columnOffset(int c) const { return m_cols.offset(c); }
    int columnAt(qint64 x) const { return m_cols.indexAt(x); }
    Align columnAlignment(int c) const;
    bool setColumnAlignment(int c, int code);
    NumberFormat columnFormat(int c) const;
    bool setColumnFormat(int c, int format);
    int columnDecimals(int c) const;
    void setColumnDecimals(int c, int decimals);
    bool columnLocked(int c) const;
    void setColumnLocked(int c, bool locked);
    // A column of numbers whatever its display format (a list's weights,
    // prices, dimensions): its data cells are numbers (see cellNumber).
    bool columnNumber(int c) const;
    void setColumnNumber(int c, bool number);
    CellKind columnKind(int c) const;
    void setColumnKind(int c, CellKind kind);
    QStringList dropDownItems(int c) const;
    void setDropDownItems(int c, const QStringList &items);
    int defaultColumnWidth() const { return m_defaultColumnWidth; }
    void setDefaultColumnWidth(int width);

    // Rows.
    int rowHeight(int r) const { return m_rows.size(r); }
    void setRowHeight(int r, int height);
    qint64 rowOffset(int r) const { return m_rows.offset(r); }
    int rowAt(qint64 y) const { return m_rows.indexAt(y); }
    // Height of rows created from now on; existing rows keep theirs.
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int height);
    QFont defaultFont() const { return m_defaultFont; }
    void setDefaultFont(const QFont &font);

    // Cell settings. The getters give the effective value.
    const CellFormat *cellFormat(int r, int c) const;
    QFont cellFont(int r, int c) const;
    QColor cellBackColor(int r, int c) const;   // invalid: none of its own
    QColor cellForeColor(int r, int c) const;   // invalid: none of its own
    Align cellAlignment(int r, int c) const;     // own, else the column's
    bool cellWrap(int r, int c) const;
    bool cellLocked(int r, int c) const;         // own lock or the column's
    // Whether the cell (its block) holds a number: marked as one itself or
    // in a number-formatted column, and its shown text a decimal number.
    // Fixed cells are captions, never numbers. Painters that have the
    // block's shown text already ask numberMarked and look at the text.
    bool cellNumber(int r, int c) const;
    bool numberMarked(int r, int c) const;
    QString imageKey(int r, int c) const;

    bool setCellAlignment(int r, int c, int code);
    void setCellBackColor(int r, int c, const QColor &color);
    void setCellForeColor(int r, int c, const QColor &color);
    void setCellFontName(int r, int c, const QString &name);
    bool setCellFontSize(int r, int c, double size);
    void setCellBold(int r, int c, bool on);
    void setCellItalic(int r, int c, bool on);
    void setCellUnderline(int r, int c, bool on);
    void setCellWrap(int r, int c, bool on);
    void setCellLocked(int r, int c, bool locked);
    void setCellNumber(int r, int c, bool number);
    void setImageKey(int r, int c, const QString &key);
    void clearCellFormat(int r, int c);

    // Merged blocks. Merging replaces the merges it overlaps; when the
    // block's top-left text is empty the first non-empty text of the block
    // (in row order) becomes the block's text.
    bool merge(const QRect &block);
    // Removes every merge that touches the area.
    void unmerge(const QRect &area);
    // The merged block holding the cell, or the cell itself.
    QRect blockAt(int r, int c) const;
    bool isMerged(int r, int c) const;
    const std::vector<QRect> &merges() const { return m_merges; }
    std::vector<QRect> mergesIn(const QRect &area) const;

    // Borders live on grid lines: the top edge of cell (r, c) for r in
    // 0..rows(), the left edge of cell (r, c) for c in 0..cols().
    Line topBorder(int r, int c) const;
    Line leftBorder(int r, int c) const;
    void setTopBorder(int r, int c, Line line);
    void setLeftBorder(int r, int c, Line line);
    void setBorder(const QRect &block, Edge edge, Line line);
    bool hasBorders() const { return !m_borders.isEmpty(); }
    // f(r, c, top) for every stored segment.
    void forEachBorder(const std::function<void(int r, int c, bool top)> &f) const { m_borders.forEach(f); }

    PageSetup &pageSetup() { return m_pageSetup; }
    const PageSetup &pageSetup() const { return m_pageSetup; }

    // Exchanges everything the sheet holds with `other` (a sheet loaded
    // aside replaces this one only once it loaded whole), then tells views.
    void swapContent(SheetModel &other);

    // Row heights (column widths) in runs: f(first, count, size) for
    // consecutive entries, so a sheet of ten million rows is a few calls.
    template <class F>
    void forEachRowHeight(F f) const { m_rows.forEachSize(f); }
    template <class F>
    void forEachColumnWidth(F f) const { m_cols.forEachSize(f); }
    // The rows (columns) that may hold content or settings; those past
    // them are empty.
    int storedRows() const { return m_rows.stored(); }
    int storedCols() const { return m_cols.stored(); }
    // The stored texts and own formats of a row, hidden texts inside merged
    // blocks included; nullptr for a row that holds none.
    const RowContent *rowContent(int r) const { return content(r); }

    ImageStore &images() { return m_images; }
    const ImageStore &images() const { return m_images; }

    // The rows and columns from the first non-fixed one up to the last that
    // holds a text, a format, a merge or a border; empty when none does.
    QRect usedRange() const;

    QRect clip(const QRect &block) const;
    bool contains(int r, int c) const { return r >= 0 && c >= 0 && r < rows() && c < cols(); }

    // Two stored sheet options (1: screen grid lines, 2: row and column
    // headings) kept with the sheet.
    int sheetOption(int i) const { return i == 1 || i == 2 ? m_sheetOptions[i - 1] : 0; }
    void setSheetOption(int i, int value);

    // The texts of column c for rows r1 .. r2 (clipped), for totals and scans.
    QStringList columnTexts(int c, int r1, int r2) const;

    // While quiet, no signal is emitted (bulk fills); the caller refreshes.
    void setQuiet(bool quiet) { m_quiet = quiet; }
    // Tells views that the sheet changed (after quiet writes).
    void notifyChanged() { notify(); }
    bool isQuiet() const { return m_quiet; }

signals:
    // A program write changed the stored text of a cell (the top-left cell
    // of a merged block). Not raised by fills, structure changes or sorts.
    void cellTextChanged(int row, int col);
    // Anything that changes what the sheet looks like or its size.
    void changed();

private:
    struct RowItem {
        int size = 0;
        std::unique_ptr<RowContent> content;
    };
    struct ColumnItem {
        int size = 0;
        qint8 align = 0;
        qint8 format = 0;
        qint8 decimals = 0;
        bool locked = false;
        bool number = false;
        CellKind kind = CellKind::Text;
        QStringList items;
    };

    const RowContent *content(int r) const;
    RowContent &contentForWrite(int r);
    CellFormat *formatForWrite(int r, int c);
    void dropDefaultFormat(int r, int c);
    void invalidateMergeIndex() { m_mergeIndexValid = false; }
    void ensureMergeIndex() const;
    int mergeIndexAt(int r, int c) const;
    void keepMergesInside();
    void fail(const QString &message) { m_lastError = message; }
    void notify();

    Axis<RowItem> m_rows;
    Axis<ColumnItem> m_cols;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_defaultRowHeight = 20;
    int m_defaultColumnWidth = 64;
    QFont m_defaultFont;
    std::vector<QRect> m_merges;
    mutable QHash<int, std::vector<int>> m_mergeIndex;   // row -> merges over it
    mutable bool m_mergeIndexValid = true;
    BorderSet m_borders;
    int m_sheetOptions[2] = {0, 0};
    ImageStore m_images;
    PageSetup m_pageSetup;
    QString m_lastError;
    bool m_quiet = false;
};

} // namespace sheet
