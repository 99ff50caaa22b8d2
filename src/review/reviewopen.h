#pragma once

#include <QString>

// Opens the stored order that owns the task in the review window: its
// header, its task lines and its material lines (by line number), as
// stored; the window's earlier order is replaced. Every read runs before the
// window changes: a failing read shows the failure and changes nothing; a
// task that is gone opens nothing; an order whose header is gone opens
// nothing and says so. True when the order is shown.
bool OpenOrderForReview(const QString &taskCode);

// The message for an order whose header row is gone.
inline const QString OrderGoneText = QStringLiteral("该生产指令单已不存在！");
