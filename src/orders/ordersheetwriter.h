#pragma once

#include "platform/grid/gridtypes.h"

#include <QString>

#include <initializer_list>

namespace sheet { class SheetGrid; }

// Writes an order sheet row by row. The first grid operation that fails
// stops the writing: every later call does nothing, and error() holds the
// grid's text, so a build can stop and tell the user.
class OrderSheetWriter
{
public:
    explicit OrderSheetWriter(sheet::SheetGrid &grid);

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    // Appends a row of that height; gives the new last row.
    int appendRow(int height);
    int rows() const;
    int lastCol() const;

    void text(int r, int c, const QString &text);
    void merge(int r1, int c1, int r2, int c2);
    // Merges the block of one row and writes its first cell.
    void block(int r, int c1, int c2, const QString &text);
    void align(int r1, int c1, int r2, int c2, int code);
    void grey(int r1, int c1, int r2, int c2);
    void bold(int r1, int c1, int r2, int c2);
    void wrap(int r1, int c1, int r2, int c2);
    // The cells (a merged block: its first cell) hold numbers: "#" marks
    // rather than a part, numbers in a spreadsheet. Everything else on the
    // sheet is a text.
    void number(int r1, int c1, int r2, int c2);
    void rule(int r1, int c1, int r2, int c2, std::initializer_list<sheet::Edge> edges, sheet::Line line);
    // Edges 0 to 3: the block's outline.
    void outline(int r1, int c1, int r2, int c2, sheet::Line line);
    // Thin lines inside and around, as the sheets rule their tables.
    void ruleThin(int r1, int c1, int r2, int c2);
    void picture(int r, int c, const QString &key);

    sheet::SheetGrid &grid() { return m_grid; }

private:
    void failed();

    sheet::SheetGrid &m_grid;
    QString m_error;
};
