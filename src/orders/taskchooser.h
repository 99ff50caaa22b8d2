#pragma once

#include <QString>

#include <functional>

// The task-add protocol of an order window: a new style chooser gets the
// product code and the caller tag and is shown modally; its adders append
// task rows through the caller's task hook. Returns when it has closed.
void OpenTaskChooser(const QString &productCode, const QString &callerTag);

// The style chooser is a task window, above the order windows: the task
// side hands in how to open it (InstallTaskAdders, at start-up).
using TaskChooserOpener = std::function<void(const QString &productCode, const QString &callerTag)>;
void SetTaskChooserOpener(TaskChooserOpener opener);

// The caller tag of the order entry window.
inline const QString OrderEntryCaller = QStringLiteral("生产指令单");
