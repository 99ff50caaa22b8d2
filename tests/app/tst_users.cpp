/*
 * Drives the user dialogs with simulated typing, keys and clicks, and checks what they show, where
 * the focus goes and what reaches the user table. A test creates a TestDatabase on the local or
 * server backend, logs a user in through Session, gets a window from WindowRegistry and fills its
 * boxes. It queues answers in a MessageScript ahead of the key or click that raises a message box,
 * then compares the recorded boxes, the window and the stored row. Session and the registry are
 * reached through static calls and not owned by a test, so every test creates its database first
 * and cleanup closes the windows afterwards.
 */
#include "userfixture.h"

#include "app/form004.h"
#include "app/form005.h"
#include "app/form006.h"
#include "app/form007.h"
#include "app/mdimain.h"
#include "core/session.h"
#include "app/statuspanels.h"
#include "core/storedpassword.h"
#include "core/runsql.h"
#include "support/messagescript.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace UserFixture;

namespace {

// Logs in before fetching the window, because the session user decides how the windows behave:
// Form005 fetched for "operator" has its save button disabled, and Form007 checks the password of
// the user logged in here. The tests stop using the returned pointer once the window has closed.
template<class W>
W *openUserWindow(const QString &user)
{
    Session::logIn(user);
    W *window = WindowRegistry::get<W>();
    activate(window);
    return window;
}

// Works for both UserForm windows. A read-only name box, as in Form006, is skipped and keeps its
// text, so tests of that window set Text[0] themselves and pass an empty name here.
void fill(UserForm *form, const QString &name, const QString &password, const QString &confirmation)
{
    if (!form->Text[0]->isReadOnly())
        form->Text[0]->setText(name);
    form->Text[1]->setText(password);
    form->Text[2]->setText(confirmation);
}

// The order is name, password, confirmation, the same as the parameters of fill, so a test can
// compare the result directly with what it typed.
QStringList boxTexts(UserForm *form)
{
    return {form->Text[0]->text(), form->Text[1]->text(), form->Text[2]->text()};
}

// Text, title, buttons and icon are all compared because the windows differ in them: the same
// mismatch text comes with no icon in Form005 but with Critical and another title in Form006. A
// failed QCOMPARE returns from this helper only, so the calling test runs on, though it is still
// reported as failed.
void checkBox(const MessageScript::Shown &box, const QString &text, const QString &title, MessageButtons buttons,
              MessageIcon icon)
{
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, title);
    QCOMPARE(box.buttons, buttons);
    QCOMPARE(box.icon, icon);
}

int userCount()
{
    // The scope is declared before the result and therefore outlives it, as locals are destroyed
    // in reverse order.
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from user_table"));
    // A query without a result gives -1, which no real count can equal, so a comparison with 1
    // fails instead of passing by accident.
    return rs ? rs->recordCount() : -1;
}

} // namespace

// Each private slot is a test, except that a slot ending in _data supplies the rows for the test
// of the same name and cleanup is run by Qt Test itself. As the class is declared in a .cpp file,
// its moc output has to be included at the end of that file.
class UserTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, also when a check failed
    // and the test returned early. The test's own locals, including its TestDatabase, have been
    // destroyed by then.
    void cleanup() { closeEverything(); }

    void userWindowsShareTheirLayout();

    void addRefusesIncompleteInput_data();
    void addRefusesIncompleteInput();
    void addRefusesDifferentPasswords_data() { addBackendColumn(); addBackendRows(); }
    void addRefusesDifferentPasswords();
    void addRefusesAnExistingName_data() { addBackendColumn(); addBackendRows(); }
    void addRefusesAnExistingName();
    void cancelAtTheQuestionKeepsEveryBox_data() { addBackendColumn(); addBackendRows(); }
    void cancelAtTheQuestionKeepsEveryBox();
    void addedUserLogsInAsOperator_data();
    void addedUserLogsInAsOperator();
    void onlyTheAdministratorAddsUsers_data();
    void onlyTheAdministratorAddsUsers();
    void addKeysFollowTheFieldOrder();

    void changeStoresTheNewPasswordAndCloses_data();
    void changeStoresTheNewPasswordAndCloses();
    void changeRefusesDifferentPasswords_data() { addBackendColumn(); addBackendRows(); }
    void changeRefusesDifferentPasswords();
    void changeForAnUnknownUserDoesNothing();
    void changeKeysFollowTheFieldOrder();

    void lockClosesOnlyWithTheRightPassword_data();
    void lockClosesOnlyWithTheRightPassword();
    void lockForAnUnknownUserStaysLocked();
    void lockReturnsFromItsModalRunWhenUnlocked();
};

void UserTests::userWindowsShareTheirLayout()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    auto *add = openUserWindow<Form005>(QStringLiteral("Admin"));
    // Fetched without a second login, so both windows are open together under the Admin session.
    auto *change = WindowRegistry::get<Form006>();
    // The casts give both list elements one type, which the braced list needs before the loop can
    // treat the two windows alike.
    for (UserForm *form : {static_cast<UserForm *>(add), static_cast<UserForm *>(change)}) {
        QCOMPARE(form->size(), Twips::size(5520, 2565));
        QCOMPARE(form->Label2->text(), QStringLiteral("用户名称"));
        QCOMPARE(form->Label3->text(), QStringLiteral("密    码"));
        QCOMPARE(form->Label4->text(), QStringLiteral("确认密码"));
        QCOMPARE(form->Command1->text(), QStringLiteral("保存(F12)"));
        QCOMPARE(form->Command2->text(), QStringLiteral("取消(Esc)"));
        QCOMPARE(form->Text[1]->echoMode(), QLineEdit::Password);
        QCOMPARE(form->Text[2]->echoMode(), QLineEdit::Password);
        QCOMPARE(form->Text[0]->echoMode(), QLineEdit::Normal);
        // Array members carry the index in their object name, so the child named "Text(2)" has to
        // be the very box held in Text[2].
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Text(2)")), form->Text[2]);
    }
    QCOMPARE(add->windowTitle(), QStringLiteral("用户添加"));
    QCOMPARE(add->Label1->text(), QStringLiteral("用户添加"));
    QCOMPARE(change->windowTitle(), QStringLiteral("密码修改"));
    QCOMPARE(change->Label1->text(), QStringLiteral("密码修改"));
    QVERIFY(!add->Text[0]->isReadOnly());
    QVERIFY(change->Text[0]->isReadOnly());
    QVERIFY(!add->isModal());
    QVERIFY(!change->isModal());

    fill(add, QStringLiteral("新用户"), QStringLiteral("abc"), QStringLiteral("abc"));
    // displayText returns what is painted, not what was typed: the three characters of "abc" must
    // appear as three asterisks.
    QCOMPARE(add->Text[1]->displayText(), QStringLiteral("***"));
    // setText works on a read-only box, since read-only blocks the user's editing and not the
    // program's.
    change->Text[0]->setText(QStringLiteral("Admin"));
    // The pictures go to the temp directory under fixed names, so each run overwrites the last.
    // The test fails if one can't be written.
    QVERIFY(add->grab().save(QDir::temp().filePath(QStringLiteral("vorlune-form005.png"))));
    QVERIFY(change->grab().save(QDir::temp().filePath(QStringLiteral("vorlune-form006.png"))));
}

void UserTests::addRefusesIncompleteInput_data()
{
    // Columns are declared in the order in which the rows stream their values, here typed and then
    // backend. A row streamed in another order would not match the column types.
    QTest::addColumn<QStringList>("typed");
    addBackendColumn();
    const QList<std::pair<const char *, QStringList>> cases{
        {"no name", {QString(), QStringLiteral("a"), QStringLiteral("a")}},
        {"no password", {QStringLiteral("u"), QString(), QStringLiteral("a")}},
        {"no confirmation", {QStringLiteral("u"), QStringLiteral("a"), QString()}},
        {"nothing", {QString(), QString(), QString()}},
    };
    // Crosses the four inputs with both backends, which gives eight rows with tags such as "no
    // name local".
    for (const auto &[tag, typed] : cases) {
        for (Backend backend : {Backend::Local, Backend::Server})
            QTest::addRow("%s %s", tag, backend == Backend::Local ? "local" : "server") << typed << backend;
    }
}

void UserTests::addRefusesIncompleteInput()
{
    QFETCH(QStringList, typed);
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    auto *add = openUserWindow<Form005>(QStringLiteral("Admin"));
    fill(add, typed.at(0), typed.at(1), typed.at(2));
    // Focus starts on the last box, so the later check on Text[0] proves that the refusal moved
    // it. It lands on the name box whichever field was empty.
    add->Text[2]->setFocus();

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(add->Text[2], Qt::Key_F12);
    // One box only: in the "no confirmation" row the entries "a" and "" also differ, yet the
    // incomplete message is the one expected, so that check has to come before the comparison of
    // the passwords.
    QCOMPARE(script.shown().size(), 1);
    checkBox(script.shown().first(), QStringLiteral("请添写完整信息！"), QStringLiteral("提示"), MessageButtons::Ok,
             MessageIcon::None);
    QVERIFY(add->Text[0]->hasFocus());
    QCOMPARE(boxTexts(add), typed);
    // The database starts with a single user, Admin, so a count of 1 means nothing was added.
    QCOMPARE(userCount(), 1);
}

void UserTests::addRefusesDifferentPasswords()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    auto *add = openUserWindow<Form005>(QStringLiteral("Admin"));
    // The entries differ only in the case of the last letter, so a comparison that ignores case
    // would let them through.
    fill(add, QStringLiteral("zhao"), QStringLiteral("abc"), QStringLiteral("abC"));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::mouseClick(add->Command1, Qt::LeftButton);
    QCOMPARE(script.shown().size(), 1);
    checkBox(script.shown().first(), QStringLiteral("密码不一致，请重新输入！"), QStringLiteral("提示"),
             MessageButtons::Ok, MessageIcon::None);
    // The name survives while both password boxes are emptied, and focus goes to the first of them
    // for retyping.
    QCOMPARE(boxTexts(add), (QStringList{QStringLiteral("zhao"), QString(), QString()}));
    QVERIFY(add->Text[1]->hasFocus());
    QVERIFY(!user(QStringLiteral("zhao")).found);
}

void UserTests::addRefusesAnExistingName()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    auto *add = openUserWindow<Form005>(QStringLiteral("Admin"));
    fill(add, QStringLiteral("Admin"), QStringLiteral("p1"), QStringLiteral("p1"));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::mouseClick(add->Command1, Qt::LeftButton);
    // A single box also shows that the name is looked up before the question whether to add the
    // user, which never appears here.
    QCOMPARE(script.shown().size(), 1);
    checkBox(script.shown().first(), QStringLiteral("用户已存在，请重新输入！"), QStringLiteral("提示"),
             MessageButtons::Ok, MessageIcon::None);
    // The reverse of the mismatch case: only the name is cleared and the passwords stay.
    QCOMPARE(boxTexts(add), (QStringList{QString(), QStringLiteral("p1"), QStringLiteral("p1")}));
    QVERIFY(add->Text[0]->hasFocus());
    // Count and password together show that the existing row was neither duplicated nor
    // overwritten.
    QCOMPARE(user(QStringLiteral("Admin")).count, 1);
    QVERIFY(StoredPassword::matches(QStringLiteral("9517"), user(QStringLiteral("Admin")).password));
}

void UserTests::cancelAtTheQuestionKeepsEveryBox()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    auto *add = openUserWindow<Form005>(QStringLiteral("Admin"));
    fill(add, QStringLiteral("qian"), QStringLiteral("p1"), QStringLiteral("p1"));

    MessageScript script;
    script.answer(MessageAnswer::Cancel);
    QTest::mouseClick(add->Command1, Qt::LeftButton);
    QCOMPARE(script.shown().size(), 1);
    checkBox(script.shown().first(), QStringLiteral("是否添加该用户？"), QStringLiteral("提示"),
             MessageButtons::OkCancel, MessageIcon::None);
    QCOMPARE(boxTexts(add), (QStringList{QStringLiteral("qian"), QStringLiteral("p1"), QStringLiteral("p1")}));
    QVERIFY(!user(QStringLiteral("qian")).found);
    QCOMPARE(userCount(), 1);
}

void UserTests::addedUserLogsInAsOperator_data()
{
    QTest::addColumn<QString>("name");
    addBackendColumn();
    // The apostrophe in O'Neil would end an SQL string literal early if it were not escaped.
    // "admin" differs from the existing Admin only in case and must count as a separate user.
    for (const char *name : {"sun", "O'Neil", "admin"}) {
        for (Backend backend : {Backend::Local, Backend::Server})
            QTest::addRow("%s %s", name, backend == Backend::Local ? "local" : "server")
                << QString::fromUtf8(name) << backend;
    }
}

void UserTests::addedUserLogsInAsOperator()
{
    QFETCH(QString, name);
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    auto *add = openUserWindow<Form005>(QStringLiteral("Admin"));
    const QString password = QStringLiteral("新密码 1");
    fill(add, name, password, password);

    MessageScript script;
    // Two answers are needed, the first for the question and the second for the success message.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::mouseClick(add->Command1, Qt::LeftButton);
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("是否添加该用户？"), QStringLiteral("添加成功！")}));
    checkBox(script.shown().last(), QStringLiteral("添加成功！"), QStringLiteral("提示"), MessageButtons::Ok,
             MessageIcon::None);
    QCOMPARE(boxTexts(add), (QStringList{QString(), QString(), QString()}));
    QVERIFY(add->Text[0]->hasFocus());
    // Unlike Form006 after a change, this window stays open with empty boxes, ready for the next
    // user.
    QVERIFY(add->isVisible());

    const UserRow row = user(name);
    // For "admin" a count of 1 also shows that the lookup does not take in the Admin row.
    QCOMPARE(row.count, 1);
    QCOMPARE(row.rights, QStringLiteral("操作员"));
    QVERIFY(StoredPassword::isHashed(row.password));

    // The administrator's windows are closed first, so the MDImain found below can only come from
    // the new login.
    closeEverything();
    Form004 *login = WindowRegistry::get<Form004>();
    activate(login);
    login->Combo1->setEditText(name);
    login->txt[0]->setText(password);
    QTest::mouseClick(login->Command2, Qt::LeftButton);
    QCOMPARE(Session::userName(), name);
    QVERIFY(WindowRegistry::find<MDImain>());
    QCOMPARE(WindowRegistry::find<MDImain>()->StatusBar1->panelText(3), QStringLiteral("用户角色 [操作员]"));
    // Both queued answers were used up, so no expected box was left out.
    QCOMPARE(script.pending(), 0);
}

void UserTests::onlyTheAdministratorAddsUsers_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("operator") << QStringLiteral("operator");
    // The right to add users depends on the exact spelling: "admin" is refused although "Admin" is
    // allowed.
    QTest::newRow("administrator in other letter case") << QStringLiteral("admin");
}

void UserTests::onlyTheAdministratorAddsUsers()
{
    QFETCH(QString, user);
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    auto *add = openUserWindow<Form005>(user);
    QVERIFY(!add->Command1->isEnabled());
    fill(add, QStringLiteral("zhou"), QStringLiteral("p"), QStringLiteral("p"));
    MessageScript script;
    add->Text[2]->setFocus();
    // The key is tried as well as the button state, because F12 is a second way to save and must
    // be blocked too. No answer is queued, as no box may appear.
    QTest::keyClick(add->Text[2], Qt::Key_F12);
    QVERIFY(script.shown().isEmpty());
    // The qualifier is required: the fetched column is a local variable named user, which hides
    // the fixture's function.
    QVERIFY(!UserFixture::user(QStringLiteral("zhou")).found);
}

void UserTests::addKeysFollowTheFieldOrder()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    auto *add = openUserWindow<Form005>(QStringLiteral("Admin"));
    add->Text[0]->setFocus();
    QTest::keyClicks(add->Text[0], QStringLiteral("wu"));
    QTest::keyClick(add->Text[0], Qt::Key_Return);
    QVERIFY(add->Text[1]->hasFocus());
    QTest::keyClicks(add->Text[1], QStringLiteral("k"));
    QTest::keyClick(add->Text[1], Qt::Key_Return);
    QVERIFY(add->Text[2]->hasFocus());
    QTest::keyClicks(add->Text[2], QStringLiteral("k"));

    MessageScript script;
    // The script already exists at this point, so a box raised by this Enter would be recorded.
    // Enter in the last box may only move the focus to the button, not press it.
    QTest::keyClick(add->Text[2], Qt::Key_Return);
    QVERIFY(add->Command1->hasFocus());
    QVERIFY(script.shown().isEmpty());
    // A further Enter presses the button.
    script.answer(MessageAnswer::Cancel);
    QTest::keyClick(add->Command1, Qt::Key_Return);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("是否添加该用户？")});

    // Entering a box selects its text.
    add->Text[1]->setFocus();
    QCOMPARE(add->Text[1]->selectedText(), QStringLiteral("k"));

    QTest::keyClick(add->Text[1], Qt::Key_Escape);
    QCOMPARE(WindowRegistry::find<Form005>(), nullptr);
    QVERIFY(!user(QStringLiteral("wu")).found);
}

void UserTests::changeStoresTheNewPasswordAndCloses_data()
{
    QTest::addColumn<QString>("password");
    addBackendColumn();
    // An empty new password is accepted here, whereas Form005 refuses an empty box. It must still
    // be stored as a hash.
    for (const char *password : {"新的2012", ""}) {
        for (Backend backend : {Backend::Local, Backend::Server})
            QTest::addRow("%s %s", *password ? "password" : "empty", backend == Backend::Local ? "local" : "server")
                << QString::fromUtf8(password) << backend;
    }
}

void UserTests::changeStoresTheNewPasswordAndCloses()
{
    QFETCH(QString, password);
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // The apostrophe makes both the lookup and the update handle a quote in the name.
    QVERIFY(addUser(QStringLiteral("O'Hara"), QStringLiteral("old")));
    auto *change = openUserWindow<Form006>(QStringLiteral("O'Hara"));
    // The name is set directly because fill passes over the read-only box.
    change->Text[0]->setText(QStringLiteral("O'Hara"));
    fill(change, QString(), password, password);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(change->Text[2], Qt::Key_F12);
    QCOMPARE(script.shown().size(), 1);
    checkBox(script.shown().first(), QStringLiteral("修改成功！"), QStringLiteral("系统提示"), MessageButtons::Ok,
             MessageIcon::Information);
    QCOMPARE(WindowRegistry::find<Form006>(), nullptr);

    const UserRow row = user(QStringLiteral("O'Hara"));
    QVERIFY(StoredPassword::isHashed(row.password));
    QVERIFY(StoredPassword::matches(password, row.password));
    // Rules out a hash that would match any input, and an update that left the old value in place.
    QVERIFY(!StoredPassword::matches(QStringLiteral("old"), row.password));
    // The other users keep their passwords.
    QVERIFY(StoredPassword::matches(QStringLiteral("9517"), user(QStringLiteral("Admin")).password));
}

void UserTests::changeRefusesDifferentPasswords()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    auto *change = openUserWindow<Form006>(QStringLiteral("Admin"));
    change->Text[0]->setText(QStringLiteral("Admin"));
    fill(change, QString(), QStringLiteral("one"), QStringLiteral("two"));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::mouseClick(change->Command1, Qt::LeftButton);
    QCOMPARE(script.shown().size(), 1);
    checkBox(script.shown().first(), QStringLiteral("密码不一致，请重新输入！"), QStringLiteral("系统提示"),
             MessageButtons::Ok, MessageIcon::Critical);
    // Form006 leaves the mismatched entries standing, while Form005 clears them.
    QCOMPARE(boxTexts(change), (QStringList{QStringLiteral("Admin"), QStringLiteral("one"), QStringLiteral("two")}));
    QVERIFY(change->isVisible());
    QVERIFY(StoredPassword::matches(QStringLiteral("9517"), user(QStringLiteral("Admin")).password));
}

void UserTests::changeForAnUnknownUserDoesNothing()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    auto *change = openUserWindow<Form006>(QStringLiteral("Admin"));
    change->Text[0]->setText(QStringLiteral("nobody"));
    // The passwords differ on purpose. As no mismatch message appears, the user must be looked up
    // before the passwords are compared.
    fill(change, QString(), QStringLiteral("one"), QStringLiteral("two"));
    MessageScript script;
    QTest::mouseClick(change->Command1, Qt::LeftButton);
    QVERIFY(script.shown().isEmpty());
    QVERIFY(change->isVisible());
    QCOMPARE(userCount(), 1);
}

void UserTests::changeKeysFollowTheFieldOrder()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    auto *change = openUserWindow<Form006>(QStringLiteral("Admin"));
    change->Text[0]->setText(QStringLiteral("Admin"));
    // Focus is on the password box right after opening, as the name can't be edited.
    QVERIFY(change->Text[1]->hasFocus());
    QTest::keyClicks(change->Text[1], QStringLiteral("n"));
    QTest::keyClick(change->Text[1], Qt::Key_Return);
    QVERIFY(change->Text[2]->hasFocus());
    QTest::keyClick(change->Text[2], Qt::Key_Return);
    QVERIFY(change->Command1->hasFocus());
    // The name box is last in the tab order and cannot be typed into.
    QTest::keyClick(change->Command1, Qt::Key_Tab);
    // The key goes to whichever widget took the focus after the button, so the name box is two Tab
    // steps away from it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), change->Text[0]);
    QTest::keyClicks(change->Text[0], QStringLiteral("x"));
    QCOMPARE(change->Text[0]->text(), QStringLiteral("Admin"));

    MessageScript script;
    QTest::keyClick(change->Text[0], Qt::Key_Escape);
    QCOMPARE(WindowRegistry::find<Form006>(), nullptr);
    QVERIFY(script.shown().isEmpty());
    QVERIFY(StoredPassword::matches(QStringLiteral("9517"), user(QStringLiteral("Admin")).password));
}

void UserTests::lockClosesOnlyWithTheRightPassword_data()
{
    // The lock has to accept a password stored as plain text as well as a hashed one, hence four
    // rows with the backends.
    QTest::addColumn<bool>("hashed");
    addBackendColumn();
    for (bool hashed : {false, true}) {
        for (Backend backend : {Backend::Local, Backend::Server})
            QTest::addRow("%s %s", hashed ? "hashed" : "plain", backend == Backend::Local ? "local" : "server")
                << hashed << backend;
    }
}

void UserTests::lockClosesOnlyWithTheRightPassword()
{
    QFETCH(bool, hashed);
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QString password = QStringLiteral("Lock 9");
    QVERIFY(addUser(QStringLiteral("zheng"),
                    hashed ? StoredPassword::make(password).value_or(QString()) : password));
    auto *lock = openUserWindow<Form007>(QStringLiteral("zheng"));
    QCOMPARE(lock->size(), Twips::size(5100, 1560));
    QVERIFY(lock->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(lock->isModal());
    QCOMPARE(lock->Label1->text(), QStringLiteral("请输入密码"));
    QCOMPARE(lock->Text1->text(), QString());
    QCOMPARE(lock->Text1->echoMode(), QLineEdit::Password);
    QVERIFY(lock->Text1->hasFocus());
    // The argument becomes 0 or 1, so the plain and hashed rows write separate pictures, while the
    // two backends share a name.
    QVERIFY(lock->grab().save(QDir::temp().filePath(QStringLiteral("vorlune-form007-%1.png").arg(hashed))));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    // Wrong only in the case of the first letter, so the check has to be case-sensitive for both
    // kinds of stored password.
    QTest::keyClicks(lock->Text1, QStringLiteral("lock 9"));
    QTest::keyClick(lock->Text1, Qt::Key_Return);
    QCOMPARE(script.shown().size(), 1);
    checkBox(script.shown().first(), QStringLiteral("密码错误，请重新输入！"), QStringLiteral("系统提示"),
             MessageButtons::Ok, MessageIcon::Information);
    QVERIFY(lock->isVisible());
    QVERIFY(lock->Text1->hasFocus());
    QCOMPARE(lock->Text1->selectedText(), QStringLiteral("lock 9"));

    // Neither Esc nor a close request ends the lock.
    QTest::keyClick(lock->Text1, Qt::Key_Escape);
    // QWidget::close returns false when the window refuses the close event.
    QVERIFY(!lock->close());
    QVERIFY(lock->isVisible());
    QCOMPARE(WindowRegistry::find<Form007>(), lock);

    // Typing replaces the selected wrong text.
    QTest::keyClicks(lock->Text1, password);
    QCOMPARE(lock->Text1->text(), password);
    QTest::keyClick(lock->Text1, Qt::Key_Return);
    // Still one box, the earlier error: a correct password unlocks without any message.
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(WindowRegistry::find<Form007>(), nullptr);
}

// A user with no row gets no error box, unlike a wrong password, but the window stays locked all
// the same. An absent record must not open it.
void UserTests::lockForAnUnknownUserStaysLocked()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    auto *lock = openUserWindow<Form007>(QStringLiteral("ghost"));
    MessageScript script;
    QTest::keyClicks(lock->Text1, QStringLiteral("9517"));
    QTest::keyClick(lock->Text1, Qt::Key_Return);
    QVERIFY(script.shown().isEmpty());
    QVERIFY(lock->isVisible());
    QCOMPARE(WindowRegistry::find<Form007>(), lock);
}

void UserTests::lockReturnsFromItsModalRunWhenUnlocked()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    Session::logIn(QStringLiteral("Admin"));
    // Taken from the registry without activate, because exec shows the dialog itself.
    Form007 *lock = WindowRegistry::get<Form007>();
    bool typed = false;
    // exec blocks, so the typing is queued first and runs once the dialog's event loop starts.
    // Capturing locals by reference works because this function is still waiting inside exec. With
    // lock as context object, the call is dropped if the window is destroyed earlier.
    QTimer::singleShot(0, lock, [&] {
        // Esc would normally reject a QDialog and end exec. Here it must have no effect, or the
        // result below would not be Accepted.
        QTest::keyClick(lock->Text1, Qt::Key_Escape);
        QTest::keyClicks(lock->Text1, QStringLiteral("9517"));
        typed = true;
        QTest::keyClick(lock->Text1, Qt::Key_Return);
    });
    // The cast is there because exec returns int and QCOMPARE wants both sides of the same type.
    QCOMPARE(lock->exec(), int(QDialog::Accepted));
    QVERIFY(typed);
    // Polls while processing events, since the window may leave the registry only after exec has
    // returned.
    QTRY_COMPARE(WindowRegistry::find<Form007>(), nullptr);
}

// Lets other code create the tests without seeing the class. The object has no parent, so the
// caller has to delete it.
QObject *makeUserTests()
{
    return new UserTests;
}

#include "tst_users.moc"
