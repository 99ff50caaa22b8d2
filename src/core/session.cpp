/*
 * Holds the logged-in name in one program-wide object and derives the role from it on each call,
 * so name and role cannot disagree.
 */
#include "core/session.h"

namespace {
const QString administratorName = QStringLiteral("Admin");
}

Session &Session::instance()
{
    static Session session;
    return session;
}

QString Session::userName()
{
    return instance().m_userName;
}

QString Session::roleText()
{
    const QString name = userName();
    // Without this test an empty name would get the operator's text.
    return name.isEmpty() ? QString() : roleTextFor(name);
}

bool Session::isAdministrator()
{
    return userName() == administratorName;
}

QString Session::roleTextFor(const QString &userName)
{
    return userName == administratorName ? QStringLiteral("用户角色 [系统管理员]")
                                         : QStringLiteral("用户角色 [操作员]");
}

void Session::logIn(const QString &userName)
{
    instance().m_userName = userName;
    // Sent after the name is stored, so that directly connected slots read the new one.
    emit instance().changed();
}

void Session::clear()
{
    instance().m_userName.clear();
    emit instance().changed();
}
