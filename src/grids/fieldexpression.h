#pragma once

#include <QString>

#include <optional>

struct GridSettingsTable;

// The field behind a settings row (<t>_grid_zd) enters statements as SQL
// text, so it is accepted only when it names a column of the settings
// table's data table exactly; anything else gives nothing.
std::optional<QString> CheckedFieldExpression(const GridSettingsTable &t, const QString &zd);
