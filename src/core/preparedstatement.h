#pragma once

#include "core/databasefailure.h"

#include <QString>
#include <QVariantList>

#include <memory>

class DbConnection;
class DbScope;
class QSqlQuery;

// One action statement prepared once on the operation's connection and run
// once per row with that row's values: the saves that write many rows of a
// table. Placeholders are "?"; every value is bound, in order.
class PreparedStatement
{
public:
    PreparedStatement(DbScope &scope, const QString &sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // False when the connection or the statement could not be prepared.
    bool isReady() const { return m_query != nullptr; }
    // Runs the statement with these values; false with errorText() set.
    bool run(const QVariantList &params);
    const QString &errorText() const { return m_error; }

private:
    DbAction m_action;
    std::shared_ptr<DbConnection> m_connection;
    std::unique_ptr<QSqlQuery> m_query;
    QString m_error;
};
