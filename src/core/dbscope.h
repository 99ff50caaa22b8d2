#pragma once

#include <QString>

#include <memory>

class DbConnection;

// The database scope of one user operation (one run of an event handler).
// On the server back end it owns the operation's single connection, taken
// before its first statement (the station's kept connection, or a new one)
// and released when the scope ends; on the local back end every scope uses
// the run's shared connection.
class DbScope
{
public:
    DbScope();
    ~DbScope();
    DbScope(const DbScope &) = delete;
    DbScope &operator=(const DbScope &) = delete;

    bool isServer() const { return m_server; }

    // The connection for the next statement, or null with *error set.
    std::shared_ptr<DbConnection> connection(QString *error);

private:
    bool m_server;
    std::shared_ptr<DbConnection> m_serverConnection;
};

// A transaction held by a scope: everything the scope writes while it is
// active commits together at commit(), or is rolled back when the object
// goes away uncommitted.
class DbTransaction
{
public:
    explicit DbTransaction(DbScope &scope);
    ~DbTransaction();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

    // False when the transaction could not be started; errorText() says why.
    bool isActive() const { return m_active; }
    bool commit();
    void rollback();
    const QString &errorText() const { return m_error; }

private:
    std::shared_ptr<DbConnection> m_connection;
    bool m_active = false;
    QString m_error;
};
