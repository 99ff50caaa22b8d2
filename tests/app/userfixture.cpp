/*
 * Lets tests put rows into user_table and read them back through RunSql, with the password passed
 * exactly as given, so that the test decides in what form it is stored, and shows, activates and
 * closes the application's windows.
 */
#include "userfixture.h"

#include "core/session.h"
#include "core/runsql.h"
#include "support/windowcleanup.h"

#include <QApplication>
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
    // A failed select returns the same defaults as an unknown name: found false and count 0.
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
    closeAllWindows();
    Session::clear();
}

bool activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace UserFixture
