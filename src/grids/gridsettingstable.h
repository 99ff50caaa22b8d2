#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

class QVariant;

// One column settings table `<prefix>_grid_set`, as the shipped schema
// declares it. Statements about settings tables are built only from these
// descriptions, never from a text a window or a user supplies.
struct GridSettingsTable
{
    QString prefix;         // "ylsx" for ylsx_grid_set
    QString dataTable;      // the table whose fields <prefix>_grid_zd names, or empty
    bool hasName1 = false;  // edited by the column settings dialog
    bool hasCodeLabel = false;
    bool hasZd = false;

    QString tableName() const { return prefix + QLatin1String("_grid_set"); }
    QString column(const char *suffix) const
    {
        return prefix + QLatin1String("_grid_") + QLatin1String(suffix);
    }
};

namespace GridSettingsTables {

// Every `<prefix>_grid_set` table of the shipped schema. Which optional
// columns a table has comes from its declaration; its data table is
// `<prefix>_table` when the settings name fields (<prefix>_grid_zd).
const QList<GridSettingsTable> &all();
const GridSettingsTable *find(QStringView prefix);
// The settings table of a prefix that the schema declares; a prefix it
// does not declare is a programming error and stops the program.
const GridSettingsTable &get(QStringView prefix);

} // namespace GridSettingsTables

// A whole number as a settings row holds it, as text or as a number
// ("12" -> 12, the leading number of the text as Val reads it); nothing when
// the value is null or blank.
std::optional<int> SettingsNumber(const QVariant &value);
