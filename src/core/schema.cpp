/*
 * Builds table descriptions from the text of an SQL script. The script is cut into statements,
 * each CREATE TABLE among them is taken apart into columns, types and defaults, and a record code
 * column is picked by naming rule. The compiled-in script is parsed once, on first use, and shared
 * from then on. Look-ups of tables and columns ignore letter case and return the declared entry.
 */
#include "core/schema.h"

#include <QFile>
#include <QRegularExpression>

int TableDef::indexOf(const QString &column) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace {

// A resource that cannot be opened gives empty text, which parse() turns into a schema without
// tables.
QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Only the start of the declaration counts: INT also takes INTEGER, and DOUBLE takes "DOUBLE
// PRECISION". Whatever matches no prefix, such as VARCHAR(20), becomes Text.
ColumnType typeFromDeclaration(const QString &declared)
{
    const QString type = declared.trimmed().toUpper();
    if (type.startsWith(QLatin1String("INT")))
        return ColumnType::Integer;
    if (type.startsWith(QLatin1String("DOUBLE")) || type.startsWith(QLatin1String("REAL"))
        || type.startsWith(QLatin1String("NUMERIC")))
        return ColumnType::Double;
    if (type.startsWith(QLatin1String("TIMESTAMP")))
        return ColumnType::Timestamp;
    if (type.startsWith(QLatin1String("DATE")))
        return ColumnType::Date;
    return ColumnType::Text;
}

} // namespace

QString Schema::schemaText()
{
    return readResource(QStringLiteral(":/data/schema.sql"));
}

QString Schema::seedText()
{
    return readResource(QStringLiteral(":/data/seed.sql"));
}

const Schema &Schema::shipped()
{
    static const Schema schema = parse(schemaText());
    return schema;
}

Schema Schema::parse(const QString &schemaSql)
{
    static const QRegularExpression createTable(
        QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(\w+)\s*\((.*)\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    Schema schema;
    for (const QString &statement : splitStatements(schemaSql)) {
        const QRegularExpressionMatch match = createTable.match(statement);
        // Statements of other kinds, such as inserts, are skipped without an error.
        if (!match.hasMatch())
            continue;
        TableDef table;
        table.name = match.captured(1).toLower();
        // Every comma ends a part, also one inside a type: "price NUMERIC(10,2)" gives "price
        // NUMERIC(10", still a Double, and "2)", a single word that is dropped below.
        for (const QString &part : match.captured(2).split(u',')) {
            const QStringList words = part.simplified().split(u' ');
            if (words.size() < 2)
                continue;
            // Names keep their declared case, which settings rows quote exactly
            // ("cpsx_ID"); look-ups by name ignore case.
            ColumnDef column{words.first(), typeFromDeclaration(words.mid(1).join(u' ')), {}};
            // The search is case-sensitive and starts after the column name. "qty DOUBLE DEFAULT
            // 5" has the word at index 2 and stores 5.0; the value is a double whatever the
            // column's type, and a default that is no number is stored as 0.
            const qsizetype defaultAt = words.indexOf(QStringLiteral("DEFAULT"), 1);
            if (defaultAt > 0 && defaultAt + 1 < words.size())
                column.defaultValue = words.at(defaultAt + 1).toDouble();
            table.columns.append(column);
        }
        // "_table" has 6 characters, so "user_table" leads to "user_code". The key is set only if
        // that column was declared, which is why this runs after the columns are collected.
        if (table.name.endsWith(QLatin1String("_table"))) {
            const QString key = table.name.chopped(6) + QLatin1String("_code");
            if (table.indexOf(key) >= 0)
                table.keyColumn = key;
        }
        schema.m_tables.append(table);
    }
    return schema;
}

// The pointer leads into this schema's own list, so it must not outlive the schema; null means no
// such table.
const TableDef *Schema::table(const QString &name) const
{
    for (const TableDef &t : m_tables) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QStringList Schema::splitStatements(const QString &script)
{
    QStringList statements;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar ch = script.at(i);
        if (!inQuote && ch == u'-' && i + 1 < script.size() && script.at(i + 1) == u'-') {
            // Stops on the line break, which the loop then steps over. One line break is put back
            // so that the words around the comment stay apart.
            while (i < script.size() && script.at(i) != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        // A doubled quote inside a text flips the flag twice, so 'it''s; fine' stays one piece.
        if (ch == u'\'')
            inQuote = !inQuote;
        if (ch == u';' && !inQuote) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += ch;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}
