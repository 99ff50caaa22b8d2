#pragma once

#include "tasks/taskcomposer.h"

#include <QString>

#include <functional>

// One task added to the order of a caller, after its quantity was given:
// the customer and the product read in one scope, the row composed and
// appended through the task hook (which writes each total once), the
// slab's drawing made, and for an order already stored the task written
// into it. A failed lookup shows the failure message and appends nothing.
struct TaskRequest
{
    TaskSource source;
    QString productCode;    // the opener's cp_code
    QString customerCode;   // the chosen customer's kh_code, or empty
    QString callerTag;      // the opener's Label14
};

// Makes the drawing of a slab task from its row (column 1 the task code,
// 6 to 8 the dimensions); false when it could not be written, which the
// drawing has reported itself.
using TaskDrawing = std::function<bool(const QStringList &cells)>;

// True when the task was added (and, for a stored order, stored).
bool AddTaskToCaller(const TaskRequest &request, qint16 quantity, const TaskDrawing &drawing = {});
