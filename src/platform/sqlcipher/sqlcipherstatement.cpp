/*
 * Runs one SQL text on a connection and hands out its rows as SQLite produces them. The
 * constructor compiles the text and binds the parameters; the caller then alternates step() with
 * the value readers. Nothing is thrown: a failure leaves m_stmt null and m_error set, and step()
 * and sqlError() answer from these. bind() is static, and SqlCipherResult uses it for its own
 * statements.
 */
#include "platform/sqlcipher/sqlcipherstatement.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>

SqlCipherStatement::SqlCipherStatement(sqlite3 *db, const QString &sql, const QVariantList &params)
    : m_db(db)
{
    if (!m_db) {
        m_error = m_context = QStringLiteral("no connection");
        return;
    }
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, &tail) != SQLITE_OK || !m_stmt) {
        fail("Unable to prepare statement");
        return;
    }
    if (tail && QByteArray(tail).trimmed().size() > 0) {
        finalize();
        m_error = m_context = QStringLiteral("more than one statement");
        return;
    }
    if (params.size() != sqlite3_bind_parameter_count(m_stmt)) {
        finalize();
        m_error = m_context = QStringLiteral("parameter count mismatch");
        return;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (bind(m_stmt, i + 1, params.at(i)) != SQLITE_OK) {
            fail("Unable to bind parameters");
            return;
        }
    }
    // Kept in a field, so the count can still be read after the statement is finalised.
    m_columns = sqlite3_column_count(m_stmt);
}

SqlCipherStatement::~SqlCipherStatement()
{
    finalize();
}

int SqlCipherStatement::bind(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the array holding them is gone
        // when this returns.
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate:
        // Dates are kept as ISO text so that they compare as dates.
        return sqlite3_bind_text(stmt, index, value.toDate().toString(Qt::ISODate).toUtf8().constData(),
                                 -1, SQLITE_TRANSIENT);
    case QMetaType::QDateTime:
        // Fixed width with the largest unit first, such as "2024-03-05 14:07:09", so text order is
        // time order. Milliseconds are dropped.
        return sqlite3_bind_text(stmt, index,
                                 value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData(),
                                 -1, SQLITE_TRANSIENT);
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

void SqlCipherStatement::fail(const char *context)
{
    m_context = QLatin1String(context);
    // Message and code are read before finalize(), since a later SQLite call may replace them.
    m_message = QString::fromUtf8(sqlite3_errmsg(m_db));
    m_code = sqlite3_extended_errcode(m_db);
    // Both texts go into one arg() call, so a %1 inside SQLite's message is left alone.
    m_error = QStringLiteral("%1: %2").arg(m_context, m_message);
    finalize();
}

QSqlError SqlCipherStatement::sqlError() const
{
    if (m_error.isEmpty())
        return {};
    // Refusals made by this class carry no engine message or code: the context then serves as both
    // texts and the native code is empty.
    return QSqlError(m_context, m_message.isEmpty() ? m_context : m_message, QSqlError::StatementError,
                     m_code ? QString::number(m_code) : QString());
}

QString SqlCipherStatement::columnName(int c) const
{
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, c)) : QString();
}

SqlCipherStatement::Step SqlCipherStatement::step()
{
    // After the last row each further call gives Done again, and after a failure Failed.
    if (!m_stmt)
        return m_error.isEmpty() ? Step::Done : Step::Failed;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return Step::Row;
    if (rc == SQLITE_DONE) {
        // Another sqlite3_step would start the statement over, so it is finalised at its end.
        finalize();
        return Step::Done;
    }
    fail("Unable to fetch row");
    return Step::Failed;
}

SqlCipherStatement::Kind SqlCipherStatement::kind(int c) const
{
    // Ask for the kind before calling text(): a conversion leaves the reported type undefined.
    switch (sqlite3_column_type(m_stmt, c)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Float;
    case SQLITE_BLOB:
        return Kind::Blob;
    case SQLITE_NULL:
        return Kind::Null;
    default:
        return Kind::Text;
    }
}

const char *SqlCipherStatement::text(int c, int *bytes) const
{
    // The text is fetched before its length, because fetching may convert the value and change its
    // byte count. A NULL gives a null pointer and 0 bytes.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, c));
    *bytes = sqlite3_column_bytes(m_stmt, c);
    return text;
}

long long SqlCipherStatement::integer(int c) const
{
    return sqlite3_column_int64(m_stmt, c);
}

double SqlCipherStatement::real(int c) const
{
    return sqlite3_column_double(m_stmt, c);
}

void SqlCipherStatement::finalize()
{
    // Clearing the pointer makes a second call, such as the destructor's, do nothing.
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}
