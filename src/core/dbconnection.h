#pragma once

#include "core/databasefailure.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <memory>

// One open database connection. The local back end keeps one for the run
// (shared by every scope). On the server each DbScope holds one physical
// connection of its own for its life; when the last holder lets go it is
// kept for the station's next scope instead of being closed, so that what
// the driver asks once per connection is asked once.
class DbConnection
{
public:
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    // The shared connection to the local file, opened on first use and again
    // whenever the file or its password setting has changed. Returns null
    // and sets *error when the file is missing or the password is wrong.
    static std::shared_ptr<DbConnection> local(QString *error);
    // Closes the shared local connection, so that its file can be replaced.
    static void releaseLocal();

    // A new connection to the local file at path (created when create is set).
    static std::shared_ptr<DbConnection> openFile(const QString &path, const QString &password,
                                                  bool create, QString *error);
    // A server connection for one operation: a kept one that still answers
    // (a broken one is discarded on the way), else a new one. Handed back to
    // the kept ones when the last holder lets go, whatever transaction it
    // still had open rolled back first.
    static std::shared_ptr<DbConnection> server(QString *error);
    // Closes the kept server connections (before the database is dropped or
    // replaced; a change of the connection values drops them by itself).
    static void releaseServer();

    // A new server connection through ODBC with the current connection
    // values, never kept: closed when the last holder lets go.
    static std::shared_ptr<DbConnection> openServer(QString *error);

    QSqlDatabase database() const;
    // The driver's own handle (the ODBC SQLHDBC, the sqlite3 *); null when closed.
    void *driverHandle() const;
    bool isServer() const { return m_server; }
    // What a failed statement on this connection reports (see
    // DatabaseErrorText); never the server password. A failure of the local
    // file itself retires the shared connection: the next operation opens
    // the file again and finds it mended.
    QString errorText(const QSqlError &error, DbAction action = DbAction::Query) const;

private:
    DbConnection(const QString &name, bool server);
    static std::unique_ptr<DbConnection> openPhysicalServer(QString *error);
    static void keep(DbConnection *connection);

    QString m_name;
    bool m_server;
    mutable bool m_retired = false;
};

// Removes the server password from a text that is shown or logged.
QString withoutSecrets(const QString &text);
