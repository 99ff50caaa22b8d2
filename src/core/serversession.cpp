/*
 * Limits how long a server connection can hang, from both ends. The options text belongs in the
 * connection string before opening, while prepare() sends the matching SET commands over the
 * connection once it is open.
 */
#include "core/serversession.h"

#include "core/databasefailure.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace ServerSession {

QString linkOptions()
{
    // The libpq user time-out is in milliseconds, so 25 seconds become 25000; the keepalive values
    // stay in seconds.
    return QStringLiteral("pqopt={keepalives=1 keepalives_idle=%1 keepalives_interval=%2 keepalives_count=%3"
                          " tcp_user_timeout=%4}")
        .arg(KeepaliveIdleSeconds)
        .arg(KeepaliveIntervalSeconds)
        .arg(KeepaliveCount)
        .arg(UserTimeoutSeconds * 1000);
}

bool prepare(QSqlDatabase &db, QString *error)
{
    const QString settings[] = {
        QStringLiteral("SET lock_timeout = '%1s'").arg(LockWaitSeconds),
        QStringLiteral("SET tcp_keepalives_idle = %1").arg(KeepaliveIdleSeconds),
        QStringLiteral("SET tcp_keepalives_interval = %1").arg(KeepaliveIntervalSeconds),
        QStringLiteral("SET tcp_keepalives_count = %1").arg(KeepaliveCount),
        QStringLiteral("SET tcp_user_timeout = %1").arg(UserTimeoutSeconds * 1000),
    };
    QSqlQuery query(db);
    // SET lasts for the session, so every new connection needs this. It stops at the first
    // refusal, and the settings already made stay in force.
    for (const QString &sql : settings) {
        if (!query.exec(sql)) {
            if (error)
                *error = DatabaseErrorText(query.lastError(), true);
            return false;
        }
    }
    return true;
}

} // namespace ServerSession
