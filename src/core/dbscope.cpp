/*
 * Gives the statements of a scope their connection and runs transactions on it. connection()
 * returns a server connection the scope already holds, else stops at a set ConnectionLatch, else
 * asks DbConnection and latches a failure. DbTransaction takes its connection from the scope and
 * shares ownership until it is destroyed.
 */
#include "core/dbscope.h"
#include "core/connectionlatch.h"
#include "core/connectionvalues.h"
#include "core/dbconnection.h"

#include <QSqlDatabase>
#include <QSqlError>

DbScope::DbScope()
    : m_server(!Db::isLocal())
{
}

DbScope::~DbScope() = default;

std::shared_ptr<DbConnection> DbScope::connection(QString *error)
{
    if (m_serverConnection)
        return m_serverConnection;
    // An attempt of this user action has failed already: no second wait.
    if (ConnectionLatch::isSet()) {
        if (error)
            *error = ConnectionLatch::error();
        return nullptr;
    }
    QString failure;
    std::shared_ptr<DbConnection> connection = m_server ? DbConnection::server(&failure)
                                                        : DbConnection::local(&failure);
    if (!connection)
        ConnectionLatch::set(failure);
    if (error)
        *error = failure;
    // Only a server connection stays with the scope; a local one is asked for again on each call,
    // because local() may have to reopen the file.
    if (m_server)
        m_serverConnection = connection;
    return connection;
}

DbTransaction::DbTransaction(DbScope &scope)
{
    m_connection = scope.connection(&m_error);
    if (!m_connection)
        return;
    QSqlDatabase db = m_connection->database();
    m_active = db.transaction();
    if (!m_active)
        m_error = m_connection->errorText(db.lastError());
}

DbTransaction::~DbTransaction()
{
    rollback();
}

bool DbTransaction::commit()
{
    if (!m_active)
        return false;
    QSqlDatabase db = m_connection->database();
    // Cleared before the outcome is known, so the destructor's rollback() does nothing after
    // either result.
    m_active = false;
    if (db.commit())
        return true;
    m_error = m_connection->errorText(db.lastError());
    db.rollback();
    return false;
}

void DbTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_connection->database().rollback();
}
