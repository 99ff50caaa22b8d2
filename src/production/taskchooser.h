#pragma once

#include <QString>

// The task-add protocol of an order window: a new style chooser gets the
// product code and the caller tag and is shown modally; its adders append
// task rows through the caller's task hook. Returns when it has closed.
void OpenTaskChooser(const QString &productCode, const QString &callerTag);

// The caller tag of the order entry window.
inline const QString OrderEntryCaller = QStringLiteral("生产指令单");
