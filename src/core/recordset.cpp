/*
 * Holds a query's rows in memory, lets a caller walk and edit them, and writes one row at a time
 * back to its table. The constructor converts incoming values and keeps a second copy of each row
 * as the baseline. setField() alters only the in-memory values and flags; update() and deleteRow()
 * turn the current row into SQL, find an existing row through that baseline and run the statement
 * on the shared connection. One index, m_current, tells the reading and writing methods which row
 * they work on, and failures leave their reason in m_error.
 */
#include "core/recordset.h"
#include "core/columnvalue.h"
#include "core/dbconnection.h"
#include "core/statementrunner.h"
#include "core/valuetext.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

#include <cmath>

RecordSet::RecordSet(std::shared_ptr<DbConnection> connection, const QString &table,
                     QStringList columns, QList<QVariantList> rows)
    : m_connection(std::move(connection))
    , m_table(table)
    , m_def(table.isEmpty() ? nullptr : Schema::shipped().table(table))
    , m_columns(std::move(columns))
{
    for (const QString &column : m_columns) {
        // A column the table definition does not know, such as a computed one, stays untyped;
        // writable() later refuses a set containing one.
        const int index = m_def ? m_def->indexOf(column) : -1;
        m_typed.append(index >= 0);
        m_types.append(index >= 0 ? m_def->columns.at(index).type : ColumnType::Text);
    }
    m_rows.reserve(rows.size());
    for (QVariantList &values : rows) {
        for (int c = 0; c < values.size() && c < m_columns.size(); ++c) {
            bool ok = true;
            QVariant v = m_typed.at(c) ? toColumnType(m_types.at(c), values.at(c), &ok) : normalisedValue(values.at(c));
            // A value that does not fit its declared type is kept in normalised form rather than
            // lost.
            values[c] = ok ? v : normalisedValue(values.at(c));
        }
        Row row;
        // The baseline must be taken before the next line moves the values away.
        row.original = values;
        row.values = std::move(values);
        row.changed = QList<bool>(m_columns.size(), false);
        m_rows.append(std::move(row));
    }
}

RecordSet::~RecordSet() = default;

bool RecordSet::eof() const
{
    return m_closed || m_current >= m_rows.size();
}

void RecordSet::moveNext()
{
    if (!eof())
        ++m_current;
}

void RecordSet::moveFirst()
{
    m_current = 0;
}

void RecordSet::moveLast()
{
    m_current = m_rows.isEmpty() ? 0 : m_rows.size() - 1;
}

QString RecordSet::fieldName(int ordinal) const
{
    return ordinal >= 0 && ordinal < m_columns.size() ? m_columns.at(ordinal) : QString();
}

int RecordSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RecordSet::field(int ordinal) const
{
    if (eof() || ordinal < 0 || ordinal >= m_columns.size())
        return {};
    return m_rows.at(m_current).values.value(ordinal);
}

QVariant RecordSet::field(const QString &name) const
{
    return field(fieldIndex(name));
}

QVariantList RecordSet::rowValues() const
{
    if (eof())
        return {};
    return m_rows.at(m_current).values;
}

QString RecordSet::text(const QString &name) const
{
    return ValueText(field(name));
}

QVariant RecordSet::converted(int ordinal, const QVariant &value, bool *ok) const
{
    if (m_typed.at(ordinal))
        return toColumnType(m_types.at(ordinal), value, ok);
    *ok = true;
    return normalisedValue(value);
}

bool RecordSet::setField(int ordinal, const QVariant &value)
{
    if (eof())
        return fail(QStringLiteral("no current row"));
    if (ordinal < 0 || ordinal >= m_columns.size())
        return fail(QStringLiteral("no field %1").arg(ordinal));
    bool ok = false;
    // Conversion comes before the row is touched, so a rejected value leaves both the old value
    // and its changed flag as they were.
    const QVariant v = converted(ordinal, value, &ok);
    if (!ok)
        return fail(QStringLiteral("value does not fit field %1").arg(m_columns.at(ordinal)));
    Row &row = m_rows[m_current];
    row.values[ordinal] = v;
    row.changed[ordinal] = true;
    return true;
}

bool RecordSet::setField(const QString &name, const QVariant &value)
{
    const int ordinal = fieldIndex(name);
    if (ordinal < 0)
        return fail(QStringLiteral("no field %1").arg(name));
    return setField(ordinal, value);
}

bool RecordSet::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool RecordSet::writable()
{
    if (m_closed)
        return fail(QStringLiteral("record set is closed"));
    if (!m_def)
        return fail(QStringLiteral("record set is not updatable"));
    // Every selected column must belong to the table, because INSERT lists them all and
    // whereClause() may compare them all.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_typed.at(c))
            return fail(QStringLiteral("record set is not updatable: %1").arg(m_columns.at(c)));
    }
    return true;
}

bool RecordSet::addNew()
{
    if (!writable())
        return false;
    Row row;
    row.values = QVariantList(m_columns.size());
    // A new row starts with the defaults the schema declares, as the engine
    // would give the columns an insert leaves out.
    for (int c = 0; c < m_columns.size(); ++c) {
        const int index = m_def->indexOf(m_columns.at(c));
        if (index >= 0 && m_def->columns.at(index).defaultValue.isValid()) {
            bool ok = false;
            const QVariant value = converted(c, m_def->columns.at(index).defaultValue, &ok);
            if (ok)
                row.values[c] = value;
        }
    }
    row.original = QVariantList(m_columns.size());
    row.changed = QList<bool>(m_columns.size(), false);
    row.isNew = true;
    m_rows.append(std::move(row));
    // The row exists only in memory until update(), yet recordCount() already includes it.
    m_current = m_rows.size() - 1;
    return true;
}

QString RecordSet::whereClause(const Row &row, QVariantList *params) const
{
    // Original values are used, not edited ones, so a row whose key was changed by setField() is
    // still looked up under its old key.
    const int key = m_def->keyColumn.isEmpty() ? -1 : fieldIndex(m_def->keyColumn);
    if (key >= 0 && !row.original.at(key).isNull()) {
        params->append(row.original.at(key));
        return QStringLiteral(" WHERE %1 = ?").arg(m_columns.at(key));
    }
    QStringList conditions;
    for (int c = 0; c < m_columns.size(); ++c) {
        // In SQL, "= NULL" never matches, so nulls need IS NULL and bind nothing: originals 5 and
        // null in columns A and B give " WHERE A = ? AND B IS NULL" with the single parameter 5.
        if (row.original.at(c).isNull()) {
            conditions << QStringLiteral("%1 IS NULL").arg(m_columns.at(c));
        } else {
            conditions << QStringLiteral("%1 = ?").arg(m_columns.at(c));
            params->append(row.original.at(c));
        }
    }
    return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

bool RecordSet::update()
{
    if (!writable())
        return false;
    if (eof())
        return fail(QStringLiteral("no current row"));
    Row &row = m_rows[m_current];

    QString sql;
    QVariantList params;
    if (row.isNew) {
        QStringList marks(m_columns.size(), QStringLiteral("?"));
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_table, m_columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        params = row.values;
    } else {
        QStringList sets;
        for (int c = 0; c < m_columns.size(); ++c) {
            if (row.changed.at(c)) {
                sets << QStringLiteral("%1 = ?").arg(m_columns.at(c));
                params.append(row.values.at(c));
            }
        }
        // Nothing was set since the last store, so no statement runs and the call succeeds.
        if (sets.isEmpty())
            return true;
        sql = QStringLiteral("UPDATE %1 SET %2").arg(m_table, sets.join(QStringLiteral(", ")));
        // Appends its parameters after those of SET, matching the order of the placeholders.
        sql += whereClause(row, &params);
    }

    QSqlQuery query(m_connection->database());
    if (QString error; !RunStatement(query, *m_connection, sql, params, &error))
        return fail(error);

    // Only after success does the row become its own new baseline; after a failure the flags
    // remain and update() can be tried again.
    row.isNew = false;
    row.original = row.values;
    row.changed.fill(false);
    m_error.clear();
    return true;
}

bool RecordSet::deleteRow()
{
    if (!writable())
        return false;
    if (eof())
        return fail(QStringLiteral("no current row"));
    const Row &row = m_rows.at(m_current);
    // A row never stored has nothing to delete in the table and is just dropped from the list.
    if (!row.isNew) {
        QVariantList params;
        const QString sql = QStringLiteral("DELETE FROM %1").arg(m_table) + whereClause(row, &params);
        QSqlQuery query(m_connection->database());
        if (QString error; !RunStatement(query, *m_connection, sql, params, &error))
            return fail(error);
    }
    // m_current stays put, so the following row slides into it; removing the last row leaves the
    // set at eof.
    m_rows.removeAt(m_current);
    m_error.clear();
    return true;
}

void RecordSet::close()
{
    // The flag makes eof() true and writable() fail, which keeps update() and deleteRow() from
    // reaching the released connection.
    m_closed = true;
    m_rows.clear();
    m_connection.reset();
}
