#pragma once

#include <QSqlDriver>
#include <QSqlError>

struct sqlite3;

// A Qt SQL driver for an SQLCipher file. The database name is the file path
// and the password is the file's key. The file must exist unless the connect
// options contain "CREATE". A wrong key is found at open time, so a file that
// cannot be read never yields an open connection.
class SqlCipherDriver final : public QSqlDriver
{
    Q_OBJECT
public:
    explicit SqlCipherDriver(QObject *parent = nullptr);
    ~SqlCipherDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password,
              const QString &host, int port, const QString &connOpts) override;
    void close() override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString &tableName) const override;
    QVariant handle() const override;

    sqlite3 *connection() const { return m_db; }
    QSqlError errorFromConnection(const QString &context, QSqlError::ErrorType type) const;

private:
    bool execSimple(const char *sql, const QString &context);

    sqlite3 *m_db = nullptr;
};
