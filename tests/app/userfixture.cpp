#include "userfixture.h"

#include "core/session.h"
#include "core/runsql.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace UserFixture {

bool addUser(const QString &name, const QString &storedPassword, const QString &rights)
{
    DbScope scope;
    return !RunSql(scope,
                   QStringLiteral("insert into user_table (user_name, user_password, user_qx) values (?, ?, ?)"),
                   {name, storedPassword, rights})
                .failed();
}

UserRow user(const QString &name)
{
    UserRow row;
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from user_table where user_name = ?"), {name});
    if (!rs)
        return row;
    row.count = rs->recordCount();
    if (!rs->eof()) {
        row.found = true;
        row.password = rs->text(QStringLiteral("user_password"));
        row.rights = rs->text(QStringLiteral("user_qx"));
    }
    return row;
}

void closeEverything()
{
    QList<QPointer<QWidget>> open;
    for (QWidget *window : WindowRegistry::windows())
        open.append(window);
    for (const QPointer<QWidget> &window : std::as_const(open))
        delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Session::clear();
}

bool activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace UserFixture
