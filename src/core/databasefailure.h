#pragma once

#include <QString>

class DbResult;

// Tells the user that an operation stopped at a failed statement: a message
// box titled "系统提示" with the database's error text followed by
// "，请重新操作！".
void ShowDatabaseFailure(const QString &errorText);
void ShowDatabaseFailure(const DbResult &result);
