#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Every table of the shipped schema as its rows hold them, in a form that
// is the same on both back ends when they stored the same: a null shows as
// "<null>" (never as the empty text), record codes and times of the day as
// placeholders, rows sorted.
using StoredTables = QMap<QString, QStringList>;
StoredTables ReadStoredTables();
