/*
 * Reads a finished select directly through the ODBC statement handle that Qt's driver exposes. It
 * first checks that the handle and each column can be read this way, then fetches blocks and turns
 * each cell into a QVariant by its column's kind. The checks come before the first fetch, because
 * a fetch moves the cursor that the ordinary per-value read would need from its start.
 */
#include "core/blockrows.h"

#include "platform/odbc/odbcblockreader.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

namespace {

// Rows a driver call hands over: a 200-task order in a few calls, while the
// buffers of a wide select stay small for the many one-row reads.
constexpr int BlockRows = 64;

// The driver's types read here, each with the type Qt's driver gives the
// column; any other column keeps the per-value read.
bool readable(int sqlType, QMetaType::Type qtType, QSql::NumericalPrecisionPolicy policy)
{
    // Both types have to agree: the SQL type says what the driver holds, the Qt type what a caller
    // of the ordinary read would get. A column where they differ, such as a decimal that Qt
    // reports as text, is refused so that the caller sees no change of type.
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return qtType == QMetaType::QString;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        // The width and sign of Qt's integer type don't matter, as valueAt hands over each integer
        // as qlonglong.
        return qtType == QMetaType::Int || qtType == QMetaType::UInt || qtType == QMetaType::LongLong
               || qtType == QMetaType::ULongLong;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        // Qt hands these over as doubles only under its default policy.
        return qtType == QMetaType::Double && policy == QSql::LowPrecisionDouble;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return qtType == QMetaType::Double;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return qtType == QMetaType::QDate;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return qtType == QMetaType::QDateTime;
    default:
        // One column of another type, a SQL_BIT for example, is enough to turn the whole select
        // away.
        return false;
    }
}

QVariant valueAt(const OdbcBlockReader &reader, int r, int c)
{
    // Null is tested before the kind, since a null cell has no value to convert.
    if (reader.isNull(r, c))
        return {};
    switch (reader.kind(c)) {
    case OdbcBlockReader::Kind::Text: {
        QString text = reader.text(r, c);
        return text.isNull() ? QVariant(QString::fromLatin1("", 0)) : QVariant(std::move(text));
    }
    case OdbcBlockReader::Kind::Integer:
        return QVariant(qlonglong(reader.integer(r, c)));
    case OdbcBlockReader::Kind::Real:
        return QVariant(reader.real(r, c));
    case OdbcBlockReader::Kind::Date:
        return QVariant(reader.date(r, c));
    case OdbcBlockReader::Kind::Timestamp:
        return QVariant(reader.timestamp(r, c));
    }
    return {};
}

} // namespace

BlockRead ReadBlockRows(QSqlQuery &query, QList<QVariantList> *rows, QSqlError *error)
{
    const QSqlResult *result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    // Only a driver whose handle is a plain void pointer, as an ODBC statement handle is, gets
    // past this test; other drivers use their own handle types.
    if (handle.metaType() != QMetaType::fromType<void *>() || !query.isSelect())
        return BlockRead::NotSuitable;
    const QSqlRecord record = query.record();
    // The variant holds the handle itself, so constData() points to the handle and has to be
    // dereferenced once.
    OdbcBlockReader reader(*static_cast<void *const *>(handle.constData()), BlockRows,
                           OdbcBlockReader::Exact::AsReal);
    // The loop below uses one index for both the reader's columns and the record's fields, so
    // their counts must match.
    if (reader.failed() || reader.columnCount() != record.count())
        return BlockRead::NotSuitable;
    for (int c = 0; c < record.count(); ++c) {
        if (!readable(reader.sqlType(c), QMetaType::Type(record.field(c).metaType().id()),
                      query.numericalPrecisionPolicy()))
            return BlockRead::NotSuitable;
    }
    const int columns = reader.columnCount();
    for (;;) {
        const int fetched = reader.fetch();
        // Rows of earlier blocks stay in *rows after a failure; a caller that wants all or nothing
        // has to drop them.
        if (fetched < 0) {
            *error = reader.sqlError();
            return BlockRead::Failed;
        }
        // Only an empty fetch ends the loop, not a short one: 150 rows in full blocks come as 64,
        // 64 and 22, then 0.
        if (fetched == 0)
            return BlockRead::Read;
        for (int r = 0; r < fetched; ++r) {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(valueAt(reader, r, c));
            // Rows are added behind whatever the list already holds; it is not cleared here.
            rows->append(std::move(row));
        }
    }
}
