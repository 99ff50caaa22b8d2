#pragma once

#include <QString>

class QSqlDatabase;

// What keeps an action on the server from waiting without end: a network
// that drops under a statement, or a row another station keeps locked.
namespace ServerSession {

// Seconds a lock is waited for before the statement gives up.
constexpr int LockWaitSeconds = 20;
// A silent link is found dead after KeepaliveIdle + KeepaliveCount *
// KeepaliveInterval seconds; data the other end never acknowledges ends
// the link after UserTimeoutSeconds.
constexpr int KeepaliveIdleSeconds = 10;
constexpr int KeepaliveIntervalSeconds = 5;
constexpr int KeepaliveCount = 3;
constexpr int UserTimeoutSeconds = 25;

// The connection-string attributes that give the station's end of the link
// TCP keepalives and a user time-out (libpq options passed by the driver).
QString linkOptions();

// Settings of a newly opened server session: the same keepalives and user
// time-out on the server's end, so that it rolls back the transaction of a
// station it lost, and the lock time-out. No statement time-out: a long
// statistics statement is real work. False with *error set when the
// server refuses them.
bool prepare(QSqlDatabase &db, QString *error);

} // namespace ServerSession
