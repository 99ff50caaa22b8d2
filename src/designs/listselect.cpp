/*
 * Fills a grid from a query built out of its own column captions. ReadListFields maps captions to
 * field expressions, BuildListSelect turns the grid's present column order into a select list, and
 * FillList streams the rows in. Moving columns between the last two steps would put values under
 * the wrong captions.
 */
#include "designs/listselect.h"

#include "core/rowstream.h"
#include "core/runsql.h"
#include "grids/fieldexpression.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/rowblock.h"
#include "platform/grid/sheetgrid.h"

bool ReadListFields(DbScope &scope, const GridSettingsTable &t, QHash<QString, QueryField> *fields,
                    QString *errorText)
{
    DbResult rs = RunSql(scope, QStringLiteral("SELECT %1, %2, %3 FROM %4")
                                    .arg(t.column("name2"), t.column("type"), t.column("zd"),
                                         t.tableName()));
    if (!rs) {
        *errorText = rs.errorText();
        return false;
    }
    // When two rows share a caption, the later one replaces the earlier.
    for (; !rs->eof(); rs->moveNext())
        fields->insert(rs->text(t.column("name2")), {rs->text(t.column("type")), rs->text(t.column("zd"))});
    return true;
}

// If column 3 of columns 0 to 4 has an unknown caption, fields holds the key and the fields of
// columns 2 and 4, and cells becomes 0, 1, -1, 2.
std::optional<ListSelect> BuildListSelect(const sheet::SheetGrid &grid,
                                          const QHash<QString, QueryField> &fields,
                                          const GridSettingsTable &t, const QString &keyColumn)
{
    ListSelect select;
    select.fields << keyColumn;
    select.cells << 0;
    for (int c = 2; c < grid.cols(); ++c) {
        const auto found = fields.constFind(grid.cellText(0, c));
        if (found == fields.constEnd()) {
            select.cells << -1;
            continue;
        }
        const std::optional<QString> field = CheckedFieldExpression(t, found->zd);
        if (!field)
            return std::nullopt;
        select.cells << int(select.fields.size());
        select.fields << *field;
    }
    return select;
}

ListFill FillList(DbScope &scope, sheet::SheetGrid &grid, const ListSelect &select,
                  const QString &table, const QString &tail, const QVariantList &values,
                  QString *errorText)
{
    RowStream rows(scope, QStringLiteral("SELECT %1 FROM %2%3")
                              .arg(select.fields.join(QStringLiteral(", ")), table, tail),
                   values);
    if (rows.failed()) {
        *errorText = rows.errorText();
        return ListFill::NotRun;
    }
    grid.setRedraw(false);
    sheet::RowBlock block;
    while (rows.read(block, select.cells))
        grid.addRows(block);
    // The loop ends when read() returns false, so the rows left in the last block are added here.
    grid.addRows(block);
    if (rows.failed()) {
        // A list cut short is not shown as if it were the whole answer.
        grid.setRows(1);
        grid.setRedraw(true);
        grid.refresh();
        *errorText = rows.errorText();
        return ListFill::CutShort;
    }
    grid.setRedraw(true);
    grid.refresh();
    return ListFill::Filled;
}
