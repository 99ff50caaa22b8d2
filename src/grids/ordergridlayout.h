#pragma once

#include <QString>

class DbScope;
namespace sheet { class SheetGrid; }

// The task grid's columns that the task rows fill, by position: 1 the task
// code, 2 to 14 the settings columns.
inline constexpr int TaskGridLastColumn = 14;

// Lays out the two grids of an order window, the task grid first: the task
// grid from sc_tx_grid_set with two header rows (the captions in row 1, the
// first four captions over both rows, the groups "尺寸(mm)", "体积" and
// "重量" over columns 6-8, 9-11 and 12-14), always with its fourteen task
// columns; the raw-material grid from sc_pf_grid_set. False, with
// *errorText, when a settings table cannot be read; each grid then keeps
// its fixed columns and header rows.
bool LoadOrderGridLayouts(DbScope &scope, sheet::SheetGrid &tasks, sheet::SheetGrid &materials,
                          QString *errorText = nullptr);
