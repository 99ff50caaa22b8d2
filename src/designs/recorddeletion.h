#pragma once

#include <QString>

class DbScope;
struct TableDef;

enum class DeleteOutcome { Deleted, Missing, Failed };

// Deletes the row of `table` whose record code `keyColumn` (empty: the
// table's own) is `code`. The
// delete statement does not say how many rows it removed, so a record that
// is already gone is looked for first and reported as Missing, for the
// caller to tell the user; a failed statement is shown as a database
// failure and gives Failed. Nothing is changed unless Deleted.
DeleteOutcome DeleteRecordByCode(DbScope &scope, const TableDef &table, const QString &keyColumn,
                                 const QString &code);
