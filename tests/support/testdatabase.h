#pragma once

#include <QMetaType>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The two back ends every data test runs on, as rows of one test.
enum class Backend { Local, Server };
Q_DECLARE_METATYPE(Backend)

// Adds the "backend" column and one row per back end, named "local" and
// "server"; a test with further columns adds them first and calls
// addBackendRows() itself for each of its cases.
void addBackendColumn();
void addBackendRows(const char *caseName = nullptr);

// A fresh program folder with a fresh shipped database for one back end:
// an encrypted file copied from one made per run, or a new PostgreSQL
// database over ODBC. The connection values and the program folder point
// at it until the object goes away.
class TestDatabase
{
public:
    explicit TestDatabase(Backend backend);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // False when the back end could not be prepared; error() says why.
    bool isReady() const { return m_ready; }
    const QString &error() const { return m_error; }
    Backend backend() const { return m_backend; }
    QString folder() const { return m_folder.path(); }

    // Writes Options.ini of the program folder so that a window that reads
    // the connection values again finds this database.
    void writeOptions() const;

private:
    Backend m_backend;
    QTemporaryDir m_folder;
    QString m_serverDatabase;
    bool m_ready = false;
    QString m_error;
};

// Fails the current test when the back end is not ready, or skips the
// server rows where no test server was started (never in scripts/test).
#define REQUIRE_DATABASE(db)                                                            \
    do {                                                                                \
        if (!(db).isReady()) {                                                          \
            if ((db).backend() == Backend::Server && !serverRequired())                 \
                QSKIP("no test server: run scripts/test");                              \
            QFAIL(qPrintable((db).error()));                                            \
        }                                                                               \
    } while (false)

bool serverRequired();
