#pragma once

class DbScope;
class QString;
class RecordSet;
struct GridSettingsTable;
namespace sheet { class SheetGrid; }

// Writes the record's fields into row `row` of a list: for each column
// 2..lastColumn the settings row captioned as that column's header names the
// field (<t>_grid_code, an ordinal of the record) and the target column
// (<t>_grid_id - 10). Columns no settings row captions stay as they are.
// Numbers are written in their plain text form; the column's format decides
// how they show. False, with *errorText set and nothing written, when the
// settings cannot be read.
bool FillListRow(DbScope &scope, sheet::SheetGrid &grid, int row, const RecordSet &record,
                 const GridSettingsTable &settings, int lastColumn, QString *errorText);
