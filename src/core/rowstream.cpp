/*
 * Runs one select and writes its rows into a grid block as display text, without building a
 * QVariant for the common cases. The constructor picks a reader by engine, SqlCipherStatement for
 * the local file and OdbcBlockReader for the server, then typeColumns() pairs each result column
 * with the table's declared type. read() hands over to readLocal() or readServer(), which append
 * simple values directly and send the rest through convertedText(). m_atEnd is set at the last row
 * and by fail(), and both drop the reader, so read() must test it before touching either pointer.
 */
#include "core/rowstream.h"
#include "core/columnvalue.h"
#include "core/dbconnection.h"
#include "core/dbscope.h"
#include "core/runsql.h"
#include "core/sqldialect.h"
#include "core/valuetext.h"

#include "platform/grid/rowblock.h"
#include "platform/odbc/odbcblockreader.h"
#include "platform/sqlcipher/sqlcipherstatement.h"

#include <QByteArrayView>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringDecoder>

#include <charconv>

namespace {

void *driverHandle(const DbConnection &connection)
{
    const QSqlDatabase db = connection.database();
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The type is checked first because constData() is then read as a void pointer; a handle of
    // another type gives null instead of a misread value.
    if (handle.metaType() != QMetaType::fromType<void *>())
        return nullptr;
    return *static_cast<void *const *>(handle.constData());
}

// The engine's text as UTF-16. Names and codes are short and mostly
// ASCII or CJK (three-byte sequences), which are decoded here; from the
// first other sequence on (four bytes, or anything malformed) Qt's decoder
// takes the rest, so the text is exactly what it would give. Like Qt's
// decoder (and so a record set), a leading byte order mark is dropped.
void appendUtf8(QString &out, const char *text, int bytes)
{
    if (bytes >= 3 && QByteArrayView(text, 3) == QByteArrayView("\xEF\xBB\xBF", 3)) {
        text += 3;
        bytes -= 3;
    }
    if (bytes <= 0)
        return;
    const qsizetype at = out.size();
    // One UTF-16 unit per byte is enough for the sequences decoded here, since one, two or three
    // bytes each yield one unit; the surplus is cut at the end.
    out.resize(at + bytes);
    char16_t *begin = reinterpret_cast<char16_t *>(out.data() + at);
    char16_t *dst = begin;
    const auto *src = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *const end = src + bytes;
    while (src < end) {
        const unsigned char b = *src;
        if (b < 0x80) {
            *dst++ = b;
            ++src;
            continue;
        }
        // Lead bytes C0 and C1 could only start overlong forms, so the range begins at C2. The
        // length test comes before src[1] is read, which keeps a sequence cut off at the end from
        // reading past the buffer.
        if (b >= 0xC2 && b < 0xE0 && end - src >= 2 && (src[1] & 0xC0) == 0x80) {
            *dst++ = char16_t(((b & 0x1F) << 6) | (src[1] & 0x3F));
            src += 2;
            continue;
        }
        if ((b & 0xF0) == 0xE0 && end - src >= 3 && (src[1] & 0xC0) == 0x80 && (src[2] & 0xC0) == 0x80) {
            // For the bytes E4 B8 AD, in hex: 4 << 12 is 4000, 38 << 6 is E00 and 2D is added,
            // giving U+4E2D.
            const char16_t c = char16_t(((b & 0x0F) << 12) | ((src[1] & 0x3F) << 6) | (src[2] & 0x3F));
            // Overlong forms and surrogates are malformed: Qt replaces them.
            if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
                *dst++ = c;
                src += 3;
                continue;
            }
        }
        // Stateless, so a sequence broken off in one cell cannot affect the next cell decoded on
        // this thread.
        static thread_local QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const qsizetype done = at + (dst - begin);
        const QByteArrayView rest(reinterpret_cast<const char *>(src), end - src);
        // Resizing may move the buffer, so begin and dst are not used past this point; done was
        // computed from them beforehand.
        out.resize(done + decoder.requiredSpace(rest.size()));
        QChar *tail = decoder.appendToBuffer(out.data() + done, rest);
        out.resize(tail - out.constData());
        return;
    }
    out.resize(at + (dst - begin));
}

void appendInteger(QString &out, long long value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters. to_chars() writes no
    // terminator, so the length comes from its end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out += QLatin1StringView(digits, end - digits);
}

// A day as the file stores it, yyyy-MM-dd of a real date from the year
// 1000 on: converted to a date and back it is the same text.
bool isIsoDay(const char *text, int bytes)
{
    // Length is tested first, so the fixed positions below are within the text.
    if (bytes != 10 || text[4] != '-' || text[7] != '-')
        return false;
    int digits[8];
    int n = 0;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        digits[n++] = text[i] - '0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    // 2024-02-29 passes, while 2023-02-29 and 0999-12-31 do not and take the slower conversion.
    return year >= 1000 && QDate::isValid(year, digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
}

// What a record set would show: the value converted to the column's type
// when the column is the table's, else as it came.
QString convertedText(bool typed, ColumnType type, const QVariant &raw)
{
    bool ok = true;
    QVariant value = typed ? toColumnType(type, raw, &ok) : normalisedValue(raw);
    // A value the declared type rejects is shown as it came, the same fallback RecordSet uses.
    if (!ok)
        value = normalisedValue(raw);
    return ValueText(value);
}

} // namespace

RowStream::RowStream(DbScope &scope, const QString &sql, const QVariantList &params)
{
    const QString statement = sql.trimmed();
    if (statement.isEmpty()) {
        fail(QStringLiteral("empty statement"));
        return;
    }
    QString error;
    m_connection = scope.connection(&error);
    if (!m_connection) {
        fail(error);
        return;
    }
    void *handle = driverHandle(*m_connection);
    QStringList names;
    if (m_connection->isServer()) {
        m_server = std::make_unique<OdbcBlockReader>(
            handle, SqlDialect::translate(statement, SqlDialect::Engine::Server), params);
        if (m_server->failed()) {
            fail(m_connection->errorText(m_server->sqlError()));
            return;
        }
        for (int c = 0; c < m_server->columnCount(); ++c)
            names << m_server->columnName(c);
    } else {
        m_local = std::make_unique<SqlCipherStatement>(
            static_cast<sqlite3 *>(handle), SqlDialect::translate(statement, SqlDialect::Engine::Local), params);
        if (!m_local->isValid()) {
            fail(m_connection->errorText(m_local->sqlError()));
            return;
        }
        for (int c = 0; c < m_local->columnCount(); ++c)
            names << m_local->columnName(c);
    }
    // Reached only when a reader is valid; after a failure m_columns stays empty and read() stops
    // at m_atEnd.
    typeColumns(tableOfSelect(statement), names);
}

RowStream::~RowStream() = default;

void RowStream::typeColumns(const QString &table, const QStringList &names)
{
    const TableDef *def = table.isEmpty() ? nullptr : Schema::shipped().table(table);
    for (const QString &name : names) {
        // A name the table does not declare stays untyped, so its text follows the value the
        // engine delivers.
        const int index = def ? def->indexOf(name) : -1;
        Column column;
        column.typed = index >= 0;
        if (column.typed)
            column.type = def->columns.at(index).type;
        m_columns.push_back(column);
    }
}

bool RowStream::fail(const QString &error)
{
    // failed() tests for a non-empty text, so an empty message is replaced by a generic one.
    m_error = withoutSecrets(error.isEmpty() ? QStringLiteral("statement failed") : error);
    m_atEnd = true;
    // Callers holding a reference to the reader, as readLocal() and readServer() do, must return
    // straight after this.
    m_local.reset();
    m_server.reset();
    return false;
}

bool RowStream::read(sheet::RowBlock &block, const QList<int> &cells, int rows)
{
    if (m_atEnd)
        return false;
    for (int c : cells) {
        // Checked before any row is read, so a bad mapping adds nothing to the block. Negative
        // entries pass and become empty cells.
        if (c >= columnCount())
            return fail(QStringLiteral("no result column %1").arg(c));
    }
    return m_local ? readLocal(block, cells, rows) : readServer(block, cells, rows);
}

bool RowStream::readLocal(sheet::RowBlock &block, const QList<int> &cells, int rows)
{
    SqlCipherStatement &st = *m_local;
    for (int n = 0; n < rows; ++n) {
        const SqlCipherStatement::Step step = st.step();
        if (step == SqlCipherStatement::Step::Failed)
            return fail(m_connection->errorText(st.sqlError()));
        // Rows already appended in this call remain in the block when false is returned: with 700
        // rows and a limit of 500, the second call adds 200 and returns false.
        if (step == SqlCipherStatement::Step::Done) {
            m_atEnd = true;
            m_local.reset();
            return false;
        }
        for (int c : cells) {
            QString &out = block.cell();
            if (c >= 0) {
                const Column &column = m_columns[size_t(c)];
                const bool asText = !column.typed || column.type == ColumnType::Text;
                // The kind is asked anew for each row, since SQLite types belong to values and not
                // to columns.
                switch (st.kind(c)) {
                case SqlCipherStatement::Kind::Null:
                    break;
                case SqlCipherStatement::Kind::Text:
                    if (asText) {
                        int bytes = 0;
                        const char *text = st.text(c, &bytes);
                        appendUtf8(out, text, bytes);
                    } else {
                        int bytes = 0;
                        const char *text = st.text(c, &bytes);
                        // Such a day would come back unchanged from the date conversion, so its
                        // bytes are copied directly.
                        if (column.type == ColumnType::Date && isIsoDay(text, bytes))
                            appendUtf8(out, text, bytes);
                        else
                            out += convertedText(true, column.type, QString::fromUtf8(text, bytes));
                    }
                    break;
                case SqlCipherStatement::Kind::Integer:
                    if (asText || column.type == ColumnType::Integer)
                        appendInteger(out, st.integer(c));
                    else if (column.type == ColumnType::Double)
                        appendNumberText(out, double(st.integer(c)));
                    else
                        out += convertedText(true, column.type, qlonglong(st.integer(c)));
                    break;
                case SqlCipherStatement::Kind::Float:
                    if (!column.typed || column.type == ColumnType::Double)
                        appendNumberText(out, st.real(c));
                    else if (column.type == ColumnType::Text)
                        appendG15(out, st.real(c));
                    else
                        out += convertedText(true, column.type, st.real(c));
                    break;
                case SqlCipherStatement::Kind::Blob: {
                    int bytes = 0;
                    const char *data = st.text(c, &bytes);
                    out += convertedText(column.typed, column.type, QByteArray(data, bytes));
                    break;
                }
                }
            }
            // Closed even for null and unmapped cells, so that later values keep their grid
            // column.
            block.endCell();
        }
        block.endRow();
    }
    return true;
}

bool RowStream::readServer(sheet::RowBlock &block, const QList<int> &cells, int rows)
{
    OdbcBlockReader &reader = *m_server;
    for (int n = 0; n < rows; ++n) {
        // The fetched block outlives a call: with fetches of 300 rows, a read of 500 uses one
        // block and 200 rows of the next, and the following read resumes at row index 200.
        if (m_serverNext >= m_serverRows) {
            m_serverRows = reader.fetch();
            m_serverNext = 0;
            // fetch() reports failure as a negative count and the end of the result as zero.
            if (m_serverRows < 0)
                return fail(m_connection->errorText(reader.sqlError()));
            if (m_serverRows == 0) {
                m_atEnd = true;
                m_server.reset();
                return false;
            }
        }
        const int r = m_serverNext++;
        for (int c : cells) {
            QString &out = block.cell();
            // The sign test must come first, as -1 is no column the reader could be asked about.
            if (c >= 0 && !reader.isNull(r, c)) {
                const Column &column = m_columns[size_t(c)];
                const bool asText = !column.typed || column.type == ColumnType::Text;
                // Here the kind depends on the column alone, not on the row.
                switch (reader.kind(c)) {
                case OdbcBlockReader::Kind::Text:
                    if (asText)
                        reader.appendText(out, r, c);
                    else
                        out += convertedText(true, column.type, reader.text(r, c));
                    break;
                case OdbcBlockReader::Kind::Integer:
                    if (asText || column.type == ColumnType::Integer)
                        appendInteger(out, reader.integer(r, c));
                    else
                        out += convertedText(true, column.type, qlonglong(reader.integer(r, c)));
                    break;
                case OdbcBlockReader::Kind::Real:
                    if (!column.typed || column.type == ColumnType::Double)
                        appendNumberText(out, reader.real(r, c));
                    else if (column.type == ColumnType::Text)
                        appendG15(out, reader.real(r, c));
                    else
                        out += convertedText(true, column.type, reader.real(r, c));
                    break;
                case OdbcBlockReader::Kind::Date:
                    out += convertedText(column.typed, column.type, reader.date(r, c));
                    break;
                case OdbcBlockReader::Kind::Timestamp:
                    out += convertedText(column.typed, column.type, reader.timestamp(r, c));
                    break;
                }
            }
            block.endCell();
        }
        block.endRow();
    }
    return true;
}
