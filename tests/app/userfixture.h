#pragma once

#include "support/testdatabase.h"

#include <QString>

// What the start-up, login and user-window tests share: rows of
// user_table, an active window, and tidying up every window a test left open.
namespace UserFixture {

// Adds a user row as it is stored; false when the insert failed.
bool addUser(const QString &name, const QString &storedPassword, const QString &rights = QStringLiteral("操作员"));

struct UserRow
{
    bool found = false;
    QString password;
    QString rights;
    int count = 0; // rows with that name
};
UserRow user(const QString &name);

// Closes every window and logs out.
void closeEverything();

// Shows a window and makes it the active one; false when it did not become active.
bool activate(QWidget *window);

} // namespace UserFixture
