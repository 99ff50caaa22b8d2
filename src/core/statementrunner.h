#pragma once

#include <QString>
#include <QVariantList>

class DbConnection;
class QSqlQuery;

// The one road from the database service to the driver: translates the
// statement into the connection's dialect, prepares it, binds the values in
// order and runs it. RunSql and the record set's writes both go through it.
// False with *error set (never a password) when any step fails.
bool RunStatement(QSqlQuery &query, const DbConnection &connection, const QString &sql,
                  const QVariantList &params, QString *error);
