#pragma once

#include <QObject>
#include <QString>

// Who is logged in. The login writes the name once; the main window's
// status bar shows it with its role text, and the password change and the
// lock screen read it. Nothing else writes it.
class Session final : public QObject
{
    Q_OBJECT
public:
    static Session &instance();

    // The logged-in user's name; empty before a login.
    static QString userName();
    // "用户角色 [系统管理员]" for exactly "Admin" (letter case included),
    // otherwise "用户角色 [操作员]"; empty before a login.
    static QString roleText();
    // The administrator role is the one that may add users.
    static bool isAdministrator();

    static QString roleTextFor(const QString &userName);

    static void logIn(const QString &userName);
    // Back to nobody logged in (tests, and a program that starts over).
    static void clear();

signals:
    void changed();

private:
    Session() = default;
    QString m_userName;
};
