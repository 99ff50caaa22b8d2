#pragma once

#include "support/testdatabase.h"

#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/runsql.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTest>
#include <QVariantList>

// One row per back end for one case of a table, tagged the way
// addBackendRows() tags them, with the case's own values after the back end.
// The values must have the exact types of their columns.
template <typename... Values>
void addBackendCase(const char *caseName, const Values &...values)
{
    const QByteArray prefix = QByteArray(caseName) + ' ';
    ((QTest::newRow(prefix + "local") << Backend::Local) << ... << values);
    ((QTest::newRow(prefix + "server") << Backend::Server) << ... << values);
}

// Replaces every row of `table` with `rows`, values in column order; an
// invalid QVariant leaves its column null. False, with *error set, when a
// statement or a row write fails.
inline bool replaceRows(const QString &table, const QList<QVariantList> &rows, QString *error)
{
    DbScope scope;
    const DbResult removed = RunSql(scope, QStringLiteral("delete from ") + table);
    if (removed.failed()) {
        *error = removed.errorText();
        return false;
    }
    DbResult rs = RunSql(scope, QStringLiteral("select * from ") + table);
    if (!rs) {
        *error = rs.errorText();
        return false;
    }
    for (const QVariantList &row : rows) {
        bool ok = rs->addNew();
        for (int column = 0; ok && column < row.size(); ++column) {
            if (row.at(column).isValid())
                ok = rs->setField(column, row.at(column));
        }
        if (!ok || !rs->update()) {
            *error = rs->errorText();
            return false;
        }
    }
    rs->close();
    return true;
}

// Makes the current test database unreachable: the local file is removed,
// the server connection names a database that does not exist.
inline bool makeDatabaseUnreachable(Backend backend)
{
    if (backend == Backend::Local) {
        DbConnection::releaseLocal();
        return QFile::remove(Db::localDatabasePath());
    }
    Db::ConnDatabase = QStringLiteral("vorlune_no_such_database");
    return true;
}
