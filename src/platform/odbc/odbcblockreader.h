#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QString>
#include <QStringView>
#include <QVariantList>

#include <memory>
#include <vector>

// A forward-only read of one select over the ODBC C API on a connection
// that is already open: rows come in blocks into column arrays bound once
// (one fetch call per block instead of one call per value). Texts arrive
// as UTF-8 where the program runs in a UTF-8 locale (the driver hands the
// server's bytes on as they are, the cheapest way through it), else as
// UTF-16; a text longer than its column's buffer is read again in full
// from the driver, so no text is cut short. The statement is freed at the
// end of the rows, on a failure, and when the object goes away.
class OdbcBlockReader
{
public:
    enum class Kind { Text, Integer, Real, Date, Timestamp };
    // How exact numerics (numeric, decimal) are read: as the server writes
    // them, or as doubles, the way Qt's driver hands them to a record set.
    enum class Exact { AsText, AsReal };

    // `connection` is the driver's SQLHDBC.
    OdbcBlockReader(void *connection, const QString &sql, const QVariantList &params, int blockRows = 500,
                    Exact exact = Exact::AsText);
    // Reads the rows of a select already run on `statement` (an SQLHSTMT
    // that stays its owner's): the result is bound here and let go again
    // when the rows end or the object goes away; the handle is not freed.
    OdbcBlockReader(void *statement, int blockRows, Exact exact);
    ~OdbcBlockReader();
    OdbcBlockReader(const OdbcBlockReader &) = delete;
    OdbcBlockReader &operator=(const OdbcBlockReader &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    bool failed() const { return !m_error.isEmpty(); }
    const QString &errorText() const { return m_error; }
    // The driver's states of the failure (SQLSTATE), ';'-separated.
    const QString &errorStates() const { return m_states; }
    // The failure as Qt's ODBC driver would give it: what was being done as
    // the driver's text, the driver's and server's messages as the
    // database's text, the states as the native code.
    QSqlError sqlError() const;

    int columnCount() const;
    QString columnName(int c) const;
    Kind kind(int c) const;
    // The column's type as the driver describes it (SQL_INTEGER, ...).
    int sqlType(int c) const;

    // Fetches the next block: its number of rows, 0 after the last row,
    // -1 on a failure.
    int fetch();

    bool isNull(int row, int c) const;
    // A text value appended to `out`, or as a string of its own.
    void appendText(QString &out, int row, int c) const;
    QString text(int row, int c) const;
    long long integer(int row, int c) const;
    double real(int row, int c) const;
    QDate date(int row, int c) const;
    QDateTime timestamp(int row, int c) const;

    void close();

private:
    struct Column;
    bool bindParameters(const QVariantList &params);
    bool describeAndBind();
    bool readLongTexts(int rows);
    void fail(const char *context);

    void *m_stmt = nullptr;
    bool m_owned = true;
    int m_blockRows;
    Exact m_exact;
    std::vector<Column> m_columns;
    std::vector<unsigned short> m_status;
    unsigned long m_fetched = 0;
    // Parameter values must stay where they were bound until execution.
    struct Parameter;
    std::vector<std::unique_ptr<Parameter>> m_params;
    QString m_error;
    QString m_context;
    QString m_diagnostics;
    QString m_states;
};
