#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The shipped database described once: the tables of data/schema.sql with
// their columns in order and their types. Record sets use it to convert
// values the same way on both engines and to find a table's record code.
enum class ColumnType { Text, Integer, Double, Date, Timestamp };

struct ColumnDef
{
    QString name;
    ColumnType type = ColumnType::Text;
    // The declared "DEFAULT <number>", or invalid when there is none.
    QVariant defaultValue;
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
    // The record code column <abbr>_code, or empty for tables without one.
    QString keyColumn;

    int indexOf(const QString &column) const;
};

class Schema
{
public:
    // The tables of the compiled-in data/schema.sql.
    static const Schema &shipped();
    static Schema parse(const QString &schemaSql);

    const TableDef *table(const QString &name) const;
    const QList<TableDef> &tables() const { return m_tables; }

    // The text of data/schema.sql and data/seed.sql as shipped.
    static QString schemaText();
    static QString seedText();

    // Splits a script into statements at semicolons outside quotes and
    // drops "--" comments.
    static QStringList splitStatements(const QString &script);

private:
    QList<TableDef> m_tables;
};
