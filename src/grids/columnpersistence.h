#pragma once

#include <QString>

struct GridSettingsTable;
class DbScope;
namespace sheet { class SheetGrid; }

// The user's column moves and width drags are written to the list's
// settings table the moment they happen; the next layout shows them.

// Gives every settings row whose caption heads a grid column (columns 1 on,
// the first match) the id column + 10. Rows whose caption is not on the grid
// keep their ids. All rows are written in one transaction, or none. False
// with *errorText when the table cannot be read or a row cannot be written.
bool SaveColumnOrder(DbScope &scope, const sheet::SheetGrid &grid, const GridSettingsTable &t,
                     QString *errorText = nullptr);

// Stores the width of column `col` in the settings row captioned by its
// header (the text of `captionRow`, which a merged header cell also yields).
// A width of 0 is never stored (hiding is the settings dialog's job); a
// header without a settings row stores nothing.
bool SaveColumnWidth(DbScope &scope, const sheet::SheetGrid &grid, int col,
                     const GridSettingsTable &t, QString *errorText = nullptr, int captionRow = 0);

// Which of the grid's notifications a list stores, and the row variable its
// current-cell notification keeps.
struct ColumnPersistence
{
    const GridSettingsTable *table = nullptr;
    bool storesOrder = false;  // also lets the user drag columns
    bool storesWidth = false;
    int captionRow = 0;        // the header row a width is stored under
};

// Connects the grid's column-moved and width-changed notifications to the
// saves the list stores, and the current-cell notification to *currentRow
// (the header row included, which makes it 0 again). A failed save is shown
// as a database failure; the grid keeps the layout the user made.
void ConnectColumnPersistence(sheet::SheetGrid &grid, const ColumnPersistence &persistence,
                              int *currentRow);
