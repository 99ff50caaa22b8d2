/*
 * Builds the statement texts that tie a list to its settings table, and finds the table again by
 * building the listing of each candidate and comparing it with the given text.
 */
#include "grids/columnsettingsstatements.h"

#include "grids/gridsettingstable.h"

namespace ColumnSettingsStatements {

QString listing(const GridSettingsTable &t)
{
    return QStringLiteral("select %1,%2,%3,%4,%5 from %6 order by %1")
        .arg(t.column("id"), t.column("name1"), t.column("name2"), t.column("alignment"),
             t.column("visible"), t.tableName());
}

QString rowPrefix(const GridSettingsTable &t)
{
    return QStringLiteral("select %1,%2,%3,%4 from %5 where %1='")
        .arg(t.column("id"), t.column("name2"), t.column("alignment"), t.column("visible"),
             t.tableName());
}

const GridSettingsTable *tableOfListing(const QString &text)
{
    for (const GridSettingsTable &table : GridSettingsTables::all()) {
        // hasName1 is tested first because listing() names the name1 column, which not every
        // settings table has.
        if (table.hasName1 && listing(table) == text)
            return &table;
    }
    return nullptr;
}

} // namespace ColumnSettingsStatements
