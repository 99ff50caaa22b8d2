/*
 * Checks the console window Form100 inside the main window: its size and frame, where its tiles
 * stand, what clicks on them do and which keys close it. Each test opens its own MainFixture and
 * then looks the console up in WindowRegistry, so opening the main window is expected to bring the
 * console with it. A _data function feeds rows to the test of the same name, which starts again
 * with a new fixture for each row. The class is visible only here, so makeConsoleTests() creates
 * it for callers elsewhere.
 */
#include "mainfixture.h"

#include "app/childwindowtabs.h"
#include "app/consoletile.h"
#include "app/form007.h"
#include "app/form100.h"
#include "app/mdimain.h"
#include "support/messagescript.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>

// Qt Test pairs a test with its _data function by name alone. Renaming one without the other
// leaves the QFETCH lines without their columns.
class ConsoleTests : public QObject
{
    Q_OBJECT

private slots:
    void consoleOpensAtItsSizeWithTheFramePlaced();
    void frameFollowsTheWindowUnlessItIsTooSmall_data();
    void frameFollowsTheWindowUnlessItIsTooSmall();
    void tilesStandInThreeColumnsAndFourRows_data();
    void tilesStandInThreeColumnsAndFourRows();
    void clickOnATileWhoseWindowIsMissingDoesNothing_data();
    void clickOnATileWhoseWindowIsMissingDoesNothing();
    void lockTileShowsTheLockScreenModally_data();
    void lockTileShowsTheLockScreenModally();
    void escapeClosesTheConsoleWhereverTheFocusIs_data();
    void escapeClosesTheConsoleWhereverTheFocusIs();
    void otherKeysLeaveTheConsoleOpen();
};

void ConsoleTests::consoleOpensAtItsSizeWithTheFramePlaced()
{
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    auto *console = WindowRegistry::find<Form100>();
    QVERIFY(console);
    const QMdiSubWindow *sub = fixture.subWindowOf(console);
    QVERIFY(sub);
    QCOMPARE(sub->size(), Twips::size(15000, 8000));
    // At 96 dpi a pixel is 15 twips, and 8000 twips make 533.33 pixels. The exact value can
    // therefore not come from the window's pixel size; the console has to keep it in twips.
    QCOMPARE(console->outerSize(), QSizeF(15000, 8000));
    // The frame is 200 twips narrower and 550 lower than the window: 15000 - 200 = 14800 and 8000
    // - 550 = 7450. The resize test below uses the same rule.
    QCOMPARE(console->Frame1->geometry(), Twips::rect(40, 0, 14800, 7450));
    QVERIFY(!sub->isMaximized());
    QVERIFY(console->rect().contains(console->Frame1->geometry()));

    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    // The picture is taken only when the variable names a folder. That folder must exist, because
    // a failed save fails the test.
    if (!shots.isEmpty()) {
        QVERIFY(fixture.main()->grab().save(QDir(shots).filePath(QStringLiteral("main-window-console.png"))));
    }
}

void ConsoleTests::frameFollowsTheWindowUnlessItIsTooSmall_data()
{
    // Outer sizes in twips, each a whole number of pixels.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("placed");
    QTest::newRow("smaller") << 12000 << 6000 << true;
    QTest::newRow("larger") << 16500 << 9000 << true;
    // The last four rows stand on either side of the limits. Width 195 would give a frame of 195 -
    // 200 = -5 twips, while 210 leaves 10; height 540 would give 540 - 550 = -10, while 555 leaves
    // 5.
    QTest::newRow("width 195") << 195 << 6000 << false;
    QTest::newRow("width 210") << 210 << 6000 << true;
    QTest::newRow("height 540") << 12000 << 540 << false;
    QTest::newRow("height 555") << 12000 << 555 << true;
}

void ConsoleTests::frameFollowsTheWindowUnlessItIsTooSmall()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, placed);
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    auto *console = WindowRegistry::find<Form100>();
    QMdiSubWindow *sub = fixture.subWindowOf(console);
    // Kept for the rows that are too small: there the frame must stay exactly where it was, not
    // shrink to nothing.
    const QRect before = console->Frame1->geometry();
    sub->resize(Twips::size(width, height));
    // Makes sure the window really took the size. If a minimum size held it back, the frame check
    // below would compare against the wrong numbers.
    QCOMPARE(sub->size(), Twips::size(width, height));
    QCOMPARE(console->Frame1->geometry(), placed ? Twips::rect(40, 0, width - 200, height - 550) : before);
}

void ConsoleTests::tilesStandInThreeColumnsAndFourRows_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // Columns start at 675, 4070 and 7515 twips, rows at 765, 1875, 2970 and 4080. The third
    // column is filled in the first two rows only, which makes ten tiles instead of twelve.
    QTest::newRow("原料属性表") << "Picture3" << "Label2" << "原料属性表" << 675 << 765;
    QTest::newRow("生产指令单") << "Picture1" << "Label1" << "生产指令单" << 4070 << 765;
    QTest::newRow("锁定软件") << "Picture17" << "Label9" << "锁定软件" << 7515 << 765;
    QTest::newRow("产品属性表") << "Picture7" << "Label4" << "产品属性表" << 675 << 1875;
    QTest::newRow("指令单查询") << "Picture19" << "Label10" << "指令单查询" << 4070 << 1875;
    QTest::newRow("系统设置") << "Picture5" << "Label3" << "系统设置" << 7515 << 1875;
    QTest::newRow("客户档案") << "Picture11" << "Label6" << "客户档案" << 675 << 2970;
    QTest::newRow("原料使用统计") << "Picture21" << "Label11" << "原料使用统计" << 4070 << 2970;
    QTest::newRow("产品配方") << "Picture15" << "Label8" << "产品配方" << 675 << 4080;
    QTest::newRow("样板记录") << "Picture13" << "Label7" << "样板记录" << 4070 << 4080;
}

void ConsoleTests::tilesStandInThreeColumnsAndFourRows()
{
    QFETCH(QString, tile);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(int, left);
    QFETCH(int, top);
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    auto *console = WindowRegistry::find<Form100>();
    // Only direct children count, because the expected positions are relative to Frame1. A tile
    // inside another container could have the same geometry and still stand elsewhere.
    const auto *found = console->Frame1->findChild<ConsoleTile *>(tile, Qt::FindDirectChildrenOnly);
    QVERIFY(found);
    QCOMPARE(found->geometry(), Twips::rect(left, top, 2475, 570));
    QCOMPARE(found->caption()->objectName(), label);
    QCOMPARE(found->caption()->text(), caption);
    // The icon picture box is the next number, at the tile's left edge.
    QCOMPARE(found->icon()->objectName(), QStringLiteral("Picture%1").arg(tile.mid(7).toInt() + 1));
    QCOMPARE(found->icon()->pos(), QPoint(0, 0));
    // The caption has to begin to the right of the icon's picture, or the two would overlap.
    QVERIFY(found->caption()->x() >= found->icon()->pixmap().width());
    QVERIFY(found->isVisibleTo(console));
}

void ConsoleTests::clickOnATileWhoseWindowIsMissingDoesNothing_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<bool>("onCaption");
    // 系统设置 has no action at all.
    QTest::newRow("Picture5") << "Picture5" << false;
    QTest::newRow("Picture5 caption") << "Picture5" << true;
}

void ConsoleTests::clickOnATileWhoseWindowIsMissingDoesNothing()
{
    QFETCH(QString, tile);
    QFETCH(bool, onCaption);
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    auto *console = WindowRegistry::find<Form100>();
    ConsoleTile *found = console->tile(tile);
    QVERIFY(found);
    // Both rows name Picture5, so the tile has to be enabled. Its clicked signal must then come
    // once, though no window or message follows.
    QCOMPARE(found->isEnabled(), tile == QLatin1String("Picture5"));
    QSignalSpy clicks(found, &ConsoleTile::clicked);
    const auto before = WindowRegistry::windows();
    // Set up before the click so that it catches a message raised during it.
    MessageScript script;
    QWidget *target = onCaption ? static_cast<QWidget *>(found->caption()) : found;
    // QTest delivers the click to the given widget itself. The caption row thus shows that a click
    // landing on the label still counts as a click on the tile.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() - 4, target->height() / 2));
    QCOMPARE(WindowRegistry::windows(), before);
    // The one subwindow left is the console.
    QCOMPARE(fixture.main()->mdiArea()->subWindowList().size(), 1);
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(clicks.size(), found->isEnabled() ? 1 : 0);
}

void ConsoleTests::lockTileShowsTheLockScreenModally_data()
{
    QTest::addColumn<bool>("onCaption");
    QTest::newRow("tile") << false;
    QTest::newRow("caption") << true;
}

void ConsoleTests::lockTileShowsTheLockScreenModally()
{
    QFETCH(bool, onCaption);
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    ConsoleTile *lock = WindowRegistry::find<Form100>()->tile(QStringLiteral("Picture17"));
    QVERIFY(lock->isEnabled());

    bool wasModal = false;
    int result = -1;
    // A QPointer, because the lock screen may be deleted before the checks at the end; it then
    // turns null instead of dangling.
    QPointer<Form007> shown;
    // Runs inside the lock screen's own event loop, while the click waits.
    QTimer unlock;
    unlock.setSingleShot(true);
    connect(&unlock, &QTimer::timeout, this, [&] {
        shown = WindowRegistry::find<Form007>();
        if (!shown)
            return;
        wasModal = QApplication::activeModalWidget() == shown && shown->isVisible();
        // Connected before the keys are typed, since Return may finish the dialog at once and the
        // result would be missed.
        connect(shown, &QDialog::finished, this, [&](int r) { result = r; });
        QTest::keyClicks(shown->Text1, QStringLiteral("9517"));
        QTest::keyClick(shown->Text1, Qt::Key_Return);
    });
    // Has to be started before the click. The click does not return while the modal window is
    // open, so nothing placed after it could type the password.
    unlock.start(0);
    // Should the password not unlock it, the test must not hang.
    QTimer rescue;
    rescue.setSingleShot(true);
    connect(&rescue, &QTimer::timeout, this, [&] {
        if (shown)
            shown->done(QDialog::Rejected);
    });
    // After ten seconds the dialog is rejected. The click then returns, and the check for Accepted
    // fails instead of the run standing still.
    rescue.start(10000);
    QWidget *target = onCaption ? static_cast<QWidget *>(lock->caption()) : lock;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() - 4, target->height() / 2));
    QVERIFY(wasModal);
    QCOMPARE(result, int(QDialog::Accepted));
    // Both outcomes are allowed: the lock screen is already deleted, or it is hidden and waits for
    // deletion.
    QVERIFY(shown.isNull() || !shown->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void ConsoleTests::escapeClosesTheConsoleWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("on a tile") << "Picture3";
    QTest::newRow("on another tile") << "Picture13";
    QTest::newRow("on the tile without action") << "Picture5";
    QTest::newRow("on the window") << "";
}

void ConsoleTests::escapeClosesTheConsoleWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    // Lets the test tell a console that was really deleted from one that was merely closed.
    QPointer<Form100> console = WindowRegistry::find<Form100>();
    QWidget *target = focus.isEmpty() ? static_cast<QWidget *>(console) : console->tile(focus);
    QVERIFY(target);
    fixture.main()->activateWindow();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    // Checked before flushDeletes(): the registry has to forget the console as soon as it closes,
    // not only when the object is destroyed.
    QVERIFY(WindowRegistry::find<Form100>() == nullptr);
    flushDeletes();
    QVERIFY(console.isNull());
    QVERIFY(fixture.main()->mdiArea()->subWindowList().isEmpty());
    // The tab of the closed window has to go as well, not just its subwindow.
    QCOMPARE(fixture.main()->RevMDITabsCtl1->count(), 0);
}

void ConsoleTests::otherKeysLeaveTheConsoleOpen()
{
    MainFixture fixture;
    QVERIFY2(fixture.open(), qPrintable(fixture.database().error()));
    auto *console = WindowRegistry::find<Form100>();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_F2, Qt::Key_F12, Qt::Key_Space, Qt::Key_A})
        QTest::keyClick(console, key);
    // Carries out pending deletions first, so that a console closed by one of the keys would be
    // gone by now.
    flushDeletes();
    // Comparing the pointer also rules out that the console was closed and another one opened in
    // its place.
    QCOMPARE(WindowRegistry::find<Form100>(), console);
    QVERIFY(fixture.subWindowOf(console)->isVisible());
}

QObject *makeConsoleTests()
{
    // The object has no parent, so deleting it is up to the caller.
    return new ConsoleTests;
}

#include "tst_console.moc"
