/*
 * Describes each category table by names derived from a prefix, and builds from them the queries
 * and schema lookup the category windows and dialogs use.
 */
#include "designs/categorytable.h"

#include "core/schema.h"

namespace {

// The category tables all name their columns after their prefix.
CategoryTable ofPrefix(const QString &prefix)
{
    const auto column = [&prefix](const char *suffix) { return prefix + QLatin1String(suffix); };
    // The order must match the fields of CategoryTable, as the values are assigned by position:
    // "yllb" gives yllb_yname as top and yllb_fname as middle.
    return {column("_table"), column("_code"), column("_yname"), column("_fname"), column("_name")};
}

} // namespace

const TableDef &CategoryTable::def() const
{
    const TableDef *def = Schema::shipped().table(table);
    // qFatal ends the program, so the reference returned below is never null.
    if (!def)
        qFatal("No category table %s in the schema", qPrintable(table));
    return *def;
}

QString CategoryTable::selectAll() const
{
    return QStringLiteral("select %1, %2, %3, %4 from %5").arg(code, top, middle, leaf, table);
}

QString CategoryTable::selectByLeaf() const
{
    return QStringLiteral("select %1 from %2 where %3 = ?").arg(code, table, leaf);
}

namespace CategoryTables {

const CategoryTable &yllb()
{
    static const CategoryTable table = ofPrefix(QStringLiteral("yllb"));
    return table;
}

const CategoryTable &cplb()
{
    static const CategoryTable table = ofPrefix(QStringLiteral("cplb"));
    return table;
}

} // namespace CategoryTables
