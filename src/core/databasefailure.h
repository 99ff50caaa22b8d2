#pragma once

#include <QString>

class DbResult;
class QSqlError;

// Tells the user that an operation stopped at a failed statement: a message
// box titled "系统提示" with DatabaseFailureMessage(errorText). After a
// failed connection attempt the rest of that user action shows no further
// box (see ConnectionLatch).
void ShowDatabaseFailure(const QString &errorText);
void ShowDatabaseFailure(const DbResult &result);

// What a failed statement was doing, for the sentence that tells it.
enum class DbAction { Query, Save, Delete };
// Save for an insert or update, Delete for a delete, Query for the rest.
DbAction ActionOfStatement(const QString &sql);

// The text a failed database operation reports. The failures we know (a
// wrong key, a missing, damaged, read-only, busy, full or unreadable file,
// a server unreachable or lost, a login refused, a driver missing, a record
// another station holds) are told by a sentence of ours alone, saying what
// is wrong and what to check, the same at start-up as at a commit or in a
// list fill. Any other failure: a sentence saying which action failed, then
// the first line of the engine's own text without its severity word
// ("ERROR:"), never a detail line with row values, never the driver's own
// words. A failed transaction is a failed save. The server password never
// appears.
QString DatabaseErrorText(const QSqlError &error, bool server, DbAction action = DbAction::Query);
// The message that tells a failure: the sentence of a known case alone;
// any other failure text followed by "，请重新操作！". Every message box that
// reports a failed database operation shows this text.
QString DatabaseFailureMessage(const QString &errorText);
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
QString MissingDatabaseFileText();
