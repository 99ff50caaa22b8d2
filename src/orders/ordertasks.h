#pragma once

#include <QStringList>

struct OrderView;

// Writes the volume total Text1 (in Combo1's unit, FmtVolume) and the
// weight total Text2 (in Combo2's unit, FmtQuantity) from the task rows,
// each box once. Rows whose unit does not convert are left out.
void RetotalTasks(OrderView &view);

// The task hook of the style chooser's adders: appends one task row of
// fourteen texts (task code .. weight unit) to Grid1 and retotals.
void AppendTask(OrderView &view, const QStringList &cells);
