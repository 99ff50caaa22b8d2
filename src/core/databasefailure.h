#pragma once

#include <QString>

class DbResult;
class QSqlError;

// Tells the user that an operation stopped at a failed statement: a message
// box titled "系统提示" with the database's error text followed by
// "，请重新操作！". After a failed connection attempt the rest of that user
// action shows no further box (see ConnectionLatch).
void ShowDatabaseFailure(const QString &errorText);
void ShowDatabaseFailure(const DbResult &result);

// What a failed statement was doing, for the sentence that tells it.
enum class DbAction { Query, Save, Delete };
// Save for an insert or update, Delete for a delete, Query for the rest.
DbAction ActionOfStatement(const QString &sql);

// The text a failed database operation reports: one sentence of ours, then
// the first line of the engine's own text (never a detail line with row
// values, never the driver's own words). The common failures of reaching
// the database (wrong key, damaged, read-only, locked or full file, server
// unreachable, login refused, driver missing, a record another station
// holds) have a sentence saying what is wrong and what to check, the same
// at start-up as at a commit; any other failure says which action failed.
// A failed transaction is a failed save. The server password never appears.
QString DatabaseErrorText(const QSqlError &error, bool server, DbAction action = DbAction::Query);
// Whether a failure of the local back end lies with the file itself (read
// only, damaged, not ours, cannot be opened): a connection that gave it is
// opened anew for the next operation, so that a mended file is used.
bool IsDatabaseFileFailure(const QSqlError &error);
// Whether a server statement failed because the link to the server broke
// under it: such a connection is never handed to the next operation.
bool IsBrokenServerLink(const QSqlError &error);
// The same for a server address whose port is not a port number.
QString BadServerAddressText();
// The same for a local database file that does not exist.
QString MissingDatabaseFileText(const QString &path);
