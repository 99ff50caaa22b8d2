#pragma once

#include <QString>

// The task-add protocol of an order window: hands the product code and the
// caller tag to the style chooser and shows it modally; the chooser's adders
// append task rows through the caller's task hook. The style chooser is not
// part of the program yet, so nothing opens.
void OpenTaskChooser(const QString &productCode, const QString &callerTag);

// The caller tag of the order entry window.
inline const QString OrderEntryCaller = QStringLiteral("生产指令单");
