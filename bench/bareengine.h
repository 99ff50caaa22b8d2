#pragma once

#include "benchdatabase.h"

#include <sqlite3.h>

// The SQLCipher C API on the local file: what the save benchmarks measure
// the program's writes against (they link the engine).

// The local file opened on the bare engine, the connection of the program
// let go first; null when it cannot be read.
inline sqlite3 *OpenBareLocal()
{
    DbConnection::releaseLocal();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(Db::localDatabasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_exec(db, QStringLiteral("PRAGMA key = '%1'").arg(QuotedLocalKey()).toUtf8().constData(), nullptr, nullptr,
                 nullptr);
    // The key is derived on the first read; the program's connection has
    // long done that before it is measured.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// A value bound the way the program's driver binds it.
inline int BindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index);
    if (value.typeId() == QMetaType::Double)
        return sqlite3_bind_double(stmt, index, value.toDouble());
    const QByteArray text = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate).toUtf8()
                                                               : value.toString().toUtf8();
    return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// One prepared statement stepped once for each row of values.
inline bool StepRows(sqlite3 *db, const QString &sql, const QList<QVariantList> &rows)
{
    sqlite3_stmt *stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK;
    for (const QVariantList &row : rows) {
        for (int c = 0; ok && c < row.size(); ++c)
            ok = BindValue(stmt, c + 1, row.at(c)) == SQLITE_OK;
        ok = ok && sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    return ok;
}
