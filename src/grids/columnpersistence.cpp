/*
 * Writes a user's column moves and width drags to the settings table. ConnectColumnPersistence
 * hooks the grid's notifications to SaveColumnOrder and SaveColumnWidth, which find settings rows
 * by caption. The save functions hand back error text, and the connected handlers show it.
 */
#include "grids/columnpersistence.h"

#include "core/databasefailure.h"
#include "core/runsql.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/sheetgrid.h"

namespace {

// Always returns false, so a caller can store the error and leave in one statement; a null
// errorText drops the text.
bool fail(const QString &error, QString *errorText)
{
    if (errorText)
        *errorText = error;
    return false;
}

} // namespace

bool SaveColumnOrder(DbScope &scope, const sheet::SheetGrid &grid, const GridSettingsTable &t,
                     QString *errorText)
{
    // Every row or none: a half-written order leaves two columns with one id.
    DbTransaction transaction(scope);
    if (!transaction.isActive())
        return fail(transaction.errorText(), errorText);
    DbResult rows = RunSql(scope, QStringLiteral("select * from %1").arg(t.tableName()));
    if (!rows)
        return fail(rows.errorText(), errorText);
    const QString name2 = t.column("name2");
    const QString id = t.column("id");
    for (; !rows->eof(); rows->moveNext()) {
        const QString caption = rows->text(name2);
        for (int c = 1; c < grid.cols(); ++c) {
            if (grid.cellText(0, c) != caption)
                continue;
            // Column 1 becomes 11 and column 12 becomes 22. Up to column 89 the ids all have two
            // digits, so they sort alike as text and as numbers.
            if (!rows->setField(id, QString::number(c + 10)) || !rows->update())
                return fail(rows->errorText(), errorText);
            // Stops at the first match, so a second column with the same caption cannot overwrite
            // the id.
            break;
        }
    }
    rows->close();
    if (!transaction.commit())
        return fail(transaction.errorText(), errorText);
    return true;
}

bool SaveColumnWidth(DbScope &scope, const sheet::SheetGrid &grid, int col,
                     const GridSettingsTable &t, QString *errorText, int captionRow)
{
    const int width = grid.columnWidth(col);
    if (width == 0)
        return true;
    DbResult rows = RunSql(scope,
                           QStringLiteral("select * from %1 where %2 = ?")
                               .arg(t.tableName(), t.column("name2")),
                           {grid.cellText(captionRow, col)});
    if (!rows)
        return fail(rows.errorText(), errorText);
    // Only the first row found is updated; captions are expected to be unique, which the column
    // settings dialog checks before it saves.
    if (!rows->eof()) {
        if (!rows->setField(t.column("width"), width) || !rows->update())
            return fail(rows->errorText(), errorText);
    }
    rows->close();
    return true;
}

void ConnectColumnPersistence(sheet::SheetGrid &grid, const ColumnPersistence &persistence,
                              int *currentRow)
{
    // The handlers keep the grid and table pointers, not `persistence` itself, so the table must
    // outlive the grid. It must also be set whenever storesOrder or storesWidth is true, because
    // the handlers dereference it.
    sheet::SheetGrid *g = &grid;
    const GridSettingsTable *table = persistence.table;
    // Set in both cases: a list that does not store its order also stops the user from dragging
    // columns.
    grid.setAllowUserReorderColumns(persistence.storesOrder);
    if (persistence.storesOrder) {
        QObject::connect(g, &sheet::SheetGrid::columnOrderChanged, g, [g, table](int, int) {
            DbScope scope;
            QString error;
            if (!SaveColumnOrder(scope, *g, *table, &error))
                ShowDatabaseFailure(error);
        });
    }
    if (persistence.storesWidth) {
        const int captionRow = persistence.captionRow;
        QObject::connect(g, &sheet::SheetGrid::columnWidthChanged, g, [g, table, captionRow](int col, int) {
            DbScope scope;
            QString error;
            if (!SaveColumnWidth(scope, *g, col, *table, &error, captionRow))
                ShowDatabaseFailure(error);
        });
    }
    if (currentRow) {
        // The variable behind currentRow is written for as long as the grid sends this
        // notification, so it must live as long.
        QObject::connect(g, &sheet::SheetGrid::currentCellChanged, g,
                         [currentRow](int row, int) { *currentRow = row; });
    }
}
