#pragma once

#include "platform/grid/gridtypes.h"

#include <QColor>
#include <QRect>
#include <QString>

namespace sheet {

class SheetModel;

// A block of cells of one sheet, as a value: corners are normalised and the
// block is clipped to the sheet, so a block outside it changes nothing.
// Setters act on every cell of the block.
class Range
{
public:
    Range(SheetModel *model, int r1, int c1, int r2, int c2);
    Range(SheetModel *model, const QRect &block);

    QRect rect() const { return m_rect; }
    bool isEmpty() const { return m_rect.isEmpty(); }
    int firstRow() const { return m_rect.top(); }
    int firstCol() const { return m_rect.left(); }
    int lastRow() const { return m_rect.bottom(); }
    int lastCol() const { return m_rect.right(); }

    // Alignment code 0 or 4 * h + v; any other code changes nothing and
    // gives false (the model's lastError() says why).
    bool setAlignment(int code);
    void setBackColor(const QColor &color);
    void setForeColor(const QColor &color);
    void setFontName(const QString &name);
    bool setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    void setWrapText(bool on);
    void setLocked(bool locked);
    // Marks the cells as holding numbers (see CellFormat::number).
    void setNumber(bool on);
    // Edges 0..3 are the block's outline, 4 and 5 its inner lines; the last
    // setting of a line wins.
    void setBorder(Edge edge, Line line);

    // Joins the block into one cell, replacing merges it overlaps.
    bool merge();
    // Removes every merge touching the block.
    void unmerge();
    bool isMerged() const;

    void clearText();
    // Fonts, colours, alignment, wrap, borders and merges; pictures stay.
    void clearFormat();
    // Texts, formats and pictures.
    void clearAll();

    // Inserts as many empty rows (columns) as the block is high (wide),
    // before its first row (column); deletes the rows (columns) it spans.
    // Fixed rows and columns are never deleted.
    bool insertRows();
    bool insertCols();
    bool deleteRows();
    bool deleteCols();

private:
    template <class F>
    void forEachCell(F f) const
    {
        for (int r = m_rect.top(); r <= m_rect.bottom(); ++r)
            for (int c = m_rect.left(); c <= m_rect.right(); ++c)
                f(r, c);
    }

    SheetModel *m_model;
    QRect m_rect;
};

} // namespace sheet
