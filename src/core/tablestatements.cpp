/*
 * Builds the common single-table statements from a table description. Column names pass through
 * keyOf(), and the key's value is left as a placeholder for the caller to bind.
 */
#include "core/tablestatements.h"

#include "core/schema.h"

namespace {

// An unknown column ends the program through qFatal, as does an empty key on a table without a
// record code. The name returned has its declared spelling, whatever case the caller used.
QString keyOf(const TableDef &table, const QString &key)
{
    const QString column = key.isEmpty() ? table.keyColumn : key;
    // Only a declared column is ever written into a statement.
    const int index = table.indexOf(column);
    if (index < 0)
        qFatal("Table %s has no column %s", qPrintable(table.name), qPrintable(column));
    return table.columns.at(index).name;
}

} // namespace

namespace TableStatements {

QString selectByKey(const TableDef &table, const QString &key)
{
    return QStringLiteral("select * from %1 where %2 = ?").arg(table.name, keyOf(table, key));
}

QString selectByKeyForUpdate(const TableDef &table, const QString &key)
{
    // The words must stay last, since SqlDialect::translate() drops them for the local file only
    // at the end of the statement.
    return selectByKey(table, key) + QStringLiteral(" for update");
}

QString selectNone(const TableDef &table)
{
    return QStringLiteral("select * from %1 where 1 = 0").arg(table.name);
}

QString countByKey(const TableDef &table, const QString &key)
{
    return QStringLiteral("select count(*) from %1 where %2 = ?").arg(table.name, keyOf(table, key));
}

QString deleteByKey(const TableDef &table, const QString &key)
{
    return QStringLiteral("delete from %1 where %2 = ?").arg(table.name, keyOf(table, key));
}

} // namespace TableStatements
