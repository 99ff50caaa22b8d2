/*
 * Gives each test its own database, either a copied local file or a PostgreSQL database cloned
 * from a template, and points the process-wide Db:: values and the program folder at it. The
 * template is made on first use and kept for the run, so later objects pay just for the copy.
 * Because those values are shared, two objects alive at once would overwrite each other's
 * settings. Failures are not thrown: they end up in m_error with m_ready left false.
 */
#include "support/testdatabase.h"

#include "core/connectionvalues.h"
#include "core/databasesetup.h"
#include "core/dbconnection.h"
#include "core/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <atomic>



namespace {

QString serverHost()
{
    return qEnvironmentVariable("VORLUNE_TEST_PG_HOST");
}

QString serverUser()
{
    const QString user = qEnvironmentVariable("VORLUNE_TEST_PG_USER");
    return user.isEmpty() ? QStringLiteral("postgres") : user;
}

// The connection is opened from these shared values, so a caller that runs adminExec() on
// "postgres" is left pointing there and must call useServer() again for its own database.
void useServer(const QString &database)
{
    Db::DbKind = QStringLiteral("2");
    Db::ConnDriver = QStringLiteral("PostgreSQL Unicode");
    Db::ConnServer = serverHost();
    Db::ConnUid = serverUser();
    Db::ConnPwd.clear();
    Db::ConnDatabase = database;
}

// Runs one statement as the administrator, outside any transaction.
bool adminExec(const QString &database, const QString &sql, QString *error)
{
    useServer(database);
    auto connection = DbConnection::openServer(error);
    if (!connection)
        return false;
    QSqlQuery query(connection->database());
    if (!query.exec(sql)) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}

// One shipped file per run, copied for each test: the key derivation of a
// new encrypted file is the slow part.
QString localTemplate(QString *error)
{
    // Static, so the folder and its file last until the program exits. The path is set after the
    // file was made, so a failed attempt is tried again by the next test.
    static QTemporaryDir folder;
    static QString path;
    if (path.isEmpty()) {
        const QString candidate = folder.filePath(QStringLiteral("Kerdu_2011.db"));
        if (!DatabaseSetup::createLocalFile(candidate, Db::localDatabasePassword(), error))
            return {};
        path = candidate;
    }
    return path;
}

// One template database per run on the test server; each test copies it.
QString serverTemplate(QString *error)
{
    static QString name;
    if (!name.isEmpty())
        return name;
    // The process id keeps test programs that run side by side apart: process 4711 uses
    // vorlune_tpl_4711.
    const QString candidate = QStringLiteral("vorlune_tpl_%1").arg(QCoreApplication::applicationPid());
    // Clears a leftover from an earlier process with the same id. The result is not checked, since
    // CREATE fails if the name is still taken.
    adminExec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(candidate), error);
    if (!adminExec(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(candidate), error))
        return {};
    useServer(candidate);
    {
        // The block lets go of the connection before the name is handed out, because PostgreSQL
        // refuses to copy a template that another session is connected to.
        auto connection = DbConnection::openServer(error);
        if (!connection || !DatabaseSetup::prepare(connection->database(), false, error))
            return {};
    }
    name = candidate;
    // Dropped when the test program ends.
    std::atexit([] {
        // Registered after the static name was constructed, so it runs before that string is
        // destroyed.
        QString ignored;
        adminExec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name), &ignored);
    });
    return name;
}

} // namespace

bool serverRequired()
{
    return qEnvironmentVariable("VORLUNE_REQUIRE_SERVER") == QLatin1String("1");
}

void addBackendColumn()
{
    QTest::addColumn<Backend>("backend");
}

void addBackendRows(const char *caseName)
{
    // A case "empty" gives the rows "empty local" and "empty server".
    const QByteArray prefix = caseName ? QByteArray(caseName) + ' ' : QByteArray();
    QTest::newRow(prefix + "local") << Backend::Local;
    QTest::newRow(prefix + "server") << Backend::Server;
}

TestDatabase::TestDatabase(Backend backend)
    : m_backend(backend)
{
    DbConnection::releaseLocal();
    DbConnection::releaseServer();
    ProgramFolder::setPath(m_folder.path());
    QDir(m_folder.path()).mkpath(QStringLiteral("data"));

    if (backend == Backend::Local) {
        Db::DbKind = QStringLiteral("1");
        Db::ConnDriver.clear();
        Db::ConnServer.clear();
        Db::ConnUid.clear();
        Db::ConnPwd.clear();
        Db::ConnDatabase.clear();
        const QString source = localTemplate(&m_error);
        m_ready = !source.isEmpty() && QFile::copy(source, Db::localDatabasePath());
        // An empty source keeps the message that localTemplate() left.
        if (!source.isEmpty() && !m_ready)
            m_error = QStringLiteral("cannot copy the database file");
        writeOptions();
        return;
    }

    if (serverHost().isEmpty()) {
        m_error = QStringLiteral("VORLUNE_TEST_PG_HOST is not set");
        return;
    }
    const QString source = serverTemplate(&m_error);
    if (source.isEmpty())
        return;
    static std::atomic<int> counter{0};
    // Process 4711 names its second server database vorlune_t4711_2.
    const QString name = QStringLiteral("vorlune_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    if (!adminExec(QStringLiteral("postgres"),
                   QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, source), &m_error))
        return;
    // Set once CREATE has succeeded, so the destructor drops just what exists.
    m_serverDatabase = name;
    // adminExec() left the values at "postgres"; writeOptions() must see this database's name.
    useServer(name);
    writeOptions();
    m_ready = true;
}

TestDatabase::~TestDatabase()
{
    // PostgreSQL will not drop a database with open sessions, so the connections go first.
    DbConnection::releaseLocal();
    DbConnection::releaseServer();
    if (!m_serverDatabase.isEmpty()) {
        QString ignored;
        adminExec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_serverDatabase),
                  &ignored);
    }
    // Cleared after the drop, because adminExec() fills these values again.
    Db::DbKind.clear();
    Db::ConnDriver.clear();
    Db::ConnServer.clear();
    Db::ConnUid.clear();
    Db::ConnPwd.clear();
    Db::ConnDatabase.clear();
    ProgramFolder::reset();
}

void TestDatabase::writeOptions() const
{
    QFile file(QDir(m_folder.path()).filePath(QStringLiteral("Options.ini")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Taken from the shared values, so call this while they still describe this database.
    QString text = QStringLiteral("[data_set]\r\nlx=%1\r\n").arg(Db::DbKind);
    if (m_backend == Backend::Server) {
        text += QStringLiteral("[conn]\r\nDRIVER=%1\r\nSERVER=%2\r\nUID=%3\r\nPWD=\r\nDATABASE=%4\r\n")
                    .arg(Db::ConnDriver, Db::ConnServer, Db::ConnUid, Db::ConnDatabase);
    }
    file.write(text.toLatin1());
}
