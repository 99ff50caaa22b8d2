/*
 * Turns one SQL text into a DbResult. RunSql first sorts the statement into action or query, takes
 * a connection from the caller's scope and lets RunStatement execute it. An action ends there; a
 * query has its whole result copied into memory, in blocks where the server allows it and
 * otherwise row by row. The copied rows go into a RecordSet together with the connection and the
 * one table that tableOfSelect found.
 */
#include "core/runsql.h"
#include "core/blockrows.h"
#include "core/dbconnection.h"
#include "core/statementrunner.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// The bool conversion looks at the record set alone, so it is false both for a failure and for a
// finished action. After an action, test failed() instead.
DbResult DbResult::failure(const QString &error)
{
    DbResult result;
    result.m_failed = true;
    result.m_error = error;
    return result;
}

DbResult DbResult::rows(std::unique_ptr<RecordSet> recordSet)
{
    DbResult result;
    result.m_recordSet = std::move(recordSet);
    return result;
}

bool isActionStatement(const QString &sql)
{
    // Words end at the first space only; tabs and line breaks do not end
    // them. Leading spaces are skipped, so that " select" stays a query
    // instead of matching as an empty word.
    const QString text = sql.trimmed();
    const qsizetype space = text.indexOf(u' ');
    const QString firstWord = (space < 0 ? text : text.left(space)).toUpper();
    // contains() is true for empty text, so without the first test a blank statement would count
    // as an action.
    return !firstWord.isEmpty() && QStringLiteral("INSERT,DELETE,UPDATE").contains(firstWord);
}

// For "select * from user_table where user_name = ?" the captures are "user_table" and "where
// user_name = ?". The dot also matches line breaks, so a join on a later line is still seen.
QString tableOfSelect(const QString &sql)
{
    static const QRegularExpression from(QStringLiteral(R"(\bfrom\s+([A-Za-z_][A-Za-z0-9_]*)\s*(.*)$)"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = from.match(sql);
    if (!match.hasMatch())
        return {};
    // A join or a second table makes the result read-only.
    static const QRegularExpression moreTables(QStringLiteral(R"(^(,|\bjoin\b|\w+\s*,|\w+\s+join\b))"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QString rest = match.captured(2);
    static const QRegularExpression joins(QStringLiteral(R"(\bjoin\b)"), QRegularExpression::CaseInsensitiveOption);
    if (rest.startsWith(u',') || moreTables.match(rest).hasMatch() || joins.match(rest).hasMatch())
        return {};
    return match.captured(1);
}

DbResult RunSql(DbScope &scope, const QString &sql, const QVariantList &params)
{
    const bool action = isActionStatement(sql);
    const QString statement = action ? sql : sql.trimmed();
    if (statement.trimmed().isEmpty())
        return DbResult::failure(QStringLiteral("empty statement"));

    QString error;
    std::shared_ptr<DbConnection> connection = scope.connection(&error);
    if (!connection)
        return DbResult::failure(error);

    QSqlQuery query(connection->database());
    // Has to be set before the statement is prepared. Each row is read once and copied, so the
    // driver need not keep earlier ones.
    query.setForwardOnly(true);
    if (!RunStatement(query, *connection, statement, params, &error))
        return DbResult::failure(error);
    if (action)
        return DbResult::done();

    const QSqlRecord record = query.record();
    QStringList columns;
    for (int c = 0; c < record.count(); ++c)
        columns << record.fieldName(c);
    QList<QVariantList> rows;
    // Any result other than Failed or Read falls through to the loop below, which appends to the
    // same list; that path needs the list still empty and the query still before its first row.
    if (connection->isServer()) {
        QSqlError failure;
        const BlockRead read = ReadBlockRows(query, &rows, &failure);
        if (read == BlockRead::Failed)
            return DbResult::failure(connection->errorText(failure));
        if (read == BlockRead::Read)
            return DbResult::rows(std::make_unique<RecordSet>(connection, tableOfSelect(statement),
                                                              std::move(columns), std::move(rows)));
    }
    while (query.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            row.append(query.value(c));
        rows.append(std::move(row));
    }
    // next() returns false at the end of the rows and on an error alike; only lastError() keeps a
    // broken read from passing as a short result.
    if (query.lastError().isValid())
        return DbResult::failure(connection->errorText(query.lastError()));
    return DbResult::rows(std::make_unique<RecordSet>(connection, tableOfSelect(statement),
                                                      std::move(columns), std::move(rows)));
}
