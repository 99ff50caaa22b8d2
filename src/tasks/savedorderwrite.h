#pragma once

#include <QString>

class DbScope;
class OrderViewState;
struct OrderView;

// Writes into an order that is already stored (the review window's view):
// its material lines derived again, and a task added to it.

struct SavedOrderWrite
{
    bool ok = false;
    bool headerMissing = false;   // the order's header row is gone
    bool headerChanged = false;   // another user wrote it since the view read it
    QString error;                // the database's text otherwise
};

// Within the caller's transaction: checks that the header row of scd_code
// exists (locking it) and, for a view that read its change counter, that
// nobody wrote it since, deletes the order's material lines, fills the
// material grid and Text3 from the formula for the view's weight total,
// stores one material line per grid row and writes each stored code into
// column 1 of its row, then the header's totals. On failure the material
// grid and Text3 are as before; the caller rolls back.
SavedOrderWrite RebuildSavedOrderLines(DbScope &scope, OrderView &view);

// The task in the last row of Grid1 stored into the saved order in one
// transaction: its task line, then the rebuild above. On failure nothing
// is stored, the message is shown (a missing header has its own), the
// view is put back to `before` (task row, totals, material grid) and the
// task's drawing is removed. Without `before`, the totals are counted again
// without the last row.
bool StoreAddedTask(DbScope &scope, OrderView &view, const OrderViewState *before = nullptr);

// The message of an add to an order whose header row is gone.
inline const QString MissingOrderText = QStringLiteral("该生产指令单已不存在，任务未保存！");
