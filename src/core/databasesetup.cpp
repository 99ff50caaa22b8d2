/*
 * Builds the shipped database and adds missing indexes to an existing one. Building puts the
 * schema and seed texts into one list of statements, hashes the marked passwords in memory, then
 * runs the list in a single transaction. A local file is built this way under a temporary name and
 * renamed into place. The index update compares the names in the database's catalogue with those
 * in the schema text. Failures return false with the reason in *error, which callers must supply
 * because it is written without a null test.
 */
#include "core/databasesetup.h"
#include "core/dbconnection.h"
#include "core/dbscope.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/storedpassword.h"
#include "core/valuetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Puts the hash of TEXT in place of each '{hashed:TEXT}' of the shipped rows,
// so that the plain text is never written to the database.
bool hashMarkedValues(QStringList &statements, QString *error)
{
    // The quotes belong to the match, so the whole SQL literal is replaced: '{hashed:abc}'
    // captures abc and becomes the quoted hash.
    static const QRegularExpression marked(QStringLiteral(R"('\{hashed:([^}']*)\}')"));
    for (QString &statement : statements) {
        QRegularExpressionMatch match;
        // A replacement changes the statement's length, so the search starts again from the
        // beginning until no mark is left; one statement may hold several.
        while ((match = marked.match(statement)).hasMatch()) {
            const std::optional<QString> hash = StoredPassword::make(match.captured(1));
            if (!hash) {
                *error = QStringLiteral("cannot hash a shipped password");
                return false;
            }
            statement.replace(match.capturedStart(), match.capturedLength(), u'\'' + *hash + u'\'');
        }
    }
    return true;
}

} // namespace

namespace DatabaseSetup {

bool prepare(QSqlDatabase db, bool replace, QString *error)
{
    QStringList statements;
    // The drops share the transaction with the creation, so a later failure rolls back to the old
    // tables. Tables that the shipped schema does not name are left alone.
    if (replace) {
        for (const TableDef &table : Schema::shipped().tables())
            statements << QStringLiteral("DROP TABLE IF EXISTS %1").arg(table.name);
    }
    statements << Schema::splitStatements(Schema::schemaText()) << Schema::splitStatements(Schema::seedText());
    // Hashing comes before the transaction, so a failure here leaves the database untouched.
    if (!hashMarkedValues(statements, error))
        return false;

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
    // INDEX must directly follow CREATE, so a CREATE UNIQUE INDEX statement is passed over.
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
    // Names are compared in lower case on both sides, because PostgreSQL folds unquoted names
    // while SQLite keeps them as written.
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
    // Names are reported after the commit, so on failure *created gains nothing.
    for (const IndexStatement &index : std::as_const(missing))
        created->append(index.name);
    return true;
}

bool createLocalFile(const QString &path, const QString &password, QString *error)
{
    if (QFileInfo::exists(path)) {
        *error = QStringLiteral("%1 exists and is never replaced; to start afresh, delete it first").arg(path);
        return false;
    }
    // Made under another name and renamed once complete: an interrupted run
    // leaves no half-made file where the program looks.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString partial = path + QStringLiteral(".new");
    // An interrupted run can leave both files behind, and SQLite could try to roll an old journal
    // back into the new file.
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral("-journal"));
    {
        // The inner block ends the connection's life before the rename, since Windows does not
        // rename or delete an open file. The reset on the failure path is there for the same
        // reason.
        std::shared_ptr<DbConnection> connection = DbConnection::openFile(partial, password, true, error);
        if (!connection || !prepare(connection->database(), false, error)) {
            connection.reset();
            QFile::remove(partial);
            return false;
        }
    }
    // Renaming never replaces an existing file.
    if (!QFile::rename(partial, path)) {
        *error = QStringLiteral("cannot create %1").arg(path);
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace DatabaseSetup
