#pragma once

#include <QSqlDatabase>
#include <QString>

// Creates the shipped database from data/schema.sql and data/seed.sql: the
// encrypted local file at build time, or the tables of a server database.
namespace DatabaseSetup {

// Runs the shipped schema and rows on an open, empty database in one
// transaction; with replace, the shipped tables are dropped first. Marked
// values of the rows (the initial password) are stored hashed.
bool prepare(QSqlDatabase db, bool replace, QString *error);

// Writes a new encrypted file at path; an existing file is never replaced
// (that is an error).
bool createLocalFile(const QString &path, const QString &password, QString *error);

} // namespace DatabaseSetup
