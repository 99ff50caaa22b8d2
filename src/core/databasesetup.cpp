#include "core/databasesetup.h"
#include "core/dbconnection.h"
#include "core/dbscope.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/valuetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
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

QList<IndexStatement> addableIndexes()
{
    static const QRegularExpression addable(QStringLiteral(R"(^CREATE\s+INDEX\s+IF\s+NOT\s+EXISTS\s+(\w+)\s+ON\s)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<IndexStatement> indexes;
    for (const QString &statement : Schema::splitStatements(Schema::schemaText())) {
        const QRegularExpressionMatch match = addable.match(statement);
        if (match.hasMatch())
            indexes.append({match.captured(1).toLower(), statement});
    }
    return indexes;
}

bool addMissingIndexes(DbScope &scope, QStringList *created, QString *error)
{
    // Read first, so that a database that has them all is never written
    // (a read-only file starts as before).
    DbResult rs = RunSql(scope, scope.isServer()
                                    ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()")
                                    : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    if (!rs) {
        *error = rs.errorText();
        return false;
    }
    QSet<QString> present;
    for (; !rs->eof(); rs->moveNext())
        present.insert(ValueText(rs->field(0)).toLower());
    rs->close();

    QList<IndexStatement> missing;
    for (const IndexStatement &index : addableIndexes()) {
        if (!present.contains(index.name))
            missing.append(index);
    }
    if (missing.isEmpty())
        return true;
    DbTransaction transaction(scope);
    if (!transaction.isActive()) {
        *error = transaction.errorText();
        return false;
    }
    for (const IndexStatement &index : std::as_const(missing)) {
        const DbResult made = RunSql(scope, index.sql);
        if (made.failed()) {
            *error = made.errorText();
            return false;
        }
    }
    if (!transaction.commit()) {
        *error = transaction.errorText();
        return false;
    }
    for (const IndexStatement &index : std::as_const(missing))
        created->append(index.name);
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
