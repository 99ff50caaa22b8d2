/*
 * Builds the SQL texts for a category table by inserting its table and column names, leaving
 * searched values as ? parameters. The two fixed descriptions at the end feed the same four
 * statements.
 */
#include "materials/categorytable.h"

QString CategoryTable::selectAll() const
{
    return QStringLiteral("select %1, %2, %3, %4 from %5").arg(code, top, middle, leaf, table);
}

QString CategoryTable::selectByCode() const
{
    return QStringLiteral("select * from %1 where %2 = ?").arg(table, code);
}

QString CategoryTable::selectByLeaf() const
{
    return QStringLiteral("select %1 from %2 where %3 = ?").arg(code, table, leaf);
}

QString CategoryTable::selectNone() const
{
    // The condition holds for no row, so the result carries the table's columns without data.
    return QStringLiteral("select * from %1 where 1 = 0").arg(table);
}

namespace CategoryTables {

const CategoryTable &rawMaterials()
{
    // The order is table, code, top, middle, leaf. All are strings, so a swap would compile and
    // mix up the levels.
    static const CategoryTable table{QStringLiteral("yllb_table"), QStringLiteral("yllb_code"),
                                     QStringLiteral("yllb_yname"), QStringLiteral("yllb_fname"),
                                     QStringLiteral("yllb_name")};
    return table;
}

const CategoryTable &products()
{
    static const CategoryTable table{QStringLiteral("cplb_table"), QStringLiteral("cplb_code"),
                                     QStringLiteral("cplb_yname"), QStringLiteral("cplb_fname"),
                                     QStringLiteral("cplb_name")};
    return table;
}

} // namespace CategoryTables
