/*
 * Covers what happens when the program starts, along with the text rules that hold from then on:
 * copying missing component files, handing over from the start window to the login, adding
 * database indexes, checking stored passwords, and Chinese texts from Qt beside locale-free texts
 * of the program. The file and database tests work in a temporary program folder, which has to be
 * set before paths are asked for, because those are derived from it. That folder is global, so
 * cleanup() closes the windows and resets it after each row.
 */
#include "userfixture.h"

#include "app/componentcheck.h"
#include "app/form004.h"
#include "app/form1.h"
#include "app/startsettings.h"
#include "core/databasesetup.h"
#include "core/numberformat.h"
#include "core/dbscope.h"
#include "core/programfolder.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/storedpassword.h"
#include "core/valuetext.h"
#include "designs/querycondition.h"
#include "statistics/usagestatement.h"
#include "platform/filedialoglist.h"
#include "platform/twips.h"
#include "support/messagescript.h"
#include "platform/windowregistry.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace UserFixture;

namespace {

// Succeeds when all bytes were accepted, and replaces an existing file. The folder has to exist
// already, which is why the tests create theirs first.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The marker "<missing>" keeps a file that cannot be opened apart from an empty one, so a table of
// expected contents can also express that there is no file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The texts of the actions a user reads, without their separators.
QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions) {
        if (!action->isSeparator() && !action->text().isEmpty())
            texts << action->text();
    }
    return texts;
}

// A text in Chinese: Han characters, no English word; a mnemonic "(&C)" and
// a shortcut after the tab are Latin in either language.
bool isChinese(const QString &text)
{
    static const QRegularExpression mnemonicAndShortcut(QStringLiteral(R"(\(&\w\)|\t.*$)"));
    QString words = text;
    words.remove(mnemonicAndShortcut);
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return !words.contains(latin) && words.contains(han);
}

// Every row of `sql` as texts, in the order the statement gives them.
QStringList rowTexts(DbScope &scope, const QString &sql, const QVariantList &values = {})
{
    QStringList rows;
    DbResult rs = RunSql(scope, sql, values);
    if (!rs)
        return {QStringLiteral("failed: ") + rs.errorText()};
    for (; !rs->eof(); rs->moveNext()) {
        QStringList cells;
        for (int c = 0; c < rs->fieldCount(); ++c)
            cells << ValueText(rs->field(c));
        rows << cells.join(u'|');
    }
    return rows;
}

// What the indexes must not change: each shipped table's rows, and what a
// month's usage summary and a day's task query find.
QStringList databaseContent(DbScope &scope)
{
    QStringList content;
    for (const TableDef &table : Schema::shipped().tables()) {
        QStringList rows = rowTexts(scope, QStringLiteral("SELECT * FROM %1").arg(table.name));
        // The statement asks for no order, and an index may change the order in which an engine
        // returns rows. Sorting leaves the content alone to be compared.
        rows.sort();
        content << table.name << rows;
    }
    UsageConditions month;
    month.productionDates = true;
    month.productionFrom = QDate(2011, 3, 1);
    month.productionTo = QDate(2011, 3, 31);
    const UsageSummaryStatement summary = BuildUsageSummary(month);
    QStringList sums = rowTexts(scope, summary.sql, summary.condition.values);
    sums.sort();
    content << QStringLiteral("summary") << sums;
    // The day is a range that includes its start and excludes the next day, so a value with a time
    // of day on 11 March would be found as well.
    content << QStringLiteral("day")
            << rowTexts(scope,
                        QStringLiteral("SELECT scd_mx_code FROM scd_mx_table WHERE scd_mx_scrq >= ? AND "
                                       "scd_mx_scrq < ? ORDER BY scd_mx_code"),
                        {QDate(2011, 3, 11), QDate(2011, 3, 12)});
    return content;
}

// Each engine keeps its list of indexes in a catalogue of its own. The names are put in lower case
// because the callers compare them exactly with the shipped names.
QStringList presentIndexes(DbScope &scope)
{
    QStringList names = rowTexts(scope, scope.isServer()
                                            ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()")
                                            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
    for (QString &name : names)
        name = name.toLower();
    return names;
}

} // namespace

class StartupTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void componentCheckCopiesOnlyAMissingFile_data();
    void componentCheckCopiesOnlyAMissingFile();
    void componentCheckKeepsTheListAndItsOrder();
    void failedCopyIsSkippedAndTheCheckGoesOn();
    void componentFolderMayBeAbsolute();

    void startWindowHandsOverToTheLoginAfterTwoSeconds_data() { addBackendColumn(); addBackendRows(); }
    void startWindowHandsOverToTheLoginAfterTwoSeconds();

    void startAddsTheMissingIndexesAndKeepsEveryRow_data() { addBackendColumn(); addBackendRows(); }
    void startAddsTheMissingIndexesAndKeepsEveryRow();

    void storedFormIsSaltedArgon2id();
    void plainStoredValueIsComparedAsExactText_data();
    void plainStoredValueIsComparedAsExactText();
    void hashedValueMatchesOnlyItsPassword_data();
    void hashedValueMatchesOnlyItsPassword();

    void qtOwnTextsReadInChinese();
    void qtOwnDialogsUseTheChineseLocale();
    void programOwnNumberAndDateTextsKeepTheirForms();
};

// The windows are closed while the program folder is still the one they were opened with;
// resetting it first would leave them working against another folder.
void StartupTests::cleanup()
{
    closeEverything();
    ProgramFolder::reset();
}

// The four rows are all combinations of source and destination. "new" and "old" tell which file
// ended up at the destination: an existing one is kept even when the source offers another.
void StartupTests::componentCheckCopiesOnlyAMissingFile_data()
{
    QTest::addColumn<bool>("inSource");
    QTest::addColumn<bool>("inDestination");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("copied");
    QTest::newRow("missing at the destination is copied") << true << false << QByteArray("new") << true;
    QTest::newRow("present at the destination is kept") << true << true << QByteArray("old") << false;
    QTest::newRow("missing in the source, kept") << false << true << QByteArray("old") << false;
    QTest::newRow("missing everywhere, skipped") << false << false << QByteArray("<missing>") << false;
}

void StartupTests::componentCheckCopiesOnlyAMissingFile()
{
    QFETCH(bool, inSource);
    QFETCH(bool, inDestination);
    QFETCH(QByteArray, expected);
    QFETCH(bool, copied);

    QTemporaryDir folder;
    // Has to come before the folders are asked for, as both the source and the destination lie
    // below the program folder by default.
    ProgramFolder::setPath(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("ocx"));
    const QString destination = ComponentCheck::destinationFolder();
    QCOMPARE(destination, QDir(folder.path()).filePath(QStringLiteral("system32")));
    QDir(folder.path()).mkpath(destination);
    // Every other component is in the source and missing at the destination.
    for (const QString &name : ComponentCheck::files()) {
        if (name != QLatin1String("FlexCell.ocx"))
            QVERIFY(writeFile(QDir(ComponentCheck::sourceFolder()).filePath(name), "other"));
    }
    const QString target = QDir(destination).filePath(QStringLiteral("FlexCell.ocx"));
    if (inSource)
        QVERIFY(writeFile(QDir(ComponentCheck::sourceFolder()).filePath(QStringLiteral("FlexCell.ocx")), "new"));
    if (inDestination)
        QVERIFY(writeFile(target, "old"));

    const ComponentCheck::Result result = ComponentCheck::run();
    QCOMPARE(readFile(target), expected);
    QCOMPARE(result.copied.contains(QStringLiteral("FlexCell.ocx")), copied);
    // The list has ten components. The nine others are copied in each row, so ten copies are
    // expected when FlexCell.ocx is copied too, and nine otherwise.
    QCOMPARE(result.copied.size(), ComponentCheck::files().size() - 1 + (copied ? 1 : 0));
    // A component missing from the source is passed over without counting as a failure, also in
    // the row where it exists nowhere.
    QVERIFY(result.failed.isEmpty());
    // The copy leaves the source in place.
    QCOMPARE(QFile::exists(QDir(ComponentCheck::sourceFolder()).filePath(QStringLiteral("FlexCell.ocx"))),
             inSource);
}

void StartupTests::componentCheckKeepsTheListAndItsOrder()
{
    QCOMPARE(ComponentCheck::files(),
             (QStringList{QStringLiteral("COMCTL32.OCX"), QStringLiteral("COMDLG32.OCX"),
                          QStringLiteral("FlexCell.ocx"), QStringLiteral("FM20.DLL"),
                          QStringLiteral("MSCOMCT2.OCX"), QStringLiteral("MSCOMCTL.OCX"),
                          QStringLiteral("RevMDITabs.ocx"), QStringLiteral("TABCTL32.OCX"),
                          QStringLiteral("xpbutton.ocx"), QStringLiteral("yfDNetMenu.ocx")}));

    QTemporaryDir folder;
    ProgramFolder::setPath(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("ocx"));
    // Written in the reverse of the list's order, so the result below shows that the check goes by
    // its own list and not by the order in which files appeared. The destination folder is not
    // made here; the check has to create it.
    for (const QString &name : {QStringLiteral("yfDNetMenu.ocx"), QStringLiteral("COMCTL32.OCX")})
        QVERIFY(writeFile(QDir(ComponentCheck::sourceFolder()).filePath(name), "x"));
    QCOMPARE(ComponentCheck::run().copied,
             (QStringList{QStringLiteral("COMCTL32.OCX"), QStringLiteral("yfDNetMenu.ocx")}));
}

void StartupTests::failedCopyIsSkippedAndTheCheckGoesOn()
{
    QTemporaryDir folder;
    ProgramFolder::setPath(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("ocx"));
    QDir(folder.path()).mkpath(QStringLiteral("system32"));
    for (const QString &name : ComponentCheck::files())
        QVERIFY(writeFile(QDir(ComponentCheck::sourceFolder()).filePath(name), "x"));
    // A dangling link at the destination: no file exists there, and the
    // copy cannot replace the link.
    const QString blocked = QDir(ComponentCheck::destinationFolder()).filePath(QStringLiteral("FM20.DLL"));
    // An existence test follows the link and finds nothing, so the check does try to copy this
    // file, and the attempt fails because the name is taken by the link.
    QVERIFY(QFile::link(QDir(folder.path()).filePath(QStringLiteral("gone/FM20.DLL")), blocked));

    // This also demands the warning: Qt Test fails the test if the announced message does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("component check: cannot copy .*FM20.DLL")));
    const ComponentCheck::Result result = ComponentCheck::run();
    QCOMPARE(result.failed, QStringList{QStringLiteral("FM20.DLL")});
    QCOMPARE(result.copied.size(), ComponentCheck::files().size() - 1);
    // This is the last component in the list and FM20.DLL comes earlier, so its copy proves that
    // the loop went on after the failure.
    QVERIFY(result.copied.contains(QStringLiteral("yfDNetMenu.ocx")));
}

void StartupTests::componentFolderMayBeAbsolute()
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    ProgramFolder::setPath(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("ocx"));
    // The folder named here does not exist yet and lies outside the program folder. An absolute
    // path has to be used as it is, not joined to the program folder, while the source stays where
    // it was.
    WriteSetting(ComponentFolderSetting, elsewhere.filePath(QStringLiteral("components")));
    QVERIFY(writeFile(QDir(ComponentCheck::sourceFolder()).filePath(QStringLiteral("TABCTL32.OCX")), "tab"));
    QCOMPARE(ComponentCheck::run().copied, QStringList{QStringLiteral("TABCTL32.OCX")});
    QCOMPARE(readFile(elsewhere.filePath(QStringLiteral("components/TABCTL32.OCX"))), QByteArray("tab"));
}

// Builds a database without the shipped indexes, records its content, and opens the login, which
// has to add what is missing. The content must read the same afterwards, and a second run must
// find nothing to do.
void StartupTests::startAddsTheMissingIndexesAndKeepsEveryRow()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QList<DatabaseSetup::IndexStatement> shipped = DatabaseSetup::addableIndexes();
    // Pins the number of shipped indexes, so that an empty or shortened list cannot make the loops
    // below pass without checking anything.
    QCOMPARE(shipped.size(), 28);
    {
        DbScope scope;
        // Tasks and material lines a day apart, a few per day, in no date order.
        for (int i = 0; i < 120; ++i) {
            // 37 and 150 have no common factor, so the 120 values of i fall on 120 different days
            // between 1 January and 30 May 2011. For i = 87 the offset is 3219 % 150 = 69, which
            // is 11 March.
            const QDate day = QDate(2011, 1, 1).addDays((i * 37) % 150);
            QVERIFY(!RunSql(scope,
                            QStringLiteral("INSERT INTO scd_pf_table (scd_pf_code, scd_pf_dh, scd_pf_scrq, "
                                           "scd_pf_ylid, scd_pf_ylmc, scd_pf_bm, scd_pf_bzyl, scd_pf_cbje) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                            {QStringLiteral("L%1").arg(i), QStringLiteral("D%1").arg(i / 4), day,
                             QStringLiteral("M%1").arg(i % 5), QStringLiteral("原料%1").arg(i % 5), QString(),
                             i * 0.5, i * 1.25})
                         .failed());
            QVERIFY(!RunSql(scope,
                            QStringLiteral("INSERT INTO scd_mx_table (scd_mx_code, scd_mx_dh, scd_mx_scrq, "
                                           "scd_mx_sl) VALUES (?, ?, ?, ?)"),
                            {QStringLiteral("T%1").arg(i), QStringLiteral("D%1").arg(i / 4), day, i})
                         .failed());
        }
        // A file or database made before the indexes were shipped.
        for (const DatabaseSetup::IndexStatement &index : shipped)
            QVERIFY(!RunSql(scope, QStringLiteral("DROP INDEX IF EXISTS %1").arg(index.name)).failed());
        // Makes sure the indexes are really gone; otherwise the login would have nothing to add
        // and the test would prove little.
        QVERIFY(!presentIndexes(scope).contains(shipped.first().name));
    }
    QStringList before;
    {
        DbScope scope;
        before = databaseContent(scope);
    }
    // The other rows that mention this task have more cells joined to it, so the bare text comes
    // from the day query. It guards against comparing two empty results later.
    QVERIFY(before.contains(QStringLiteral("T87")));   // the one task of 11 March

    MessageScript script;
    Form004 *login = WindowRegistry::get<Form004>();
    // Activating the login is what adds the indexes. It has to do so silently and still fill the
    // list of users.
    QVERIFY(activate(login));
    QVERIFY2(script.shown().isEmpty(), qPrintable(script.messages().join(u'|')));
    QVERIFY(login->Combo1->count() > 0);

    DbScope scope;
    const QStringList present = presentIndexes(scope);
    for (const DatabaseSetup::IndexStatement &index : shipped)
        QVERIFY2(present.contains(index.name), qPrintable(index.name));
    QCOMPARE(databaseContent(scope), before);
    // Once there, they are not made again.
    QStringList created;
    // The second call reports through `created` what it had to add; an empty list shows that the
    // existing indexes were recognised.
    QString error;
    QVERIFY2(DatabaseSetup::addMissingIndexes(scope, &created, &error), qPrintable(error));
    QCOMPARE(created, QStringList());

    // EXPLAIN QUERY PLAN is SQLite's statement, so the plan is examined for the local file alone.
    // The index name has to appear in it, which would not happen if the date column were wrapped
    // in a function or the whole table scanned.
    if (backend == Backend::Local) {
        // The date conditions are ranges the engine answers from the index.
        UsageConditions month;
        month.productionDates = true;
        month.productionFrom = QDate(2011, 3, 1);
        month.productionTo = QDate(2011, 3, 31);
        const UsageSummaryStatement summary = BuildUsageSummary(month);
        const QString plan = rowTexts(scope, QStringLiteral("EXPLAIN QUERY PLAN ") + summary.sql,
                                      summary.condition.values).join(u'\n');
        QVERIFY2(plan.contains(QStringLiteral("scd_pf_scrq_index")), qPrintable(plan));
    }
}

void StartupTests::startWindowHandsOverToTheLoginAfterTwoSeconds()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QDir(db.folder()).mkpath(QStringLiteral("ocx"));
    QVERIFY(writeFile(QDir(ComponentCheck::sourceFolder()).filePath(QStringLiteral("COMCTL32.OCX")), "c"));

    Form1 *start = WindowRegistry::get<Form1>();
    start->show();
    QCOMPARE(start->size(), Twips::size(4995, 660));
    QVERIFY(start->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(start->Label10->text(), QStringLiteral("正在打开软件，请稍候......"));
    QCOMPARE(start->picLOAD->objectName(), QStringLiteral("picLOAD"));
    // The timer must be running and no login may exist yet, so that the login seen later is known
    // to come from the timer.
    QCOMPARE(start->Timer1->interval(), 2000);
    QVERIFY(start->Timer1->isActive());
    QCOMPARE(WindowRegistry::find<Form004>(), nullptr);
    QVERIFY(start->grab().save(QDir::temp().filePath(QStringLiteral("vorlune-start.png"))));

    // Waits up to five seconds for a handover due after two, which leaves room for a slow machine.
    // By the time the login is found the start window must have left the registry.
    QTRY_VERIFY_WITH_TIMEOUT(WindowRegistry::find<Form004>(), 5000);
    QCOMPARE(WindowRegistry::find<Form1>(), nullptr);
    Form004 *login = WindowRegistry::find<Form004>();
    QVERIFY(login->isVisible());
    QVERIFY(login->Combo1->count() > 0);
    QCOMPARE(WindowRegistry::windows(), QList<QWidget *>{login});
    // The component placed in the source before the start has arrived, which shows that the start
    // runs the component check by itself.
    QVERIFY(QFile::exists(QDir(ComponentCheck::destinationFolder()).filePath(QStringLiteral("COMCTL32.OCX"))));
}

// The same password is stored twice. The texts differ because each has its own salt, yet both
// accept the password, so stored values cannot be compared with each other to find equal
// passwords.
void StartupTests::storedFormIsSaltedArgon2id()
{
    const auto first = StoredPassword::make(QStringLiteral("9517"));
    const auto second = StoredPassword::make(QStringLiteral("9517"));
    // make() can come back without a value, so both results are tested before they are
    // dereferenced.
    QVERIFY(first && second);
    QVERIFY(first->startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(StoredPassword::isHashed(*first));
    QVERIFY(*first != *second);
    QVERIFY(!first->contains(QStringLiteral("9517")));
    QVERIFY(StoredPassword::matches(QStringLiteral("9517"), *first));
    QVERIFY(StoredPassword::matches(QStringLiteral("9517"), *second));
}

// A value without the marker is compared character by character: case and blanks count, and two
// empty texts match. The last row has "argon2i" without the "d", so it is close to the marker but
// still plain text.
void StartupTests::plainStoredValueIsComparedAsExactText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << "9517" << "9517" << true;
    QTest::newRow("letter case") << "abc" << "Abc" << false;
    QTest::newRow("leading space") << " 9517" << "9517" << false;
    QTest::newRow("both empty") << "" << "" << true;
    QTest::newRow("chinese") << "石材" << "石材" << true;
    QTest::newRow("almost the marker") << "$argon2i$v=19" << "$argon2i$v=19" << true;
}

void StartupTests::plainStoredValueIsComparedAsExactText()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, matches);
    // Shows that the row really takes the plain comparison, since matches() treats hashed values
    // differently.
    QVERIFY(!StoredPassword::isHashed(stored));
    QCOMPARE(StoredPassword::matches(typed, stored), matches);
}

void StartupTests::hashedValueMatchesOnlyItsPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("right") << "石材2011" << "石材2011" << true;
    QTest::newRow("other letter case") << "Secret" << "secret" << false;
    // An empty password is hashed like any other and is matched by empty input.
    QTest::newRow("empty password") << "" << "" << true;
    QTest::newRow("empty typed") << "x" << "" << false;
}

void StartupTests::hashedValueMatchesOnlyItsPassword()
{
    QFETCH(QString, password);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    const auto stored = StoredPassword::make(password);
    QVERIFY(stored);
    QCOMPARE(StoredPassword::matches(typed, *stored), matches);
    // Typing the stored text itself is not the password.
    QVERIFY(!StoredPassword::matches(*stored, *stored));
    // The text begins with the marker but holds no usable hash. A comparison as plain text would
    // accept it, as both sides are equal, so a damaged value must be refused instead of falling
    // back to that.
    QVERIFY(!StoredPassword::matches(QStringLiteral("$argon2id$broken"), QStringLiteral("$argon2id$broken")));
}

void StartupTests::qtOwnTextsReadInChinese()
{
    QPrintPreviewDialog preview;
    QCOMPARE(preview.windowTitle(), QStringLiteral("打印预览"));
    QStringList toolbar;
    for (const QToolBar *bar : preview.findChildren<QToolBar *>())
        toolbar << actionTexts(bar->actions());
    // The lower bound keeps the loop below from passing on an empty or nearly empty toolbar.
    QVERIFY(toolbar.size() >= 10);
    QVERIFY2(toolbar.contains(QStringLiteral("打印")), qPrintable(toolbar.join(u'|')));
    QVERIFY2(toolbar.contains(QStringLiteral("打印设置")), qPrintable(toolbar.join(u'|')));
    for (const QString &text : std::as_const(toolbar))
        QVERIFY2(isChinese(text), qPrintable(text));

    QLineEdit box;
    box.setText(QStringLiteral("石材"));
    // The caller owns the menu that createStandardContextMenu() returns, so the unique_ptr deletes
    // it.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    const QStringList menuTexts = actionTexts(menu->actions());
    QVERIFY(menuTexts.size() >= 6);
    QVERIFY2(menuTexts.contains(QStringLiteral("复制(&C)\tCtrl+C")), qPrintable(menuTexts.join(u'|')));
    for (const QString &text : menuTexts)
        QVERIFY2(isChinese(text), qPrintable(text));
}

void StartupTests::qtOwnDialogsUseTheChineseLocale()
{
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
    QCOMPARE(QLocale().monthName(12), QStringLiteral("十二月"));

    // The file dialog's list: a folder's and a text file's type, as its
    // model gives them.
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("导出")));
    QFile text(folder.filePath(QStringLiteral("清单.txt")));
    // Two bytes are written on purpose: the size column is compared with the text for 2 further
    // down.
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("1\n") == 2);
    text.close();
    QFileSystemModel model;
    model.setRootPath(folder.path());
    // Column 2 of QFileSystemModel is the type of the entry.
    const QModelIndex sub = model.index(folder.filePath(QStringLiteral("导出")), 2);
    const QModelIndex file = model.index(text.fileName(), 2);
    // The model reads the folder in the background, so the first texts may come late and are asked
    // for repeatedly.
    QTRY_COMPARE(model.data(sub).toString(), QStringLiteral("文件夹"));
    QTRY_VERIFY2(isChinese(model.data(file).toString()), qPrintable(model.data(file).toString()));
    QCOMPARE(QFileIconProvider().type(QFileInfo(folder.path())), QStringLiteral("文件夹"));
    // The file dialog's list: dates and sizes in the Chinese form (the model
    // writes them in the system's locale), each shown whole.
    QFileDialog dialog(nullptr, QStringLiteral("输出到Excel"), folder.path());
    // Qt's own dialog is needed, because the list is looked up in it as a QTreeView and a native
    // dialog has none.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    FileDialogList::install(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = dialog.findChild<QTreeView *>();
    QVERIFY(list);
    const QAbstractItemModel *shown = list->model();
    QModelIndex row;
    // The assignment stands inside the condition so that each retry searches again; the row is
    // missing until the dialog's model has read the folder.
    QTRY_VERIFY((row = shown->match(shown->index(0, 0, list->rootIndex()), Qt::DisplayRole,
                                    QStringLiteral("清单.txt"), 1, Qt::MatchExactly)
                           .value(0))
                    .isValid());
    const QString date = row.siblingAtColumn(FileDialogList::ModifiedColumn).data().toString();
    QCOMPARE(date, QLocale(QLocale::Chinese, QLocale::China)
                       .toString(model.lastModified(file), QLocale::ShortFormat));
    // A Latin letter here would point to an English month name or an AM/PM mark.
    QVERIFY2(!date.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(date));
    const QString size = row.siblingAtColumn(FileDialogList::SizeColumn).data().toString();
    QCOMPARE(size, QLocale(QLocale::Chinese, QLocale::China).formattedDataSize(2));
    QVERIFY2(!size.contains(QStringLiteral("bytes")), qPrintable(size));
    for (int column : {FileDialogList::TypeColumn, FileDialogList::ModifiedColumn}) {
        const QString cell = row.siblingAtColumn(column).data().toString();
        // A cell narrower than its column is drawn without being cut off by an ellipsis.
        QVERIFY2(list->fontMetrics().horizontalAdvance(cell) < list->header()->sectionSize(column), qPrintable(cell));
    }

    // A date picker's calendar names its months in Chinese.
    QDateEdit picker(QDate(2026, 12, 27));
    // Without the popup, QDateEdit has no calendar widget to ask for its locale.
    picker.setCalendarPopup(true);
    QCOMPARE(picker.locale().name(), QStringLiteral("zh_CN"));
    QVERIFY(picker.calendarWidget());
    QCOMPARE(picker.calendarWidget()->locale().monthName(12), QStringLiteral("十二月"));
}

// The program's own texts do not follow the Chinese locale: no grouping,
// "." as decimal point, dates as yyyy-MM-dd, in every box and in every
// value written to the database or an INI file.
void StartupTests::programOwnNumberAndDateTextsKeepTheirForms()
{
    // 1234567.125 can be held exactly in binary, so this is a true half, and .13 shows that it is
    // rounded up and not to the even digit, which would give .12.
    QCOMPARE(Format(1234567.125, u"#########0.00"), QStringLiteral("1234567.13"));
    QCOMPARE(FormatGeneral(1234567.5), QStringLiteral("1234567.5"));
    // Very small numbers switch to an exponent, written with a capital E and at least two digits.
    QCOMPARE(FormatGeneral(0.00001), QStringLiteral("1E-05"));
    QCOMPARE(ValueText(QVariant(12345.25)), QStringLiteral("12345.25"));
    QCOMPARE(ValueText(QVariant(QDate(2026, 12, 27))), QStringLiteral("2026-12-27"));
    QCOMPARE(ValueText(QVariant(QDateTime(QDate(2026, 12, 27), QTime(8, 5, 9)))),
             QStringLiteral("2026-12-27 08:05:09"));

    QDateEdit picker(QDate(2026, 12, 27));
    // The format is set explicitly because the picker would otherwise follow the Chinese locale
    // set for the whole application.
    picker.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(picker.text(), QStringLiteral("2026-12-27"));
}

// Gives the runner the test object as a plain QObject, which the caller takes over.
QObject *makeStartupTests()
{
    return new StartupTests;
}

#include "tst_startup.moc"
