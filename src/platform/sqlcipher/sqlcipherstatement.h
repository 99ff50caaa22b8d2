#pragma once

#include <QSqlError>
#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement on an open SQLCipher connection, stepped by the
// caller one row at a time; its values are read straight from the engine.
// The statement is finalised when it has no further row, when a step
// fails, and at the latest when the object goes away, so nothing stays
// open on the file once the caller is done.
class SqlCipherStatement
{
public:
    enum class Step { Row, Done, Failed };
    // Column storage classes as the engine reports them for the current row.
    enum class Kind { Integer, Float, Text, Blob, Null };

    SqlCipherStatement(sqlite3 *db, const QString &sql, const QVariantList &params);
    ~SqlCipherStatement();
    SqlCipherStatement(const SqlCipherStatement &) = delete;
    SqlCipherStatement &operator=(const SqlCipherStatement &) = delete;

    // Binds one value the way every statement of this driver binds it.
    static int bind(sqlite3_stmt *stmt, int index, const QVariant &value);

    bool isValid() const { return m_stmt != nullptr; }
    const QString &errorText() const { return m_error; }
    // The failure as the driver's record sets give it: what was being done
    // as the driver's text, the engine's message as the database's text, its
    // extended result code as the native code.
    QSqlError sqlError() const;

    int columnCount() const { return m_columns; }
    QString columnName(int c) const;

    Step step();
    Kind kind(int c) const;
    // The current row's text as UTF-8 bytes, valid until the next step.
    const char *text(int c, int *bytes) const;
    long long integer(int c) const;
    double real(int c) const;

    void finalize();

private:
    void fail(const char *context);

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    int m_columns = 0;
    QString m_error;
    QString m_context;
    QString m_message;
    int m_code = 0;
};
