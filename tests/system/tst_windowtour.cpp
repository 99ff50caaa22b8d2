/*
 * Opens every window along every route of windowRoutes() and inspects its captions, then checks
 * that the route table covers the menus and the console's tiles. The first test hands the shown
 * window to inspectWindow and saveScreenshot and judges the findings afterwards. The second
 * compares the live menu entries and tiles with the names of the routes, which therefore have to
 * follow the pattern "menu " or "tile " plus the caption. A new entry or tile without a route
 * makes it fail.
 */
#include "systemfixture.h"
#include "windowinspection.h"
#include "windowroutes.h"

#include "support/datafixtures.h"
#include "support/messagescript.h"

#include "app/consoletile.h"
#include "app/form1.h"
#include "app/form100.h"
#include "app/mdimain.h"
#include "app/windowopeners.h"
#include "designs/keyedtree.h"
#include "designs/treelistwindow.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "tasks/form4002.h"
#include "review/form4008.h"
#include "statistics/form4011.h"
#include "platform/windowregistry.h"
#include "core/programfolder.h"

#include <QDateEdit>
#include <QCheckBox>
#include <QDir>
#include <QFile>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Entries and tiles without a window of their own: none are left disabled.
const QStringList expectedDisabledEntries;
// Compared with a sorted list, so names put here have to be in sorted order. The menu entries
// above are compared in menu order instead.
const QStringList expectedDisabledTiles;
// The tile the console shows without a window.
const QStringList tilesWithoutWindow{QStringLiteral("Picture5")};

} // namespace

class WindowTourTests : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowOpensWithItsCaptionsWhole_data();
    void everyWindowOpensWithItsCaptionsWhole();
    void everyEntryAndTileIsToured_data();
    void everyEntryAndTileIsToured();
    void cleanupTestCase();

private:
    // Qt Test runs all rows on one object, so the count builds up over the rows until
    // cleanupTestCase reports it.
    int m_windows = 0;
};

void WindowTourTests::everyWindowOpensWithItsCaptionsWhole_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("route");
    // Only the index travels in the data row; the test looks the route up again in the same table.
    for (int i = 0; i < windowRoutes().size(); ++i)
        addBackendCase(windowRoutes().at(i).name, i);
}

void WindowTourTests::everyWindowOpensWithItsCaptionsWhole()
{
    QFETCH(Backend, backend);
    QFETCH(int, route);
    const Route &r = windowRoutes().at(route);
    MainSession session(backend);
    REQUIRE_DATABASE(session.database());
    QVERIFY(session.open());
    MessageScript script;
    if (r.before) {
        r.before(session.main());
        if (QTest::currentTestFailed())
            return;
    }
    // Filled in the lambda but checked after whileWindowShown, because a failed QVERIFY inside the
    // lambda would return from the lambda only.
    WindowInspection seen;
    bool pictured = false;
    const bool shown = whileWindowShown(
        QString::fromLatin1(r.window), [&] { r.last(session.main()); },
        [&](QWidget *w) {
            QWidget *framed = w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow") ? w->parentWidget() : w;
            seen = inspectWindow(framed);
            // The route's name is part of the file name, so two routes to one window give two
            // pictures. "menu 样板记录" becomes "menu-样板记录".
            const QString shot = QStringLiteral("tour-%1-%2-%3")
                                     .arg(QString::fromLatin1(r.window), QString::fromUtf8(r.name).replace(u' ', u'-'),
                                          backend == Backend::Local ? QStringLiteral("local") : QStringLiteral("server"));
            pictured = saveScreenshot(framed, shot);
        },
        r.close);
    QVERIFY2(shown, r.window);
    // Counted before the checks below, so a window with a clipped caption still counts as opened.
    ++m_windows;
    QVERIFY(pictured);
    QVERIFY2(seen.clipped.isEmpty(), qPrintable(seen.clipped.join(QStringLiteral("\n"))));
    QVERIFY2(seen.missingGlyphs.isEmpty(), qPrintable(seen.missingGlyphs.join(QStringLiteral("\n"))));
    // Guards the two checks above: an inspection that read nothing would also have empty lists.
    QVERIFY2(seen.chineseCaptions > 0, "no Chinese caption read");
    QVERIFY2(script.messages().isEmpty(), qPrintable(script.messages().join(QStringLiteral("\n"))));
}

void WindowTourTests::everyEntryAndTileIsToured_data()
{
    QTest::addColumn<Backend>("backend");
    addBackendRows();
}

// Every enabled entry and tile has its row above; the disabled ones are
// exactly those whose window is not built yet.
void WindowTourTests::everyEntryAndTileIsToured()
{
    QFETCH(Backend, backend);
    MainSession session(backend);
    REQUIRE_DATABASE(session.database());
    QVERIFY(session.open());
    QStringList toured;
    for (const Route &r : windowRoutes())
        toured.append(QString::fromUtf8(r.name));
    QStringList disabled;
    int enabled = 0;
    for (QAction *menuAction : session.main()->menuBar()->actions()) {
        for (QAction *action : menuAction->menu()->actions()) {
            if (action->isSeparator() || action->objectName() == QLatin1String("M_exit"))
                continue;
            // text() returns a copy, so removing the slashes leaves the menu itself unchanged. An
            // entry "A/B" needs the route "menu AB".
            const QString row = QStringLiteral("menu ") + action->text().remove(u'/');
            if (!action->isEnabled())
                disabled.append(action->objectName());
            else {
                ++enabled;
                QVERIFY2(toured.contains(row), qPrintable(row));
            }
        }
    }
    QCOMPARE(disabled, expectedDisabledEntries);
    const auto menuRows = std::count_if(toured.cbegin(), toured.cend(), [](const QString &row) {
        return row.startsWith(QLatin1String("menu "));
    });
    // The loop shows that each enabled entry has a route; equal counts also catch a menu route
    // left over from an entry that is gone or disabled.
    QCOMPARE(enabled, int(menuRows));

    auto *console = WindowRegistry::find<Form100>();
    QVERIFY(console);
    QStringList disabledTiles;
    const QList<ConsoleTile *> tiles = console->findChildren<ConsoleTile *>();
    // Pins the number of tiles, so adding or removing one means changing this number too.
    QCOMPARE(tiles.size(), 10);
    for (ConsoleTile *t : tiles) {
        if (!t->isEnabled()) {
            disabledTiles.append(t->objectName());
            continue;
        }
        if (tilesWithoutWindow.contains(t->objectName()))
            continue;
        QString caption;
        // If several labels of a tile hold text, the last one found gives the caption.
        for (const QLabel *label : t->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                caption = label->text();
        }
        QVERIFY2(toured.contains(QStringLiteral("tile ") + caption), qPrintable(caption));
    }
    disabledTiles.sort();
    QCOMPARE(disabledTiles, expectedDisabledTiles);
    // A tile without a window opens nothing.
    const int before = session.main()->mdiArea()->subWindowList().size();
    // The two checks after the click cover both ways a window could appear: as an MDI sub-window
    // or as a modal dialog.
    clickConsoleTile("Picture5");
    QCOMPARE(session.main()->mdiArea()->subWindowList().size(), before);
    QVERIFY(!QApplication::activeModalWidget());
}

void WindowTourTests::cleanupTestCase()
{
    // The screenshot count belongs to the whole process, so it includes pictures saved by other
    // tests run in it.
    qInfo("windows opened: %d, screenshots saved: %d", m_windows, screenshotsSaved());
}

QObject *makeWindowTourTests()
{
    return new WindowTourTests;
}

#include "tst_windowtour.moc"
