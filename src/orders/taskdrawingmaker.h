#pragma once

#include <QString>

#include <functional>

// Makes the missing drawing of a slab task again: the drawing window is a
// task window, above the order windows, so the task side hands in how it
// draws (InstallTaskAdders, at start-up). The maker writes Temp/<code>.bmp
// from the three dimension texts exactly as a new task's drawing is written
// and reports a write failure itself; it gives whether the file was written.
using TaskDrawingMaker =
    std::function<bool(const QString &taskCode, const QString &length, const QString &width, const QString &thickness)>;
void SetTaskDrawingMaker(TaskDrawingMaker maker);

// The file of a slab task's drawing, made first when it is missing; an
// existing file is left as it is. "" when there is no file: none could be
// written, or no maker is installed.
QString TaskDrawingFile(const QString &taskCode, const QString &length, const QString &width,
                        const QString &thickness);
