/*
 * Counts the rows with the given code and, if there are some, deletes them by the same key in a
 * second statement.
 */
#include "designs/recorddeletion.h"

#include "core/databasefailure.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"

DeleteOutcome DeleteRecordByCode(DbScope &scope, const TableDef &table, const QString &keyColumn,
                                 const QString &code)
{
    const DbResult count = RunSql(scope, TableStatements::countByKey(table, keyColumn), {code});
    if (!count) {
        ShowDatabaseFailure(count);
        return DeleteOutcome::Failed;
    }
    // A count returns one row even when nothing matches, so no eof() test is needed.
    if (count->field(0).toLongLong() == 0)
        return DeleteOutcome::Missing;
    const DbResult removed = RunSql(scope, TableStatements::deleteByKey(table, keyColumn), {code});
    if (removed.failed()) {
        ShowDatabaseFailure(removed);
        return DeleteOutcome::Failed;
    }
    return DeleteOutcome::Deleted;
}
