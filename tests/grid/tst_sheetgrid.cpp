/*
 * Sends mouse, keyboard and input-method events to a grid widget and checks what it reports, in
 * which order, and what its cells hold afterwards. Many tests start from the list built by
 * makeList(), aim with centerOf() and read the signals through EventLog or a signal spy. Keys go
 * to the grid until an editor opens; from then on the test looks up the editor by its object name
 * and types into it directly. Row 0 holds the captions, and a current row of 0 means that nothing
 * is chosen.
 */
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "platform/grid/fontsubstitutes.h"
#include "support/sheetinspection.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace sheet;

namespace {

// A record list as the loaders build it: hidden columns 0 and 1, captions
// "c2".."c6" in row 0, rows "r<n>" with the code in column 1.
std::unique_ptr<SheetGrid> makeList(int dataRows)
{
    auto grid = std::make_unique<SheetGrid>();
    grid->applyListPreset();
    grid->setCols(2);
    grid->setRows(1);
    grid->setColumnWidth(0, 0);
    grid->setColumnWidth(1, 0);
    // The columns are appended one at a time. Since cols() equals c when each step begins, the
    // column just added is the one that gets caption c; starting the loop or the first setCols(2)
    // elsewhere would break this.
    for (int c = 2; c <= 6; ++c) {
        grid->setCols(grid->cols() + 1);
        grid->setCellText(0, c, QStringLiteral("c%1").arg(c));
        grid->setColumnWidth(c, 60);
    }
    // The tabs separate the fields, and the first one goes to column 1: "code1" lands in the
    // hidden code column and "r1 c2" in column 2. The false holds back the redraw for each row,
    // which is why refresh() has to follow.
    for (int r = 1; r <= dataRows; ++r)
        grid->addItem(QStringLiteral("code%1\tr%1 c2\tr%1 c3\tr%1 c4\tr%1 c5\tr%1 c6").arg(r), false);
    grid->refresh();
    // Five columns of 60 take up 300 of the 420 pixels, so the mouse can reach all of them without
    // scrolling.
    grid->resize(420, 260);
    grid->show();
    return grid;
}

// The point is in the viewport's coordinates, so mouse events that use it must go to
// grid.viewport() and not to the grid itself.
QPoint centerOf(const SheetGrid &grid, int r, int c)
{
    return grid.cellRect(r, c).center();
}

void sendMouse(QWidget *target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    // As in real Qt events, a move has no button of its own, and the buttons held down are passed
    // separately. sendEvent() delivers at once, so the caller can check the result on the next
    // line.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Press, move in steps (past the drag distance) and release.
void drag(QWidget *target, QPoint from, QPoint to)
{
    sendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The offset is multiplied before it is divided, so step 4 lands exactly on the target. The
    // steps in between make it look like a real drag and not a click with a jump.
    for (int step = 1; step <= 4; ++step)
        sendMouse(target, QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
    // A release reports the buttons still held afterwards, which is none.
    sendMouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Records the grid's notifications in the order they come.
struct EventLog {
    QStringList entries;
    explicit EventLog(SheetGrid *grid)
    {
        QObject::connect(grid, &SheetGrid::currentCellChanged, [this](int r, int c) { add("current", r, c); });
        QObject::connect(grid, &SheetGrid::clicked, [this](int r, int c) { add("click", r, c); });
        QObject::connect(grid, &SheetGrid::doubleClicked, [this](int r, int c) { add("dblclick", r, c); });
        QObject::connect(grid, &SheetGrid::cellChanged, [this](int r, int c) { add("changed", r, c); });
    }
    void add(const char *what, int r, int c) { entries << QStringLiteral("%1 %2,%3").arg(QLatin1String(what)).arg(r).arg(c); }
};

} // namespace

class SheetGridTests : public QObject
{
    Q_OBJECT

private slots:
    void clickReportsTheCurrentCellBeforeTheClick_data();
    void clickReportsTheCurrentCellBeforeTheClick();
    void doubleClickComesAfterTheCurrentCellOfItsFirstPress();
    void secondCaptionRowIsNeverCurrent();
    void userColumnMoveMovesContentAndNotifiesOnce();
    void movesNeverReachTheFixedOrCodeColumns();
    void userResizeNotifiesOnceOnRelease();
    void sheetRowsResizeByTheirBottomEdge();
    void captionClickSortsAndTheCurrentRecordIsFollowed();

    void typingEditsAndCommitsWithOneCellChange();
    void inputMethodTextStartsTheEditor();
    void arrowsOutOfTheEditorCommitAndMove_data();
    void arrowsOutOfTheEditorCommitAndMove();
    void escapeCancelsTheEdit();
    void lineBreaksSurviveTheEditor();
    void lockedAndReadOnlyCellsOpenNoEditor_data();
    void lockedAndReadOnlyCellsOpenNoEditor();
    void programWritesRaiseCellChangedOnlyWhenTheTextChanges();
    void checkBoxCellTogglesWithSpace();
    void dropDownOffersTheColumnItems();

    void keyDownComesBeforeTheGridMoves();
    void arrowKeysSkipHiddenRows();
    void removingTheCurrentRowChoosesTheNextRecord_data();
    void removingTheCurrentRowChoosesTheNextRecord();
    void appendingRowsKeepsTheCurrentRow();
    void fillWithRedrawOffWaitsForRefresh();
    void focusMakesTheFirstRowCurrentOnlyWhenAsked();
    void handlerRemovingRowsDuringTheNotificationIsSafe();
    void aCutListCellShowsItsWholeTextAsATooltip_data();
    void aCutListCellShowsItsWholeTextAsATooltip();
};

void SheetGridTests::clickReportsTheCurrentCellBeforeTheClick_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("data cell") << 2 << 3 << QStringList{"current 2,3", "click 2,3"};
    // A click on a caption makes no cell current and reports no click, so the log stays empty both
    // times.
    QTest::newRow("caption cell") << 0 << 3 << QStringList{};
}

void SheetGridTests::clickReportsTheCurrentCellBeforeTheClick()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QStringList, log);

    auto grid = makeList(5);
    grid->setSelectionMode(SelectionMode::Free);
    EventLog events(grid.get());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centerOf(*grid, row, col));
    QCOMPARE(events.entries, log);
    // A second click on the same cell only clicks.
    events.entries.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centerOf(*grid, row, col));
    // The cell is already current, so the second click must not report it as a change again.
    QCOMPARE(events.entries, row == 0 ? QStringList{} : QStringList{QStringLiteral("click %1,%2").arg(row).arg(col)});
}

void SheetGridTests::doubleClickComesAfterTheCurrentCellOfItsFirstPress()
{
    auto grid = makeList(5);
    EventLog events(grid.get());
    const QPoint pos = centerOf(*grid, 3, 4);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, pos);
    // mouseDClick() simulates ordinary presses as well, so the log can hold further clicks. That
    // is why only the first entry, the number of double clicks and their order are checked, and
    // not the whole list.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, pos);
    QCOMPARE(events.entries.first(), QStringLiteral("current 3,4"));
    QCOMPARE(events.entries.count(QStringLiteral("dblclick 3,4")), 1);
    QVERIFY(events.entries.indexOf(QStringLiteral("current 3,4")) < events.entries.indexOf(QStringLiteral("dblclick 3,4")));
    // Nothing on a caption, and a read-only list opens no editor.
    events.entries.clear();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centerOf(*grid, 0, 4));
    QCOMPARE(events.entries, QStringList{});
    QVERIFY(!grid->isEditing());
}

void SheetGridTests::secondCaptionRowIsNeverCurrent()
{
    SheetGrid grid;
    grid.setFixedRows(2);   // a design setting, before the layout
    grid.setCols(6);
    // With two fixed rows and two rows in all there is no data row. Neither the click on row 1 nor
    // the Down key finds a row to make current.
    grid.setRows(2);
    grid.resize(400, 200);
    grid.show();
    EventLog events(&grid);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centerOf(grid, 1, 3));
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(events.entries, QStringList{});
    QCOMPARE(grid.currentRow(), 0);
    // Now row 2 is the only data row. Down goes straight to it past the second caption row, and Up
    // from there has nowhere to go and stays.
    grid.setRows(3);
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(events.entries, QStringList{"current 2,1"});
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(grid.currentRow(), 2);
}

// Dragging column 5 onto column 3 pushes columns 3 and 4 one place to the right, so c2 c3 c4 c5 c6
// becomes c2 c5 c3 c4 c6. The signal carries the old and the new position, and comes once for the
// whole drag.
void SheetGridTests::userColumnMoveMovesContentAndNotifiesOnce()
{
    auto grid = makeList(3);
    grid->setAllowUserReorderColumns(true);
    grid->setFirstMovableColumn(2);
    QSignalSpy moved(grid.get(), &SheetGrid::columnOrderChanged);
    drag(grid->viewport(), centerOf(*grid, 0, 5), centerOf(*grid, 0, 3));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0), (QVariantList{5, 3}));
    // The captions as the column-order persistence reads them: ids 13, 14, 15.
    QStringList captions;
    for (int c = 1; c < grid->cols(); ++c)
        captions << grid->cellText(0, c);
    // The loop starts at column 1, the code column, which has no caption. Hence the empty first
    // entry.
    QCOMPARE(captions, (QStringList{"", "c2", "c5", "c3", "c4", "c6"}));
    // The cells move along with their caption, while the codes in column 1, by which records are
    // identified, stay in place.
    QCOMPARE(grid->cellText(2, 3), QStringLiteral("r2 c5"));
    QCOMPARE(grid->cellText(2, 1), QStringLiteral("code2"));
    // Dropping where it came from changes nothing and says nothing.
    drag(grid->viewport(), centerOf(*grid, 0, 4), centerOf(*grid, 0, 4) + QPoint(8, 0));
    QCOMPARE(moved.count(), 1);
}

void SheetGridTests::movesNeverReachTheFixedOrCodeColumns()
{
    auto grid = makeList(3);
    grid->setColumnWidth(1, 30);   // make the code column reachable by the mouse
    grid->setAllowUserReorderColumns(true);
    grid->setFirstMovableColumn(2);
    QSignalSpy moved(grid.get(), &SheetGrid::columnOrderChanged);
    drag(grid->viewport(), centerOf(*grid, 0, 4), centerOf(*grid, 0, 1));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0), (QVariantList{4, 2}));   // stopped at the first movable column
    QCOMPARE(grid->cellText(1, 1), QStringLiteral("code1"));
    // The other direction: the code column lies before the first movable column, so it cannot be
    // dragged away either, and the count stays at 1.
    drag(grid->viewport(), centerOf(*grid, 0, 1), centerOf(*grid, 0, 5));
    QCOMPARE(moved.count(), 1);

    grid->setAllowUserReorderColumns(false);
    drag(grid->viewport(), centerOf(*grid, 0, 5), centerOf(*grid, 0, 3));
    QCOMPARE(moved.count(), 1);
}

// The width follows the mouse, but the signal comes only on release. It carries the column and its
// old width: 60 is reported while columnWidth() already gives 60 + 40 = 100.
void SheetGridTests::userResizeNotifiesOnceOnRelease()
{
    auto grid = makeList(3);
    QSignalSpy resized(grid.get(), &SheetGrid::columnWidthChanged);
    const QRect caption = grid->cellRect(0, 3);
    // QRect::right() is the last pixel inside the cell, so one more is the border between the two
    // columns, where a resize begins.
    const QPoint edge(caption.right() + 1, caption.center().y());
    drag(grid->viewport(), edge, edge + QPoint(40, 0));
    QCOMPARE(resized.count(), 1);
    QCOMPARE(resized.at(0), (QVariantList{3, 60}));
    QCOMPARE(grid->columnWidth(3), 100);
    // Widths set by code raise nothing.
    grid->setColumnWidth(3, 70);
    QCOMPARE(resized.count(), 1);
    // A drag down to 0 hides the column.
    const QPoint edge2(grid->cellRect(0, 3).right() + 1, caption.center().y());
    drag(grid->viewport(), edge2, edge2 - QPoint(200, 0));
    QCOMPARE(resized.count(), 2);
    QCOMPARE(grid->columnWidth(3), 0);
}

void SheetGridTests::sheetRowsResizeByTheirBottomEdge()
{
    // Runs the same drag with and without the sheet preset. Only the sheet lets the user change
    // row heights, so 25 pixels turn 20 into 45 there and leave 20 in the other grid.
    for (bool sheetMode : {false, true}) {
        SheetGrid grid;
        if (sheetMode)
            grid.applySheetPreset();
        grid.setCols(4);
        grid.setRows(5);
        // Column 0 needs some width, because the drag takes hold of the row's edge inside it.
        grid.setColumnWidth(0, 30);
        grid.resize(300, 200);
        grid.show();
        QSignalSpy widths(&grid, &SheetGrid::columnWidthChanged);
        const QRect row2 = grid.cellRect(2, 0);
        const QPoint edge(row2.center().x(), row2.top() + grid.rowHeight(2));
        drag(grid.viewport(), edge, edge + QPoint(0, 25));
        QCOMPARE(grid.rowHeight(2), sheetMode ? 45 : 20);
        // A changed row height must not be reported as a changed column width.
        QCOMPARE(widths.count(), 0);
    }
}

// The names sort as 阿, 李, 王, 张, the order of their pinyin. Sorting by character code would put 张
// first, so the expected rows also show which comparison is used.
void SheetGridTests::captionClickSortsAndTheCurrentRecordIsFollowed()
{
    auto grid = makeList(0);
    grid->setAllowUserSort(true);
    for (const char *name : {"王", "阿", "张", "李"})
        grid->addItem(QStringLiteral("code-%1\t%1").arg(QString::fromUtf8(name)));
    grid->setCurrentCell(4, 2);   // 李
    QSignalSpy current(grid.get(), &SheetGrid::currentCellChanged);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centerOf(*grid, 0, 2));
    QCOMPARE(grid->cellText(1, 2), QStringLiteral("阿"));
    QCOMPARE(grid->cellText(2, 2), QStringLiteral("李"));
    // The current record 李 moves from row 4 to row 2. The grid follows the record, not the row
    // number, and reports the new place once.
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.at(0), (QVariantList{2, 2}));
    QCOMPARE(grid->cellText(grid->currentRow(), 1), QStringLiteral("code-李"));
    // A second click reverses.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centerOf(*grid, 0, 2));
    QCOMPARE(grid->cellText(1, 2), QStringLiteral("张"));
    // Reversed, the order is 张, 王, 李, 阿. The code column shows that the same record is still
    // current, whatever row it is in.
    QCOMPARE(grid->cellText(grid->currentRow(), 1), QStringLiteral("code-李"));
}

void SheetGridTests::typingEditsAndCommitsWithOneCellChange()
{
    auto grid = makeList(3);
    grid->setReadOnly(false);
    grid->setSelectionMode(SelectionMode::Free);
    grid->setFocus();
    grid->setCurrentCell(2, 3);
    EventLog events(grid.get());
    // The first key goes to the grid, which opens the editor with it in place of the old text. The
    // following keys have to be sent to the editor, as a user's would be once it has the focus.
    QTest::keyClicks(grid.get(), QStringLiteral("4"));
    QVERIFY(grid->isEditing());
    auto *editor = grid->viewport()->findChild<QLineEdit *>(QStringLiteral("gridEditor"));
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("2 "));
    // keyClicks() simulates plain keys, so the Chinese character is sent as committed input-method
    // text, the way an input method delivers it.
    QInputMethodEvent chinese;
    chinese.setCommitString(QStringLiteral("中"));
    QApplication::sendEvent(editor, &chinese);
    QCOMPARE(events.entries, QStringList{});   // nothing before the commit
    // Return writes "4", "2 " and "中" to the cell as one text, so several keystrokes lead to a
    // single cellChanged.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(events.entries, QStringList{"changed 2,3"});
    QCOMPARE(grid->cellText(2, 3), QStringLiteral("42 中"));
    QVERIFY(!grid->isEditing());
}

void SheetGridTests::inputMethodTextStartsTheEditor()
{
    auto grid = makeList(3);
    grid->setReadOnly(false);
    grid->setFocus();
    grid->setCurrentCell(1, 4);
    QInputMethodEvent chinese;
    chinese.setCommitString(QStringLiteral("石材"));
    // The event goes to the grid while no editor is open. The grid has to open one and hand the
    // text over, or the first word typed with an input method would be lost.
    QApplication::sendEvent(grid.get(), &chinese);
    QVERIFY(grid->isEditing());
    auto *editor = grid->viewport()->findChild<QLineEdit *>(QStringLiteral("gridEditor"));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("石材"));
    QTest::keyClick(editor, Qt::Key_Enter);
    QCOMPARE(grid->cellText(1, 4), QStringLiteral("石材"));
}

// The edit starts in row 2, column 3, and the points are column first: Down gives (3, 3), Up (3,
// 1), Right (4, 2) and Left (2, 2). In the last row the caret stands behind "ab", so Left only
// moves the caret and the editor stays open.
void SheetGridTests::arrowsOutOfTheEditorCommitAndMove_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("caretAtStart");
    QTest::addColumn<QPoint>("current");   // (c, r) afterwards
    QTest::addColumn<bool>("editing");

    QTest::newRow("down") << int(Qt::Key_Down) << false << QPoint(3, 3) << false;
    QTest::newRow("up") << int(Qt::Key_Up) << false << QPoint(3, 1) << false;
    QTest::newRow("right at the end") << int(Qt::Key_Right) << false << QPoint(4, 2) << false;
    QTest::newRow("left at the start") << int(Qt::Key_Left) << true << QPoint(2, 2) << false;
    QTest::newRow("left inside the text") << int(Qt::Key_Left) << false << QPoint(3, 2) << true;
}

void SheetGridTests::arrowsOutOfTheEditorCommitAndMove()
{
    QFETCH(int, key);
    QFETCH(bool, caretAtStart);
    QFETCH(QPoint, current);
    QFETCH(bool, editing);

    auto grid = makeList(4);
    grid->setReadOnly(false);
    grid->setSelectionMode(SelectionMode::Free);
    grid->setFocus();
    grid->setCurrentCell(2, 3);
    QTest::keyClicks(grid.get(), QStringLiteral("a"));
    auto *editor = grid->viewport()->findChild<QLineEdit *>(QStringLiteral("gridEditor"));
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("b"));
    // Typing leaves the caret at the end, where Right already leaves the editor. Only the case for
    // Left has to move it to the start.
    if (caretAtStart)
        editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key(key));
    QCOMPARE(grid->isEditing(), editing);
    QCOMPARE(QPoint(grid->currentCol(), grid->currentRow()), current);
    // As long as the editor is open the cell keeps its old text, because typed text is written
    // only on commit.
    QCOMPARE(grid->cellText(2, 3), editing ? QStringLiteral("r2 c3") : QStringLiteral("ab"));
}

// Escape drops the typed text: the cell keeps its value and no change is reported, since nothing
// was written.
void SheetGridTests::escapeCancelsTheEdit()
{
    auto grid = makeList(3);
    grid->setReadOnly(false);
    grid->setFocus();
    grid->setCurrentCell(1, 2);
    QSignalSpy changed(grid.get(), &SheetGrid::cellChanged);
    QTest::keyClicks(grid.get(), QStringLiteral("x"));
    auto *editor = grid->viewport()->findChild<QLineEdit *>(QStringLiteral("gridEditor"));
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!grid->isEditing());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(grid->cellText(1, 2), QStringLiteral("r1 c2"));
}

void SheetGridTests::lineBreaksSurviveTheEditor()
{
    auto grid = makeList(2);
    grid->setReadOnly(false);
    grid->setSelectionMode(SelectionMode::Free);
    grid->setCellText(1, 3, QStringLiteral("第一行\n第二行"));
    grid->setFocus();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centerOf(*grid, 1, 3));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centerOf(*grid, 1, 3));
    // A cell whose text has a line break gets a multi-line editor. It has the same object name as
    // the single-line one but another class, so a search for QLineEdit would find nothing.
    auto *editor = grid->viewport()->findChild<QPlainTextEdit *>(QStringLiteral("gridEditor"));
    QVERIFY(editor);
    editor->moveCursor(QTextCursor::End);
    // Shift+Return adds a line break and Return alone commits. The third line therefore becomes
    // "3", and the two lines from before are kept.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("3"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!grid->isEditing());
    QCOMPARE(grid->cellText(1, 3), QStringLiteral("第一行\n第二行\n3"));
}

void SheetGridTests::lockedAndReadOnlyCellsOpenNoEditor_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("cellLock");
    QTest::addColumn<bool>("columnLock");
    QTest::addColumn<bool>("edits");

    // The first row is the counter-check: without it the test would pass even if typing never
    // opened an editor at all.
    QTest::newRow("editable") << false << false << false << true;
    QTest::newRow("read-only grid") << true << false << false << false;
    QTest::newRow("locked cell") << false << true << false << false;
    QTest::newRow("locked column") << false << false << true << false;
}

// A lock on the cell, on its column or on the whole grid is enough by itself. Both ways into the
// editor are tried, a typed key and a double click; in the editable case the editor is already
// open at the double click and must stay open.
void SheetGridTests::lockedAndReadOnlyCellsOpenNoEditor()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, cellLock);
    QFETCH(bool, columnLock);
    QFETCH(bool, edits);

    auto grid = makeList(3);
    grid->setReadOnly(readOnly);
    grid->range(2, 3, 2, 3).setLocked(cellLock);
    grid->setColumnLocked(3, columnLock);
    grid->setFocus();
    grid->setCurrentCell(2, 3);
    QTest::keyClicks(grid.get(), QStringLiteral("z"));
    QCOMPARE(grid->isEditing(), edits);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centerOf(*grid, 2, 3));
    QCOMPARE(grid->isEditing(), edits);
}

// Only the first setCellText() changes a text and is reported. Writing the same text again is
// silent, and so are adding and removing rows, cutting columns and clearing a range, although
// these change what the cells hold.
void SheetGridTests::programWritesRaiseCellChangedOnlyWhenTheTextChanges()
{
    auto grid = makeList(2);
    EventLog events(grid.get());
    grid->setCellText(1, 3, QStringLiteral("new"));
    grid->setCellText(1, 3, QStringLiteral("new"));
    grid->addItem(QStringLiteral("code3\ta\tb"));
    grid->setRows(grid->rows() + 1);
    grid->removeItem(1);
    grid->setCols(4);
    grid->range(1, 2, 2, 3).clearText();
    QCOMPARE(events.entries, QStringList{"changed 1,3"});
}

void SheetGridTests::checkBoxCellTogglesWithSpace()
{
    auto grid = makeList(2);
    grid->setReadOnly(false);
    grid->setColumnKind(4, CellKind::CheckBox);
    // Replaces the "r1 c4" from makeList(). An empty cell counts as unchecked, so the first toggle
    // gives "1" and the next one "0".
    grid->setCellText(1, 4, QString());
    grid->setFocus();
    grid->setCurrentCell(1, 4);
    QSignalSpy changed(grid.get(), &SheetGrid::cellChanged);
    QTest::keyClick(grid.get(), Qt::Key_Space);
    QCOMPARE(grid->cellText(1, 4), QStringLiteral("1"));
    // A single click toggles just as Space does. Both write the cell directly and report it,
    // without opening an editor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centerOf(*grid, 1, 4));
    QCOMPARE(grid->cellText(1, 4), QStringLiteral("0"));
    QCOMPARE(changed.count(), 2);
    QVERIFY(!grid->isEditing());
}

void SheetGridTests::dropDownOffersTheColumnItems()
{
    auto grid = makeList(2);
    grid->setReadOnly(false);
    grid->setColumnKind(3, CellKind::DropDown);
    const QStringList items{QStringLiteral("左对齐"), QStringLiteral("居中对齐"), QStringLiteral("右对齐")};
    grid->setDropDownItems(3, items);
    grid->setFocus();
    grid->setCurrentCell(2, 3);
    QSignalSpy changed(grid.get(), &SheetGrid::cellChanged);
    // Alt+Down opens the list of items. The menu must not block, or keyClick() would not return
    // and the test could not look at it.
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::AltModifier);
    QMenu *menu = grid->findChild<QMenu *>(QStringLiteral("gridDropDown"));
    QVERIFY(menu);
    QStringList offered;
    for (QAction *a : menu->actions())
        offered << a->text();
    QCOMPARE(offered, items);
    // Choosing an entry writes its text to the cell, not its position, and is reported as one
    // change.
    menu->actions().at(1)->trigger();
    QCOMPARE(grid->cellText(2, 3), QStringLiteral("居中对齐"));
    QCOMPARE(changed.count(), 1);
}

void SheetGridTests::keyDownComesBeforeTheGridMoves()
{
    auto grid = makeList(4);
    grid->setFocus();
    grid->setCurrentCell(2, 2);
    QList<int> rowsSeen;
    QList<int> keys;
    // The handler notes the current row at the moment of the signal. For Down it still sees row 2,
    // because the grid moves to row 3 only after the handler has run; Return and F2 then both see
    // 3.
    connect(grid.get(), &SheetGrid::keyDown, this, [&](int key, Qt::KeyboardModifiers) {
        keys << key;
        rowsSeen << grid->currentRow();
    });
    QTest::keyClick(grid.get(), Qt::Key_Down);
    QTest::keyClick(grid.get(), Qt::Key_Return);
    QTest::keyClick(grid.get(), Qt::Key_F2);
    QCOMPARE(keys, (QList<int>{Qt::Key_Down, Qt::Key_Return, Qt::Key_F2}));
    QCOMPARE(rowsSeen, (QList<int>{2, 3, 3}));
    QCOMPARE(grid->currentRow(), 3);   // Enter and F2 do not move
}

void SheetGridTests::arrowKeysSkipHiddenRows()
{
    auto grid = makeList(4);
    // Height 0 hides a row. Down goes from 1 to 3 and Up from 3 back to 1, since a hidden row must
    // never become current.
    grid->setRowHeight(2, 0);
    grid->setFocus();
    grid->setCurrentCell(1, 2);
    QTest::keyClick(grid.get(), Qt::Key_Down);
    QCOMPARE(grid->currentRow(), 3);
    QTest::keyClick(grid.get(), Qt::Key_Up);
    QCOMPARE(grid->currentRow(), 1);
    QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->currentRow(), 4);
}

void SheetGridTests::removingTheCurrentRowChoosesTheNextRecord_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("after");
    // Tells whether currentCellChanged is expected. It goes by the row number and not by the
    // record: when row 2 of 4 is removed, the next record moves up into row 2 and nothing is
    // reported.
    QTest::addColumn<bool>("reported");

    QTest::newRow("a row moves up into its place") << 4 << 2 << 2 << 2 << false;
    QTest::newRow("the last row goes") << 4 << 4 << 4 << 3 << true;
    QTest::newRow("the only row goes") << 1 << 1 << 1 << 0 << true;
    // The current record moves from row 3 to row 2 when row 1 goes. It is the same record, but its
    // row number changed, so this is reported.
    QTest::newRow("a row above goes") << 4 << 3 << 1 << 2 << true;
    QTest::newRow("a row below goes") << 4 << 2 << 4 << 2 << false;
}

void SheetGridTests::removingTheCurrentRowChoosesTheNextRecord()
{
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(int, removed);
    QFETCH(int, after);
    QFETCH(bool, reported);

    auto grid = makeList(rows);
    grid->setCurrentCell(current, 2);
    const QString record = grid->cellText(current, 1);
    QSignalSpy spy(grid.get(), &SheetGrid::currentCellChanged);
    QVERIFY(grid->removeItem(removed));
    QCOMPARE(grid->currentRow(), after);
    QCOMPARE(spy.count(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(spy.last().at(0).toInt(), after);
    // When another row was removed, the current row must still hold the same record, which its
    // code shows. When the current row itself went, its record is gone and there is nothing to
    // compare.
    if (removed != current)
        QCOMPARE(grid->cellText(after, 1), record);
    // The caption row cannot be removed.
    QVERIFY(!grid->removeItem(0));
}

void SheetGridTests::appendingRowsKeepsTheCurrentRow()
{
    auto grid = makeList(3);
    QCOMPARE(grid->currentRow(), 0);   // nothing chosen when the list opens
    grid->setCurrentCell(2, 3);
    // The selection is in row 1 while row 2 was made current before, so the checks show that added
    // rows disturb neither of them. The expected QRect is given by its corners, column first.
    grid->selectRange(1, 0, 1, 3);
    QSignalSpy spy(grid.get(), &SheetGrid::currentCellChanged);
    grid->setRows(grid->rows() + 1);
    grid->addItem(QStringLiteral("x\ty"));
    QCOMPARE(grid->currentRow(), 2);
    QCOMPARE(grid->selectionRect(), QRect(QPoint(0, 1), QPoint(3, 1)));
    QCOMPARE(spy.count(), 0);
    // Cutting to the caption row reports "nothing chosen".
    grid->setRows(1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(grid->currentRow(), 0);
}

// A long fill must cause no painting and no scroll bar update until refresh() asks for both.
void SheetGridTests::fillWithRedrawOffWaitsForRefresh()
{
    auto grid = makeList(0);
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            paints += e->type() == QEvent::Paint ? 1 : 0;
            // Returning false lets the event through, so the grid paints as usual and is only
            // counted.
            return false;
        }
    } counter;
    grid->viewport()->installEventFilter(&counter);
    // Paint events still waiting from the first show are handled before the counter goes back to
    // 0, or they would be counted as caused by the fill.
    QApplication::processEvents();
    counter.paints = 0;
    const int maximum = grid->verticalScrollBar()->maximum();
    for (int r = 0; r < 500; ++r)
        grid->addItem(QStringLiteral("code\tname %1").arg(r), false);
    QApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    QCOMPARE(grid->verticalScrollBar()->maximum(), maximum);
    grid->refresh();
    // The scroll bar is up to date as soon as refresh() returns, but painting waits for the event
    // loop. Hence a plain check here and a repeated one for the paint count.
    QVERIFY(grid->verticalScrollBar()->maximum() > maximum);
    QTRY_VERIFY(counter.paints > 0);
    QCOMPARE(grid->rows(), 501);
}

void SheetGridTests::focusMakesTheFirstRowCurrentOnlyWhenAsked()
{
    for (bool option : {false, true}) {
        QWidget window;
        auto *other = new QLineEdit(&window);
        auto *grid = new SheetGrid(&window);
        grid->setObjectName(QStringLiteral("Grid1"));
        grid->setCols(4);
        grid->setRows(1);
        grid->addItem(QStringLiteral("a\tb\tc"));
        grid->setCurrentOnFocus(option);
        grid->move(0, 40);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The other field takes the focus first, so that the grid really gains it later. The
        // signals are connected only after that, which keeps the events of the set-up out of the
        // log.
        other->setFocus();
        QStringList log;
        connect(grid, &SheetGrid::currentCellChanged, this, [&](int r, int) { log << QStringLiteral("current %1").arg(r); });
        connect(grid, &SheetGrid::gotFocus, this, [&] { log << QStringLiteral("focus"); });
        grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(log.contains(QStringLiteral("focus")));
        // With the option on, the first row becomes current before gotFocus is sent, so a focus
        // handler already finds a chosen record.
        const QStringList expected = option ? QStringList{"current 1", "focus"} : QStringList{"focus"};
        QCOMPARE(log, expected);
    }
}

void SheetGridTests::handlerRemovingRowsDuringTheNotificationIsSafe()
{
    auto grid = makeList(5);
    grid->setSelectionMode(SelectionMode::Free);
    int calls = 0;
    connect(grid.get(), &SheetGrid::currentCellChanged, this, [&](int r, int) {
        // Removing the current last row makes the row above current, which calls this handler
        // again from inside itself. It ends when row 0, nothing chosen, is reported; the limit of
        // 10 calls stops the test from running on for ever should that fail.
        if (++calls < 10 && r > 0)
            grid->removeItem(r);
    });
    connect(grid.get(), &SheetGrid::cellChanged, this, [&](int r, int c) {
        // Writing "0" over "x" reports a change and calls this handler once more. The second write
        // finds "0" already there, which is not reported, so the recursion ends.
        grid->setCellText(r, c, QStringLiteral("0"));   // a handler writing the cell it was told about
    });
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centerOf(*grid, 5, 3));
    QVERIFY(grid->rows() >= 1);
    QVERIFY(grid->currentRow() < grid->rows());
    grid->setCellText(0, 3, QStringLiteral("x"));
    QCOMPARE(grid->cellText(0, 3), QStringLiteral("0"));
}

// An empty tooltip stands for a text that fits and is shown whole. In the other rows the tooltip
// must give back the full text, however it was cut.
void SheetGridTests::aCutListCellShowsItsWholeTextAsATooltip_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tooltip");
    const QString name = QStringLiteral("不饱和聚酯树脂型号高强度耐候透明级别产品用于人造石英石台面板材的生产加工专用材料");
    QTest::newRow("a long name: cut, whole in the tooltip") << 2 << name << name;
    QTest::newRow("a model number too wide: cut, whole in the tooltip") << 3 << QStringLiteral("XH-123456789012")
                                                                         << QStringLiteral("XH-123456789012");
    QTest::newRow("a number too wide: marks, whole in the tooltip") << 4 << QStringLiteral("9999999999.99")
                                                                     << QStringLiteral("9999999999.99");
    QTest::newRow("a name that fits: no tooltip") << 2 << QStringLiteral("石英砂") << QString();
}

// A list with a long material name in a narrow column: the cell shows the
// start of the name and "…", and resting the mouse on it shows the whole.
void SheetGridTests::aCutListCellShowsItsWholeTextAsATooltip()
{
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(QString, tooltip);
    installFontSubstitutes();
    SheetGrid grid;
    grid.applyListPreset();
    grid.setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    grid.setCols(5);
    grid.setColumnWidth(0, 0);
    grid.setColumnWidth(1, 0);
    grid.setColumnWidth(2, 110);
    grid.setColumnWidth(3, 60);
    grid.setColumnWidth(4, 40);
    // Marks the column as numbers. A number that does not fit is shown as a row of "#" and not
    // cut, since a number with missing digits would look like another value.
    grid.setColumnNumber(4, true);
    grid.setCellText(0, 2, QStringLiteral("原料名称"));
    grid.setCellText(0, 3, QStringLiteral("型号"));
    grid.setCellText(0, 4, QStringLiteral("用量"));
    grid.setRows(1);
    grid.addItem(QStringLiteral("{code}\t石英砂\tXH-1\t5.00"));
    // This item fills only the code column. The cell under test gets its text from the next line,
    // so each data row can use another column.
    grid.addItem(QStringLiteral("{code}"));
    grid.setCellText(2, col, text);
    grid.refresh();
    grid.resize(260, 100);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Saves a picture of the grid only when the environment variable names a folder. The name of
    // the data row becomes part of the file name, with hyphens for spaces.
    if (const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR"); !shots.isEmpty())
        grid.grab().save(QDir(shots).filePath(QStringLiteral("list-cut-%1.png").arg(QTest::currentDataTag()).replace(u' ', u'-')));

    // Looks at the text as it is painted, not as it is stored. The pieces are joined, and a cut
    // text must end in "…" or consist of "#" alone, while one that fits must match the cell
    // exactly.
    const QList<sheetinspection::Run> runs = sheetinspection::paintedRuns(*grid.model(), QRect(col, 2, 1, 1));
    QVERIFY(!runs.isEmpty());
    QString shown;
    for (const sheetinspection::Run &run : runs)
        shown += run.text;
    if (tooltip.isEmpty())
        QCOMPARE(shown, text);
    else
        QVERIFY2(shown.endsWith(QChar(0x2026)) || QRegularExpression(QStringLiteral("^#+$")).match(shown).hasMatch(),
                 qPrintable(shown));

    // Tooltips are shared by the whole application and may take a moment to disappear. Without the
    // wait, the one from the previous data row could be taken for this cell's.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    const QRect cell = grid.cellRect(2, col);
    // Sends the event that resting the mouse would cause, so the test depends neither on the real
    // pointer nor on the delay before a tooltip.
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid.viewport(), &help);
    if (tooltip.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tooltip);
    }
    QToolTip::hideText();
}

QObject *makeSheetGridTests()
{
    return new SheetGridTests;
}

#include "tst_sheetgrid.moc"
