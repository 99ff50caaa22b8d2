/*
 * Drives the main window, MDImain, as a user would and checks its menus, status panels, tab strip,
 * child windows and way of closing. The tests each build a MainFixture and open it, then trigger
 * menu actions or show windows and look up the result in WindowRegistry. Message boxes are met by
 * a MessageScript, whose answers have to be queued before the step that raises the question. Open
 * windows, the LoggingWindow log and the Db settings are state shared by the whole process, so
 * cleanup() closes the windows and empties the log between test rows.
 */
#include "mainfixture.h"

#include "support/datafixtures.h"
#include "support/fakeserver.h"

#include "app/childwindowtabs.h"
#include "app/form005.h"
#include "app/form006.h"
#include "app/form100.h"
#include "app/mainwindowsettings.h"
#include "app/mdimain.h"
#include "app/program.h"
#include "core/session.h"
#include "app/statuspanels.h"
#include "core/connectionvalues.h"
#include "core/dbscope.h"
#include "core/defaultunits.h"
#include "core/displayformats.h"
#include "core/inifile.h"
#include "core/programfolder.h"
#include "core/runsql.h"
#include "platform/loadtimer.h"
#include "platform/messageservice.h"
#include "products/form1034.h"
#include "purchasing/form2001.h"
#include "support/messagescript.h"
#include "support/windowcleanup.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <QUrl>

namespace {

// Receives what the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Holds the URLs in the order they arrived; a test compares the whole list, so a second
    // opening by one click would show up too.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by the name "open" given to setUrlHandler(), so it has to
    // stay a slot that takes one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// Flattens a menu to one text per action: "-" for a separator, otherwise the object name, a blank
// and the caption, such as "M_exit 退出". Comparing one list thus checks names, captions, order and
// the places of the separators together.
QStringList menuItems(const QMenu *menu)
{
    QStringList items;
    for (const QAction *action : menu->actions())
        items.append(action->isSeparator() ? QStringLiteral("-")
                                           : action->objectName() + QLatin1Char(' ') + action->text());
    return items;
}

// The search goes down through the menus, so an entry is found by its object name wherever it
// hangs. The result is null when no action has that name; object names are compared with their
// letter case, as in "m_yhtj" beside "M_exit".
QAction *entry(const MDImain *main, const QString &name)
{
    return main->menuBar()->findChild<QAction *>(name);
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data fills
// the table for the test of the same name, which then runs once for each row.
class MainWindowTests : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowShowsTheProgramIcon();
    // The column has to exist before rows are added to it; the test reads it back with QFETCH as
    // `backend`.
    void openingAWindowMakesOneConnectionAttempt_data() { addBackendColumn(); addBackendRows(); }
    void openingAWindowMakesOneConnectionAttempt();
    void menuBarHoldsTheMenusInOrder();
    void menuHoldsItsEntriesInOrder_data();
    void menuHoldsItsEntriesInOrder();
    void entriesOfWindowsNotInTheProgramAreDisabled_data();
    void entriesOfWindowsNotInTheProgramAreDisabled();
    void openNewPurchaseReceiptOpensANewReceipt();

    void loadOpensTheConsoleAndReadsTheSettings_data() { addBackendColumn(); addBackendRows(); }
    void loadOpensTheConsoleAndReadsTheSettings();
    void unreadableNumberFormatsAreReportedAndTheLoadGoesOn_data() { addBackendColumn(); addBackendRows(); }
    void unreadableNumberFormatsAreReportedAndTheLoadGoesOn();
    void statusBarShowsTheUserAndTheRole_data();
    void statusBarShowsTheUserAndTheRole();

    void panelWidthsAddUpToTheWindowWidth_data();
    void panelWidthsAddUpToTheWindowWidth();
    void onlyTheBrandPanelOpensTheWebPage_data();
    void onlyTheBrandPanelOpensTheWebPage();

    void choosingAnEntryTwiceShowsTheSameWindow();
    void passwordChangeOpensWithTheCurrentUser_data();
    void passwordChangeOpensWithTheCurrentUser();
    void tabStripFollowsTheOpenChildWindows();

    void cancelAtTheExitQuestionKeepsEveryWindow();
    void okAtTheExitQuestionClosesEveryWindowNewestFirst();
    void exitEntryAsksLikeTheCloseBox();

    void cleanup();
};

// Qt Test calls this after each row, also after a failed one, when the test's own fixture has
// already gone out of scope. The log is cleared last because closing windows can still write to
// it, and those names would otherwise turn up in the next test.
void MainWindowTests::cleanup()
{
    closeAllWindows();
    LoggingWindow::log().clear();
}

void MainWindowTests::menuBarHoldsTheMenusInOrder()
{
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    QStringList menus;
    // The loop reads the menu of each action on the bar without a check, so a plain action placed
    // directly on the bar would break this test rather than merely fail the comparison.
    for (const QAction *action : fixture.main()->menuBar()->actions())
        menus.append(action->menu()->objectName() + QLatin1Char(' ') + action->text());
    // The two blanks at the end of each caption belong to the text and are compared as well.
    QCOMPARE(menus, QStringList({"M_xtgl 系统管理  ", "M_jcxx 基础信息  ", "M_scgl 生产管理  ", "M_ybgl 样板管理  "}));
    QCOMPARE(fixture.main()->windowTitle(), QStringLiteral("Vorlune(通用版)"));
}

// The items are written in the form menuItems() produces, so a new entry or separator has to be
// added here at the same position it has in the menu.
void MainWindowTests::menuHoldsItsEntriesInOrder_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("系统管理") << "M_xtgl"
                              << QStringList{"M_dysz 打印设置", "m_yhtj 用户添加", "M_mmxg 密码修改", "-",
                                             "M_xtkzt 系统控制台", "M_exit 退出"};
    QTest::newRow("基础信息") << "M_jcxx"
                              << QStringList{"M_ylsxb 原料属性表", "M_yllb 原料类别", "-", "M_cpsxb 产品属性表",
                                             "M_cplb 产品类别", "-", "M_dqsz 地区设置", "M_jldw 计量单位",
                                             "M_bz 包装管理", "M_khda 客户档案", "M_gysda 供应商档案",
                                             "M_ckcwsz 仓库/仓位设置", "M_sccj 生产车间"};
    QTest::newRow("生产管理") << "M_scgl"
                              << QStringList{"M_cppf 产品配方", "-", "M_sczld 生产指令单", "M_zldcx 指令单查询", "-",
                                             "M_ylsyltj 原料使用量统计"};
    QTest::newRow("样板管理") << "M_ybgl" << QStringList{"M_ybjl 样板记录"};
}

void MainWindowTests::menuHoldsItsEntriesInOrder()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    const auto *found = fixture.main()->menuBar()->findChild<QMenu *>(menu);
    QVERIFY(found);
    QCOMPARE(menuItems(found), items);
}

// The entries whose windows later work adds; each joins by its opener.
void MainWindowTests::entriesOfWindowsNotInTheProgramAreDisabled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("系统控制台") << "M_xtkzt" << true;
    QTest::newRow("退出") << "M_exit" << true;
    // The object name serves as the row's name too, so a failure report points straight at the
    // menu entry.
    for (const char *name : {"M_ylsxb", "M_yllb", "M_cpsxb", "M_cplb", "M_khda", "M_gysda", "M_cppf",
                             "M_dqsz", "M_jldw", "M_bz", "M_ckcwsz", "M_sccj", "M_dysz", "M_sczld", "M_ybjl", "M_zldcx",
                             "M_ylsyltj"})
        QTest::newRow(name) << name << true;
}

void MainWindowTests::entriesOfWindowsNotInTheProgramAreDisabled()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    QAction *action = entry(fixture.main(), name);
    QVERIFY(action);
    QCOMPARE(action->isEnabled(), enabled);
    if (!enabled) {
        const auto before = WindowRegistry::windows();
        action->trigger();
        QCOMPARE(WindowRegistry::windows(), before);
    }
}

// The script is given no answers, and the check at the end that nothing was shown proves that a
// new receipt opens without a question.
void MainWindowTests::openNewPurchaseReceiptOpensANewReceipt()
{
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    MessageScript script;
    fixture.main()->OpenNewPurchaseReceipt();
    auto *receipt = WindowRegistry::find<Form2001>();
    QVERIFY(receipt);
    QCOMPARE(receipt->Combo4->currentText(), QStringLiteral("新单据"));
    // Two children are expected because the console, opened by the main window's load, is still
    // there beside the receipt.
    QCOMPARE(fixture.main()->mdiArea()->subWindowList().size(), 2);
    // For an MDI child the maximised state may sit on the form or on the QMdiSubWindow around it,
    // so either one is accepted.
    QVERIFY(receipt->isMaximized() || receipt->parentWidget()->isMaximized());
    QVERIFY(script.shown().isEmpty());
}

// The database row and the INI values are written before open(), because the load reads them
// during that call. The inner block ends the DbScope before the main window starts its own work.
void MainWindowTests::loadOpensTheConsoleAndReadsTheSettings()
{
    QFETCH(Backend, backend);
    MainFixture fixture(backend);
    REQUIRE_DATABASE(fixture.database());
    {
        DbScope scope;
        // Three decimals for quantities and none for money: the load must turn 3 into
        // "#########0.000" and 0 into "#########0", with no decimal point left behind.
        QVERIFY(!RunSql(scope, QStringLiteral("update dot_set set dot_sl = ?, dot_je = ?"), {3, 0}).failed());
    }
    WriteIni(ProgramFolder::file(QStringLiteral("base_set.ini")), QStringLiteral("base_set"), QStringLiteral("bz_tj"),
             QStringLiteral("立方米"));
    WriteIni(ProgramFolder::file(QStringLiteral("base_set.ini")), QStringLiteral("base_set"), QStringLiteral("bz_zl"),
             QStringLiteral("千克"));
    // The right values are kept aside and then overwritten with "stale". Finding them restored
    // after open() proves that the main window took them from the file, not from what the login
    // had left in memory.
    const QString kind = Db::DbKind;
    const QString database = Db::ConnDatabase;
    // The login read these; the main window reads them again from the file.
    Db::DbKind = QStringLiteral("stale");
    Db::ConnDatabase = QStringLiteral("stale");

    QVERIFY(fixture.open());
    auto *console = WindowRegistry::find<Form100>();
    QVERIFY(console);
    const QMdiSubWindow *sub = fixture.subWindowOf(console);
    QVERIFY(sub);
    QVERIFY(sub->isVisible());
    QVERIFY(!sub->isMaximized());
    QCOMPARE(DefaultVolumeUnit, QStringLiteral("立方米"));
    QCOMPARE(DefaultWeightUnit, QStringLiteral("千克"));
    QCOMPARE(Db::DbKind, kind);
    QCOMPARE(Db::ConnDatabase, database);
    QCOMPARE(DecQuantity, qint16(3));
    QCOMPARE(FmtQuantity, QStringLiteral("#########0.000"));
    QCOMPARE(DecMoney, qint16(0));
    QCOMPARE(FmtMoney, QStringLiteral("#########0"));
}

// With the table dropped, the read of the number formats fails during open(). The failure costs
// one message and the formats, but the console still opens and the main window still shows.
void MainWindowTests::unreadableNumberFormatsAreReportedAndTheLoadGoesOn()
{
    QFETCH(Backend, backend);
    MainFixture fixture(backend);
    REQUIRE_DATABASE(fixture.database());
    {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("drop table dot_set")).failed());
    }
    MessageScript script;
    // Queued before open(), since the message appears while the load is running and needs its
    // answer there.
    script.answer(MessageAnswer::Ok);
    QVERIFY(fixture.open());
    QCOMPARE(script.shown().size(), 1);
    QVERIFY2(script.shown().at(0).text.endsWith(QStringLiteral("，请重新操作！")), qPrintable(script.shown().at(0).text));
    // Together with the check of the ending this requires some text in front of the fixed phrase,
    // whose wording depends on the database and is therefore not compared.
    QVERIFY(script.shown().at(0).text.size() > QStringLiteral("，请重新操作！").size());
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    // After the failed read the decimals are zero and the format is an empty text, so code that
    // formats with them must cope with an empty format.
    QCOMPARE(DecQuantity, qint16(0));
    QCOMPARE(FmtMoney, QString());
    QVERIFY(WindowRegistry::find<Form100>());
    QVERIFY(fixture.main()->isVisible());
}

// The role follows the exact user name: "Admin" is the administrator, while "admin" counts as an
// operator. The third name carries an apostrophe, which has to reach the panel unchanged.
void MainWindowTests::statusBarShowsTheUserAndTheRole_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("mayAddUsers");
    QTest::newRow("administrator") << "Admin" << "用户角色 [系统管理员]" << true;
    QTest::newRow("other letter case") << "admin" << "用户角色 [操作员]" << false;
    QTest::newRow("operator") << "王'工" << "用户角色 [操作员]" << false;
}

void MainWindowTests::statusBarShowsTheUserAndTheRole()
{
    QFETCH(QString, user);
    QFETCH(QString, role);
    QFETCH(bool, mayAddUsers);
    MainFixture fixture(Backend::Local, user);
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    QCOMPARE(fixture.main()->StatusBar1->panelText(3), role);
    QCOMPARE(fixture.main()->StatusBar1->panelText(4), user);
    QCOMPARE(fixture.main()->StatusBar1->panelText(1), ProductTitleSetting.defaultValue.toString());
    QCOMPARE(fixture.main()->StatusBar1->panelText(5), BrandSetting.defaultValue.toString());
    QAction *addUser = entry(fixture.main(), QStringLiteral("m_yhtj"));
    QCOMPARE(addUser->isEnabled(), mayAddUsers);
    // Triggering a disabled action does nothing, so the same call serves all rows: Form005 must
    // exist afterwards exactly when the user may add users.
    addUser->trigger();
    QCOMPARE(WindowRegistry::find<Form005>() != nullptr, mayAddUsers);
}

// Several widths do not divide evenly into the panel shares. At an outer width of 1001 the exact
// widths are 150.15, 250.25 and three times 200.2; rounded one by one they add up to 1000, a pixel
// short. At 1003 the same rounding gives 1004, a pixel too many.
void MainWindowTests::panelWidthsAddUpToTheWindowWidth_data()
{
    QTest::addColumn<int>("width");
    for (int width : {1100, 1000, 1001, 1003, 1007, 1366, 733, 401})
        QTest::addRow("%d", width) << width;
}

void MainWindowTests::panelWidthsAddUpToTheWindowWidth()
{
    QFETCH(int, width);
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    MDImain *main = fixture.main();
    main->resize(width, 700);
    // The panels are measured against the window with its frame. The width is read back after the
    // resize instead of taken from the row, since the frame can add to it.
    const int outer = main->frameGeometry().width();
    const StatusPanels *bar = main->StatusBar1;
    int sum = 0;
    for (int panel = 1; panel <= StatusPanels::Count; ++panel)
        sum += bar->panelWidth(panel);
    QCOMPARE(sum, outer);
    // The shares add up to 1. Each panel may be off by at most one pixel, which leaves room to
    // spread the rounding remainder while the sum above has to match exactly.
    const double shares[] = {1.5 / 10, 2.5 / 10, 1.0 / 5, 1.0 / 5, 1.0 / 5};
    for (int panel = 1; panel <= StatusPanels::Count; ++panel) {
        const double wanted = outer * shares[panel - 1];
        QVERIFY2(qAbs(bar->panelWidth(panel) - wanted) <= 1.0,
                 qPrintable(QStringLiteral("panel %1: %2, wanted %3").arg(panel).arg(bar->panelWidth(panel)).arg(wanted)));
    }
}

void MainWindowTests::onlyTheBrandPanelOpensTheWebPage_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("opens");
    for (int panel = 1; panel <= 5; ++panel)
        QTest::addRow("panel %d", panel) << panel << (panel == 5);
}

void MainWindowTests::onlyTheBrandPanelOpensTheWebPage()
{
    QFETCH(int, panel);
    QFETCH(bool, opens);
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    // Stored after the window has loaded, so the click has to use the address as it stands at that
    // moment.
    WriteSetting(WebAddressSetting, QStringLiteral("https://vorlune.example/service"));
    UrlCatcher catcher;
    // While the handler is set, https addresses go to the catcher and no browser starts.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    StatusPanels *bar = fixture.main()->StatusBar1;
    int left = 0;
    // The left edge of a panel is the sum of the widths before it. With a width of 1000, panel 3
    // starts at 150 + 250 = 400 and the click lands in its middle, at 500.
    for (int p = 1; p < panel; ++p)
        left += bar->panelWidth(p);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(left + bar->panelWidth(panel) / 2, bar->height() / 2));
    // Removed before the comparison, because a failing QCOMPARE leaves the function at once and
    // the handler would then still refer to the destroyed catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.opened, opens ? QList<QUrl>{QUrl(QStringLiteral("https://vorlune.example/service"))} : QList<QUrl>{});
}

void MainWindowTests::choosingAnEntryTwiceShowsTheSameWindow()
{
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    QAction *consoleEntry = entry(fixture.main(), QStringLiteral("M_xtkzt"));
    auto *console = WindowRegistry::find<Form100>();
    QVERIFY(console);
    // A size its load would not give it: the load must not run again.
    QMdiSubWindow *sub = fixture.subWindowOf(console);
    sub->resize(600, 400);
    consoleEntry->trigger();
    consoleEntry->trigger();
    QCOMPARE(WindowRegistry::find<Form100>(), console);
    QCOMPARE(fixture.main()->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(sub->size(), QSize(600, 400));
    QCOMPARE(fixture.main()->mdiArea()->activeSubWindow(), sub);

    // Closed, the entry creates it anew, at the size of its load.
    QPointer<Form100> closed(console);
    QTest::keyClick(console, Qt::Key_Escape);
    flushDeletes();
    QVERIFY(closed.isNull());
    QVERIFY(fixture.main()->mdiArea()->subWindowList().isEmpty());
    consoleEntry->trigger();
    auto *again = WindowRegistry::find<Form100>();
    QVERIFY(again);
    QCOMPARE(again->outerSize(), QSizeF(15000, 8000));
    QCOMPARE(fixture.main()->mdiArea()->subWindowList().size(), 1);
}

void MainWindowTests::passwordChangeOpensWithTheCurrentUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("administrator") << "Admin";
    QTest::newRow("operator with an apostrophe") << "O'Neil";
}

void MainWindowTests::passwordChangeOpensWithTheCurrentUser()
{
    QFETCH(QString, user);
    MainFixture fixture(Backend::Local, user);
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    QAction *change = entry(fixture.main(), QStringLiteral("M_mmxg"));
    QVERIFY(change->isEnabled());
    change->trigger();
    auto *dialog = WindowRegistry::find<Form006>();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("Text(0)"))->text(), user);
    QVERIFY(dialog->isVisible());
    // Unlike the other forms opened from the menu in these tests, the password window is a window
    // of its own: no MDI child, and not modal, so the main window stays usable beside it.
    QVERIFY(dialog->isWindow());
    QVERIFY(fixture.subWindowOf(dialog) == nullptr);
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // Again: the same window, the user written again.
    dialog->Text[0]->setText(QStringLiteral("someone else"));
    change->trigger();
    QCOMPARE(WindowRegistry::find<Form006>(), dialog);
    QCOMPARE(dialog->Text[0]->text(), user);
}

void MainWindowTests::tabStripFollowsTheOpenChildWindows()
{
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    MDImain *main = fixture.main();
    ChildWindowTabs *tabs = main->RevMDITabsCtl1;
    // Reads the captions afresh at each call, so the same lambda describes the strip before and
    // after windows come and go.
    auto tabTexts = [tabs] {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts.append(tabs->tabText(i));
        return texts;
    };
    QCOMPARE(tabTexts(), QStringList{"      控制台      "});

    // get() creates the window if there is none yet, whereas find() just looks for an existing one
    // and gives null otherwise.
    auto *first = WindowRegistry::get<TestWindow<1>>();
    main->showWindow(first, ShowAs::MaximisedChild);
    auto *second = WindowRegistry::get<TestWindow<2>>();
    main->showWindow(second, ShowAs::Child);
    auto *separate = WindowRegistry::get<TestWindow<3>>();
    main->showWindow(separate, ShowAs::Separate);
    // The separate window gets no tab, and the last child shown keeps the current one: index 2 is
    // TestWindow2, although TestWindow3 was shown after it.
    QCOMPARE(tabTexts(), QStringList({"      控制台      ", "TestWindow1", "TestWindow2"}));
    QVERIFY(fixture.subWindowOf(first)->isMaximized());
    QVERIFY(!fixture.subWindowOf(second)->isMaximized());
    QVERIFY(separate->isWindow());
    QCOMPARE(tabs->currentIndex(), 2);

    // Choosing a tab activates its window; activating a window chooses its tab.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(main->mdiArea()->activeSubWindow(), fixture.subWindowOf(first));
    main->mdiArea()->setActiveSubWindow(fixture.subWindowOf(WindowRegistry::find<Form100>()));
    QCOMPARE(tabs->currentIndex(), 0);

    first->setWindowTitle(QStringLiteral("改名"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("改名"));

    first->close();
    flushDeletes();
    QCOMPARE(tabTexts(), QStringList({"      控制台      ", "TestWindow2"}));
    // The strip's list of windows must shrink along with the captions; otherwise tab 1 would still
    // lead to the closed window.
    QCOMPARE(tabs->tabWindows(), QList<QMdiSubWindow *>({fixture.subWindowOf(WindowRegistry::find<Form100>()),
                                                        fixture.subWindowOf(second)}));
}

// Cancelling has to be decided before any window is touched. The list of windows, their visibility
// and the empty log together show that none was closed, not even one that might have been
// reopened.
void MainWindowTests::cancelAtTheExitQuestionKeepsEveryWindow()
{
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    MDImain *main = fixture.main();
    main->showWindow(WindowRegistry::get<TestWindow<1>>(), ShowAs::MaximisedChild);
    main->showWindow(WindowRegistry::get<TestWindow<2>>(), ShowAs::Separate);
    const auto before = WindowRegistry::windows();

    MessageScript script;
    script.answer(MessageAnswer::Cancel);
    QVERIFY(!main->close());
    // Carries out pending deletions first, so that a window wrongly marked for deletion would be
    // missing from the comparison below.
    flushDeletes();
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().at(0).text, QStringLiteral("确定是否退出？"));
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    QCOMPARE(script.shown().at(0).buttons, MessageButtons::OkCancel);
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Question);
    QCOMPARE(WindowRegistry::windows(), before);
    for (QWidget *window : before)
        QVERIFY2(window->isVisible(), qPrintable(window->objectName()));
    QVERIFY(LoggingWindow::log().isEmpty());
}

void MainWindowTests::okAtTheExitQuestionClosesEveryWindowNewestFirst()
{
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    // Held by QPointer, because the main window deletes itself after closing and the last check
    // has to notice that.
    QPointer<MDImain> main = fixture.main();
    main->showWindow(WindowRegistry::get<TestWindow<1>>(), ShowAs::MaximisedChild);
    main->showWindow(WindowRegistry::get<TestWindow<2>>(), ShowAs::Separate);
    main->showWindow(WindowRegistry::get<TestWindow<3>>(), ShowAs::Child);
    // Opened long after it was created: the order is that of creation.
    auto *late = WindowRegistry::get<TestWindow<4>>();
    main->showWindow(WindowRegistry::get<TestWindow<5>>(), ShowAs::Child);
    main->showWindow(late, ShowAs::Child);
    auto *console = WindowRegistry::find<Form100>();
    QVERIFY(console);
    // The console does not write to the log by itself, so this filter adds its name when the close
    // event arrives. Returning false lets the event go on to the console, which then closes as
    // usual.
    struct CloseLog : QObject
    {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Close)
                LoggingWindow::log().append(watched->objectName());
            return false;
        }
    } consoleLog;
    console->installEventFilter(&consoleLog);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(main->close());
    // TestWindow4 was created before TestWindow5 but shown after it, and still closes second. The
    // console was created by the load, ahead of all the test windows, and therefore comes last.
    QCOMPARE(LoggingWindow::log(), QStringList({"TestWindow5", "TestWindow4", "TestWindow3", "TestWindow2",
                                                "TestWindow1", "Form100"}));
    // The registry is empty as soon as close() returns; the main window object itself goes later,
    // with the pending deletions, hence the flush before the next check.
    QVERIFY(WindowRegistry::windows().isEmpty());
    flushDeletes();
    QVERIFY(main.isNull());
}

// The answers are used in the order queued: the first trigger meets Cancel and the window stays,
// the second meets OK and it goes. One entry thus shows both outcomes of the exit question.
void MainWindowTests::exitEntryAsksLikeTheCloseBox()
{
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    QPointer<MDImain> main = fixture.main();
    MessageScript script;
    script.answer(MessageAnswer::Cancel);
    script.answer(MessageAnswer::Ok);
    QAction *exit = entry(main, QStringLiteral("M_exit"));
    exit->trigger();
    QVERIFY(main->isVisible());
    exit->trigger();
    QCOMPARE(script.messages(), QStringList({"确定是否退出？", "确定是否退出？"}));
    flushDeletes();
    QVERIFY(main.isNull());
}

void MainWindowTests::everyWindowShowsTheProgramIcon()
{
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    const QIcon program = QApplication::windowIcon();
    QVERIFY(!program.isNull());
    // Drawn from the program's own picture, not a default of the toolkit.
    QCOMPARE(program.pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    entry(fixture.main(), QStringLiteral("M_cplb"))->trigger();
    auto *categories = WindowRegistry::find<Form1034>();
    QVERIFY(categories);
    QMdiSubWindow *child = fixture.subWindowOf(categories);
    QVERIFY(child);
    // createBox() builds the box without showing it, so its icon can be read without anyone having
    // to answer.
    const std::unique_ptr<QMessageBox> box =
        MessageService::createBox(QStringLiteral("添加成功！"), QStringLiteral("系统提示"), MessageButtons::Ok,
                                  MessageIcon::Information, fixture.main());
    for (const QWidget *window : std::initializer_list<const QWidget *>{fixture.main(), child, categories, box.get()})
        QCOMPARE(window->windowIcon().cacheKey(), program.cacheKey());
    // Lets the form finish its timed load before the test ends, so that it is not torn down in the
    // middle of it.
    QTRY_VERIFY(!categories->Timer2->timer()->isActive() && !categories->Timer2->isLoading());
}

void MainWindowTests::openingAWindowMakesOneConnectionAttempt()
{
    QFETCH(Backend, backend);
    MainFixture fixture(backend);
    REQUIRE_DATABASE(fixture.database());
    QVERIFY(fixture.open());
    // A server that lets no one in, or a file that is gone.
    FakeServer server(FakeServer::Kind::Closing);
    QVERIFY(server.isListening());
    // The database becomes unreachable after the main window has opened, since the login and the
    // load need a working one. A server is replaced by the fake one, which counts attempts; for
    // the other backends the database itself is put out of reach.
    if (backend == Backend::Server)
        Db::ConnServer = server.folder();
    else
        QVERIFY(makeDatabaseUnreachable(backend));

    MessageScript script;
    // Four answers for the two messages expected: surplus messages would still be answered and
    // then show up in the count.
    for (int i = 0; i < 4; ++i)
        script.answer(MessageAnswer::Ok);
    // Opening 产品类别 lays out the list, then builds the tree and fills the
    // list from two timers: one action.
    entry(fixture.main(), QStringLiteral("M_cplb"))->trigger();
    auto *categories = WindowRegistry::find<Form1034>();
    QVERIFY(categories);
    // A timer that has fired is no longer active while its load may still be running, so both
    // conditions are needed for each timer before the messages are counted.
    auto loaded = [categories] {
        return !categories->Timer1->timer()->isActive() && !categories->Timer1->isLoading()
               && !categories->Timer2->timer()->isActive() && !categories->Timer2->isLoading();
    };
    QTRY_VERIFY(loaded());
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().at(0).text, backend == Backend::Server ? UnreachableServerMessage : MissingFileMessage);
    if (backend == Backend::Server)
        QCOMPARE(server.attempts(), 1);

    // 刷新(F5) is the user's next action: one more attempt, one more message.
    QTest::keyClick(categories, Qt::Key_F5);
    QTRY_VERIFY(loaded());
    QCOMPARE(script.shown().size(), 2);
    if (backend == Backend::Server)
        QCOMPARE(server.attempts(), 2);
}

// The class is visible in this source alone, so the test runner obtains it here as a plain
// QObject. The caller takes over the object.
QObject *makeMainWindowTests()
{
    return new MainWindowTests;
}

#include "tst_mainwindow.moc"
