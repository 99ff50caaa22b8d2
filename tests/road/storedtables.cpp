/*
 * Turns each table of the shipped schema into sorted lines of text, so that two databases can be
 * compared with plain string comparison. Values that differ from run to run are replaced by
 * placeholders first, and only then are the rows sorted.
 */
#include "storedtables.h"

#include "core/runsql.h"
#include "core/schema.h"
#include "core/valuetext.h"

#include <QRegularExpression>
#include <QVariant>

namespace {

// Record codes are new on every run, as are the times a save writes and
// the salt of a stored password's hash.
QString normalised(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("<null>");
    static const QRegularExpression code(QStringLiteral(R"(\{[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}\})"));
    // Only the time goes: "2000-01-02 08:15:30" becomes "2000-01-02 <time>", so dates are still
    // compared.
    static const QRegularExpression time(QStringLiteral(R"(\b\d{1,2}:\d{2}(:\d{2})?\b)"));
    static const QRegularExpression hash(QStringLiteral(R"(^\$argon2id\$\S+$)"));
    QString text = ValueText(value);
    text.replace(hash, QStringLiteral("<hash>"));
    text.replace(code, QStringLiteral("<code>"));
    text.replace(time, QStringLiteral("<time>"));
    return text;
}

} // namespace

StoredTables ReadStoredTables()
{
    StoredTables tables;
    DbScope scope;
    for (const TableDef &table : Schema::shipped().tables()) {
        DbResult rs = RunSql(scope, QStringLiteral("select * from ") + table.name);
        QStringList rows;
        if (!rs) {
            // A failed read becomes a row of its own, so the reason shows up in the comparison.
            rows << QStringLiteral("<failed: %1>").arg(rs.errorText());
        } else {
            for (; !rs->eof(); rs->moveNext()) {
                QStringList values;
                for (int c = 0; c < rs->fieldCount(); ++c)
                    values << rs->fieldName(c).toLower() + u'=' + normalised(rs->field(c));
                rows << values.join(QLatin1Char('|'));
            }
        }
        // The select names no order, so the rows may come in any.
        rows.sort();
        tables.insert(table.name, rows);
    }
    return tables;
}
