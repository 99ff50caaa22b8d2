/*
 * Drives the login window Form004 against local and server databases: which users it lists, which
 * passwords it takes, what it tells on failure and how a plain stored password becomes a hash. A
 * typical test builds a TestDatabase, adds users, opens the window, types into it and clicks
 * Command2. It then reads the outcome from Session, WindowRegistry and the user row. Session and
 * registry are shared by the whole program, so cleanup() closes everything after each test. A
 * MessageScript records messages, and tests that expect one queue its answer beforehand.
 */
#include "userfixture.h"

#include "support/datafixtures.h"

#include "app/form004.h"
#include "app/mdimain.h"
#include "core/session.h"
#include "app/startsettings.h"
#include "app/statuspanels.h"
#include "core/storedpassword.h"
#include "core/dbconnection.h"
#include "core/connectionvalues.h"
#include "core/inifile.h"
#include "core/runsql.h"
#include "support/messagescript.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace UserFixture;

namespace {

// A user row for a login case: its stored password is the typed one, in
// hash form when asked.
struct LoginUser
{
    QString name;
    QString password;
    bool hashed;
};

// A failing QVERIFY returns from this helper only. The calling test is marked as failed but
// carries on with its next line.
void setUpUser(const LoginUser &user)
{
    // The comparison respects letter case, so "admin" does get a row of its own. For "Admin" the
    // password and hashed fields are ignored, and the case must use the password the database
    // comes with.
    if (user.name == QLatin1String("Admin"))
        return; // the shipped row
    const QString stored = user.hashed ? StoredPassword::make(user.password).value_or(QString()) : user.password;
    // When hashing fails, value_or() above gives an empty string. That is accepted only if the
    // password itself was meant to be empty.
    QVERIFY(!stored.isEmpty() || user.password.isEmpty());
    QVERIFY(addUser(user.name, stored));
}

Form004 *openLogin()
{
    // get() brings the window up, whereas the find() used in the checks gives null when there is
    // none.
    Form004 *login = WindowRegistry::get<Form004>();
    activate(login);
    return login;
}

void typeLogin(Form004 *login, const QString &name, const QString &password)
{
    // Sets the text without choosing a list entry, so names that no user has can be entered too.
    login->Combo1->setEditText(name);
    login->txt[0]->setFocus();
    // Key clicks carry ASCII only.
    login->txt[0]->setText(password);
}

// Makes the database unreachable for the next statement.
void breakDatabase(const TestDatabase &db)
{
    // The connection has to be released before the file is removed. Windows refuses to delete an
    // open file, and other systems would let the connection go on working with the deleted one.
    if (db.backend() == Backend::Local) {
        DbConnection::releaseLocal();
        QVERIFY(QFile::remove(Db::localDatabasePath()));
    } else {
        // The name is changed both in memory and in Options.ini, so that reading the settings
        // again does not bring the working database back.
        Db::ConnDatabase = QStringLiteral("vorlune_no_such_database");
        WriteIni(QDir(db.folder()).filePath(QStringLiteral("Options.ini")), QStringLiteral("conn"),
                 QStringLiteral("DATABASE"), Db::ConnDatabase);
    }
}

// Values belong in params, one for each question mark in the statement. A name such as O'Brien
// then needs no quoting.
bool runStatement(const QString &sql, const QVariantList &params = {})
{
    DbScope scope;
    return !RunSql(scope, sql, params).failed();
}

// Logs `name` in with `password` and checks that the main window opened with
// no message; the program is back at its start afterwards.
void logInAndOut(const QString &name, const QString &password)
{
    Form004 *login = openLogin();
    typeLogin(login, name, password);
    QTest::mouseClick(login->Command2, Qt::LeftButton);
    // Messages shown on the way are caught by the MessageScript of the calling test, which checks
    // them at its end.
    QCOMPARE(Session::userName(), name);
    QVERIFY(WindowRegistry::find<MDImain>());
    closeEverything();
}

} // namespace

// Qt Test runs the slots in the order of their declaration. Those without a _data function run
// once, against the local database.
class LoginTests : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each row, even when a check has failed and left the test early. The test's local
    // objects, its TestDatabase among them, are already destroyed by then.
    void cleanup() { closeEverything(); }

    void furtherEnterOnTheButtonLogsIn_data();
    void furtherEnterOnTheButtonLogsIn();

    void loadListsEveryUserAndChoosesNone_data() { addBackendColumn(); addBackendRows(); }
    void loadListsEveryUserAndChoosesNone();
    void initialPasswordTextIsASetting();

    void rightPasswordOpensTheMainWindowWithTheRole_data();
    void rightPasswordOpensTheMainWindowWithTheRole();
    void wrongPasswordTellsAndEmptiesTheBox_data();
    void wrongPasswordTellsAndEmptiesTheBox();
    void unknownOrEmptyNameChangesNothing_data();
    void unknownOrEmptyNameChangesNothing();
    void enterOnlyMovesTheFocus();
    void typedNameKeepsItsLetterCase();
    void cancelEndsWithoutTouchingTheDatabase_data() { addBackendColumn(); addBackendRows(); }
    void cancelEndsWithoutTouchingTheDatabase();
    void unreachableDatabaseTellsAndLeavesTheWindowUsable_data() { addBackendColumn(); addBackendRows(); }
    void unreachableDatabaseTellsAndLeavesTheWindowUsable();

    void loginWindowShowsEveryTextUnclipped();

    void shippedAdministratorIsStoredHashed_data() { addBackendColumn(); addBackendRows(); }
    void shippedAdministratorIsStoredHashed();
    void plainPasswordIsHashedAtItsFirstLogin_data();
    void plainPasswordIsHashedAtItsFirstLogin();
    void refusedHashWriteTellsAndStillLogsIn_data() { addBackendColumn(); addBackendRows(); }
    void refusedHashWriteTellsAndStillLogsIn();
    void missingUserTableIsNamed_data() { addBackendColumn(); addBackendRows(); }
    void missingUserTableIsNamed();
};

void LoginTests::loadListsEveryUserAndChoosesNone()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Differs from the shipped "Admin" in letter case only; both have to appear in the list as
    // separate users.
    QVERIFY(addUser(QStringLiteral("admin"), QStringLiteral("x")));
    QVERIFY(addUser(QStringLiteral("O'Brien"), QStringLiteral("y")));

    Form004 *login = openLogin();
    QCOMPARE(login->windowTitle(), QStringLiteral("用户登录"));
    QStringList names;
    for (int i = 0; i < login->Combo1->count(); ++i)
        names << login->Combo1->itemText(i);
    // Sorted because the order of the list is not under test. QString compares by character code,
    // which puts capitals first: "Admin", "O'Brien", "admin".
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Admin"), QStringLiteral("O'Brien"), QStringLiteral("admin")}));
    QCOMPARE(login->Combo1->currentText(), QString());
    QCOMPARE(login->Label5->text(), QStringLiteral("初始密码：9517"));
    QCOMPARE(login->txt[0]->echoMode(), QLineEdit::Password);
    QVERIFY(!login->Command1->isEnabled());
}

void LoginTests::initialPasswordTextIsASetting()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    // Written before the window is opened, since the label is read right after opening and has to
    // show the new value by then.
    WriteSetting(InitialPasswordSetting, QStringLiteral("2468"));
    QCOMPARE(openLogin()->Label5->text(), QStringLiteral("初始密码：2468"));
}

void LoginTests::rightPasswordOpensTheMainWindowWithTheRole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("hashed");
    QTest::addColumn<QString>("role");
    // Values are streamed in the order in which the columns were added. The backend column comes
    // last here, so the loop below appends the backend last.
    addBackendColumn();
    const QString admin = QStringLiteral("用户角色 [系统管理员]");
    const QString operatorRole = QStringLiteral("用户角色 [操作员]");
    struct Case
    {
        const char *tag;
        QString name, password;
        bool hashed;
        QString role;
    };
    // The names and passwords are chosen to catch careless comparing and quoting: "admin" must not
    // get the administrator's role, "AbC d" has mixed case and a space, and the last case has an
    // apostrophe in both name and password.
    const Case cases[] = {
        {"shipped administrator", QStringLiteral("Admin"), QStringLiteral("9517"), false, admin},
        {"other letter case", QStringLiteral("admin"), QStringLiteral("9517"), false, operatorRole},
        {"hashed", QStringLiteral("张三"), QStringLiteral("石材2011"), true, operatorRole},
        {"plain", QStringLiteral("lisi"), QStringLiteral("AbC d"), false, operatorRole},
        {"apostrophe", QStringLiteral("O'Brien"), QStringLiteral("it's"), true, operatorRole},
    };
    // Every case runs on both backends, so five cases make ten rows.
    for (const Case &c : cases) {
        for (Backend backend : {Backend::Local, Backend::Server}) {
            QTest::addRow("%s %s", c.tag, backend == Backend::Local ? "local" : "server")
                << c.name << c.password << c.hashed << c.role << backend;
        }
    }
}

void LoginTests::rightPasswordOpensTheMainWindowWithTheRole()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, hashed);
    QFETCH(QString, role);
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    setUpUser({name, password, hashed});

    // Created before the window opens, so that a message raised while the users are loaded would
    // fail the test as well.
    MessageScript script;
    Form004 *login = openLogin();
    typeLogin(login, name, password);
    QTest::mouseClick(login->Command2, Qt::LeftButton);

    QVERIFY2(script.shown().isEmpty(), qPrintable(script.messages().join(u'|')));
    QCOMPARE(Session::userName(), name);
    MDImain *main = WindowRegistry::find<MDImain>();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QCOMPARE(main->StatusBar1->panelText(3), role);
    QCOMPARE(main->StatusBar1->panelText(4), name);
    // The login window has to be out of the registry as soon as the click returns; no deferred
    // deletes are sent in between.
    QCOMPARE(WindowRegistry::find<Form004>(), nullptr);
}

void LoginTests::wrongPasswordTellsAndEmptiesTheBox_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("hashed");
    QTest::addColumn<QString>("typed");
    addBackendColumn();
    struct Case
    {
        const char *tag;
        QString stored;
        bool hashed;
        QString typed;
    };
    // In the plain cases the typed text differs by letter case or by one trailing space, so the
    // comparison may neither fold case nor trim. In the last case an empty input meets a stored
    // hash and must be refused like any other wrong password.
    const Case cases[] = {
        {"plain, other letter case", QStringLiteral("Secret"), false, QStringLiteral("secret")},
        {"plain, trailing space", QStringLiteral("9517"), false, QStringLiteral("9517 ")},
        {"hashed, wrong", QStringLiteral("石材2011"), true, QStringLiteral("石材2012")},
        {"hashed, empty", QStringLiteral("x"), true, QString()},
    };
    for (const Case &c : cases) {
        for (Backend backend : {Backend::Local, Backend::Server}) {
            QTest::addRow("%s %s", c.tag, backend == Backend::Local ? "local" : "server")
                << c.stored << c.hashed << c.typed << backend;
        }
    }
}

void LoginTests::wrongPasswordTellsAndEmptiesTheBox()
{
    QFETCH(QString, stored);
    QFETCH(bool, hashed);
    QFETCH(QString, typed);
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    setUpUser({QStringLiteral("wang"), stored, hashed});

    Form004 *login = openLogin();
    MessageScript script;
    // Queued ahead, because the message comes up during the click and needs its answer there.
    script.answer(MessageAnswer::Ok);
    typeLogin(login, QStringLiteral("wang"), typed);
    QTest::mouseClick(login->Command2, Qt::LeftButton);

    QCOMPARE(script.shown().size(), 1);
    const MessageScript::Shown &box = script.shown().first();
    QCOMPARE(box.text, QStringLiteral("密码错误！"));
    QCOMPARE(box.title, QStringLiteral("提示"));
    QCOMPARE(box.buttons, MessageButtons::Ok);
    QCOMPARE(box.icon, MessageIcon::None);
    QCOMPARE(login->txt[0]->text(), QString());
    QVERIFY(login->txt[0]->hasFocus());
    // It must be the same window, not one closed and opened again.
    QCOMPARE(WindowRegistry::find<Form004>(), login);
    QCOMPARE(WindowRegistry::find<MDImain>(), nullptr);
    QCOMPARE(Session::userName(), QString());

    // Free to try again.
    script.answer(MessageAnswer::Ok);
    // The box is empty now, which is wrong for every stored password in the table. The second
    // click therefore has to bring a second message.
    QTest::mouseClick(login->Command2, Qt::LeftButton);
    QCOMPARE(script.messages().size(), 2);
}

void LoginTests::unknownOrEmptyNameChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("unknown") << QStringLiteral("nobody");
    QTest::newRow("empty") << QString();
    // The trailing space must not be trimmed away, or this name would log the administrator in
    // with the right password.
    QTest::newRow("administrator with a space") << QStringLiteral("Admin ");
}

void LoginTests::unknownOrEmptyNameChangesNothing()
{
    QFETCH(QString, name);
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    Form004 *login = openLogin();
    MessageScript script;
    typeLogin(login, name, QStringLiteral("9517"));
    QTest::mouseClick(login->Command2, Qt::LeftButton);
    // An unknown name is passed over in silence. Unlike after a wrong password, the typed password
    // stays in its box.
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(login->txt[0]->text(), QStringLiteral("9517"));
    QCOMPARE(login->Combo1->currentText(), name);
    QCOMPARE(WindowRegistry::find<MDImain>(), nullptr);
    QVERIFY(login->isVisible());
}

void LoginTests::enterOnlyMovesTheFocus()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    Form004 *login = openLogin();
    MessageScript script;
    login->Combo1->setFocus();
    QTest::keyClicks(login->Combo1, QStringLiteral("Admin"));
    // Enter takes the focus from the name to the password and then to the button. Neither of these
    // two steps may log in, although name and password are right after the second.
    QTest::keyClick(login->Combo1, Qt::Key_Return);
    QVERIFY(login->txt[0]->hasFocus());
    QTest::keyClicks(login->txt[0], QStringLiteral("9517"));
    QTest::keyClick(login->txt[0], Qt::Key_Return);
    QVERIFY(login->Command2->hasFocus());
    QCOMPARE(WindowRegistry::find<MDImain>(), nullptr);
    QCOMPARE(Session::userName(), QString());
    // Enter into the combo box neither logged in nor added a list entry.
    QCOMPARE(login->Combo1->count(), 1);

    // The same input logs in at a click, so it was the Enter key and not a wrong entry that held
    // the login back.
    QTest::mouseClick(login->Command2, Qt::LeftButton);
    QCOMPARE(Session::userName(), QStringLiteral("Admin"));
    QVERIFY(WindowRegistry::find<MDImain>());
    QVERIFY(script.shown().isEmpty());
}

void LoginTests::furtherEnterOnTheButtonLogsIn_data()
{
    // The backend column is added first here, unlike in the tables above, because addBackendCase()
    // is given only the values that come after it.
    addBackendColumn();
    QTest::addColumn<int>("key");
    addBackendCase("Enter", int(Qt::Key_Return));
    addBackendCase("keypad Enter", int(Qt::Key_Enter));
}

void LoginTests::furtherEnterOnTheButtonLogsIn()
{
    QFETCH(Backend, backend);
    QFETCH(int, key);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form004 *login = openLogin();
    // Activation is checked here, because the keys below go to the window and reach a control only
    // through the keyboard focus.
    QVERIFY(activate(login));
    MessageScript script;
    login->Combo1->setFocus();
    // As the window system delivers keys: to the focused control.
    QTest::keyClicks(login->Combo1, QStringLiteral("Admin"));
    // Qt passes a key sent to the window handle on to the focused widget. A wrong focus shows up
    // this way, while a key sent straight to Combo1 would hide it.
    QTest::keyClick(login->windowHandle(), Qt::Key_Return);
    QVERIFY(login->txt[0]->hasFocus());
    QTest::keyClicks(login->txt[0], QStringLiteral("9517"));
    QTest::keyClick(login->windowHandle(), Qt::Key_Return);
    QVERIFY(login->Command2->hasFocus());
    QCOMPARE(Session::userName(), QString());

    // A real keypad Enter carries the keypad modifier. Sending it the same way makes sure that
    // code looking at the modifiers still accepts the key.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(login->windowHandle(), Qt::Key(key), modifiers);
    QCOMPARE(Session::userName(), QStringLiteral("Admin"));
    QVERIFY(WindowRegistry::find<MDImain>());
    QVERIFY(script.shown().isEmpty());
}

void LoginTests::typedNameKeepsItsLetterCase()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    // An editable QComboBox completes without regard to letter case by default. With both names in
    // the list, typing "admin" could end up as "Admin".
    QVERIFY(addUser(QStringLiteral("admin"), QStringLiteral("x")));
    Form004 *login = openLogin();
    MessageScript script;
    login->Combo1->setFocus();
    QTest::keyClicks(login->Combo1, QStringLiteral("admin"));
    QTest::keyClick(login->Combo1, Qt::Key_Return);
    QCOMPARE(login->Combo1->currentText(), QStringLiteral("admin"));
    QTest::keyClicks(login->txt[0], QStringLiteral("x"));
    QTest::mouseClick(login->Command2, Qt::LeftButton);
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(Session::userName(), QStringLiteral("admin"));
    // The role confirms which user was logged in: the administrator's role would mean that the two
    // names had been mixed up.
    QCOMPARE(Session::roleText(), QStringLiteral("用户角色 [操作员]"));
}

void LoginTests::cancelEndsWithoutTouchingTheDatabase()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form004 *login = openLogin();
    // Broken only after the window is open, because loading the user list needs the database and
    // would raise a message of its own.
    breakDatabase(db);

    // A statement now would fail and tell the user.
    MessageScript script;
    // The entry is a valid login, so the silence below is due to the cancel button and not to an
    // empty form.
    typeLogin(login, QStringLiteral("Admin"), QStringLiteral("9517"));
    QTest::mouseClick(login->command3, Qt::LeftButton);
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(WindowRegistry::find<Form004>(), nullptr);
    QCOMPARE(WindowRegistry::find<MDImain>(), nullptr);
    QVERIFY(WindowRegistry::windows().isEmpty());
}

void LoginTests::unreachableDatabaseTellsAndLeavesTheWindowUsable()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    breakDatabase(db);

    MessageScript script;
    // Queued before the window opens, since loading the user list already fails and tells the
    // user.
    script.answer(MessageAnswer::Ok);
    Form004 *login = openLogin();
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().first().title, QStringLiteral("系统提示"));
    QCOMPARE(script.shown().first().text, unreachableDatabaseMessage(db.backend()));
    QCOMPARE(login->Combo1->count(), 0);
    QVERIFY(login->isVisible());

    // The login attempt raises a second message, which needs an answer of its own.
    script.answer(MessageAnswer::Ok);
    typeLogin(login, QStringLiteral("Admin"), QStringLiteral("9517"));
    QTest::mouseClick(login->Command2, Qt::LeftButton);
    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.shown().last().text, unreachableDatabaseMessage(db.backend()));
    QCOMPARE(WindowRegistry::find<Form004>(), login);
    QCOMPARE(WindowRegistry::find<MDImain>(), nullptr);
    // Both queued answers were used, so each failure told the user exactly once.
    QCOMPARE(script.pending(), 0);
}

// Also leaves a picture of the window for a reviewer in the temporary folder.
void LoginTests::loginWindowShowsEveryTextUnclipped()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    Form004 *login = openLogin();
    QCOMPARE(login->size(), QSize(518, 339));
    const auto labels = login->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->text().isEmpty())
            continue;
        // The size hint is the room the text needs. If it is larger than the label in either
        // direction, part of the text is cut off.
        QVERIFY2(label->sizeHint().width() <= label->width() && label->sizeHint().height() <= label->height(),
                 qPrintable(label->objectName()));
        // The label's corner is mapped to the window first, because its own position is relative
        // to its parent, which need not be the window.
        QVERIFY2(login->rect().contains(QRect(label->mapTo(login, QPoint(0, 0)), label->size())),
                 qPrintable(label->objectName()));
    }
    for (const QPushButton *button : login->findChildren<QPushButton *>()) {
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->objectName()));
        QVERIFY(login->rect().contains(button->geometry()));
    }
    typeLogin(login, QStringLiteral("Admin"), QStringLiteral("9517"));
    // One mask character stands for each of the four typed. Qt takes that character from the
    // style, so this also fixes it as an asterisk.
    QCOMPARE(login->txt[0]->displayText(), QStringLiteral("****"));
    const QImage picture = login->grab().toImage();
    // grab() gives device pixels: at a ratio of 2 the 518 x 339 window makes a picture of 1036 x
    // 678.
    QCOMPARE(picture.size(), login->size() * login->devicePixelRatioF());
    QVERIFY(picture.save(QDir::temp().filePath(QStringLiteral("vorlune-login.png"))));
}

void LoginTests::shippedAdministratorIsStoredHashed()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const UserRow admin = user(QStringLiteral("Admin"));
    QVERIFY(admin.found);
    QVERIFY2(StoredPassword::isHashed(admin.password), qPrintable(admin.password));
    // Guards against a stored form that looks like a hash but still carries the password in
    // readable form.
    QVERIFY(!admin.password.contains(QStringLiteral("9517")));
    QVERIFY(StoredPassword::matches(QStringLiteral("9517"), admin.password));
    QCOMPARE(admin.rights, QStringLiteral("系统管理员"));
}

void LoginTests::plainPasswordIsHashedAtItsFirstLogin_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    // The administrator of an older file, and a user of one.
    addBackendCase("administrator", QStringLiteral("Admin"), QStringLiteral("9517"));
    addBackendCase("user", QStringLiteral("O'Brien"), QStringLiteral("石材 it's"));
}

void LoginTests::plainPasswordIsHashedAtItsFirstLogin()
{
    QFETCH(Backend, backend);
    QFETCH(QString, name);
    QFETCH(QString, password);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // The shipped administrator is stored hashed, so the row is set back to plain text to give the
    // login something to convert. Other users are simply added with a plain password.
    if (name == QLatin1String("Admin"))
        QVERIFY(runStatement(QStringLiteral("update user_table set user_password = ? where user_name = ?"),
                             {password, name}));
    else
        QVERIFY(addUser(name, password));
    QVERIFY(addUser(QStringLiteral("other"), QStringLiteral("plain")));
    // Proves that the password is still plain before the login. Otherwise the hash found later
    // might have been there from the start.
    QCOMPARE(user(name).password, password);

    MessageScript script;
    logInAndOut(name, password);
    const QString stored = user(name).password;
    QVERIFY2(StoredPassword::isHashed(stored), qPrintable(stored));
    QVERIFY(StoredPassword::matches(password, stored));
    // Storing the hash must rewrite the user's row, not add another one under the same name.
    QCOMPARE(user(name).count, 1);
    // Only that user's row changed.
    QCOMPARE(user(QStringLiteral("other")).password, QStringLiteral("plain"));

    // The hash logs in and stays as it is.
    logInAndOut(name, password);
    QCOMPARE(user(name).password, stored);
    QVERIFY2(script.shown().isEmpty(), qPrintable(script.messages().join(u'|')));
}

void LoginTests::refusedHashWriteTellsAndStillLogsIn()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Stored plain on purpose: only then does a successful login try to write a hash, which is the
    // write refused below.
    QVERIFY(addUser(QStringLiteral("zhao"), QStringLiteral("plain 1")));
    // The database refuses to change a user row.
    if (backend == Backend::Local) {
        // The trigger stops updates only. The login can still read the row, and just the attempt
        // to store the hash fails.
        QVERIFY(runStatement(QStringLiteral("create trigger refuse before update on user_table "
                                            "begin select raise(abort, 'refused'); end")));
    } else {
        // PostgreSQL keeps the trigger's code in a function, which has to exist before the trigger
        // that names it is created.
        QVERIFY(runStatement(QStringLiteral("create function refuse() returns trigger language plpgsql as "
                                            "$$ begin raise exception 'refused'; end $$")));
        QVERIFY(runStatement(
            QStringLiteral("create trigger refuse before update on user_table for each row execute function refuse()")));
    }

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    Form004 *login = openLogin();
    typeLogin(login, QStringLiteral("zhao"), QStringLiteral("plain 1"));
    QTest::mouseClick(login->Command2, Qt::LeftButton);
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().first().title, QStringLiteral("系统提示"));
    // Only the ending is compared, so the wording before it may differ between the two databases.
    QVERIFY(script.shown().first().text.endsWith(QStringLiteral("，请重新操作！")));
    QCOMPARE(Session::userName(), QStringLiteral("zhao"));
    QVERIFY(WindowRegistry::find<MDImain>());
    // The row still holds the plain password, so the failed write has not damaged it and the user
    // can log in again.
    QCOMPARE(user(QStringLiteral("zhao")).password, QStringLiteral("plain 1"));
}

void LoginTests::missingUserTableIsNamed()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Dropped before the window opens, so that loading the user list is the statement that fails.
    QVERIFY(runStatement(QStringLiteral("drop table user_table")));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    Form004 *login = openLogin();
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().first().title, QStringLiteral("系统提示"));
    // The connection itself works here, so the message has to name the missing table. The rest is
    // left open, because each database words this error in its own way.
    QVERIFY2(script.shown().first().text.contains(QStringLiteral("user_table")), qPrintable(script.shown().first().text));
    QVERIFY(script.shown().first().text.endsWith(QStringLiteral("，请重新操作！")));
    QCOMPARE(login->Combo1->count(), 0);
}

QObject *makeLoginTests()
{
    // Created without a parent; the caller has to delete it.
    return new LoginTests;
}

#include "tst_login.moc"
