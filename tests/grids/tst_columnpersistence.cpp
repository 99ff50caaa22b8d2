/*
 * Checks that changes to a grid's column order and widths reach the settings table of its list,
 * and that a later layout load shows them. A test loads a layout from a TestDatabase, moves or
 * resizes columns with the mouse or through the model, and compares the stored rows, read by
 * storedByCaption, with the expected ones. Values needed from before the change are read first,
 * because the save overwrites them. The kill test also starts this same executable as a child
 * process, which runs runColumnDragChild on the same database folder, passed in an environment
 * variable.
 */
#include "support/datafixtures.h"
#include "support/guiactions.h"

#include "grids/columnpersistence.h"
#include "grids/gridlayout.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"

#include "core/programfolder.h"

#include <QApplication>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

namespace {

// caption -> the given column of every settings row of the table.
QMap<QString, QString> storedByCaption(const QString &table, const QString &column)
{
    // A failed query gives an empty map. Of two rows with the same caption, the later one wins.
    DbScope scope;
    QMap<QString, QString> values;
    DbResult rows = RunSql(scope, QStringLiteral("select * from ") + table);
    // The caption column takes its prefix from the table name: ylsx_grid_set is cut at the first
    // underscore to ylsx, which gives ylsx_grid_name2.
    for (; rows && !rows->eof(); rows->moveNext())
        values.insert(rows->text(table.left(table.indexOf('_')) + QStringLiteral("_grid_name2")),
                      rows->text(column));
    return values;
}

// Mouse drags need a window that is really on screen. A failing QVERIFY leaves only this helper,
// so the calling test would still run on.
void showGrid(sheet::SheetGrid &grid)
{
    grid.resize(1600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

// The child process of the kill test: drags column 5 of the raw-material
// list onto column 3 and back, again and again, until it is killed.
const char *const DragChildVariable = "VORLUNE_DRAG_CHILD";

} // namespace

// Returns 2 when the layout cannot be loaded and 3 when the window never appears. Otherwise it
// never returns, and the parent has to kill it.
int runColumnDragChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramFolder::setPath(qEnvironmentVariable(DragChildVariable));
    Db::loadConnectionValues();
    sheet::SheetGrid grid;
    {
        // The scope ends before the drags start, so it is not held open across the endless loop.
        DbScope scope;
        if (!LoadGridLayout(scope, grid, GridLayouts::ylsx()))
            return 2;
    }
    ConnectColumnPersistence(grid, {&GridSettingsTables::get(u"ylsx"), true, true}, nullptr);
    grid.resize(1600, 300);
    grid.show();
    if (!QTest::qWaitForWindowExposed(&grid))
        return 3;
    // The parent waits for this line before it starts its random delay. Output to a pipe is
    // buffered, so without the flush the line would stay in this process and the parent would time
    // out.
    std::fputs("dragging\n", stdout);
    std::fflush(stdout);
    // The second drag undoes the first, so the table switches between just two orders, and the
    // parent can name both in advance.
    for (;;) {
        dragColumn(grid, 5, 3);
        dragColumn(grid, 3, 5);
    }
}

class ColumnPersistenceTests : public QObject
{
    Q_OBJECT

private slots:
    void movingColumnFiveToThreeRenumbersEveryRow_data() { addBackendColumn(); addBackendRows(); }
    void movingColumnFiveToThreeRenumbersEveryRow();

    void categoryMoveGivesTheFirstColumnEleven_data() { addBackendColumn(); addBackendRows(); }
    void categoryMoveGivesTheFirstColumnEleven();

    void killedDragSaveLeavesTheOldOrTheNewOrder_data() { addBackendColumn(); addBackendRows(); }
    void killedDragSaveLeavesTheOldOrTheNewOrder();

    void captionNotOnTheGridKeepsItsId_data() { addBackendColumn(); addBackendRows(); }
    void captionNotOnTheGridKeepsItsId();

    void widthDragIsStoredOnlyWhereTheListStoresWidths_data();
    void widthDragIsStoredOnlyWhereTheListStoresWidths();

    void widthOfAnUnknownCaptionOrZeroIsNotStored_data() { addBackendColumn(); addBackendRows(); }
    void widthOfAnUnknownCaptionOrZeroIsNotStored();

    void currentRowFollowsTheCurrentCell_data() { addBackendColumn(); addBackendRows(); }
    void currentRowFollowsTheCurrentCell();
};

void ColumnPersistenceTests::movingColumnFiveToThreeRenumbersEveryRow()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    sheet::SheetGrid grid;
    {
        DbScope scope;
        QVERIFY(LoadGridLayout(scope, grid, GridLayouts::ylsx()));
    }
    int currentRow = 0;
    ConnectColumnPersistence(grid, {&GridSettingsTables::get(u"ylsx"), true, true}, &currentRow);
    showGrid(grid);
    const QMap<QString, QString> before = storedByCaption("ylsx_grid_set", "ylsx_grid_id");
    // The captions are taken before the drag, while columns 3, 4 and 5 still hold them.
    const QString moved = grid.cellText(0, 5);
    const QString third = grid.cellText(0, 3);
    const QString fourth = grid.cellText(0, 4);

    // One drag must give one signal, and so one save, however many mouse moves it took.
    QSignalSpy moves(&grid, &sheet::SheetGrid::columnOrderChanged);
    dragColumn(grid, 5, 3);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(grid.cellText(0, 3), moved);

    // The stored id is the column's position plus 10. The dragged caption lands on column 3 and
    // gets 13, and the old columns 3 and 4 shift right to get 14 and 15. Other rows must keep
    // their ids.
    QMap<QString, QString> expected = before;
    expected[moved] = "13";
    expected[third] = "14";
    expected[fourth] = "15";
    QCOMPARE(storedByCaption("ylsx_grid_set", "ylsx_grid_id"), expected);

    // A second grid loaded from the table must show the same captions in the same places, which
    // proves that the new ids also sort correctly on load.
    sheet::SheetGrid reopened;
    DbScope scope;
    QVERIFY(LoadGridLayout(scope, reopened, GridLayouts::ylsx()));
    for (int c = 0; c < grid.cols(); ++c)
        QCOMPARE(reopened.cellText(0, c), grid.cellText(0, c));
}

void ColumnPersistenceTests::categoryMoveGivesTheFirstColumnEleven()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    sheet::SheetGrid grid;
    DbScope scope;
    QVERIFY(LoadGridLayout(scope, grid, GridLayouts::yllb()));
    // Moving column 3 to 1 pushes columns 1 and 2 one place right, so the moved caption gets 11
    // and the other two 12 and 13. The save is called directly here, with no window or drag.
    QVERIFY(grid.model()->moveColumn(3, 1));
    QVERIFY(SaveColumnOrder(scope, grid, GridSettingsTables::get(u"yllb")));
    const QMap<QString, QString> ids = storedByCaption("yllb_grid_set", "yllb_grid_id");
    QCOMPARE(ids.value(QStringLiteral("原料分类")), QStringLiteral("11"));
    QCOMPARE(ids.value(QStringLiteral("爷分类")), QStringLiteral("12"));
    QCOMPARE(ids.value(QStringLiteral("父分类")), QStringLiteral("13"));
}

void ColumnPersistenceTests::killedDragSaveLeavesTheOldOrTheNewOrder()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // The two orders the child's drags store in turn.
    sheet::SheetGrid grid;
    // Both orders are produced by real saves, so the comparison below needs no ids written out by
    // hand.
    DbScope scope;
    QVERIFY(LoadGridLayout(scope, grid, GridLayouts::ylsx()));
    const QMap<QString, QString> oldOrder = storedByCaption("ylsx_grid_set", "ylsx_grid_id");
    QVERIFY(grid.model()->moveColumn(5, 3));
    QVERIFY(SaveColumnOrder(scope, grid, GridSettingsTables::get(u"ylsx")));
    const QMap<QString, QString> newOrder = storedByCaption("ylsx_grid_set", "ylsx_grid_id");
    QVERIFY(newOrder != oldOrder);
    // Only the grid in memory goes back to the old order here. The table follows with the first
    // save of the loop.
    QVERIFY(grid.model()->moveColumn(3, 5));

    for (int round = 0; round < 20; ++round) {
        // Puts the old order back, whichever order the child of the round before left behind.
        QVERIFY(SaveColumnOrder(scope, grid, GridSettingsTables::get(u"ylsx")));
        // The child opens the same database folder, so this process gives up its local connection
        // first.
        DbConnection::releaseLocal();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(DragChildVariable), db.folder());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        // Waits up to 30 seconds for the child's line. If none comes, the child's error output
        // becomes the failure message.
        QVERIFY2(child.waitForReadyRead(30000), child.readAllStandardError().constData());
        // A delay of 20 to 319 ms lets the kill land at a different point of a drag or save in
        // different rounds.
        QTest::qWait(20 + QRandomGenerator::global()->bounded(300));
        // A child that had already ended by itself would make the kill, and so the whole round,
        // meaningless.
        QCOMPARE(child.state(), QProcess::Running);
        child.kill();
        // The process must be gone before the table is read, or it could still be writing.
        QVERIFY(child.waitForFinished());

        // The whole map is compared, so a half-finished save, with some rows renumbered and others
        // not, matches neither order.
        const QMap<QString, QString> stored = storedByCaption("ylsx_grid_set", "ylsx_grid_id");
        QVERIFY2(stored == oldOrder || stored == newOrder,
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(QStringList(stored.values()).join(u' '))));
    }
}

void ColumnPersistenceTests::captionNotOnTheGridKeepsItsId()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    sheet::SheetGrid grid;
    DbScope scope;
    QVERIFY(LoadGridLayout(scope, grid, GridLayouts::ylsx()));
    // Renamed in the table after the grid was laid out.
    QVERIFY(!RunSql(scope, QStringLiteral("update ylsx_grid_set set ylsx_grid_name2 = ? where ylsx_grid_id = '14'"),
                    {QStringLiteral("改名")}).failed());
    // The grid still has the old caption in column 4, and no row bears it any more. The move takes
    // it to column 2, and the old columns 2 and 3 become 3 and 4.
    QVERIFY(grid.model()->moveColumn(4, 2));
    QVERIFY(SaveColumnOrder(scope, grid, GridSettingsTables::get(u"ylsx")));
    const QMap<QString, QString> ids = storedByCaption("ylsx_grid_set", "ylsx_grid_id");
    // The save succeeds and passes over the unmatched caption. The renamed row keeps 14, although
    // the caption now in column 4 gets 14 too.
    QCOMPARE(ids.value(QStringLiteral("改名")), QStringLiteral("14"));
    QCOMPARE(ids.value(grid.cellText(0, 3)), QStringLiteral("13"));
    QCOMPARE(ids.value(grid.cellText(0, 4)), QStringLiteral("14"));
}

void ColumnPersistenceTests::widthDragIsStoredOnlyWhereTheListStoresWidths_data()
{
    addBackendColumn();
    QTest::addColumn<bool>("storesWidth");
    addBackendCase("list that stores widths", true);
    addBackendCase("list that does not", false);
}

void ColumnPersistenceTests::widthDragIsStoredOnlyWhereTheListStoresWidths()
{
    QFETCH(Backend, backend);
    QFETCH(bool, storesWidth);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    sheet::SheetGrid grid;
    {
        DbScope scope;
        QVERIFY(LoadGridLayout(scope, grid, GridLayouts::ylsx()));
    }
    // The two flags are set opposite to each other, so the result shows that width saving follows
    // the last one alone.
    ConnectColumnPersistence(grid, {&GridSettingsTables::get(u"ylsx"), !storesWidth, storesWidth}, nullptr);
    showGrid(grid);
    const QString caption = grid.cellText(0, 3);
    const int oldWidth = grid.columnWidth(3);
    QSignalSpy widthChanges(&grid, &sheet::SheetGrid::columnWidthChanged);
    dragBorder(grid, 3, 40);
    QCOMPARE(widthChanges.count(), 1);
    const int newWidth = grid.columnWidth(3);
    QVERIFY(newWidth > oldWidth);

    const QString stored = storedByCaption("ylsx_grid_set", "ylsx_grid_width").value(caption);
    // Without width saving, the table must still hold the width the grid was loaded with.
    QCOMPARE(stored, QString::number(storesWidth ? newWidth : oldWidth));
}

void ColumnPersistenceTests::widthOfAnUnknownCaptionOrZeroIsNotStored()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    sheet::SheetGrid grid;
    DbScope scope;
    QString error;
    // The row with id 12 is renamed before the layout is loaded, so the grid shows this caption in
    // column 2.
    QVERIFY(!RunSql(scope, QStringLiteral("update ylsx_grid_set set ylsx_grid_name2 = ? where ylsx_grid_id = '12'"),
                    {QStringLiteral("O'Neil 编号")}).failed());
    QVERIFY(LoadGridLayout(scope, grid, GridLayouts::ylsx()));
    const QMap<QString, QString> before = storedByCaption("ylsx_grid_set", "ylsx_grid_width");

    // A zero width and an unknown caption both count as success for SaveColumnWidth, yet neither
    // may change a row.
    grid.setColumnWidth(3, 0);
    QVERIFY(SaveColumnWidth(scope, grid, 3, GridSettingsTables::get(u"ylsx")));
    grid.setColumnWidth(4, 77);
    grid.setCellText(0, 4, QStringLiteral("没有这一列"));
    QVERIFY(SaveColumnWidth(scope, grid, 4, GridSettingsTables::get(u"ylsx")));
    QCOMPARE(storedByCaption("ylsx_grid_set", "ylsx_grid_width"), before);

    // A caption with an apostrophe is found like any other.
    grid.setColumnWidth(2, 91);
    QVERIFY2(SaveColumnWidth(scope, grid, 2, GridSettingsTables::get(u"ylsx"), &error), qPrintable(error));
    QCOMPARE(storedByCaption("ylsx_grid_set", "ylsx_grid_width").value(QStringLiteral("O'Neil 编号")),
             QStringLiteral("91"));
}

void ColumnPersistenceTests::currentRowFollowsTheCurrentCell()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    sheet::SheetGrid grid;
    DbScope scope;
    QVERIFY(LoadGridLayout(scope, grid, GridLayouts::ylsx()));
    // Tabs separate the cells, so i = 1 adds a row with {C1} and 1. Row 0 holds the captions,
    // which makes these rows 1 to 3.
    for (int i = 1; i <= 3; ++i)
        grid.addItem(QStringLiteral("{C%1}\t%1").arg(i));
    int currentRow = 0;
    ConnectColumnPersistence(grid, {&GridSettingsTables::get(u"ylsx"), true, true}, &currentRow);
    showGrid(grid);
    // The connection writes the row through the pointer it was given, for a mouse click as well as
    // for a key.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(2, 3).center());
    QCOMPARE(currentRow, 2);
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(currentRow, 3);
}

// main hands over this function uncalled, so the child process path creates no test object.
QObject *makeColumnPersistenceTests()
{
    return new ColumnPersistenceTests;
}

#include "tst_columnpersistence.moc"
