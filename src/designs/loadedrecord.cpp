/*
 * Detects a record that changed between opening a modify dialog and saving it. take() snapshots
 * field names and values, matches() compares them with a later row, and ReadRecordForChange runs
 * that comparison on a locking read, reporting the outcome through the returned state.
 */
#include "designs/loadedrecord.h"

#include "core/databasefailure.h"
#include "core/tablestatements.h"
#include "platform/messageservice.h"

void LoadedRecord::take(const RecordSet &record)
{
    clear();
    for (int i = 0; i < record.fieldCount(); ++i) {
        m_names.append(record.fieldName(i));
        m_values.append(record.field(i));
    }
}

void LoadedRecord::clear()
{
    m_names.clear();
    m_values.clear();
}

namespace {

bool isNullValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool isEmptyText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && value.toString().isEmpty();
}

// Both engines hand out null as an invalid value. A null text and an empty
// one are the same value: rows written by other tools or older files may
// hold either, and neither is another user's change.
bool sameValue(const QVariant &now, const QVariant &then)
{
    // With a null on either side, the other must be null or empty text: null against "" is equal,
    // null against 0 is a change.
    if (isNullValue(now) || isNullValue(then)) {
        const bool bothNull = isNullValue(now) && isNullValue(then);
        return bothNull || isEmptyText(now) || isEmptyText(then);
    }
    return now == then;
}

} // namespace

bool LoadedRecord::matches(const RecordSet &record) const
{
    // Fields are looked up by name, so column order doesn't matter and columns absent from the
    // snapshot are ignored. An empty snapshot matches any row.
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (!sameValue(record.field(m_names.at(i)), m_values.at(i)))
            return false;
    }
    return true;
}

RecordForChange ReadRecordForChange(DbScope &scope, const TableDef &table, const QString &key,
                                    const QString &code, const LoadedRecord &loaded)
{
    // The state starts as Failed, so the early return after a failed read needs no assignment.
    RecordForChange change;
    change.result = RunSql(scope, TableStatements::selectByKeyForUpdate(table, key), {code});
    if (!change.result) {
        ShowDatabaseFailure(change.result);
        return change;
    }
    if (change.result->eof()) {
        change.state = RecordForChange::State::Missing;
        return change;
    }
    // Must follow the eof check, since the comparison needs a current row.
    if (!loaded.matches(*change.result)) {
        MessageService::box(QStringLiteral("该记录已被其他用户修改，请重新打开后再修改！"),
                            QStringLiteral("系统提示"), MessageButtons::Ok, MessageIcon::Information);
        change.state = RecordForChange::State::Changed;
        return change;
    }
    change.state = RecordForChange::State::Ready;
    return change;
}
