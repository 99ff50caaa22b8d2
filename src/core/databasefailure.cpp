#include "core/databasefailure.h"

#include "core/runsql.h"
#include "platform/messageservice.h"

void ShowDatabaseFailure(const QString &errorText)
{
    const QString error = errorText.isEmpty() ? QStringLiteral("数据库操作失败") : errorText;
    MessageService::box(error + QStringLiteral("，请重新操作！"), QStringLiteral("系统提示"),
                        MessageButtons::Ok, MessageIcon::Critical);
}

void ShowDatabaseFailure(const DbResult &result)
{
    ShowDatabaseFailure(result.errorText());
}
