/*
 * Opens, shares and closes the database connections, each registered with Qt SQL under a name of
 * its own. The local file has one shared connection, reopened when its path or password changes,
 * its file is missing or it was retired. Server connections are lent out: server() takes an idle
 * one that still answers or opens a new one, and the deleter of the returned pointer passes it to
 * keep(), which stores or closes it. errorText() links the two paths by retiring a connection
 * whose failure makes it unfit for reuse.
 */
#include "core/dbconnection.h"
#include "core/connectionvalues.h"
#include "core/databasefailure.h"
#include "core/serversession.h"

#include "platform/odbc/odbcconnection.h"
#include "platform/sqlcipher/sqlcipherdriver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

#include <atomic>
#include <vector>

namespace {

// Qt replaces an existing connection when a name is added twice, so the number is never reused
// within a run.
QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("vorlune-db-%1").arg(++counter);
}

struct SharedLocal
{
    // Path and password are those of the last open attempt; local() compares them with the current
    // settings. After a failed attempt the connection is null, so the next call tries again.
    std::shared_ptr<DbConnection> connection;
    QString path;
    QString password;
};

// Never destroyed at exit: Qt SQL's connection list may be gone by then.
// The connection is closed while the application still exists instead.
SharedLocal &sharedLocal()
{
    static SharedLocal *shared = [] {
        qAddPostRoutine(DbConnection::releaseLocal);
        return new SharedLocal;
    }();
    return *shared;
}

// The station's idle server connections, for the connection values they
// were opened with. More than one only while scopes overlap; the extra ones
// beyond the limit are closed.
struct KeptServer
{
    std::vector<std::unique_ptr<DbConnection>> idle;
    QString target;
    // Set at application exit, after the idle connections are cleared: one still lent out then is
    // closed on its return instead of being stored.
    bool closed = false;
};
constexpr size_t MaxKeptServer = 2;

KeptServer &keptServer()
{
    static KeptServer *kept = [] {
        qAddPostRoutine([] {
            DbConnection::releaseServer();
            keptServer().closed = true;
        });
        return new KeptServer;
    }();
    return *kept;
}

} // namespace

QString withoutSecrets(const QString &text)
{
    QString out = text;
    // QString finds an empty search text at every position, so without this test an unset password
    // would scatter asterisks through the message.
    if (!Db::ConnPwd.isEmpty())
        out.replace(Db::ConnPwd, QStringLiteral("***"));
    return out;
}

DbConnection::DbConnection(const QString &name, bool server)
    : m_name(name)
    , m_server(server)
{
}

DbConnection::~DbConnection()
{
    {
        // The handle lives in its own block because removeDatabase() expects no QSqlDatabase copy
        // of the connection to remain.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void *DbConnection::driverHandle() const
{
    const QSqlDatabase db = database();
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The variant stores the native handle as a void pointer, and constData() gives the address of
    // that pointer, hence the extra dereference. Any other type, or no driver, yields null.
    if (handle.metaType() != QMetaType::fromType<void *>())
        return nullptr;
    return *static_cast<void *const *>(handle.constData());
}

QSqlDatabase DbConnection::database() const
{
    // The false argument stops Qt from opening a closed connection as a side effect of the lookup.
    return QSqlDatabase::database(m_name, false);
}

QString DbConnection::errorText(const QSqlError &error, DbAction action) const
{
    // Retiring does not close anything now, since the caller still uses the connection; local()
    // and keep() act on the mark later.
    if (m_server ? IsBrokenServerLink(error) : IsDatabaseFileFailure(error))
        m_retired = true;
    return DatabaseErrorText(error, m_server, action);
}

std::shared_ptr<DbConnection> DbConnection::openFile(const QString &path, const QString &password,
                                                     bool create, QString *error)
{
    const QString name = nextConnectionName();
    // Declared before db, so on an early return db is destroyed first and the destructor can then
    // remove the Qt connection.
    std::shared_ptr<DbConnection> connection(new DbConnection(name, false));
    QSqlDatabase db = QSqlDatabase::addDatabase(new SqlCipherDriver, name);
    db.setDatabaseName(path);
    db.setPassword(password);
    if (create)
        db.setConnectOptions(QStringLiteral("CREATE"));
    if (!db.open()) {
        if (error)
            *error = DatabaseErrorText(db.lastError(), false);
        return nullptr;
    }
    return connection;
}

std::shared_ptr<DbConnection> DbConnection::local(QString *error)
{
    SharedLocal &shared = sharedLocal();
    const QString path = Db::localDatabasePath();
    const QString password = Db::localDatabasePassword();
    if (shared.connection && !shared.connection->m_retired && shared.path == path && shared.password == password
        && QFileInfo::exists(path))
        return shared.connection;

    // This gives up the shared reference only; an operation still holding the old connection keeps
    // it open until it finishes.
    shared.connection.reset();
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = MissingDatabaseFileText();
        return nullptr;
    }
    shared.connection = openFile(path, password, false, error);
    shared.path = path;
    shared.password = password;
    return shared.connection;
}

void DbConnection::releaseLocal()
{
    sharedLocal().connection.reset();
}

// Every new physical server connection is opened and configured here.
std::unique_ptr<DbConnection> DbConnection::openPhysicalServer(QString *error)
{
    // A port that is no number would reach the driver, which takes what
    // it can of it or tries another server.
    if (!Db::serverAddress(Db::ConnServer).valid) {
        if (error)
            *error = BadServerAddressText();
        return nullptr;
    }
    const QString name = nextConnectionName();
    std::unique_ptr<DbConnection> connection(new DbConnection(name, true));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
    db.setDatabaseName(Db::serverConnectionString());
    // The limit is in seconds and must be set before open() to take effect.
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5"));
    if (!db.open()) {
        if (error)
            *error = DatabaseErrorText(db.lastError(), true);
        return nullptr;
    }
    // A connection whose session cannot be prepared is closed here and not handed out.
    if (!ServerSession::prepare(db, error))
        return nullptr;
    return connection;
}

std::shared_ptr<DbConnection> DbConnection::openServer(QString *error)
{
    // The plain conversion to shared_ptr gives the default deleter, so this connection is closed
    // after its last use and never enters the idle list.
    return openPhysicalServer(error);
}

std::shared_ptr<DbConnection> DbConnection::server(QString *error)
{
    KeptServer &kept = keptServer();
    const QString target = Db::serverConnectionString();
    if (kept.target != target) {
        kept.idle.clear();
        kept.target = target;
    }
    std::unique_ptr<DbConnection> connection;
    while (!connection && !kept.idle.empty()) {
        // The connection leaves the list before it is tested, so a dead one is simply destroyed
        // and the loop goes on to the next.
        connection = std::move(kept.idle.back());
        kept.idle.pop_back();
        // Gone while kept (the server restarted, the backend was ended):
        // let it go; the operation gets a new one and never sees the old.
        if (!OdbcConnection::answers(connection->driverHandle()))
            connection.reset();
    }
    if (!connection)
        connection = openPhysicalServer(error);
    if (!connection)
        return nullptr;
    return std::shared_ptr<DbConnection>(connection.release(), &DbConnection::keep);
}

void DbConnection::keep(DbConnection *connection)
{
    // Ownership is taken at once, so each early return below closes the connection. With two
    // already idle, a third one returned is closed.
    std::unique_ptr<DbConnection> owned(connection);
    KeptServer &kept = keptServer();
    if (kept.closed || owned->m_retired || kept.idle.size() >= MaxKeptServer
        || kept.target != Db::serverConnectionString())
        return;
    // Nothing of an operation's transaction reaches the next operation.
    if (!OdbcConnection::endOpenTransaction(owned->driverHandle()))
        return;
    kept.idle.push_back(std::move(owned));
}

void DbConnection::releaseServer()
{
    // Connections still lent out are not in this list and are not affected.
    keptServer().idle.clear();
}
