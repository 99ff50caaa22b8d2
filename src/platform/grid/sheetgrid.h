#pragma once

#include "platform/grid/gridtypes.h"
#include "platform/grid/range.h"
#include "platform/grid/sheetrenderer.h"

#include <QAbstractScrollArea>
#include <QPointer>

class QMenu;

namespace sheet {

class CellEditor;
class RowBlock;
class SheetModel;

// The grid of every list, dialog table and print sheet. Rows and columns
// count the fixed ones; every cell, fixed ones included, is addressable.
// Sizes are in grid units (1/96 inch, one logical pixel on screen). Only the
// visible cells are painted. Signals come in this order for one mouse
// action: currentCellChanged, clicked, doubleClicked; keyDown comes before
// the grid acts on the key.
class SheetGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit SheetGrid(QWidget *parent = nullptr);
    ~SheetGrid() override;

    SheetModel *model() const { return m_model; }

    // Size. Cuts drop the cut content with its formats and merges; growth
    // appends empty rows (default height) or columns (default width).
    // A count below the fixed ones is refused (false, lastError()).
    int rows() const;
    bool setRows(int n);
    int cols() const;
    bool setCols(int n);
    int fixedRows() const;
    bool setFixedRows(int n);
    int fixedCols() const;
    bool setFixedCols(int n);

    // Cell texts, stored as given; a merged block reads and writes its
    // top-left cell. A write that changes the text raises cellChanged.
    QString cellText(int r, int c) const;
    void setCellText(int r, int c, const QString &text);
    // The text as shown (number format applied).
    QString displayText(int r, int c) const;

    // Columns and rows (model shortcuts). Width 0 hides a column.
    int columnWidth(int c) const;
    void setColumnWidth(int c, int width);
    // Alignment code 0 (general) or 4 * h + v; others refused.
    int columnAlignment(int c) const;
    bool setColumnAlignment(int c, int code);
    // Cell format 5 = number column with `decimals` places (display only).
    int columnFormat(int c) const;
    bool setColumnFormat(int c, int format);
    int columnDecimals(int c) const;
    void setColumnDecimals(int c, int decimals);
    bool columnLocked(int c) const;
    void setColumnLocked(int c, bool locked);
    bool columnNumber(int c) const;
    void setColumnNumber(int c, bool number);
    CellKind columnKind(int c) const;
    void setColumnKind(int c, CellKind kind);
    void setDropDownItems(int c, const QStringList &items);
    int rowHeight(int r) const;
    void setRowHeight(int r, int height);
    int defaultRowHeight() const;
    void setDefaultRowHeight(int height);   // rows created from now on
    QFont defaultFont() const;
    void setDefaultFont(const QFont &font);

    Range range(int r1, int c1, int r2, int c2) const;
    // The user's selection as a range (the current cell when nothing else).
    Range selection() const;
    QRect selectionRect() const { return m_selection; }
    // The selection as far as the sheet has content or shows cells. The
    // rest of a selection (a whole column of ten million rows) holds nothing
    // and shows nothing, so commands that format the selection act on this
    // and cost what the content costs.
    Range selectionInUse() const;
    // Highlights a block; the current cell does not move.
    void selectRange(int r1, int c1, int r2, int c2);

    // Appends a row whose tab-separated pieces fill it from column 1 on.
    // With redraw false nothing is painted or laid out; end with refresh().
    void addItem(const QString &tabText, bool redraw = true);
    // Appends every row of the block, which is left empty; painted only
    // when redraw is on.
    void addRows(RowBlock &block);
    bool removeItem(int r);
    // Lays out and repaints now (after fills with redraw off).
    void refresh();
    // Off: model changes are not painted until it is turned on again.
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }

    // The current cell; row 0 when no data cell is current.
    int currentRow() const { return m_currentRow; }
    int currentCol() const { return m_currentCol; }
    // Moves the current cell (clamped) and reports it when it changed.
    void setCurrentCell(int r, int c);

    // Design switches.
    void applyListPreset();
    void applySheetPreset();
    void setAllowUserReorderColumns(bool on) { m_allowReorder = on; }
    bool allowUserReorderColumns() const { return m_allowReorder; }
    void setFirstMovableColumn(int c) { m_firstMovable = c; }
    int firstMovableColumn() const { return m_firstMovable; }
    void setAllowUserSort(bool on) { m_allowSort = on; }
    bool allowUserSort() const { return m_allowSort; }
    void setAllowUserResizeColumns(bool on) { m_allowResize = on; }
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    void setSheetMode(bool on);
    bool sheetMode() const { return m_sheetMode; }
    void setSelectionMode(SelectionMode mode);
    SelectionMode selectionMode() const { return m_selectionMode; }
    void setMultiSelect(bool on) { m_multiSelect = on; }
    bool multiSelect() const { return m_multiSelect; }
    void setBoldFixedCells(bool on);
    bool boldFixedCells() const { return m_boldFixed; }
    void setSelectionBorderColor(const QColor &color);
    // i = 1..6: fixed cells, cells, selection, current row without focus,
    // every second row, grid lines.
    void setListColor(int i, const QColor &color);
    QColor listColor(int i) const;
    void setDialogGridOption(int i, int value);
    int dialogGridOption(int i) const;
    // When the grid gets the focus with no data cell current, the first
    // data row becomes current.
    void setCurrentOnFocus(bool on) { m_currentOnFocus = on; }
    // Enter in an editable cell, typed into or not, stores it and moves to
    // the next shown cell: along the row, then to the next row's first;
    // in the last cell it stays. Off: Enter only stores an open editor.
    void setEnterMovesOn(bool on) { m_enterMovesOn = on; }
    void setShowGridLines(bool on);

    QString lastError() const;

    // Files and printing, each reporting success. An empty path asks for
    // the file with a dialog; a cancelled dialog gives false with
    // lastDialogCancelled() set, a real failure false with lastError().
    // NewFile: an empty 51 x 11 sheet with the default page setup.
    bool newFile();
    // Loads a sheet file (ours) in place of the whole sheet; on failure the
    // sheet stays as it was.
    bool openFile(const QString &path = {});
    bool saveFile(const QString &path = {});
    bool exportToExcel(const QString &path = {});
    bool exportToCsv(const QString &path = {});
    bool exportToHtml(const QString &path = {});
    bool exportToXml(const QString &path = {});
    bool loadFromXml(const QString &path = {});
    // The print preview with the sheet's page setup (modal).
    bool printPreview();
    // Prints at once on the default printer; false when there is none.
    bool directPrint();
    bool lastDialogCancelled() const { return m_dialogCancelled; }

    // The cell under a viewport position as (x = column, y = row), or (-1, -1).
    QPoint cellAt(const QPoint &pos) const;
    // The viewport rectangle of a cell or its merged block.
    QRect cellRect(int r, int c) const;
    void scrollToCell(int r, int c);
    bool isEditing() const;
    // Stores the open editor's text in its cell and closes it (nothing when
    // no editor is open), so that a save reads what the user typed.
    void commitEditor();

signals:
    void currentCellChanged(int row, int col);
    void cellChanged(int row, int col);
    // The user dropped a column at a new place; the grid already shows it.
    void columnOrderChanged(int fromCol, int toCol);
    // The user finished dragging a column's right edge.
    void columnWidthChanged(int col, int oldWidth);
    void clicked(int row, int col);
    void doubleClicked(int row, int col);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void gotFocus();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // A cell whose text shows cut ("…" or "#" marks) tells its whole text
    // as a tooltip.
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    enum class Mouse { None, Select, CaptionPress, ColumnDrag, Resize, RowResize };

    void onModelChanged();
    void updateScrollBars();
    void ensureLayout();
    qint64 frozenWidth() const;
    qint64 frozenHeight() const;
    int firstDataRow() const;
    bool isDataCell(int r, int c) const;
    bool canEdit(int r, int c) const;
    void moveCurrent(int r, int c, bool extend);
    void setSelectionFor(int r, int c, bool extend);
    void clampCurrent();
    void setCurrentInternal(int r, int c);
    QRect widenToMerges(QRect rect) const;
    int resizeHandleAt(const QPoint &pos) const;
    int rowResizeHandleAt(const QPoint &pos) const;
    int dropColumnAt(int x) const;
    bool canMoveColumn(int c) const;
    void sortByColumn(int c);
    void openEditor(const QString &initial, bool replace);
    void openDropDown();
    void commitAndMove(int rowStep, int colStep);
    void enterInCell();
    QPoint cellAfter(int r, int c) const;
    void closeEditor();
    void toggleCheck(int r, int c);
    RenderOptions renderOptions() const;
    void paintArea(QPainter &p, const QRect &cells, QPoint origin, const QRect &clip, const RenderOptions &o);
    // The path to use: `path`, or the file chosen in a dialog (empty when
    // cancelled, with m_dialogCancelled set).
    QString choosePath(const QString &path, bool save, const QString &filter, const QString &suffix);
    bool loadSheet(const QString &path);
    bool writeSheet(const QString &path);
    bool fail(const QString &message);
    void afterLoad();

    SheetModel *m_model;
    int m_currentRow = 0;
    int m_currentCol = 1;
    QRect m_selection;
    QPoint m_anchor;
    bool m_redraw = true;
    bool m_enterMovesOn = false;
    bool m_layoutDirty = true;

    bool m_allowReorder = false;
    int m_firstMovable = 1;
    bool m_allowSort = false;
    bool m_allowResize = true;
    bool m_readOnly = false;
    bool m_sheetMode = false;
    SelectionMode m_selectionMode = SelectionMode::Free;
    bool m_multiSelect = true;
    bool m_boldFixed = true;
    QColor m_selectionBorder{Qt::black};
    ListColors m_colors;
    int m_dialogOptions[4] = {0, 0, 0, 0};
    bool m_currentOnFocus = false;
    bool m_gridLines = true;

    Mouse m_mouse = Mouse::None;
    QPoint m_pressPos;
    QPoint m_pressCell{-1, -1};
    int m_dragCol = -1;
    int m_dropCol = -1;
    int m_resizeOldWidth = 0;
    int m_sortCol = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_suppressClick = false;

    CellEditor *m_editor;
    QPointer<QMenu> m_dropDown;
    bool m_internalChange = false;
    QPoint m_editCell{-1, -1};
    bool m_dialogCancelled = false;
};

} // namespace sheet
