/*
 * Looks a field name up among the shipped schema's columns and returns it only on an exact match;
 * an unknown data table gives nothing.
 */
#include "grids/fieldexpression.h"

#include "core/schema.h"
#include "grids/gridsettingstable.h"

std::optional<QString> CheckedFieldExpression(const GridSettingsTable &t, const QString &zd)
{
    const TableDef *table = Schema::shipped().table(t.dataTable);
    if (!table)
        return std::nullopt;
    for (const ColumnDef &column : table->columns) {
        if (column.name == zd)
            return zd;
    }
    return std::nullopt;
}
