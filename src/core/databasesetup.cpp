#include "core/databasesetup.h"
#include "core/dbconnection.h"
#include "core/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace DatabaseSetup {

bool prepare(QSqlDatabase db, bool replace, QString *error)
{
    QStringList statements;
    if (replace) {
        for (const TableDef &table : Schema::shipped().tables())
            statements << QStringLiteral("DROP TABLE IF EXISTS %1").arg(table.name);
    }
    statements << Schema::splitStatements(Schema::schemaText()) << Schema::splitStatements(Schema::seedText());

    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    for (const QString &statement : std::as_const(statements)) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            *error = QStringLiteral("%1\n%2").arg(withoutSecrets(query.lastError().text()), statement);
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

bool createLocalFile(const QString &path, const QString &password, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        *error = QStringLiteral("cannot replace %1").arg(path);
        return false;
    }
    std::shared_ptr<DbConnection> connection = DbConnection::openFile(path, password, true, error);
    if (!connection)
        return false;
    return prepare(connection->database(), false, error);
}

} // namespace DatabaseSetup
