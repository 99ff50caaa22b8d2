#pragma once

#include <QString>
#include <QStringList>

// One column settings table `<prefix>_grid_set`. Statements about settings
// tables are built only from these descriptions, never from a text a window
// or a user supplies; a window names its table by one of the entries below.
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

const GridSettingsTable &ylsx();
const GridSettingsTable &yllb();
const GridSettingsTable &cpsx();
const GridSettingsTable &cplb();

// Every settings table the program knows, for lookups by prefix.
const QList<const GridSettingsTable *> &all();
const GridSettingsTable *find(const QString &prefix);

} // namespace GridSettingsTables
