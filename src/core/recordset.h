#pragma once

#include "core/schema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class DbConnection;

// An open, updatable result of a query, positioned on its first row. Its
// rows are read when the query runs, so further statements on the same
// connection leave it usable. Values are converted to the declared types of
// the table's columns the same way on both engines (text, 64-bit integer,
// double, QDate, QDateTime; null as an invalid QVariant).
//
// Update writes a new or changed row back with a parameterised INSERT or
// UPDATE, keyed by the table's record code when the query selected it and
// otherwise by the row's original values. The table is the one the
// statement's "from" names.
class RecordSet
{
public:
    RecordSet(std::shared_ptr<DbConnection> connection, const QString &table,
              QStringList columns, QList<QVariantList> rows);
    ~RecordSet();
    RecordSet(const RecordSet &) = delete;
    RecordSet &operator=(const RecordSet &) = delete;

    // True when no current row is left; at once for a query without rows.
    bool eof() const;
    void moveNext();
    void moveFirst();
    void moveLast();
    int recordCount() const { return int(m_rows.size()); }

    int fieldCount() const { return int(m_columns.size()); }
    QString fieldName(int ordinal) const;
    // The 0-based ordinal of a column, matched without regard to case; -1 if absent.
    int fieldIndex(const QString &name) const;

    // The current row's value; invalid at eof or for an unknown field.
    QVariant field(int ordinal) const;
    QVariant field(const QString &name) const;
    // Every value of the current row in field order (shared, not copied);
    // empty at eof.
    QVariantList rowValues() const;
    // The value as the lists show it (ValueText), null as the empty text.
    QString text(const QString &name) const;

    // Writes a value into the current row, converted to the column's type.
    // False, with the row unchanged, when there is no current row, no such
    // field or the value does not convert.
    bool setField(int ordinal, const QVariant &value);
    bool setField(const QString &name, const QVariant &value);

    // Starts a new row, which becomes the current row.
    bool addNew();
    // Stores the current new or changed row.
    bool update();
    // Removes the current row from the table; the next row becomes current.
    bool deleteRow();
    void close();

    const QString &errorText() const { return m_error; }

private:
    struct Row
    {
        QVariantList values;
        QVariantList original;
        QList<bool> changed;
        bool isNew = false;
    };

    bool fail(const QString &error);
    bool writable();
    QVariant converted(int ordinal, const QVariant &value, bool *ok) const;
    QString whereClause(const Row &row, QVariantList *params) const;

    std::shared_ptr<DbConnection> m_connection;
    QString m_table;
    const TableDef *m_def = nullptr;
    QStringList m_columns;
    QList<ColumnType> m_types;
    QList<bool> m_typed;
    QList<Row> m_rows;
    qsizetype m_current = 0;
    bool m_closed = false;
    QString m_error;
};
