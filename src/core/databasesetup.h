#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class DbScope;

// Creates the shipped database from data/schema.sql and data/seed.sql: the
// encrypted local file at build time, or the tables of a server database.
namespace DatabaseSetup {

// Runs the shipped schema and rows on an open, empty database in one
// transaction; with replace, the shipped tables are dropped first. Marked
// values of the rows (the initial password) are stored hashed.
bool prepare(QSqlDatabase db, bool replace, QString *error);

// The shipped indexes a database made before them may lack: the
// "CREATE INDEX IF NOT EXISTS" statements of data/schema.sql.
struct IndexStatement
{
    QString name;
    QString sql;
};
QList<IndexStatement> addableIndexes();

// Creates the addable indexes the connected database lacks, in one
// transaction, leaving every row as it is; the names created go to
// *created. False with *error set when they cannot be made (a read-only
// file, a server user who does not own the tables): nothing is changed.
bool addMissingIndexes(DbScope &scope, QStringList *created, QString *error);

// Writes a new encrypted file at path; an existing file is never replaced
// (that is an error).
bool createLocalFile(const QString &path, const QString &password, QString *error);

} // namespace DatabaseSetup
