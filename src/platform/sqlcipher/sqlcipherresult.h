#pragma once

#include <QList>
#include <QMetaType>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariant>

class SqlCipherDriver;
struct sqlite3;
struct sqlite3_stmt;

// One statement on an SQLCipher connection. A query's rows are read in full
// when it runs, so the statement is finished before the caller sees a row
// and a later statement on the same connection never disturbs it.
class SqlCipherResult final : public QSqlResult
{
public:
    explicit SqlCipherResult(const SqlCipherDriver *driver);
    ~SqlCipherResult() override;

    static QMetaType typeForDeclaration(const QString &declaredType);

protected:
    QVariant data(int column) override;
    bool isNull(int column) override;
    bool reset(const QString &query) override;
    bool prepare(const QString &query) override;
    bool exec() override;
    bool fetch(int index) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant lastInsertId() const override;

private:
    const SqlCipherDriver *cipherDriver() const;
    sqlite3_stmt *statementFor(sqlite3 *db, const QByteArray &sql);

    QSqlRecord m_record;
    QList<QList<QVariant>> m_rows;
    int m_affected = -1;
    qint64 m_lastId = 0;
    sqlite3_stmt *m_stmt = nullptr;
    sqlite3 *m_stmtDb = nullptr;
    QByteArray m_stmtSql;
};
