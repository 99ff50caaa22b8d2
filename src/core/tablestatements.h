#pragma once

#include <QString>

struct TableDef;

// The statements that are the same for every table, built from the table's
// description in the shipped schema: names come only from there, values are
// always the one "?" parameter. `key` is a column of the table; empty means
// the table's record code.
namespace TableStatements {

// "select * from t where key = ?"
QString selectByKey(const TableDef &table, const QString &key = {});
// "select * from t where key = ? for update": the row locked on the server
// until the transaction that reads it ends (the local file is locked for
// writing by the transaction as a whole).
QString selectByKeyForUpdate(const TableDef &table, const QString &key = {});
// "select * from t where 1 = 0": an empty result to add rows through.
QString selectNone(const TableDef &table);
// "select count(*) from t where key = ?"
QString countByKey(const TableDef &table, const QString &key = {});
// "delete from t where key = ?"
QString deleteByKey(const TableDef &table, const QString &key = {});

} // namespace TableStatements
