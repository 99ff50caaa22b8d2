/*
 * Reads a select's result in blocks of rows through ODBC into arrays with one slot per row. One
 * constructor runs the SQL on a statement of its own, the other takes over a statement already
 * run; both end in describeAndBind, which picks a kind per column and gives the driver the arrays.
 * The caller then repeats fetch until it returns 0 or -1, and between two calls reads values by
 * row and column with the accessor that fits the column's kind. Failures go through fail, which
 * keeps the driver's messages and lets the statement go, so m_stmt is null both after the end and
 * after an error; m_error tells them apart.
 */
#include "platform/odbc/odbcblockreader.h"

#include <QStringDecoder>

#include <sql.h>
#include <sqlext.h>

#include <langinfo.h>

#include <algorithm>
#include <cstring>

namespace {

// Texts up to this many UTF-16 units come with the block; longer ones are
// read again one by one.
constexpr SQLLEN TextUnits = 128;
// The same room in UTF-8: three bytes for each of the Chinese texts.
constexpr SQLLEN TextBytes = 3 * TextUnits;

// The driver hands narrow texts over in the locale's character set.
bool utf8Locale()
{
    // The answer follows the locale in force at the time of the call. Another character set, or
    // another spelling of the name, leads to the UTF-16 path, which does not depend on the locale.
    const char *codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// SQL_NO_DATA is no success here, so callers for whom it is a normal end, fetch and the chunk loop
// in readLongTexts, test for it first.
bool succeeded(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

// Collects the statement's diagnostic records, numbered from 1, until the driver has no more: the
// messages are returned joined by spaces, the states are appended to `states` with ';' between
// them. It must run while the handle still exists.
QString diagnostics(SQLHANDLE stmt, QString *states)
{
    QString text;
    // A state is five characters and a terminator.
    SQLWCHAR state[6];
    SQLWCHAR message[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1;
         succeeded(SQLGetDiagRecW(SQL_HANDLE_STMT, stmt, i, state, &native, message,
                                  SQLSMALLINT(std::size(message)), &length));
         ++i) {
        if (!text.isEmpty())
            text += u' ';
        if (!states->isEmpty())
            *states += u';';
        *states += QString::fromUtf16(reinterpret_cast<const char16_t *>(state), 5);
        // The driver reports the full length of a message even when it cut it to the buffer: for
        // 1500 units only the 1023 before the terminator are taken.
        text += QString::fromUtf16(reinterpret_cast<const char16_t *>(message),
                                   std::min<qsizetype>(length, qsizetype(std::size(message)) - 1));
    }
    return text;
}

// Picks how a column is bound and so which accessor may read it. Dates and timestamps are matched
// under both their ODBC 3 and ODBC 2 codes; types not named here arrive as text.
OdbcBlockReader::Kind kindOf(SQLSMALLINT sqlType, OdbcBlockReader::Exact exact)
{
    switch (sqlType) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return exact == OdbcBlockReader::Exact::AsReal ? OdbcBlockReader::Kind::Real : OdbcBlockReader::Kind::Text;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return OdbcBlockReader::Kind::Integer;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return OdbcBlockReader::Kind::Real;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return OdbcBlockReader::Kind::Date;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return OdbcBlockReader::Kind::Timestamp;
    default:
        // Exact numerics too: they are shown as the server writes them.
        return OdbcBlockReader::Kind::Text;
    }
}

} // namespace

// One result column and its values for the current block. The value of row r starts at `data` +
// `width` * r, and its indicator is indicators[r]. The driver writes into both arrays on each
// fetch, so they must not be reallocated while bound.
struct OdbcBlockReader::Column
{
    QString name;
    Kind kind = Kind::Text;
    SQLSMALLINT sqlType = 0;
    SQLLEN width = 0;   // bytes per row in `data`
    std::unique_ptr<char[]> data;   // not cleared: only what the driver wrote is read
    // Per row the value's length in bytes, SQL_NULL_DATA for a null, or SQL_NO_TOTAL when the
    // driver does not know the length.
    std::vector<SQLLEN> indicators;
    // Set when the column is bound, so that decoding follows the encoding that was asked for and
    // not a later locale.
    bool utf8 = false;
    std::vector<QString> longTexts;   // per row of the block; only for texts cut short
    std::vector<bool> isLong;
};

// The storage behind one bound parameter: the member that fits the value's type is filled, and the
// driver keeps its address and that of `indicator`. Each one sits on the heap, so the addresses
// hold while m_params grows, even for a short text stored inside the string object itself.
struct OdbcBlockReader::Parameter
{
    std::u16string text;
    SQLBIGINT integer = 0;
    double real = 0;
    SQL_DATE_STRUCT date{};
    SQL_TIMESTAMP_STRUCT stamp{};
    SQLLEN indicator = 0;
};

// Prepares, binds, executes and describes in that order, stopping at the first step that fails.
// Nothing is thrown: the caller has to ask failed() afterwards. A blockRows below 1 counts as 1.
OdbcBlockReader::OdbcBlockReader(void *connection, const QString &sql, const QVariantList &params, int blockRows,
                                 Exact exact)
    : m_blockRows(std::max(blockRows, 1))
    , m_exact(exact)
{
    SQLHANDLE stmt = SQL_NULL_HSTMT;
    if (!connection || !succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection, &stmt))) {
        // There is no statement to ask for diagnostics yet, so the error is set by hand instead of
        // through fail.
        m_error = m_context = QStringLiteral("Unable to allocate statement");
        return;
    }
    // From here on fail and close have a handle to work with.
    m_stmt = stmt;
    const std::u16string text = sql.toStdU16String();
    // The length is given in UTF-16 units, not bytes. The cast is only there because the ODBC
    // signature takes a non-const pointer.
    if (!succeeded(SQLPrepareW(m_stmt, reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(text.c_str())),
                               SQLINTEGER(text.size())))) {
        fail("Unable to prepare statement");
        return;
    }
    if (!bindParameters(params))
        return;
    if (!succeeded(SQLExecute(m_stmt))) {
        fail("Unable to execute statement");
        return;
    }
    // The driver reads the bound values during execution, and this statement is not executed a
    // second time, so they can go now.
    m_params.clear();
    describeAndBind();
}

// The statement must already be executed and must outlive the reading. With m_owned false, close
// unbinds it instead of freeing it.
OdbcBlockReader::OdbcBlockReader(void *statement, int blockRows, Exact exact)
    : m_stmt(statement)
    , m_owned(false)
    , m_blockRows(std::max(blockRows, 1))
    , m_exact(exact)
{
    if (!m_stmt) {
        m_error = m_context = QStringLiteral("No statement to read");
        return;
    }
    describeAndBind();
}

OdbcBlockReader::~OdbcBlockReader()
{
    close();
}

// The order matters: the diagnostics belong to the statement handle and have to be read before
// close lets it go.
void OdbcBlockReader::fail(const char *context)
{
    m_states.clear();
    m_context = QLatin1String(context);
    m_diagnostics = m_stmt ? diagnostics(m_stmt, &m_states) : QString();
    // Both texts are put in by one arg call, so a "%1" or "%2" inside a driver message is not
    // taken for a placeholder. The result is never empty, even without diagnostics, which failed()
    // relies on.
    m_error = QStringLiteral("%1: %2").arg(m_context, m_diagnostics);
    close();
}

QSqlError OdbcBlockReader::sqlError() const
{
    if (m_error.isEmpty())
        return {};
    // Without diagnostics, as when no statement could be allocated, the context stands in for the
    // database's text.
    return QSqlError(m_context, m_diagnostics.isEmpty() ? m_context : m_diagnostics, QSqlError::StatementError,
                     m_states);
}

// May be called repeatedly; after the first call there is no handle and nothing happens. The
// column descriptions stay, so names and kinds can still be asked for after the last row.
void OdbcBlockReader::close()
{
    if (!m_stmt)
        return;
    if (m_owned) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
    } else {
        // The owner's statement goes back as it came: nothing bound here
        // is left pointing into this object.
        SQLFreeStmt(m_stmt, SQL_UNBIND);
        // One row per fetch is ODBC's default; an array size the owner had set before is not
        // restored.
        SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(1), 0);
        // The status array and the row counter are members of this object; a later fetch by the
        // owner would otherwise write through pointers to them.
        SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
        SQLSetStmtAttr(m_stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    }
    m_stmt = nullptr;
}

// Binds the values to the statement's markers in list order, counted from 1. Integers, doubles,
// dates and timestamps go in their own C types, anything else as its text.
bool OdbcBlockReader::bindParameters(const QVariantList &params)
{
    SQLUSMALLINT number = 0;
    for (const QVariant &value : params) {
        auto p = std::make_unique<Parameter>();
        SQLRETURN rc;
        ++number;
        if (!value.isValid() || value.isNull()) {
            // A null has no value buffer: the indicator alone carries it, and the wide text type
            // is only a declaration.
            p->indicator = SQL_NULL_DATA;
            rc = SQLBindParameter(m_stmt, number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0,
                                  nullptr, 0, &p->indicator);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                p->integer = value.toLongLong();
                rc = SQLBindParameter(m_stmt, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                      &p->integer, 0, &p->indicator);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                p->real = value.toDouble();
                rc = SQLBindParameter(m_stmt, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                      &p->real, 0, &p->indicator);
                break;
            case QMetaType::QDate: {
                const QDate d = value.toDate();
                p->date = {SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day())};
                rc = SQLBindParameter(m_stmt, number, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 0, 0,
                                      &p->date, 0, &p->indicator);
                break;
            }
            case QMetaType::QDateTime: {
                const QDateTime t = value.toDateTime();
                // The date and time fields are sent as they stand, without a time zone conversion.
                // The fraction counts nanoseconds, so 250 ms becomes 250000000.
                p->stamp = {SQLSMALLINT(t.date().year()), SQLUSMALLINT(t.date().month()),
                            SQLUSMALLINT(t.date().day()), SQLUSMALLINT(t.time().hour()),
                            SQLUSMALLINT(t.time().minute()), SQLUSMALLINT(t.time().second()),
                            SQLUINTEGER(t.time().msec()) * 1000000u};
                // 23 is the length of "yyyy-mm-dd hh:mm:ss.fff", and 3 its digits after the point.
                rc = SQLBindParameter(m_stmt, number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP,
                                      23, 3, &p->stamp, 0, &p->indicator);
                break;
            }
            default: {
                p->text = value.toString().toStdU16String();
                // The length is in bytes while the column size below is in characters: "abc" gives
                // 6 and 3. An empty text is declared one character wide, since a size of 0 can be
                // refused.
                p->indicator = SQLLEN(p->text.size() * sizeof(char16_t));
                rc = SQLBindParameter(m_stmt, number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                      std::max<SQLULEN>(p->text.size(), 1), 0, p->text.data(),
                                      p->indicator, &p->indicator);
                break;
            }
            }
        }
        // Stored before the result is checked, so the addresses given to the driver stay valid
        // while fail still uses the statement.
        m_params.push_back(std::move(p));
        if (!succeeded(rc)) {
            fail("Unable to bind parameters");
            return false;
        }
    }
    return true;
}

// Works in two passes: first all columns are described, then the block size is set and the arrays
// are bound. On a failure the statement is already let go when it returns false.
bool OdbcBlockReader::describeAndBind()
{
    SQLSMALLINT count = 0;
    if (!succeeded(SQLNumResultCols(m_stmt, &count))) {
        fail("Unable to read the result's columns");
        return false;
    }
    m_columns.resize(size_t(count));
    for (SQLSMALLINT c = 0; c < count; ++c) {
        Column &column = m_columns[size_t(c)];
        SQLWCHAR name[256];
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        if (!succeeded(SQLDescribeColW(m_stmt, SQLUSMALLINT(c + 1), name, SQLSMALLINT(std::size(name)), &nameLength,
                                       &type, &size, &digits, &nullable))) {
            fail("Unable to read the result's columns");
            return false;
        }
        // The reported length can exceed the buffer, so a name longer than 255 units is cut there.
        column.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(name),
                                         std::min<qsizetype>(nameLength, qsizetype(std::size(name)) - 1));
        column.sqlType = type;
        column.kind = kindOf(type, m_exact);
    }

    const SQLULEN rows = SQLULEN(m_blockRows);
    // Sized before its address is handed over; the driver fills it on each fetch, so it must keep
    // its size until close.
    m_status.assign(rows, 0);
    if (!succeeded(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN), 0))
        || !succeeded(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(rows), 0))
        || !succeeded(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_STATUS_PTR, m_status.data(), 0))
        || !succeeded(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched, 0))) {
        fail("Unable to set up the block read");
        return false;
    }
    for (size_t c = 0; c < m_columns.size(); ++c) {
        Column &column = m_columns[c];
        // Stays in force for texts outside a UTF-8 locale.
        SQLSMALLINT target = SQL_C_WCHAR;
        switch (column.kind) {
        case Kind::Integer:
            target = SQL_C_SBIGINT;
            column.width = sizeof(SQLBIGINT);
            break;
        case Kind::Real:
            target = SQL_C_DOUBLE;
            column.width = sizeof(double);
            break;
        case Kind::Date:
            target = SQL_C_TYPE_DATE;
            column.width = sizeof(SQL_DATE_STRUCT);
            break;
        case Kind::Timestamp:
            target = SQL_C_TYPE_TIMESTAMP;
            column.width = sizeof(SQL_TIMESTAMP_STRUCT);
            break;
        case Kind::Text:
            column.utf8 = utf8Locale();
            if (column.utf8) {
                target = SQL_C_CHAR;
                // 385 bytes a row, the last for the terminator; with 500 rows a text column takes
                // 192500 bytes.
                column.width = TextBytes + 1;
            } else {
                column.width = (TextUnits + 1) * SQLLEN(sizeof(SQLWCHAR));
            }
            column.longTexts.resize(rows);
            column.isLong.assign(rows, false);
            break;
        }
        column.data.reset(new char[size_t(column.width) * rows]);
        column.indicators.assign(rows, 0);
        if (!succeeded(SQLBindCol(m_stmt, SQLUSMALLINT(c + 1), target, column.data.get(), column.width,
                                  column.indicators.data()))) {
            fail("Unable to bind the result's columns");
            return false;
        }
    }
    return true;
}

// Overwrites the previous block, so its values must be read before the next call. With blocks of
// 500, 1200 rows come as 500, 500, 200 and then 0. Once the statement is gone, further calls
// repeat 0, or -1 after a failure.
int OdbcBlockReader::fetch()
{
    if (!m_stmt)
        return failed() ? -1 : 0;
    m_fetched = 0;
    const SQLRETURN rc = SQLFetch(m_stmt);
    if (rc == SQL_NO_DATA) {
        close();
        return 0;
    }
    if (!succeeded(rc)) {
        fail("Unable to fetch rows");
        return -1;
    }
    const int rows = int(m_fetched);
    for (int r = 0; r < rows; ++r) {
        // The fetch as a whole can succeed although a single row failed; the block is then
        // refused, so that no row goes missing unnoticed.
        if (m_status[size_t(r)] == SQL_ROW_ERROR) {
            fail("Unable to fetch rows");
            return -1;
        }
    }
    // The driver reports a cut text as success with info, so a block that fetched with plain
    // success is not searched for long texts.
    if (rc == SQL_SUCCESS_WITH_INFO && !readLongTexts(rows))
        return -1;
    return rows;
}

// A text that did not fit its buffer: the indicator says how long it is
// (or that the driver does not know); the row is positioned on and the
// value read again whole.
bool OdbcBlockReader::readLongTexts(int rows)
{
    for (Column &column : m_columns) {
        if (column.kind == Kind::Text)
            std::fill(column.isLong.begin(), column.isLong.end(), false);
    }
    for (int r = 0; r < rows; ++r) {
        bool positioned = false;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            Column &column = m_columns[c];
            if (column.kind != Kind::Text)
                continue;
            const SQLLEN length = column.indicators[size_t(r)];
            const SQLLEN terminator = column.utf8 ? 1 : SQLLEN(sizeof(SQLWCHAR));
            // SQL_NO_TOTAL is negative and would pass for a short length, so it is tested first.
            // In UTF-8 the width is 385 and the terminator 1: 383 bytes are taken from the block,
            // while 384, which would just fit, are read again.
            if (length != SQL_NO_TOTAL && (length == SQL_NULL_DATA || length < column.width - terminator))
                continue;
            if (!positioned) {
                // SQLGetData reads from the current row, so the cursor is moved within the block,
                // once per row and only when the row has a long text. Rows count from 1 here.
                if (!succeeded(SQLSetPos(m_stmt, SQLSETPOSIROW(r + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE))) {
                    fail("Unable to read a long text");
                    return false;
                }
                positioned = true;
            }
            QString whole;
            // Read as UTF-16 even where the block holds UTF-8, so the end of a chunk cannot split
            // a UTF-8 sequence.
            SQLWCHAR chunk[4096];
            for (;;) {
                SQLLEN got = 0;
                const SQLRETURN rc = SQLGetData(m_stmt, SQLUSMALLINT(c + 1), SQL_C_WCHAR, chunk, sizeof chunk, &got);
                if (rc == SQL_NO_DATA)
                    break;
                if (!succeeded(rc)) {
                    fail("Unable to read a long text");
                    return false;
                }
                const qsizetype capacity = qsizetype(std::size(chunk)) - 1;
                // The driver reports what was left before this call, not what it delivered. A text
                // of 5000 units gives 5000, capped to 4095, then 905 with plain success, which
                // ends the loop.
                const qsizetype units = got == SQL_NO_TOTAL || got / qsizetype(sizeof(SQLWCHAR)) > capacity
                                            ? capacity
                                            : got / qsizetype(sizeof(SQLWCHAR));
                whole.append(QStringView(reinterpret_cast<const char16_t *>(chunk), units));
                if (rc == SQL_SUCCESS)
                    break;
            }
            column.longTexts[size_t(r)] = std::move(whole);
            column.isLong[size_t(r)] = true;
        }
    }
    return true;
}

int OdbcBlockReader::columnCount() const
{
    return int(m_columns.size());
}

// Columns count from 0, and neither this index nor a row index is checked in the accessors.
QString OdbcBlockReader::columnName(int c) const
{
    return m_columns[size_t(c)].name;
}

OdbcBlockReader::Kind OdbcBlockReader::kind(int c) const
{
    return m_columns[size_t(c)].kind;
}

int OdbcBlockReader::sqlType(int c) const
{
    return m_columns[size_t(c)].sqlType;
}

// To be asked before integer, real, date or timestamp: for a null the driver need not write the
// slot, and they would return whatever is in it.
bool OdbcBlockReader::isNull(int row, int c) const
{
    return m_columns[size_t(c)].indicators[size_t(row)] == SQL_NULL_DATA;
}

// Only for columns of kind Text, since isLong is empty for the others.
void OdbcBlockReader::appendText(QString &out, int row, int c) const
{
    const Column &column = m_columns[size_t(c)];
    if (column.isLong[size_t(row)]) {
        out += column.longTexts[size_t(row)];
        return;
    }
    const char *data = column.data.get() + size_t(column.width) * size_t(row);
    const SQLLEN bytes = column.indicators[size_t(row)];
    // A null and an empty text both append nothing; isNull tells them apart.
    if (bytes <= 0)
        return;
    if (!column.utf8) {
        out += QStringView(reinterpret_cast<const char16_t *>(data), qsizetype(bytes / SQLLEN(sizeof(SQLWCHAR))));
        return;
    }
    // Stateless, so an incomplete sequence at the end of one value does not spill into the next;
    // one per thread, as decoding changes the object.
    static thread_local QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const qsizetype at = out.size();
    // UTF-8 never decodes to more UTF-16 units than it has bytes, so this room suffices. Two
    // Chinese characters of three bytes reserve 6 units and fill 2; the rest is cut off below.
    out.resize(at + qsizetype(bytes));
    QChar *end = decoder.appendToBuffer(out.data() + at, QByteArrayView(data, qsizetype(bytes)));
    out.resize(end - out.constData());
}

QString OdbcBlockReader::text(int row, int c) const
{
    QString out;
    appendText(out, row, c);
    return out;
}

// Only for kind Integer: the bytes are read as the type they were bound with, without a
// conversion. The same holds for real, date and timestamp with their kinds.
long long OdbcBlockReader::integer(int row, int c) const
{
    const Column &column = m_columns[size_t(c)];
    return *reinterpret_cast<const SQLBIGINT *>(column.data.get() + size_t(column.width) * size_t(row));
}

double OdbcBlockReader::real(int row, int c) const
{
    const Column &column = m_columns[size_t(c)];
    return *reinterpret_cast<const double *>(column.data.get() + size_t(column.width) * size_t(row));
}

QDate OdbcBlockReader::date(int row, int c) const
{
    const Column &column = m_columns[size_t(c)];
    const auto *d = reinterpret_cast<const SQL_DATE_STRUCT *>(column.data.get() + size_t(column.width) * size_t(row));
    return QDate(d->year, d->month, d->day);
}

QDateTime OdbcBlockReader::timestamp(int row, int c) const
{
    const Column &column = m_columns[size_t(c)];
    const auto *t = reinterpret_cast<const SQL_TIMESTAMP_STRUCT *>(column.data.get()
                                                                   + size_t(column.width) * size_t(row));
    // The fraction is in nanoseconds and is cut to whole milliseconds: 123456789 becomes 123.
    return QDateTime(QDate(t->year, t->month, t->day), QTime(t->hour, t->minute, t->second, int(t->fraction / 1000000)));
}
