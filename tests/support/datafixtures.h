#pragma once

#include "support/testdatabase.h"

#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/runsql.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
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

// replaceRows() for a check: false, with the reason logged, when it fails.
inline bool storeRows(const QString &table, const QList<QVariantList> &rows)
{
    QString error;
    if (!replaceRows(table, rows, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return true;
}

// The rows of `table` (ordered by `order`), each as the texts of `columns`.
inline QList<QStringList> storedRows(const QString &table, const QStringList &columns, const QString &order)
{
    DbScope scope;
    QList<QStringList> rows;
    DbResult rs = RunSql(scope, QStringLiteral("select * from %1 order by %2").arg(table, order));
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (const QString &column : columns)
            row << rs->text(column);
        rows << row;
    }
    return rows;
}

inline int rowCount(const QString &table)
{
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select count(*) from ") + table);
    return rs && !rs->eof() ? rs->field(0).toInt() : -1;
}

// One settings column of `table` (a <t>_grid_set) by caption.
inline QMap<QString, QString> settingsByCaption(const QString &table, const QString &column)
{
    DbScope scope;
    const QString prefix = table.left(table.indexOf(QLatin1Char('_')));
    QMap<QString, QString> values;
    DbResult rs = RunSql(scope, QStringLiteral("select * from ") + table);
    for (; rs && !rs->eof(); rs->moveNext())
        values.insert(rs->text(prefix + QStringLiteral("_grid_name2")), rs->text(column));
    return values;
}

// Our sentences for a database file that is missing, a server that cannot
// be reached and one that lets no one in: each is the whole message.
inline const QString MissingFileMessage =
    QStringLiteral("找不到数据库文件，请检查程序文件夹下的 data\\Kerdu_2011.db 是否存在。");
inline const QString UnreachableServerMessage =
    QStringLiteral("无法连接数据库服务器，请检查 Options.ini 中的服务器地址、服务器是否已启动以及网络连接。");
inline const QString LoginRefusedMessage =
    QStringLiteral("数据库服务器拒绝登录，请检查 Options.ini 中的用户名、密码和数据库名称。");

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

// What a failure of a database made unreachable as above says.
inline QString unreachableDatabaseMessage(Backend backend)
{
    return backend == Backend::Local ? MissingFileMessage : LoginRefusedMessage;
}
