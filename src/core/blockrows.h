#pragma once

#include <QList>
#include <QSqlError>
#include <QVariantList>

class QSqlQuery;

// Reads the rows of a select that Qt's ODBC driver has just run, a block of
// rows per driver call instead of one call per value. Each value comes as
// the driver's own per-value read would give it to a record set: texts
// (empty ones as ""), 64-bit integers, doubles (exact numerics too), QDate
// and QDateTime; null as an invalid QVariant. Long texts come whole.
enum class BlockRead {
    Read,         // every row is in *rows
    NotSuitable,  // a column of another type; nothing read, the query reads as before
    Failed,       // a fetch failed part way; *error says why
};

BlockRead ReadBlockRows(QSqlQuery &query, QList<QVariantList> *rows, QSqlError *error);
