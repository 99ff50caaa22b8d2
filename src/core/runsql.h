#pragma once

#include "core/dbscope.h"
#include "core/recordset.h"

#include <QString>
#include <QVariantList>

#include <memory>

// What RunSql hands back: for a query an open record set; for an action
// statement nothing. A failed statement gives no record set and failed();
// nothing is thrown. On the server back end errorText() carries the
// server's message (never the password); the local file reports only
// that the statement failed.
class DbResult
{
public:
    DbResult() = default;
    static DbResult done() { return DbResult(); }
    static DbResult failure(const QString &error);
    static DbResult rows(std::unique_ptr<RecordSet> recordSet);

    explicit operator bool() const { return m_recordSet != nullptr; }
    RecordSet *operator->() const { return m_recordSet.get(); }
    RecordSet &operator*() const { return *m_recordSet; }
    RecordSet *recordSet() const { return m_recordSet.get(); }

    bool failed() const { return m_failed; }
    const QString &errorText() const { return m_error; }

private:
    std::unique_ptr<RecordSet> m_recordSet;
    bool m_failed = false;
    QString m_error;
};

// An action statement is one whose first word, upper-cased, occurs within
// "INSERT,DELETE,UPDATE"; every other statement is a query.
bool isActionStatement(const QString &sql);

// The table a select reads: the first name after "from"; empty when it
// joins or lists further tables.
QString tableOfSelect(const QString &sql);

// Runs one statement in the operation's scope. Placeholders are "?"; every
// value a user typed or chose, or read from a grid cell or a label, goes in
// params, never into the statement text.
DbResult RunSql(DbScope &scope, const QString &sql, const QVariantList &params = {});
