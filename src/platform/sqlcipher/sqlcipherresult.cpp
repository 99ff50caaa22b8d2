/*
 * Runs SQL text for Qt's SQL classes and serves the rows from memory. prepare() only stores the
 * text and clears the old result; exec() gets a compiled statement from statementFor(), binds the
 * values, builds the record, copies the rows and resets the statement. After that data() and the
 * fetch methods work on m_rows and the position kept by the base class, without going back to
 * SQLite. The compiled statement outlives the run, so repeating the same text skips the compiling.
 */
#include "platform/sqlcipher/sqlcipherresult.h"
#include "platform/sqlcipher/sqlcipherdriver.h"
#include "platform/sqlcipher/sqlcipherstatement.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlField>

namespace {

// A value takes the type it is stored with, not the one its column declares: a date kept as text
// arrives as a string even where the record says QDate. The type is asked first, because SQLite
// leaves it undefined once a read has converted the value.
QVariant columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                          sqlite3_column_bytes(stmt, column)));
    }
}

} // namespace

SqlCipherResult::SqlCipherResult(const SqlCipherDriver *driver)
    : QSqlResult(driver)
{
}

SqlCipherResult::~SqlCipherResult()
{
    // The connection closes with sqlite3_close_v2, which waits for this.
    sqlite3_finalize(m_stmt);
}

// The compiled statement of the last run, reset, when this run is the same
// text on the same connection (a save running one insert per row); else a
// new one. Null with the error set when the text does not compile.
sqlite3_stmt *SqlCipherResult::statementFor(sqlite3 *db, const QByteArray &sql)
{
    if (m_stmt && m_stmtDb == db && m_stmtSql == sql) {
        // A reset keeps the bound values, so they are cleared here and none of the last run can
        // reach this one.
        sqlite3_clear_bindings(m_stmt);
        return m_stmt;
    }
    // The old statement goes before the new text is compiled: if that fails, m_stmt is null and
    // the next call compiles afresh.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_stmtSql.clear();
    m_stmtDb = db;
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const SqlCipherDriver *drv = cipherDriver();
    // Empty text or a bare comment compiles without an error but gives no statement, hence the
    // second test.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, &tail) != SQLITE_OK || !stmt) {
        setLastError(drv->errorFromConnection(QStringLiteral("Unable to prepare statement"),
                                              QSqlError::StatementError));
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // One statement per call: text after the first statement is refused
    // rather than silently dropped.
    if (tail && QByteArray(tail).trimmed().size() > 0) {
        // After "SELECT 1; " the rest trims to nothing and passes; after "SELECT 1; SELECT 2" it
        // does not. A comment behind the semicolon counts as text too.
        sqlite3_finalize(stmt);
        setLastError(QSqlError(QStringLiteral("Unable to prepare statement"),
                               QStringLiteral("more than one statement"), QSqlError::StatementError));
        return nullptr;
    }
    m_stmt = stmt;
    m_stmtSql = sql;
    return stmt;
}

const SqlCipherDriver *SqlCipherResult::cipherDriver() const
{
    return static_cast<const SqlCipherDriver *>(driver());
}

QMetaType SqlCipherResult::typeForDeclaration(const QString &declaredType)
{
    // SQLite's own affinity rules, applied to the declared type.
    const QString type = declaredType.toUpper();
    // The order of the tests decides: "FLOATING POINT" contains INT and becomes LongLong before
    // FLOA is looked for.
    if (type.contains(QLatin1String("INT")))
        return QMetaType(QMetaType::LongLong);
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
        || type.contains(QLatin1String("TEXT")))
        return QMetaType(QMetaType::QString);
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
        || type.contains(QLatin1String("DOUB")))
        return QMetaType(QMetaType::Double);
    if (type.startsWith(QLatin1String("TIMESTAMP")))
        return QMetaType(QMetaType::QDateTime);
    if (type.startsWith(QLatin1String("DATE")))
        return QMetaType(QMetaType::QDate);
    if (type.contains(QLatin1String("BLOB")))
        return QMetaType(QMetaType::QByteArray);
    // Whatever is left is a string, including NUMERIC and the empty declaration of a computed
    // column.
    return QMetaType(QMetaType::QString);
}

bool SqlCipherResult::reset(const QString &query)
{
    return prepare(query) && exec();
}

bool SqlCipherResult::prepare(const QString &query)
{
    // Nothing is compiled here, so a mistake in the SQL shows up only in exec().
    setQuery(query);
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    m_rows.clear();
    m_record.clear();
    return driver() && driver()->isOpen();
}

bool SqlCipherResult::exec()
{
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    m_rows.clear();
    m_record.clear();
    m_affected = -1;

    const SqlCipherDriver *drv = cipherDriver();
    if (!drv || !drv->isOpen() || !drv->connection()) {
        setLastError(QSqlError(QStringLiteral("Driver not open"), QString(), QSqlError::ConnectionError));
        return false;
    }
    sqlite3 *db = drv->connection();

    sqlite3_stmt *stmt = statementFor(db, lastQuery().toUtf8());
    if (!stmt)
        return false;
    // The statement stays compiled for the next run, but never active: each
    // way out of this run resets it, so it holds no lock on the file.
    const auto release = qScopeGuard([stmt] { sqlite3_reset(stmt); });

    const QVariantList values = boundValues();
    // SQLite would run an unbound parameter as NULL, so a missing value is refused instead.
    if (values.size() != sqlite3_bind_parameter_count(stmt)) {
        setLastError(QSqlError(QStringLiteral("Unable to bind parameters"),
                               QStringLiteral("parameter count mismatch"), QSqlError::StatementError));
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        if (SqlCipherStatement::bind(stmt, i + 1, values.at(i)) != SQLITE_OK) {
            setLastError(drv->errorFromConnection(QStringLiteral("Unable to bind parameters"),
                                                  QSqlError::StatementError));
            return false;
        }
    }

    // The record is built before the first step, so a query without rows still has its column
    // names.
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
        const char *declared = sqlite3_column_decltype(stmt, c);
        QSqlField field(QString::fromUtf8(sqlite3_column_name(stmt, c)),
                        typeForDeclaration(declared ? QString::fromUtf8(declared) : QString()));
        m_record.append(field);
    }

    // SQLite's column memory lasts only until the next step, so each value is copied into the row.
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QList<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(columnValue(stmt, c));
        m_rows.append(std::move(row));
    }
    // Rows read before a failure are dropped and the result stays inactive: the caller gets the
    // whole result or none of it.
    if (rc != SQLITE_DONE) {
        setLastError(drv->errorFromConnection(QStringLiteral("Unable to fetch row"),
                                              QSqlError::StatementError));
        m_rows.clear();
        return false;
    }
    // Having columns is what makes a statement a query here. The change count and the row id
    // belong to the connection, so they are read before another statement can alter them; after a
    // query m_lastId is still the id of an earlier insert.
    m_affected = columns > 0 ? 0 : sqlite3_changes(db);
    m_lastId = sqlite3_last_insert_rowid(db);
    setSelect(columns > 0);
    setActive(true);
    setLastError(QSqlError());
    return true;
}

QVariant SqlCipherResult::data(int column)
{
    const int row = at();
    // The positions before the first and after the last row are negative and give an invalid value
    // here.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).size())
        return QVariant();
    return m_rows.at(row).at(column);
}

bool SqlCipherResult::isNull(int column)
{
    return data(column).isNull();
}

bool SqlCipherResult::fetch(int index)
{
    if (index < 0 || index >= m_rows.size())
        return false;
    setAt(index);
    return true;
}

bool SqlCipherResult::fetchFirst()
{
    return fetch(0);
}

bool SqlCipherResult::fetchLast()
{
    // With no rows this asks for -1, which fetch() refuses.
    return fetch(int(m_rows.size()) - 1);
}

int SqlCipherResult::size()
{
    return isSelect() ? int(m_rows.size()) : -1;
}

int SqlCipherResult::numRowsAffected()
{
    return m_affected;
}

QSqlRecord SqlCipherResult::record() const
{
    return m_record;
}

QVariant SqlCipherResult::lastInsertId() const
{
    return QVariant(qlonglong(m_lastId));
}
