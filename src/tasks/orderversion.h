#pragma once

#include <QString>

class DbScope;
struct OrderView;

// Whether a stored order's header row is still the one the window read:
// the row of `code` is read locked in the caller's transaction.
enum class OrderVersion { Current, Changed, Missing, Failed };

OrderVersion CheckOrderVersion(DbScope &scope, const QString &code, int version, QString *error);

// The counter the view read, or -1 when the view carries none.
int ViewVersion(const OrderView &view);
// After a commit: the view holds the counter its write left in the row.
void AdvanceViewVersion(OrderView &view);

// What the user is told when the header is not the one read.
inline const QString OrderChangedText =
    QStringLiteral("该生产指令单已被其他用户修改，修改未保存，请重新打开！");
inline const QString OrderGoneUnsavedText = QStringLiteral("该生产指令单已不存在，修改未保存！");
inline const QString OrderGoneUndeletedText = QStringLiteral("该生产指令单已不存在，任务未删除！");
