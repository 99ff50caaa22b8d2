#include "platform/sqlcipher/sqlcipherdriver.h"
#include "platform/sqlcipher/sqlcipherresult.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

SqlCipherDriver::SqlCipherDriver(QObject *parent)
    : QSqlDriver(parent)
{
}

SqlCipherDriver::~SqlCipherDriver()
{
    close();
}

bool SqlCipherDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case PreparedQueries:
    case PositionalPlaceholders:
    case Unicode:
    case BLOB:
    case LastInsertId:
        return true;
    default:
        return false;
    }
}

QSqlError SqlCipherDriver::errorFromConnection(const QString &context, QSqlError::ErrorType type) const
{
    const QString text = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no connection");
    const QString code = m_db ? QString::number(sqlite3_extended_errcode(m_db)) : QString();
    return QSqlError(context, text, type, code);
}

bool SqlCipherDriver::execSimple(const char *sql, const QString &context)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    setLastError(errorFromConnection(context, QSqlError::TransactionError));
    return false;
}

bool SqlCipherDriver::open(const QString &db, const QString &, const QString &password,
                           const QString &, int, const QString &connOpts)
{
    if (isOpen())
        close();

    // A Qt connection belongs to the thread that opened it, so the engine's
    // own lock around every call of this connection guards nothing.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (connOpts.split(u';').contains(QStringLiteral("CREATE")))
        flags |= SQLITE_OPEN_CREATE;

    const QByteArray path = db.toUtf8();
    if (sqlite3_open_v2(path.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        setLastError(errorFromConnection(QStringLiteral("Unable to open database file"),
                                         QSqlError::ConnectionError));
        close();
        setOpenError(true);
        return false;
    }

    const QByteArray key = password.toUtf8();
    bool ok = sqlite3_key(m_db, key.constData(), int(key.size())) == SQLITE_OK;
    // The key is only checked when the first page is read: a wrong key or a
    // file that is no database fails here rather than on a later statement.
    ok = ok && sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        setLastError(errorFromConnection(QStringLiteral("Unable to read database file"),
                                         QSqlError::ConnectionError));
        close();
        setOpenError(true);
        return false;
    }
    sqlite3_busy_timeout(m_db, 5000);

    setOpen(true);
    setOpenError(false);
    return true;
}

void SqlCipherDriver::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    if (isOpen())
        setOpen(false);
}

QSqlResult *SqlCipherDriver::createResult() const
{
    return new SqlCipherResult(this);
}

bool SqlCipherDriver::beginTransaction()
{
    // The write lock is taken at the start: a transaction that first reads
    // and then writes while another program writes the same file would
    // fail at once ("database is locked"), where this one waits its turn
    // under the busy time-out.
    return isOpen() && execSimple("BEGIN IMMEDIATE", QStringLiteral("Unable to begin transaction"));
}

bool SqlCipherDriver::commitTransaction()
{
    return isOpen() && execSimple("COMMIT", QStringLiteral("Unable to commit transaction"));
}

bool SqlCipherDriver::rollbackTransaction()
{
    return isOpen() && execSimple("ROLLBACK", QStringLiteral("Unable to roll back transaction"));
}

QStringList SqlCipherDriver::tables(QSql::TableType type) const
{
    QStringList names;
    if (!isOpen() || !(type & QSql::Tables))
        return names;
    QSqlQuery query(createResult());
    query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                              "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QSqlRecord SqlCipherDriver::record(const QString &tableName) const
{
    QSqlRecord rec;
    if (!isOpen())
        return rec;
    QSqlQuery query(createResult());
    query.exec(QStringLiteral("PRAGMA table_info(%1)")
                   .arg(escapeIdentifier(tableName, QSqlDriver::TableName)));
    while (query.next()) {
        QSqlField field(query.value(1).toString(),
                        SqlCipherResult::typeForDeclaration(query.value(2).toString()), tableName);
        rec.append(field);
    }
    return rec;
}

QVariant SqlCipherDriver::handle() const
{
    return QVariant::fromValue(static_cast<void *>(m_db));
}
