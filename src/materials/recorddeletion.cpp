/*
 * Deletes the rows holding a code and tells a code that is not there from a failed statement.
 * Failures are already shown to the user here, so a caller only acts on the outcome.
 */
#include "materials/recorddeletion.h"

#include "core/databasefailure.h"
#include "core/runsql.h"

DeleteOutcome DeleteRecordByCode(DbScope &scope, const QString &table, const QString &keyColumn,
                                 const QString &code)
{
    // Only the code is bound as a parameter; table and column names become part of the SQL text,
    // so they must come from the program itself.
    const DbResult count = RunSql(
        scope, QStringLiteral("select count(*) from %1 where %2=?").arg(table, keyColumn), {code});
    if (!count) {
        ShowDatabaseFailure(count);
        return DeleteOutcome::Failed;
    }
    if (count->field(0).toLongLong() == 0)
        return DeleteOutcome::Missing;
    const DbResult removed = RunSql(
        scope, QStringLiteral("delete from %1 where %2=?").arg(table, keyColumn), {code});
    if (removed.failed()) {
        ShowDatabaseFailure(removed);
        return DeleteOutcome::Failed;
    }
    return DeleteOutcome::Deleted;
}
