/*
 * Derives the descriptions of the column settings tables from the shipped schema and looks them up
 * by prefix. all() scans the schema on first use and keeps the constant list until the program
 * ends, so the pointers from find() and the references from get() stay valid. SettingsNumber
 * stands apart and reads a single stored value as a whole number.
 */
#include "grids/gridsettingstable.h"

#include "core/valuetext.h"
#include "core/numberparse.h"
#include "core/schema.h"

#include <QVariant>

#include <cmath>

namespace {

const QLatin1String SettingsSuffix("_grid_set");

// Settings whose fields lie in a table not named after their prefix.
QString fieldTable(const QString &prefix)
{
    if (prefix == QLatin1String("ylsymxtj"))
        return QStringLiteral("scd_pf_table");
    if (prefix == QLatin1String("scdcx"))
        return QStringLiteral("scd_mx_table");
    return prefix + QLatin1String("_table");
}

QList<GridSettingsTable> fromSchema(const Schema &schema)
{
    QList<GridSettingsTable> tables;
    for (const TableDef &def : schema.tables()) {
        if (!def.name.endsWith(SettingsSuffix))
            continue;
        GridSettingsTable t;
        // Removing the nine characters of the suffix turns "ylsx_grid_set" into "ylsx". The prefix
        // must be set before the checks below, since column() builds names such as
        // "ylsx_grid_name1" from it.
        t.prefix = def.name.chopped(SettingsSuffix.size());
        const auto has = [&](const char *suffix) { return def.indexOf(t.column(suffix)) >= 0; };
        t.hasName1 = has("name1");
        t.hasCodeLabel = has("code") && has("label");
        t.hasZd = has("zd");
        const QString data = fieldTable(t.prefix);
        // The data table stays empty unless the settings name fields and the schema also declares
        // that table.
        if (t.hasZd && schema.table(data))
            t.dataTable = data;
        tables.append(t);
    }
    return tables;
}

} // namespace

namespace GridSettingsTables {

const QList<GridSettingsTable> &all()
{
    static const QList<GridSettingsTable> tables = fromSchema(Schema::shipped());
    return tables;
}

const GridSettingsTable *find(QStringView prefix)
{
    for (const GridSettingsTable &table : all()) {
        if (table.prefix == prefix)
            return &table;
    }
    return nullptr;
}

const GridSettingsTable &get(QStringView prefix)
{
    const GridSettingsTable *table = find(prefix);
    if (!table)
        qFatal("No column settings table %s_grid_set in the schema", qPrintable(prefix.toString()));
    return *table;
}

} // namespace GridSettingsTables

std::optional<int> SettingsNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QString text = value.typeId() == QMetaType::Double ? NumberText(value.toDouble())
                                                             : value.toString();
    // Tested before parsing, so that a blank text yields no value instead of a number.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // Rounds to the nearest whole number, halves away from zero: 12.5 becomes 13 and -12.5 becomes
    // -13.
    return int(std::lround(Val(text)));
}
