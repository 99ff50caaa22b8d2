#pragma once

#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/runsql.h"

#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariant>

#include <cstdio>

// What the database benchmarks share: generated rows stored, rows read back
// to be written again, and psql on the server as the bare engine (the
// SQLCipher C API is in bareengine.h).

// Runs one statement; a failure is printed with the statement's start.
inline bool RunReported(DbScope &scope, const QString &sql, const QVariantList &params = {})
{
    const DbResult result = RunSql(scope, sql, params);
    if (result.failed())
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql.left(80)), qPrintable(result.errorText()));
    return !result.failed();
}

// Runs the generated-rows insert with its row count; a failure is printed
// under `name`.
inline bool InsertGeneratedRows(const char *name, const QString &sql, int count)
{
    DbScope scope;
    const DbResult inserted = RunSql(scope, sql, {count});
    if (inserted.failed())
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(inserted.errorText()));
    return !inserted.failed();
}

// The local file's key, quoted for a PRAGMA.
inline QString QuotedLocalKey()
{
    QString key = Db::localDatabasePassword();
    key.replace(u'\'', QStringLiteral("''"));
    return key;
}

// psql on the test cluster's database, stopping at the first error.
inline QStringList PsqlArguments()
{
    return {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
            QStringLiteral("-h"), qEnvironmentVariable("VORLUNE_TEST_PG_HOST"), QStringLiteral("-U"),
            qEnvironmentVariable("VORLUNE_TEST_PG_USER", QStringLiteral("postgres")), QStringLiteral("-d"),
            Db::ConnDatabase};
}

// psql running `script` from a file, connection included; seconds, or -1.
inline double PsqlScriptSeconds(const QString &script)
{
    QTemporaryFile file;
    if (!file.open())
        return -1;
    file.write(script.toUtf8());
    file.flush();
    QProcess psql;
    QElapsedTimer timer;
    timer.start();
    psql.start(QStringLiteral("psql"), PsqlArguments() << QStringLiteral("-f") << file.fileName());
    if (!psql.waitForFinished(60000) || psql.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

// A value written into a script for psql.
inline QString SqlLiteral(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 17);
    if (value.typeId() == QMetaType::QDate)
        return QStringLiteral("DATE '%1'").arg(value.toDate().toString(Qt::ISODate));
    QString text = value.toString();
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

// Rows read back from a table, for the bare engine to write again.
struct TableRows
{
    QString table;
    QStringList columns;
    QList<QVariantList> values;
};

// The rows of `table` that match `where` (its values bound from `params`).
inline TableRows ReadTableRows(const QString &table, const QString &where, const QVariantList &params)
{
    TableRows rows{table, {}, {}};
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from %1 where %2").arg(table, where), params);
    for (int c = 0; rs && c < rs->fieldCount(); ++c)
        rows.columns << rs->fieldName(c);
    for (; rs && !rs->eof(); rs->moveNext()) {
        QVariantList row;
        for (int c = 0; c < rs->fieldCount(); ++c)
            row << rs->field(c);
        rows.values << row;
    }
    return rows;
}

// The insert of one of `rows`' rows, every value a parameter.
inline QString InsertOf(const TableRows &rows)
{
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(rows.table, rows.columns.join(u','), QStringList(rows.columns.size(), QStringLiteral("?")).join(u','));
}
