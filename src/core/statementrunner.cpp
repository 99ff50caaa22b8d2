/*
 * Takes a statement through translation, preparing, binding and execution, stopping at the first
 * failure. On success the caller's query is left executed, ready for its rows to be read.
 */
#include "core/statementrunner.h"

#include "core/columnvalue.h"
#include "core/dbconnection.h"
#include "core/sqldialect.h"

#include <QSqlError>
#include <QSqlQuery>

bool RunStatement(QSqlQuery &query, const DbConnection &connection, const QString &sql,
                  const QVariantList &params, QString *error)
{
    const auto engine = connection.isServer() ? SqlDialect::Engine::Server : SqlDialect::Engine::Local;
    // Reads the query's last error when called, so it must run directly after the failing step.
    const auto failed = [&] {
        if (error)
            *error = connection.errorText(query.lastError(), ActionOfStatement(sql));
        return false;
    };
    if (!query.prepare(SqlDialect::translate(sql, engine)))
        return failed();
    for (const QVariant &value : params)
        query.addBindValue(boundValue(value));
    if (!query.exec())
        return failed();
    return true;
}
