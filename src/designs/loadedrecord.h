#pragma once

#include "core/runsql.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

struct TableDef;

// The values a modify dialog was opened with, so that its save can tell
// whether another user has changed the record since.
class LoadedRecord
{
public:
    // Takes every field of the record set's current row.
    void take(const RecordSet &record);
    void clear();
    bool isEmpty() const { return m_names.isEmpty(); }
    // True when the current row of `record` still holds every value taken.
    bool matches(const RecordSet &record) const;

private:
    QStringList m_names;
    QVariantList m_values;
};

// The record a modify save is about to change, read inside the save's
// transaction and locked until it ends.
struct RecordForChange
{
    enum class State { Ready, Failed, Missing, Changed };
    State state = State::Failed;
    DbResult result;
};

// Reads the row of `table` whose `key` is `code` for a change. A failed read
// is shown as a database failure, a row another user changed since `loaded`
// was taken as "该记录已被其他用户修改，请重新打开后再修改！"; a row that is gone
// is left to the caller's own message. Only Ready carries the row.
RecordForChange ReadRecordForChange(DbScope &scope, const TableDef &table, const QString &key,
                                    const QString &code, const LoadedRecord &loaded);
