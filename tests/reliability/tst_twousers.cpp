/*
 * Plays two stations that work on one database at the same time. In two of the tests this process
 * is one station, and the other is either a child program that saves through the same kind of
 * window or a second server connection that holds a row lock. In the third test both stations are
 * child programs. modifyWindow() supplies the steps to open and change a window and the messages
 * to expect, so one test body serves several kinds of save. The stored rows, read back as text by
 * storedState(), show whose change survived.
 */
#include "savechildprocess.h"
#include "savestates.h"

#include "support/fixedplaces.h"
#include "support/messagescript.h"
#include "support/windowcleanup.h"
#include "support/windowloading.h"

#include "core/dbconnection.h"
#include "core/displayformats.h"
#include "core/schema.h"
#include "core/serversession.h"
#include "designs/codelistwindow.h"
#include "designs/listwindow.h"
#include "designs/recorddialog.h"
#include "materials/form1001.h"
#include "review/form4009.h"
#include "tasks/orderversion.h"
#include "review/reviewopen.h"
#include "support/guiactions.h"
#include "formulas/form3003.h"
#include "platform/grid/sheetgrid.h"
#include "platform/loadtimer.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "reference/form1009.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace reliability;

namespace {

const QString ChangedByOther = QStringLiteral("该记录已被其他用户修改，请重新打开后再修改！");

// Closes the windows while the test's database is still there.
struct WindowsClosedFirst
{
    // The tests declare this after their TestDatabase, and locals are destroyed in reverse order,
    // so the windows close first, also when a failed check returns early. cleanup() alone would be
    // too late, as it runs after the test function has returned and its database object is gone.
    ~WindowsClosedFirst() { closeAllWindows(); }
};

// The window of one user's modify on this station: opened on the record;
// modify() runs `meanwhile` once the record is open for the change (the
// child program plays the other user through the same window in its own
// process and connection), then types this user's values and saves.
struct ModifyWindow
{
    // Gives null when the window can't be opened, which the tests check before they go on.
    std::function<QWidget *()> open;
    // Takes the widget that open() returned and casts it to that window's class, so the two must
    // come from the same ModifyWindow.
    std::function<void(QWidget *, const std::function<void()> &meanwhile)> modify;
    // The whole list of messages in the order shown. The tests answer Ok once for each entry and
    // compare the list exactly, so an extra or missing message box fails the test.
    QStringList toldOnConflict;
    // The last entry is also the text the child's user must have been told after its own save.
    QStringList toldOnSave;
};

// Runs `act` on the modal dialog that `trigger` shows, whatever its class.
bool whileModal(const std::function<void()> &trigger, const std::function<void(QDialog *)> &act)
{
    // The lookup gives null while no modal dialog is up, or when the modal widget is not a
    // QDialog.
    return whileShown<QDialog>([] { return qobject_cast<QDialog *>(QApplication::activeModalWidget()); }, trigger,
                               act);
}

// Picks the steps and messages for one save. Whatever matches no branch gets the formula editor at
// the end, so a new kind of save needs its own branch above that return.
ModifyWindow modifyWindow(const QString &save)
{
    if (save == QLatin1String("code list"))
        return {[]() -> QWidget * { return OpenLoaded<Form1009>(); },
                [](QWidget *w, const std::function<void()> &meanwhile) {
                    meanwhile();
                    auto *units = static_cast<CodeListWindow *>(w);
                    units->Command2->click();
                    // Starts at row 1, leaving row 0 alone. Column 2 is built from column 1, so a
                    // row with "01" there gets "甲站01" and different codes give different names.
                    for (int r = 1; r < units->Grid1->rows(); ++r)
                        units->Grid1->setCellText(r, 2, QStringLiteral("甲站") + units->Grid1->cellText(r, 1));
                    // The question whether to save comes before the conflict is told, so both
                    // message lists start with it.
                    units->command4_Click();
                },
                {QStringLiteral("是否保存？"), ChangedByOther},
                {QStringLiteral("是否保存？"), QStringLiteral("保存成功！")}};
    if (save == QLatin1String("review"))
        return {[]() -> QWidget * {
                    // The order is opened by way of one of its tasks. The call only reports
                    // success, so the window itself is fetched from the registry.
                    return OpenOrderForReview(ReviewedTask) ? WindowRegistry::find<Form4009>() : nullptr;
                },
                [](QWidget *w, const std::function<void()> &meanwhile) {
                    meanwhile();
                    auto *review = static_cast<Form4009 *>(w);
                    review->Text.at(6)->setText(QStringLiteral("甲站复核"));
                    review->Command1->click();
                },
                {OrderChangedText},
                {QStringLiteral("修改保存成功！")}};
    if (save == QLatin1String("material modify"))
        return {[]() -> QWidget * {
                    ListWindow *list = WindowRegistry::get<Form1001>();
                    list->show();
                    // The row is put into the list by hand, with the same code, number and name
                    // that storeFixtures() stores, and is then made the current one.
                    list->Grid1->addItem(MaterialCode + QStringLiteral("\tNO1\t石英砂"));
                    list->CurrentRow = 1;
                    return list;
                },
                [](QWidget *w, const std::function<void()> &meanwhile) {
                    auto *list = static_cast<ListWindow *>(w);
                    // The click does not return while the modal dialog is open, so the other
                    // user's save and this user's typing have to run from inside it. A failed
                    // check in here leaves only the lambda; the test's own checks afterwards still
                    // run.
                    QVERIFY(whileModal([list] { list->Command2_Click(); }, [&](QDialog *dialog) {
                        meanwhile();
                        QLineEdit *alias = static_cast<RecordDialog *>(dialog)->Text[2];
                        alias->setText(QStringLiteral("甲站别名"));
                        // F12 takes the place of a click on a save button; no other step here
                        // saves the dialog.
                        QTest::keyClick(alias, Qt::Key_F12);
                    }));
                },
                {ChangedByOther},
                {QStringLiteral("修改成功！")}};
    return {[]() -> QWidget * {
                DbScope scope;
                // The editor is opened only after the number formats have loaded; a failure gives
                // null and so ends the test at its check of open().
                if (!loadNumberFormats(scope))
                    return nullptr;
                // The code label tells the editor which product's formula it works on.
                return OpenLoaded<Form3003>([](Form3003 *w) { w->Lab_code->setText(ProductCode); });
            },
            [](QWidget *w, const std::function<void()> &meanwhile) {
                meanwhile();
                auto *editor = static_cast<Form3003 *>(w);
                editor->Text[3]->setText(QStringLiteral("7.00"));
                editor->Command1->click();
            },
            {ChangedByOther},
            {QStringLiteral("保存成功！")}};
}

// The number column of a document save's header table.
QString numberColumn(const QString &save)
{
    // Whatever is not "order" counts as a receipt, here and in headerTable(). A third kind of
    // document needs a case in both, or its numbers would be read from the receipt table.
    return save == QLatin1String("order") ? QStringLiteral("scd_dh") : QStringLiteral("cgrk_id");
}

QString headerTable(const QString &save)
{
    return save == QLatin1String("order") ? QStringLiteral("scd_table") : QStringLiteral("cgrk_table");
}

// Reads the number of every header row, placeholders included. A failed query gives an empty list,
// which the caller's count check catches.
QStringList storedNumbers(const QString &save)
{
    DbScope scope;
    QStringList numbers;
    for (DbResult rs = RunSql(scope, QStringLiteral("select %1 from %2").arg(numberColumn(save), headerTable(save)));
         rs && !rs->eof(); rs->moveNext())
        numbers << rs->text(numberColumn(save));
    return numbers;
}

} // namespace

class TwoUserTests : public QObject
{
    Q_OBJECT

private slots:
    // The windows show numbers as the child's windows do.
    void initTestCase() { UseOrderTestFormats(); }
    void cleanup() { closeAllWindows(); }

    void sameRecordModifiedTwiceKeepsTheFirstAndTellsTheSecond_data();
    void sameRecordModifiedTwiceKeepsTheFirstAndTellsTheSecond();
    void recordLockedByAnotherStationEndsTheSaveInTime_data();
    void recordLockedByAnotherStationEndsTheSaveInTime();
    void newDocumentsSavedAtOnceGetDistinctNumbers_data();
    void newDocumentsSavedAtOnceGetDistinctNumbers();
};

// A window with a change check is one more row here and in modifyWindow().
void TwoUserTests::sameRecordModifiedTwiceKeepsTheFirstAndTellsTheSecond_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("save");
    addBackendCase("code list", QStringLiteral("code list"));
    addBackendCase("formula", QStringLiteral("formula"));
    addBackendCase("raw-material modify dialog", QStringLiteral("material modify"));
    addBackendCase("order review", QStringLiteral("review"));
}

// The order of steps is the point: this station has the record open before the child saves, so its
// own values are out of date when it saves. The initial state, their state and this station's last
// state are read in turn. Each must differ from the one before, and the refused save must leave
// exactly theirs.
void TwoUserTests::sameRecordModifiedTwiceKeepsTheFirstAndTellsTheSecond()
{
    QFETCH(Backend, backend);
    QFETCH(QString, save);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const WindowsClosedFirst windows;
    QVERIFY(storeFixtures(save));
    const ModifyWindow window = modifyWindow(save);

    // This station opens the record first.
    QWidget *mine = window.open();
    QVERIFY(mine);
    // The code list is saved as a whole table, so its key is the table name, which is also what
    // the child reports in its "saved" line. storedState() does not use the key for that save.
    const QString key = save == QLatin1String("code list") ? QStringLiteral("jldw_table")
                        : save == QLatin1String("formula") ? ProductCode
                        : save == QLatin1String("review")  ? ReviewedOrder
                                                           : MaterialCode;

    const QStringList initial = storedState(save, key, QString());

    // The other user opens, changes and saves it meanwhile.
    QStringList theirs;
    // A failed check in this lambda returns from the lambda only. `theirs` then stays empty, and
    // the checks after the refused save end the test.
    const auto otherUserSaves = [&] {
        SaveChildProcess other(save, db.folder(), 1, 1);
        QVERIFY2(!other.waitReady().isEmpty(), qPrintable(other.errors()));
        other.go();
        QVERIFY2(!other.waitFor("saving").isEmpty(), qPrintable(other.errors()));
        // A child that saves once stops after its "saving" line until it gets this second "go".
        // Without it, finish() would wait for its full time-out and fail.
        other.go();
        // finish() also collects the child's remaining lines, so it has to come before savedKeys()
        // and told() are read.
        QVERIFY2(other.finish(), qPrintable(other.errors()));
        QCOMPARE(other.savedKeys(), QStringList{key});
        QVERIFY2(other.told().contains(window.toldOnSave.last()), qPrintable(other.told().join(u'|')));
        theirs = storedState(save, key, QString());
    };

    // This station's save is refused and says why; their change stays.
    {
        MessageScript script;
        for (qsizetype i = 0; i < window.toldOnConflict.size(); ++i)
            script.answer(MessageAnswer::Ok);
        window.modify(mine, otherUserSaves);
        QCOMPARE(script.messages(), window.toldOnConflict);
    }
    // Makes sure the child really changed something; otherwise the comparison below would hold
    // even if nobody had saved.
    QVERIFY(!theirs.isEmpty() && theirs != initial);
    QCOMPARE(storedState(save, key, QString()), theirs);

    // Opened again, it shows their change and saves this station's own.
    closeAllWindows();
    mine = window.open();
    QVERIFY(mine);
    {
        MessageScript script;
        for (qsizetype i = 0; i < window.toldOnSave.size(); ++i)
            script.answer(MessageAnswer::Ok);
        // Nobody saves in between this time, so the same steps must now succeed.
        window.modify(mine, [] {});
        QCOMPARE(script.messages(), window.toldOnSave);
    }
    const QStringList ours = storedState(save, key, QString());
    QVERIFY(ours != theirs);
}

void TwoUserTests::recordLockedByAnotherStationEndsTheSaveInTime_data()
{
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    // The locked row is the head record, the order's header or the product, and not one of its
    // lines.
    QTest::newRow("order review") << QStringLiteral("review") << QStringLiteral("scd_table") << ReviewedOrder;
    QTest::newRow("formula") << QStringLiteral("formula") << QStringLiteral("cpsx_table") << ProductCode;
}

// Another station's open transaction holds the record's row lock while this
// station saves: the save gives up at the lock time-out with the busy
// message, writes nothing, and saves once the other station is done.
void TwoUserTests::recordLockedByAnotherStationEndsTheSaveInTime()
{
    QFETCH(QString, save);
    QFETCH(QString, table);
    QFETCH(QString, key);
    TestDatabase db(Backend::Server);
    REQUIRE_DATABASE(db);
    const WindowsClosedFirst windows;
    QVERIFY(storeFixtures(save));
    const ModifyWindow window = modifyWindow(save);
    QWidget *mine = window.open();
    QVERIFY(mine);
    const QStringList initial = storedState(save, key, QString());

    QString error;
    // The lock needs a connection of its own, because a transaction never waits for row locks that
    // it holds itself.
    std::shared_ptr<DbConnection> other = DbConnection::openServer(&error);
    QVERIFY2(other, qPrintable(error));
    QSqlDatabase holder = other->database();
    // Row locks last until the transaction ends, so it stays open until the commit further down.
    QVERIFY(holder.transaction());
    QSqlQuery lock(holder);
    QVERIFY(lock.exec(QStringLiteral("select * from %1 where %2 = '%3' for update")
                          .arg(table, Schema::shipped().table(table)->keyColumn, key)));
    {
        MessageScript script;
        script.answer(MessageAnswer::Ok);
        QElapsedTimer waited;
        waited.start();
        window.modify(mine, [] {});
        // modify() returns only after the save has given up, so the timer covers the whole wait.
        // The bound is the lock time-out plus ten seconds, in milliseconds: a time-out of 5
        // seconds would allow 15000.
        QVERIFY2(waited.elapsed() < (ServerSession::LockWaitSeconds + 10) * 1000,
                 qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(script.messages().size(), 1);
        // Only the start is compared, so more detail may follow the busy text.
        QVERIFY2(script.messages().at(0).startsWith(QStringLiteral("该记录正被其他用户使用，请稍后再操作。")),
                 qPrintable(script.messages().at(0)));
    }
    // Read while the lock is still held, which works because a plain select in PostgreSQL does not
    // wait for row locks.
    QCOMPARE(storedState(save, key, QString()), initial);
    // Ends the lock without having changed the row, so the save below from the same, still open
    // window meets no conflict.
    QVERIFY(holder.commit());

    MessageScript script;
    for (qsizetype i = 0; i < window.toldOnSave.size(); ++i)
        script.answer(MessageAnswer::Ok);
    window.modify(mine, [] {});
    QCOMPARE(script.messages(), window.toldOnSave);
    QVERIFY(storedState(save, key, QString()) != initial);
}

void TwoUserTests::newDocumentsSavedAtOnceGetDistinctNumbers_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("save");
    // Must match the child's message to the character, including which punctuation marks are full
    // width, because the test compares whole texts.
    QTest::addColumn<QString>("toldOnSave");
    addBackendCase("order", QStringLiteral("order"), QStringLiteral("保存成功,是否继续添加？"));
    addBackendCase("receipt", QStringLiteral("receipt"), QStringLiteral("保存成功!"));
}

// Two stations each save a run of new documents at the same time: every
// save is stored whole under a number no other document holds, and each
// user is told of each save.
void TwoUserTests::newDocumentsSavedAtOnceGetDistinctNumbers()
{
    QFETCH(Backend, backend);
    QFETCH(QString, save);
    QFETCH(QString, toldOnSave);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeFixtures(save));
    DbConnection::releaseLocal();
    // Must be more than 1: a child told to save once would wait for a second "go", which this test
    // never sends.
    constexpr int Saves = 8;

    SaveChildProcess first(save, db.folder(), 1, Saves);
    SaveChildProcess second(save, db.folder(), 1, Saves);
    // Both children must be ready before either gets its "go". Otherwise the first could finish
    // its run while the second was still starting, and the saves would not overlap.
    QVERIFY2(!first.waitReady().isEmpty(), qPrintable(first.errors()));
    QVERIFY2(!second.waitReady().isEmpty(), qPrintable(second.errors()));
    first.go();
    second.go();
    QVERIFY2(first.finish(), qPrintable(first.errors() + first.lines().join(u'|')));
    QVERIFY2(second.finish(), qPrintable(second.errors() + second.lines().join(u'|')));

    QStringList saved = first.savedKeys() + second.savedKeys();
    // 8 saves by each of two users make 16 keys, and the set must keep all 16, so no key was given
    // out twice.
    QCOMPARE(saved.size(), 2 * Saves);
    QCOMPARE(QSet<QString>(saved.begin(), saved.end()).size(), 2 * Saves);
    // Each user is told of each save, and of no failure.
    for (const SaveChildProcess *user : {&first, &second}) {
        QCOMPARE(user->told().filter(toldOnSave), QStringList(Saves, toldOnSave));
        QVERIFY2(user->told().filter(QStringLiteral("请重新操作")).isEmpty(), qPrintable(user->told().join(u'|')));
    }

    // Each saved document holds all its rows, alike for every save.
    QStringList whole;
    for (const QString &key : std::as_const(saved)) {
        // storedState() leaves out the number columns, which have to differ, so that one
        // document's rows can be compared with another's.
        const QStringList state = storedState(save, key, QString());
        if (whole.isEmpty())
            whole = state;
        QCOMPARE(state, whole);
    }
    // Without this check, documents that all read back as empty would pass as alike.
    QVERIFY(!whole.isEmpty());
    // Saved documents and the two numbers reserved last: all distinct.
    const QStringList numbers = storedNumbers(save);
    // With 8 saves each this is 16 saved documents and 2 placeholders, 18 rows in the header
    // table.
    QCOMPARE(numbers.size(), 2 * Saves + 2);
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size());
    qInfo("%s: %lld saves by each of two users at once, %lld numbers stored, all distinct", qPrintable(save),
          qlonglong(Saves), qlonglong(numbers.size()));
}

// The object is created without a parent, so the caller owns it.
QObject *makeTwoUserTests()
{
    return new TwoUserTests;
}

#include "tst_twousers.moc"
