/*
 * Drives the three code list windows through keys, clicks and scripted message answers, and
 * compares what the grid shows with what the table holds. The data functions multiply each case by
 * window and by back end, so one test body serves them all. Each body opens its database, stores
 * the sample rows and only then opens the window, because the window loads them as it is shown.
 * Windows must close while their database still exists, which the order of the local variables
 * ensures.
 */
#include "referencefixtures.h"

#include "platform/grid/sheetgrid.h"
#include "reference/form1009.h"
#include "reference/form1010.h"
#include "reference/form1037.h"
#include "support/messagescript.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

using namespace reference_fixtures;

namespace {

// The three members of the code list family.
enum class Member { Units, Packaging, Workshops };

// The stem that table and column names share: Units gives "jldw", and from it come jldw_table and
// jldw_code.
QString prefixOf(Member m)
{
    switch (m) {
    case Member::Units: return QStringLiteral("jldw");
    case Member::Packaging: return QStringLiteral("bz");
    case Member::Workshops: return QStringLiteral("sccj");
    }
    // Reached only by a value outside the enum.
    return {};
}

// Opens the member's window through its shared base class and gives null when its first load has
// not run in time.
CodeListWindow *openMember(Member m)
{
    switch (m) {
    case Member::Units: return openLoaded<Form1009>();
    case Member::Packaging: return openLoaded<Form1010>();
    case Member::Workshops: return openLoaded<Form1037>();
    }
    return nullptr;
}

bool anyOpen()
{
    return WindowRegistry::find<Form1009>() || WindowRegistry::find<Form1010>() || WindowRegistry::find<Form1037>();
}

QString table(Member m) { return prefixOf(m) + QStringLiteral("_table"); }
// The order is fixed, as the tests pick columns by position: 0 is the record's code, 1 its 序号 and
// 2 its name. Sample's rows follow the same order.
QStringList columns(Member m)
{
    const QString p = prefixOf(m);
    return {p + QStringLiteral("_code"), p + QStringLiteral("_id"), p + QStringLiteral("_name")};
}

// One row per member and back end; the case's own values follow.
template<typename... Values>
void addMemberCase(const char *caseName, const Values &...values)
{
    // Three members on two back ends make six rows per call, named like "order jldw local". The
    // extra values are streamed in the order given, so they must match the columns the data
    // function added after the two common ones.
    for (Member m : {Member::Units, Member::Packaging, Member::Workshops}) {
        const QByteArray name = QByteArray(caseName) + ' ' + prefixOf(m).toLatin1() + ' ';
        ((QTest::newRow(name + "local") << Backend::Local << m) << ... << values);
        ((QTest::newRow(name + "server") << Backend::Server << m) << ... << values);
    }
}

// Must come before a test's own columns, because each row starts with the back end and the member.
void addMemberColumns()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<Member>("member");
}

// The grid's data rows: 序号 and name.
Rows shown(const sheet::SheetGrid &grid)
{
    Rows rows;
    // Row 0 holds the headers and column 0 the record's code, so both are left out.
    for (int r = 1; r < grid.rows(); ++r)
        rows.append({grid.cellText(r, 1), grid.cellText(r, 2)});
    return rows;
}

// Types `text` into cell (row, col) through the grid's editor, left open.
void typeIntoCell(sheet::SheetGrid *grid, int row, int col, const QString &text)
{
    // The click makes the cell current and gives the grid the focus. The text must not be empty,
    // and its first character must be Latin-1.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, col).center());
    // The first key opens the editor, which takes the rest.
    QTest::keyClick(grid, text.at(0).toLatin1());
    // The focus has moved to the editor by now, so the remaining characters go there and not to
    // the grid.
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
}

// Types `text` key by key into what has the focus, then Enter: the first
// key opens the current cell's editor, which takes the rest.
void typeAndEnter(const QString &text)
{
    // The focus is asked for anew at each character, because the first one moves it from the grid
    // to the editor.
    for (const QChar c : text) {
        // For ASCII letters and digits Qt's key code is the upper-case character: "a" gives Key_A
        // and "5" gives Key_5. A character such as 五 has no key code and travels as the event's
        // text alone.
        const int key = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), QString(c), Qt::NoModifier);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The numbers 9 and 10 tell text order from number order, and the empty one tests the front of the
// list. The rows are sorted by code, so they can be compared directly with storedRows(), which
// sorts as well.
const Rows Sample{{code(1), QStringLiteral("9"), QStringLiteral("九")},
                  {code(2), QStringLiteral("10"), QStringLiteral("十")},
                  {code(3), QString(), QStringLiteral("无序号")}};

} // namespace

// The macro specialises a Qt template, which must happen outside the unnamed namespace, so that is
// closed before it and opened again after it.
Q_DECLARE_METATYPE(Member)

namespace {

// Closes whichever of the three windows is open; with none open it does nothing, so it can run
// twice for one test.
void closeAll()
{
    // The three lookups give different pointer types, so each is cast to the common base to fit
    // one list.
    for (QWidget *open : {static_cast<QWidget *>(WindowRegistry::find<Form1009>()),
                          static_cast<QWidget *>(WindowRegistry::find<Form1010>()),
                          static_cast<QWidget *>(WindowRegistry::find<Form1037>())}) {
        if (open)
            open->close();
    }
    // Waits for the registry to let the windows go, as this may need the event loop to run after
    // close() returns.
    QTRY_VERIFY(!anyOpen());
}

} // namespace

class CodeListTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void listIsInTextOrderAndAddStoresABlankRecord_data() { addMemberColumns(); addMemberCase("order"); }
    void listIsInTextOrderAndAddStoresABlankRecord();
    void addedRecordsLeaveWithAnUnsavedClose_data();
    void addedRecordsLeaveWithAnUnsavedClose();
    void cancelAtTheSaveQuestionKeepsTheTyping_data();
    void cancelAtTheSaveQuestionKeepsTheTyping();
    void rowsAreTypedWithEnterAlone_data() { addMemberColumns(); addMemberCase("enter"); }
    void rowsAreTypedWithEnterAlone();
    void f12WhileTypingSavesTheCell_data() { addMemberColumns(); addMemberCase("f12"); }
    void f12WhileTypingSavesTheCell();
    void saveWhileBrowsingRewritesEveryRowAndCloses_data() { addMemberColumns(); addMemberCase("browse"); }
    void saveWhileBrowsingRewritesEveryRowAndCloses();
    void saveRefusedAtTheLastRowWritesNothing_data() { addMemberColumns(); addMemberCase("last row"); }
    void saveRefusedAtTheLastRowWritesNothing();
    void deleteActsOnTheGridsCurrentRowOnly_data() { addMemberColumns(); addMemberCase("delete"); }
    void deleteActsOnTheGridsCurrentRowOnly();
};

// Qt Test calls this after each data row, failed ones included, so a window left open can't reach
// the next row.
void CodeListTests::cleanup()
{
    closeAll();
}

void CodeListTests::listIsInTextOrderAndAddStoresABlankRecord()
{
    QFETCH(Backend, backend);
    QFETCH(Member, member);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Declared after the database and so destroyed before it, since C++ destroys local variables
    // in reverse order. Swapping the two lines would close the windows too late.
    const ClosedAtEnd closing{closeAll};
    QVERIFY(storeRows(table(member), Sample));
    CodeListWindow *window = openMember(member);
    QVERIFY(window);
    sheet::SheetGrid *grid = window->Grid1;
    // Text order puts the empty 序号 first and "10" before "9"; by number 9 would come before 10.
    QCOMPARE(shown(*grid), (Rows{{QString(), QStringLiteral("无序号")}, {QStringLiteral("10"), QStringLiteral("十")},
                                 {QStringLiteral("9"), QStringLiteral("九")}}));
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("序号"));
    QCOMPARE(grid->cellText(0, 2), window->descriptor().nameHeader);
    // The record's code stays in the grid, where the tests read it, but a width of 0 hides it from
    // the user.
    QCOMPARE(grid->columnWidth(0), 0);
    QVERIFY(!window->isEditing());
    QCOMPARE(window->CurrentRow, 0);

    // With this variable set, one picture is saved, for the units window on the local back end;
    // otherwise nothing is written.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local && member == Member::Units)
        QVERIFY(window->grab().save(QDir(shots).filePath(QStringLiteral("form1009.png"))));

    MessageScript script;
    QTest::keyClick(grid, Qt::Key_F6);
    QVERIFY(script.shown().isEmpty());
    QVERIFY(window->isEditing());
    // The header, three sample rows and the new one make five, so the new record is in row 4.
    QCOMPARE(grid->rows(), 5);
    const QString added = grid->cellText(4, 0);
    // A code is 32 digits, four hyphens and two braces, 38 characters, the same shape that code()
    // makes.
    QCOMPARE(added.size(), 38);
    QCOMPARE(grid->rowHeight(4), 20);
    // The new record is in the table before any save. Its code is not known beforehand, so the
    // expected rows are sorted again to find its place.
    Rows expected = Sample;
    expected.append({added, QString(), QString()});
    std::sort(expected.begin(), expected.end());
    QCOMPARE(storedRows(table(member), columns(member)), expected);
    // The blank record holds empty texts, never nulls, on both back ends.
    DbScope scope;
    // Skips the code and looks at the two text columns. The raw field is read because it keeps a
    // null apart from an empty text.
    for (const QString &column : columns(member).mid(1)) {
        DbResult rs = RunSql(scope, QStringLiteral("select %1 from %2 where %3 = ?").arg(column, table(member), columns(member).at(0)),
                             {added});
        QVERIFY(rs && !rs->eof());
        QVERIFY2(!rs->field(0).isNull() && rs->field(0).toString().isEmpty(), qPrintable(column));
    }
}

// The first column names the way the window is closed, the second says whether the added record
// must still be there afterwards.
void CodeListTests::addedRecordsLeaveWithAnUnsavedClose_data()
{
    addMemberColumns();
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("stays");
    addMemberCase("esc", QStringLiteral("esc"), false);
    addMemberCase("close box", QStringLiteral("box"), false);
    addMemberCase("saved blank", QStringLiteral("save"), true);
}

void CodeListTests::addedRecordsLeaveWithAnUnsavedClose()
{
    QFETCH(Backend, backend);
    QFETCH(Member, member);
    QFETCH(QString, close);
    QFETCH(bool, stays);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    QVERIFY(storeRows(table(member), Sample));
    CodeListWindow *window = openMember(member);
    QVERIFY(window);
    MessageScript script;
    // Two clicks add rows 4 and 5; the code of row 4 is kept so that its record can be deleted
    // behind the window's back.
    window->Command1->click();
    window->Command1->click();
    const QString first = window->Grid1->cellText(4, 0);
    // A blank record someone deleted meanwhile is no reason to fail the close.
    QVERIFY(runStatement(QStringLiteral("delete from %1 where %2 = ?").arg(table(member), columns(member).at(0)), {first}));
    if (close == QLatin1String("esc")) {
        QTest::keyClick(window->Grid1, Qt::Key_Escape);
    } else if (close == QLatin1String("box")) {
        window->close();
    } else {
        // One answer is for the save question and one for the message that follows it.
        script.answer(MessageAnswer::Ok);
        script.answer(MessageAnswer::Ok);
        QTest::keyClick(window->Grid1, Qt::Key_F12);
    }
    QTRY_VERIFY(!anyOpen());
    if (stays) {
        QCOMPARE(script.messages(), (QStringList{QStringLiteral("是否保存？"), QStringLiteral("保存成功！")}));
        const Rows stored = storedRows(table(member), columns(member));
        // Two records were added and one was deleted elsewhere, so one more than the sample
        // remains.
        QCOMPARE(stored.size(), Sample.size() + 1);
    } else {
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(storedRows(table(member), columns(member)), Sample);
    }
}

// The values are the buttons' object names, which findChild() matches with upper and lower case as
// written.
void CodeListTests::cancelAtTheSaveQuestionKeepsTheTyping_data()
{
    addMemberColumns();
    QTest::addColumn<QString>("button");
    addMemberCase("save", QStringLiteral("command4"));
    addMemberCase("close", QStringLiteral("Command5"));
}

// Answers the save question with Cancel, once from the save button and once from the close button,
// and expects the window, its editing state and the typed text to stay while the table is
// untouched.
void CodeListTests::cancelAtTheSaveQuestionKeepsTheTyping()
{
    QFETCH(Backend, backend);
    QFETCH(Member, member);
    QFETCH(QString, button);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    QVERIFY(storeRows(table(member), Sample));
    CodeListWindow *window = openMember(member);
    QVERIFY(window);
    QTest::keyClick(window->Grid1, Qt::Key_F7);
    // The editor is still open when the button is clicked, so the check on the cell below also
    // shows that the text was taken over from it.
    typeIntoCell(window->Grid1, 1, 2, QStringLiteral("new name"));
    MessageScript script;
    script.answer(MessageAnswer::Cancel);
    window->findChild<QPushButton *>(button)->click();
    QCOMPARE(script.messages(), QStringList{QStringLiteral("是否保存？")});
    QVERIFY(window->isVisible());
    QVERIFY(window->isEditing());
    QCOMPARE(window->Grid1->cellText(1, 2), QStringLiteral("new name"));
    QCOMPARE(storedRows(table(member), columns(member)), Sample);
}

// 序号, Enter, name, Enter, and on in the next row; in the last cell Enter
// only stores it.
void CodeListTests::rowsAreTypedWithEnterAlone()
{
    QFETCH(Backend, backend);
    QFETCH(Member, member);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    QVERIFY(storeRows(table(member), Sample));
    CodeListWindow *window = openMember(member);
    QVERIFY(window);
    sheet::SheetGrid *grid = window->Grid1;
    QTest::keyClick(grid, Qt::Key_F6);
    QTest::keyClick(grid, Qt::Key_F6);
    // The header, three sample rows and two new ones make six, so the blank records are in rows 4
    // and 5.
    QCOMPARE(grid->rows(), 6);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(4, 1).center());
    typeAndEnter(QStringLiteral("5"));
    // Column and row are packed into one point, so that a failure shows both: Enter went from
    // column 1 to column 2 of the same row.
    QCOMPARE(QPoint(grid->currentCol(), grid->currentRow()), QPoint(2, 4));
    typeAndEnter(QStringLiteral("五"));
    // From the last column Enter goes on to the first visible column of the next row.
    QCOMPARE(QPoint(grid->currentCol(), grid->currentRow()), QPoint(1, 5));
    typeAndEnter(QStringLiteral("6"));
    typeAndEnter(QStringLiteral("六个"));
    // There is no cell after this one, so the current cell stays where it is and the editor is
    // closed.
    QCOMPARE(QPoint(grid->currentCol(), grid->currentRow()), QPoint(2, 5));
    QVERIFY(!grid->isEditing());
    // Enter on a cell left as it is moves on as well.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(QPoint(grid->currentCol(), grid->currentRow()), QPoint(2, 1));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(grid, Qt::Key_F12);
    QTRY_VERIFY(!anyOpen());
    // The codes are left out because those of the new records are not known beforehand. The rows
    // stand in the text order of their 序号, as storedRows() returns them.
    Rows expected{{QString(), QStringLiteral("无序号")}, {QStringLiteral("10"), QStringLiteral("十")},
                  {QStringLiteral("5"), QStringLiteral("五")}, {QStringLiteral("6"), QStringLiteral("六个")},
                  {QStringLiteral("9"), QStringLiteral("九")}};
    QCOMPARE(storedRows(table(member), columns(member).mid(1)), expected);
}

void CodeListTests::f12WhileTypingSavesTheCell()
{
    QFETCH(Backend, backend);
    QFETCH(Member, member);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    QVERIFY(storeRows(table(member), Sample));
    CodeListWindow *window = openMember(member);
    QVERIFY(window);
    QTest::keyClick(window->Grid1, Qt::Key_F7);
    // The blanks around the number must reach the table as typed. Row 2 shows the record with 10.
    typeIntoCell(window->Grid1, 2, 1, QStringLiteral(" 11 "));
    QVERIFY(window->Grid1->isEditing());
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    // Sent to the widget with the focus, which is the open editor, so the key has to work from
    // there and not just from the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("是否保存？"), QStringLiteral("保存成功！")}));
    QTRY_VERIFY(!anyOpen());
    Rows expected = Sample;
    // Grid row 2 is the second sample record, hence index 1. The code comes first in each row, so
    // the new text does not change the sorting.
    expected[1][1] = QStringLiteral(" 11 ");
    QCOMPARE(storedRows(table(member), columns(member)), expected);
}

// Without editing, closing asks nothing, while saving still asks, reports success and closes.
void CodeListTests::saveWhileBrowsingRewritesEveryRowAndCloses()
{
    QFETCH(Backend, backend);
    QFETCH(Member, member);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    QVERIFY(storeRows(table(member), Sample));
    CodeListWindow *window = openMember(member);
    QVERIFY(window);
    MessageScript script;
    // Browsing: 关闭 closes without a question.
    window->Command5->click();
    QTRY_VERIFY(!anyOpen());
    QVERIFY(script.shown().isEmpty());

    // The script has recorded no message so far, so positions 0 and 1 below belong to this second
    // window.
    window = openMember(member);
    QVERIFY(window);
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    window->command4->click();
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("是否保存？"), QStringLiteral("保存成功！")}));
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Question);
    QCOMPARE(script.shown().at(1).icon, MessageIcon::Information);
    QTRY_VERIFY(!anyOpen());
    // Nothing was edited, so saving must leave the codes and texts as they were.
    QCOMPARE(storedRows(table(member), columns(member)), Sample);
}

// The rows before the refused one hold valid changes. If they were stored one by one without being
// undone, the table would show 改一 and 改二 after the refusal.
void CodeListTests::saveRefusedAtTheLastRowWritesNothing()
{
    QFETCH(Backend, backend);
    QFETCH(Member, member);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    QVERIFY(storeRows(table(member), Sample));
    CodeListWindow *window = openMember(member);
    QVERIFY(window);
    QTest::keyClick(window->Grid1, Qt::Key_F7);
    window->Grid1->setCellText(1, 2, QStringLiteral("改一"));
    window->Grid1->setCellText(2, 2, QStringLiteral("改二"));
    // Another user renames the record of the last row meanwhile.
    const QString lastCode = window->Grid1->cellText(3, 0);
    QVERIFY(runStatement(QStringLiteral("update %1 set %2 = ? where %3 = ?").arg(table(member), columns(member).at(2), columns(member).at(0)),
                         {QStringLiteral("别人改的"), lastCode}));
    // Read after the other user's change, so that change is part of what must remain.
    Rows expected = storedRows(table(member), columns(member));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    // The second answer closes the refusal message, not a report of success.
    script.answer(MessageAnswer::Ok);
    window->command4->click();
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("是否保存？"),
                                             QStringLiteral("该记录已被其他用户修改，请重新打开后再修改！")}));
    QCOMPARE(storedRows(table(member), columns(member)), expected);
    // After the refusal the window stays open in editing, and the typed names are not lost.
    QVERIFY(window->isVisible());
    QVERIFY(window->isEditing());
    QCOMPARE(window->Grid1->cellText(1, 2), QStringLiteral("改一"));
}

void CodeListTests::deleteActsOnTheGridsCurrentRowOnly()
{
    QFETCH(Backend, backend);
    QFETCH(Member, member);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    QVERIFY(storeRows(table(member), Sample));
    CodeListWindow *window = openMember(member);
    QVERIFY(window);
    sheet::SheetGrid *grid = window->Grid1;
    MessageScript script;
    // Nothing chosen yet: F8 does nothing.
    QTest::keyClick(grid, Qt::Key_F8);
    QVERIFY(script.shown().isEmpty());

    // A record deleted elsewhere is said to be gone and keeps its row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(3, 1).center());
    // Row 3 shows the record with code(1), the one the next statement deletes behind the window's
    // back.
    QCOMPARE(window->CurrentRow, 3);
    QVERIFY(runStatement(QStringLiteral("delete from %1 where %2 = ?").arg(table(member), columns(member).at(0)), {code(1)}));
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(grid, Qt::Key_F8);
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("确认是否删除？"), QStringLiteral("该记录已不存在，未删除，请重新操作！")}));
    // The header and three rows remain, because the refused deletion took nothing out of the grid.
    QCOMPARE(grid->rows(), 4);

    // The last row deleted: the grid's current row is the one still chosen.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    // Row 2 is the record with 10, so its deletion succeeds while the stale row is still shown
    // below it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 1).center());
    QTest::keyClick(grid, Qt::Key_F8);
    // The script keeps the messages of the earlier attempt too, so only the last one belongs to
    // this deletion.
    QCOMPARE(script.messages().constLast(), QStringLiteral("删除成功！"));
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(window->CurrentRow, grid->currentRow());
    // With a row gone, the remembered row must still lie inside the grid, or the next F8 would act
    // on a row that no longer exists.
    QVERIFY(window->CurrentRow < grid->rows());
    // The statement removed the first sample record and F8 the second, which leaves the third.
    QCOMPARE(storedRows(table(member), columns(member)), (Rows{Sample.at(2)}));
}

// Lets main.cpp create the tests without seeing their class.
QObject *makeCodeListTests()
{
    return new CodeListTests;
}

#include "tst_codelists.moc"
