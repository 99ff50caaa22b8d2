#pragma once

#include <QString>

struct GridSettingsTable;

// The two statements a list writes into the column settings dialog's
// parameter labels. The dialog runs its own copies of them and only checks
// that the labels name one of the known settings tables.
namespace ColumnSettingsStatements {

// "select <t>_grid_id,<t>_grid_name1,<t>_grid_name2,<t>_grid_alignment,
// <t>_grid_visible from <t>_grid_set order by <t>_grid_id"
QString listing(const GridSettingsTable &t);
// "select <t>_grid_id,<t>_grid_name2,<t>_grid_alignment,<t>_grid_visible
// from <t>_grid_set where <t>_grid_id='", up to the id's opening quote.
QString rowPrefix(const GridSettingsTable &t);

// The settings table whose listing statement is exactly `text`, or nullptr.
const GridSettingsTable *tableOfListing(const QString &text);

} // namespace ColumnSettingsStatements
