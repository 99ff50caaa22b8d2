#pragma once

#include <QString>

// What the local file and the server database write differently, in one
// place. Statements are written once, in the local engine's form; the
// server form is derived here.
namespace SqlDialect {

enum class Engine { Local, Server };

// LIKE ignores the case of ASCII letters on both engines (the server gets
// ILIKE); char(n) becomes the server's chr(n). Quoted text is left alone.
// A select ending in "for update" locks its rows on the server; the local
// file has no row locks, so the words are dropped there.
QString translate(const QString &sql, Engine engine);

// A select expression that joins the given expressions with tab characters,
// each null taken as empty text.
QString tabJoined(const QStringList &expressions);

} // namespace SqlDialect
