#include "core/dbscope.h"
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
    if (!m_server)
        return DbConnection::local(error);
    if (!m_serverConnection)
        m_serverConnection = DbConnection::openServer(error);
    return m_serverConnection;
}

DbTransaction::DbTransaction(DbScope &scope)
{
    m_connection = scope.connection(&m_error);
    if (!m_connection)
        return;
    QSqlDatabase db = m_connection->database();
    m_active = db.transaction();
    if (!m_active)
        m_error = withoutSecrets(db.lastError().text());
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
    m_active = false;
    if (db.commit())
        return true;
    m_error = withoutSecrets(db.lastError().text());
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
