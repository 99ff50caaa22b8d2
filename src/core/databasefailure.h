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

// The text a failed database operation reports. The common failures of
// reaching the database (wrong key, damaged or read-only file, server
// unreachable, login refused, driver missing) start with a sentence of ours
// saying what is wrong and what to check; the engine's own text follows.
// The server password never appears in it.
QString DatabaseErrorText(const QSqlError &error, bool server);
// Whether a failure of the local back end lies with the file itself (read
// only, damaged, not ours, cannot be opened): a connection that gave it is
// opened anew for the next operation, so that a mended file is used.
bool IsDatabaseFileFailure(const QSqlError &error);
// The same for a local database file that does not exist.
QString MissingDatabaseFileText(const QString &path);
