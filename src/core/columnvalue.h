#pragma once

#include "core/schema.h"

#include <QVariant>

// Converts a value to a column's declared type; an unconvertible value
// sets *ok to false. Null stays null.
QVariant toColumnType(ColumnType type, const QVariant &value, bool *ok);

// Values of computed columns: integers as 64-bit, other numbers as double.
QVariant normalisedValue(const QVariant &value);

// The value a statement is given for a parameter: a text that holds
// nothing is bound as the empty text, never as null, so both engines store
// "" (ODBC would send a null QString as NULL). Other values are unchanged.
QVariant boundValue(const QVariant &value);
