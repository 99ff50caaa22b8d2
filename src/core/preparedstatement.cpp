/*
 * Prepares one SQL statement in the constructor, translated for the connected engine, then binds
 * fresh values and executes it on each run(), which refuses to work if preparation failed.
 */
#include "core/preparedstatement.h"

#include "core/columnvalue.h"
#include "core/dbconnection.h"
#include "core/dbscope.h"
#include "core/sqldialect.h"

#include <QSqlQuery>

PreparedStatement::PreparedStatement(DbScope &scope, const QString &sql)
    : m_action(ActionOfStatement(sql))
{
    m_connection = scope.connection(&m_error);
    if (!m_connection)
        return;
    auto query = std::make_unique<QSqlQuery>(m_connection->database());
    const auto engine = m_connection->isServer() ? SqlDialect::Engine::Server : SqlDialect::Engine::Local;
    if (!query->prepare(SqlDialect::translate(sql, engine))) {
        m_error = m_connection->errorText(query->lastError(), m_action);
        return;
    }
    // Stored only after prepare() succeeds, so a non-null m_query is the one sign of readiness
    // that isReady() and run() test.
    m_query = std::move(query);
}

PreparedStatement::~PreparedStatement() = default;

bool PreparedStatement::run(const QVariantList &params)
{
    if (!m_query)
        return false;
    for (int i = 0; i < params.size(); ++i)
        m_query->bindValue(i, boundValue(params.at(i)));
    if (m_query->exec())
        return true;
    m_error = m_connection->errorText(m_query->lastError(), m_action);
    return false;
}
