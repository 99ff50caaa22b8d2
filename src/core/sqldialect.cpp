/*
 * Adapts statements written in the local engine's form to the engine that will run them. The
 * server form comes from two word replacements that skip quoted text; the local form only loses a
 * closing "for update".
 */
#include "core/sqldialect.h"

#include <QRegularExpression>
#include <QStringList>

namespace SqlDialect {

namespace {

bool isWordChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_';
}

// Rewrites whole words outside quoted text.
QString replaceWords(const QString &sql, const QString &from, const QString &to, bool needsParenthesis)
{
    QString out;
    out.reserve(sql.size() + 8);
    bool inQuote = false;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar ch = sql.at(i);
        if (ch == u'\'') {
            inQuote = !inQuote;
            out += ch;
            ++i;
            continue;
        }
        // Both neighbours must be non-word characters, so "dislike" and "like_count" stay, and so
        // does an ILIKE already written.
        if (!inQuote && (i == 0 || !isWordChar(sql.at(i - 1)))
            && sql.mid(i, from.size()).compare(from, Qt::CaseInsensitive) == 0
            && (i + from.size() >= sql.size() || !isWordChar(sql.at(i + from.size())))) {
            qsizetype next = i + from.size();
            while (needsParenthesis && next < sql.size() && sql.at(next).isSpace())
                ++next;
            // Without a following parenthesis the word is no function call and is copied as it
            // stands. Spaces before the parenthesis are kept: "char (9)" becomes "chr (9)".
            if (!needsParenthesis || (next < sql.size() && sql.at(next) == u'(')) {
                out += to;
                i += from.size();
                continue;
            }
        }
        out += ch;
        ++i;
    }
    return out;
}

} // namespace

QString translate(const QString &sql, Engine engine)
{
    if (engine == Engine::Local) {
        static const QRegularExpression forUpdate(QStringLiteral(R"(\s+for\s+update\s*$)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        QString local = sql;
        return local.remove(forUpdate);
    }
    QString out = replaceWords(sql, QStringLiteral("LIKE"), QStringLiteral("ILIKE"), false);
    return replaceWords(out, QStringLiteral("char"), QStringLiteral("chr"), true);
}

// COALESCE is needed because one null operand would make the whole joined text null. The result
// uses char(9), the local form, so it must still pass through translate() before it runs on the
// server.
QString tabJoined(const QStringList &expressions)
{
    QStringList parts;
    for (const QString &e : expressions)
        parts << QStringLiteral("COALESCE(CAST(%1 AS TEXT), '')").arg(e);
    return parts.join(QStringLiteral(" || char(9) || "));
}

} // namespace SqlDialect
