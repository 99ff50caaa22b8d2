#pragma once

#include <QString>

// Where a task's drawing lives: Temp/<task code>.bmp in the program folder.
QString TaskDrawingPath(const QString &taskCode);
