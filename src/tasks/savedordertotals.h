#pragma once

#include <QString>

class DbScope;
struct OrderView;

// Writes the totals of a saved order's header row from the view's boxes:
// the volume, weight and raw-material totals, each with the unit shown
// beside it. The one place a task add or delete rewrites the header.
// The row must exist (the caller has checked it in its transaction);
// false with *error set when the statement fails.
bool UpdateSavedOrderTotals(DbScope &scope, const OrderView &view, QString *error);
