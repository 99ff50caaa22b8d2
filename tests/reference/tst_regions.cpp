/*
 * Checks the region list of Form1008 with its tree, grid and count, and the add and modify dialogs
 * Form10081 and Form10082. A test creates a TestDatabase, fills dq_table and opens the window,
 * then drives it with real clicks and keys while a MessageScript answers the message boxes. The
 * same data appears in three field orders, for the table, the grid and the dialog boxes, so the
 * tests keep converting between them. Grid and tree are compared separately, since the tree may
 * lag behind until F5 reloads both.
 */
#include "referencefixtures.h"

#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"
#include "reference/form1008.h"
#include "reference/form10081.h"
#include "reference/form10082.h"
#include "support/guiactions.h"
#include "support/messagescript.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using namespace reference_fixtures;

namespace {

// Table order: code, area code, region, province, city. Rows given to openRegions() use the same
// order, so they compare directly with storedRows().
const QStringList Columns{QStringLiteral("dq_code"), QStringLiteral("dq_id"), QStringLiteral("dq_dname"),
                          QStringLiteral("dq_sname"), QStringLiteral("dq_cname")};

// Returns nullptr without opening a window when the rows cannot be stored; callers check this with
// QVERIFY.
Form1008 *openRegions(const Rows &rows)
{
    if (!storeRows(QStringLiteral("dq_table"), rows))
        return nullptr;
    return openLoaded<Form1008>();
}

const Rows Sample{{code(1), QStringLiteral("0571"), QStringLiteral("华东"), QStringLiteral("浙江"), QStringLiteral("杭州")},
                  {code(2), QStringLiteral("0574"), QStringLiteral("华东"), QStringLiteral("浙江"), QStringLiteral("宁波")},
                  {code(3), QStringLiteral("010"), QStringLiteral("华北"), QStringLiteral("北京"), QStringLiteral("北京")}};

// Finds a grid row by the code in hidden column 1, so tests need not assume a row order. The
// search starts at 1 because row 0 holds the headings; -1 means no row has the code.
int rowOfCode(const sheet::SheetGrid &grid, const QString &code)
{
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.cellText(r, 1) == code)
            return r;
    }
    return -1;
}

// Clicks in column 2 because columns 0 and 1 have width 0 and offer nothing to hit. The click goes
// to the viewport, whose coordinates cellRect() is used with.
void clickRow(Form1008 *window, int row)
{
    QTest::mouseClick(window->Grid1->viewport(), Qt::LeftButton, {}, window->Grid1->cellRect(row, 2).center());
}

} // namespace

namespace {

void closeAll()
{
    // The dialogs are closed before the list window they were opened from.
    for (QWidget *open : {static_cast<QWidget *>(WindowRegistry::find<Form10081>()),
                          static_cast<QWidget *>(WindowRegistry::find<Form10082>()),
                          static_cast<QWidget *>(WindowRegistry::find<Form1008>())}) {
        if (open)
            open->close();
    }
    // Keeps the event loop running until the registry finds none of the windows. On a timeout the
    // macro marks the test failed but returns from closeAll() only.
    QTRY_VERIFY(!WindowRegistry::find<Form1008>() && !WindowRegistry::find<Form10081>()
                && !WindowRegistry::find<Form10082>());
}

} // namespace

class RegionTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void treeGroupsCitiesUnderProvinceAndRegion_data();
    void treeGroupsCitiesUnderProvinceAndRegion();
    void listHoldsEveryRowByPosition_data() { addBackendColumn(); addBackendRows(); }
    void listHoldsEveryRowByPosition();
    void deletedCityStaysInTheTreeUntilRefresh_data() { addBackendColumn(); addBackendRows(); }
    void deletedCityStaysInTheTreeUntilRefresh();
    void dialogsCheckInOrder_data();
    void dialogsCheckInOrder();
    void provinceOnlyChangeRunsNoUniquenessCheck_data() { addBackendColumn(); addBackendRows(); }
    void provinceOnlyChangeRunsNoUniquenessCheck();
    void modifyOfAVanishedRowWritesNothing_data() { addBackendColumn(); addBackendRows(); }
    void modifyOfAVanishedRowWritesNothing();
    void widthDragIsStored_data() { addBackendColumn(); addBackendRows(); }
    void widthDragIsStored();
    // Has no data function, so it runs once, on the local backend.
    void layoutFollowsTheWindowSize();
};

// Qt Test runs this after each data row, also when a check returned early and left a dialog open.
void RegionTests::cleanup()
{
    closeAll();
}

void RegionTests::treeGroupsCitiesUnderProvinceAndRegion_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("tree");
    // With no rows the tree is empty, the count reads 0 and the grid keeps only its heading row.
    addBackendCase("empty", Rows{}, QStringList{});
    // A province node belongs to its region: 江 must appear twice, once below each region, and not
    // gather both cities in one node.
    addBackendCase("one province name under two regions",
                   Rows{{code(1), QStringLiteral("1"), QStringLiteral("华东"), QStringLiteral("江"), QStringLiteral("甲")},
                        {code(2), QStringLiteral("2"), QStringLiteral("华南"), QStringLiteral("江"), QStringLiteral("乙")}},
                   QStringList{QStringLiteral("华东"), QStringLiteral(" 江"), QStringLiteral("  甲"),
                               QStringLiteral("华南"), QStringLiteral(" 江"), QStringLiteral("  乙")});
    // Compared as text, 010 < 0571 < 100 < 20; compared as numbers, 20 would come before 100 and
    // 571 last. The rows are stored in another order, so the tree has to sort them.
    addBackendCase("cities by area code as text",
                   Rows{{code(1), QStringLiteral("20"), QStringLiteral("R"), QStringLiteral("P"), QStringLiteral("c20")},
                        {code(2), QStringLiteral("0571"), QStringLiteral("R"), QStringLiteral("P"), QStringLiteral("c0571")},
                        {code(3), QStringLiteral("100"), QStringLiteral("R"), QStringLiteral("P"), QStringLiteral("c100")},
                        {code(4), QStringLiteral("010"), QStringLiteral("R"), QStringLiteral("P"), QStringLiteral("c010")}},
                   QStringList{QStringLiteral("R"), QStringLiteral(" P"), QStringLiteral("  c010"), QStringLiteral("  c0571"),
                               QStringLiteral("  c100"), QStringLiteral("  c20")});
    // "A1" + "23" and "A12" + "3" join to the same text.
    addBackendCase("joined keys that read alike",
                   Rows{{code(1), QStringLiteral("1"), QStringLiteral("A1"), QStringLiteral("23"), QStringLiteral("x")},
                        {code(2), QStringLiteral("2"), QStringLiteral("A12"), QStringLiteral("3"), QStringLiteral("y")}},
                   QStringList{QStringLiteral("A1"), QStringLiteral(" 23"), QStringLiteral("  x"),
                               QStringLiteral("A12"), QStringLiteral(" 3"), QStringLiteral("  y")});
    // Quotes in all three names must survive both the storing and the building of the tree.
    addBackendCase("apostrophes",
                   Rows{{code(1), QStringLiteral("1"), QStringLiteral("O'Region"), QStringLiteral("it's"), QStringLiteral("'c'")}},
                   QStringList{QStringLiteral("O'Region"), QStringLiteral(" it's"), QStringLiteral("  'c'")});
}

void RegionTests::treeGroupsCitiesUnderProvinceAndRegion()
{
    QFETCH(Backend, backend);
    QFETCH(Rows, rows);
    QFETCH(QStringList, tree);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Declared after db and so destroyed before it, which lets the windows close while the
    // database still exists.
    const ClosedAtEnd closing{closeAll};
    Form1008 *window = openRegions(rows);
    QVERIFY(window);
    QCOMPARE(treeLines(*window->TreeView1), tree);
    // City nodes are keyed by the row's code, not by their name, so two cities of the same name
    // can be told apart.
    for (const QStringList &row : rows)
        QCOMPARE(window->TreeView1->node(row.at(0))->text(0), row.at(4));
    QCOMPARE(window->Text1->text(), QString::number(rows.size()));
    // One more than the data, for the heading row.
    QCOMPARE(window->Grid1->rows(), rows.size() + 1);
}

void RegionTests::listHoldsEveryRowByPosition()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    Form1008 *window = openRegions(Sample);
    QVERIFY(window);
    sheet::SheetGrid *grid = window->Grid1;
    QCOMPARE((QStringList{grid->cellText(0, 2), grid->cellText(0, 3), grid->cellText(0, 4), grid->cellText(0, 5)}),
             (QStringList{QStringLiteral("地区"), QStringLiteral("省份"), QStringLiteral("城市"), QStringLiteral("区号")}));
    // Columns 0 and 1 are hidden by zero width. Column 1 still holds the code that rowOfCode()
    // reads.
    QCOMPARE(grid->columnWidth(0), 0);
    QCOMPARE(grid->columnWidth(1), 0);
    Rows listed;
    for (int r = 1; r < grid->rows(); ++r) {
        // Puts the grid's columns back into table order: code from 1, area code from 5, then
        // region, province and city from 2 to 4.
        listed.append({grid->cellText(r, 1), grid->cellText(r, 5), grid->cellText(r, 2), grid->cellText(r, 3),
                       grid->cellText(r, 4)});
        QCOMPARE(grid->rowHeight(r), 20);
    }
    // Sorted by code first, so the check covers the content of the rows and not their order in the
    // grid.
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, storedRows(QStringLiteral("dq_table"), Columns));
    // Row 0 is the heading, so this value means that no data row is selected after a load.
    QCOMPARE(window->CurrentRow, 0);
    QVERIFY(!window->picLOAD->isVisible());

    // The picture is saved only when the variable names a directory, and only for the local
    // backend, so the other backends do not overwrite it.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local) {
        window->resize(1000, 620);
        window->TreeView1->expandAll();
        QVERIFY(window->grab().save(QDir(shots).filePath(QStringLiteral("form1008.png"))));
    }
}

void RegionTests::deletedCityStaysInTheTreeUntilRefresh()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    Form1008 *window = openRegions(Sample);
    QVERIFY(window);
    const QStringList before = treeLines(*window->TreeView1);
    const int row = rowOfCode(*window->Grid1, code(2));
    clickRow(window, row);
    MessageScript script;
    // Two answers for two boxes: the question before deleting and the report after it.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    // The row was clicked in the grid but the key goes to the tree, so F8 has to work from there
    // and delete the grid's row.
    QTest::keyClick(window->TreeView1, Qt::Key_F8);
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("确认是否删除？"), QStringLiteral("删除成功！")}));
    // Heading plus the two remaining rows. The grid drops the row at once, while the tree is
    // expected to stay as it was.
    QCOMPARE(window->Grid1->rows(), 3);
    QCOMPARE(treeLines(*window->TreeView1), before);

    // Deleted elsewhere meanwhile: said so, the row stays.
    clickRow(window, 1);
    // The code is read before the row is deleted behind the window's back; it is needed again for
    // the tree check after the refresh.
    const QString other = window->Grid1->cellText(1, 1);
    QVERIFY(runStatement(QStringLiteral("delete from dq_table where dq_code = ?"), {other}));
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    // This time the button is used instead of F8. The question is still asked first, and the
    // missing record is noticed only after it is confirmed.
    window->command3->click();
    QCOMPARE(script.messages().constLast(), QStringLiteral("该记录已不存在，未删除，请重新操作！"));
    QCOMPARE(window->Grid1->rows(), 3);

    // The spy must exist before F5 is sent, or a load that finishes at once would be missed.
    QSignalSpy loaded(window->Timer1, &LoadTimer::loaded);
    QTest::keyClick(window->Grid1, Qt::Key_F5);
    QTRY_COMPARE(loaded.count(), 1);
    // After the reload both deleted cities are gone from the tree. node() gives null for a code it
    // does not hold.
    QVERIFY(!window->TreeView1->node(code(2)));
    QVERIFY(!window->TreeView1->node(other));
    // Three rows minus the two deleted leaves one, plus the heading.
    QCOMPARE(window->Grid1->rows(), 2);
    QCOMPARE(window->Text1->text(), QStringLiteral("1"));
    QCOMPARE(window->CurrentRow, 0);
}

void RegionTests::dialogsCheckInOrder_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QStringList>("typed");  // Text(0) city, (1) province, (2) region, (3) area code
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");          // the box with the focus afterwards; -1 where it was
    QTest::addColumn<bool>("written");

    const QString ok = QStringLiteral("添加成功！");
    // All boxes are blank and the area code is reported, so it is checked first. The next cases
    // fill one more box at a time and show the rest of the order: city, province, region.
    addBackendCase("add all blank", false, QStringList{"", "", "", ""}, QStringLiteral("区号不允许为空!"), 3, false);
    // Spaces alone count as blank.
    addBackendCase("add city blanks", false, QStringList{"  ", "", "", "0573"}, QStringLiteral("城市名称不允许为空!"), 0, false);
    addBackendCase("add province blank", false, QStringList{"嘉兴", " ", "", "0573"}, QStringLiteral("省份名称不允许为空!"), 1, false);
    addBackendCase("add region blank", false, QStringList{"嘉兴", "浙江", "", "0573"}, QStringLiteral("地区称不允许为空!"), 2, false);
    // Both the area code 0574 and the city 杭州 are taken. The area code is reported, so it is
    // checked before the city.
    addBackendCase("add area code used", false, QStringList{"杭州", "浙江", "华东", "0574"}, QStringLiteral("区号[0574]已存在！"), -1, false);
    // 0573 is free, so the check gets as far as the city.
    addBackendCase("add city used", false, QStringList{"杭州", "浙江", "华东", "0573"}, QStringLiteral("城市名称[杭州]已存在！"), -1, false);
    // The blanks around the city are deliberate: the box and the grid are expected to show the
    // name untrimmed.
    addBackendCase("add new", false, QStringList{" 嘉兴 ", "浙江", "华东", "0573"}, ok, 0, true);
    // The modify dialog also names the city that owns the area code and moves the focus to the box
    // at fault; the add dialog leaves the focus where it was.
    addBackendCase("modify area code of another city", true, QStringList{"杭州", "浙江", "华东", "0574"},
                   QStringLiteral("区号[0574 宁波]已存在！"), 3, false);
    addBackendCase("modify city of another", true, QStringList{"宁波", "浙江", "华东", "0571"},
                   QStringLiteral("城市名称[宁波]已存在！"), 0, false);
    addBackendCase("modify region blank", true, QStringList{"杭州", "浙江", " ", "0571"}, QStringLiteral("地区称不允许为空!"), 2, false);
    // The focus value is not used for this case, because a successful modify skips the focus
    // check.
    addBackendCase("modify renamed", true, QStringList{"杭州市", "浙江省", "华东", "0570"}, QStringLiteral("修改成功！"), -1, true);
}

// Runs one dialog case from opening to saving, then compares message, focus, table and grid. Cases
// that write nothing must leave the table exactly as Sample.
void RegionTests::dialogsCheckInOrder()
{
    QFETCH(Backend, backend);
    QFETCH(bool, modify);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(int, focus);
    QFETCH(bool, written);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    Form1008 *window = openRegions(Sample);
    QVERIFY(window);
    const int row = rowOfCode(*window->Grid1, code(1));
    MessageScript script;
    // One answer, since a single message is expected: the first failing check ends the save.
    script.answer(MessageAnswer::Ok);
    // A failing check inside the lambdas returns from the lambda only. The flag shows that act()
    // got to its end.
    bool checked = false;
    const auto act = [&](CategoryDialog *dialog) {
        for (int i = 0; i < 4; ++i)
            dialog->Text[i]->setText(typed.at(i));
        // Starts from the province box, so a focus of -1 can be told from a move to another box.
        // No failing case but the blank province expects box 1 itself.
        dialog->Text[1]->setFocus();
        QTest::keyClick(dialog->Text[1], Qt::Key_F12);
        QWidget *expected = focus < 0 ? static_cast<QWidget *>(dialog->Text[1]) : dialog->Text[focus];
        // A saved modify has no focus to compare, so the check is left out.
        if (modify && written)
            expected = nullptr;
        if (expected)
            QCOMPARE(dialog->focusWidget(), expected);
        if (!modify && written) {
            QCOMPARE(dialog->Text[0]->text(), typed.at(0));
            const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
            if (!shots.isEmpty() && backend == Backend::Local)
                QVERIFY(dialog->grab().save(QDir(shots).filePath(QStringLiteral("form10081.png"))));
        }
        checked = true;
    };
    if (modify) {
        clickRow(window, row);
        QVERIFY(whileShown<Form10082>([&] { window->Command2->click(); }, [&](Form10082 *dialog) {
            QCOMPARE(dialog->Lab_id->text(), QStringLiteral("0571"));
            QCOMPARE(dialog->Lab_name->text(), QStringLiteral("杭州"));
            // The dialog keeps the grid row it was opened for. The row's new values are expected
            // there after saving.
            QCOMPARE(dialog->Lab_row->text(), QString::number(row));
            QCOMPARE(dialog->Text[3]->text(), QStringLiteral("0571"));
            act(dialog);
        }));
    } else {
        QVERIFY(whileShown<Form10081>([&] { QTest::keyClick(window->Grid1, Qt::Key_F6); }, [&](Form10081 *dialog) {
            // F6 opens the dialog with the cursor in the area code, the box that is also checked
            // first.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[3]));
            act(dialog);
        }));
    }
    QVERIFY(checked);
    QCOMPARE(script.messages(), QStringList{message});
    Rows expected = Sample;
    // The boxes run city, province, region, area code, which is the table order backwards. "杭州市",
    // "浙江省", "华东", "0570" is therefore stored as 0570, 华东, 浙江省, 杭州市 after the code.
    if (written && modify)
        expected[0] = QStringList{code(1), typed.at(3), typed.at(2), typed.at(1), typed.at(0)};
    const Rows stored = storedRows(QStringLiteral("dq_table"), Columns);
    if (written && !modify) {
        // An added row is checked by the number of stored rows and by its cells in the grid, where
        // it is the last row.
        QCOMPARE(stored.size(), Sample.size() + 1);
        const int last = window->Grid1->rows() - 1;
        // Rows added by the dialog are 23 high, while loaded rows are 20.
        QCOMPARE(window->Grid1->rowHeight(last), 23);
        QCOMPARE(window->Grid1->cellText(last, 4), typed.at(0));
        QCOMPARE(window->Grid1->cellText(last, 5), typed.at(3));
        // The count rises from 3 to 4 at once, without a refresh.
        QCOMPARE(window->Text1->text(), QStringLiteral("4"));
    } else {
        std::sort(expected.begin(), expected.end());
        QCOMPARE(stored, expected);
    }
    // The clicked row shows the new values in place, in grid order: region, province, city, area
    // code.
    if (written && modify)
        QCOMPARE((QStringList{window->Grid1->cellText(row, 2), window->Grid1->cellText(row, 3),
                              window->Grid1->cellText(row, 4), window->Grid1->cellText(row, 5)}),
                 (QStringList{typed.at(2), typed.at(1), typed.at(0), typed.at(3)}));
}

void RegionTests::provinceOnlyChangeRunsNoUniquenessCheck()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    // Two rows that already share an area code and a city: a check of either
    // would refuse any save of them.
    Rows rows = Sample;
    // Repeats the area code and city of code(1), differing only in its own code.
    rows.append({code(4), QStringLiteral("0571"), QStringLiteral("华东"), QStringLiteral("浙江"), QStringLiteral("杭州")});
    Form1008 *window = openRegions(rows);
    QVERIFY(window);
    clickRow(window, rowOfCode(*window->Grid1, code(4)));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(whileShown<Form10082>([&] { window->Command2->click(); }, [&](Form10082 *dialog) {
        // Only the province changes; area code and city keep the values they were loaded with.
        dialog->Text[1]->setText(QStringLiteral("江苏"));
        dialog->Command1->click();
    }));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("修改成功！")});
    // Row index 3 is the appended row and field 3 its province. The other duplicate, code(1), must
    // stay unchanged.
    rows[3][3] = QStringLiteral("江苏");
    std::sort(rows.begin(), rows.end());
    QCOMPARE(storedRows(QStringLiteral("dq_table"), Columns), rows);
}

void RegionTests::modifyOfAVanishedRowWritesNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    Form1008 *window = openRegions(Sample);
    QVERIFY(window);
    const int row = rowOfCode(*window->Grid1, code(3));
    clickRow(window, row);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    // Set as the last step of the lambda, so it stays false when an earlier check fails or the
    // dialog has closed.
    bool open = false;
    QVERIFY(whileShown<Form10082>([&] { window->Command2->click(); }, [&](Form10082 *dialog) {
        // Deleted after the dialog has taken over the row's values and before saving, so the save
        // finds no record to change.
        QVERIFY(runStatement(QStringLiteral("delete from dq_table where dq_code = ?"), {code(3)}));
        dialog->Text[0]->setText(QStringLiteral("北京市"));
        dialog->Command1->click();
        open = dialog->isVisible();
    }));
    QVERIFY(open);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("该记录已不存在，未保存，请重新操作！")});
    // The refused name 北京市 must not get into the grid, which still shows the loaded one.
    QCOMPARE(window->Grid1->cellText(row, 4), QStringLiteral("北京"));
    // Two of three rows remain: the save must not bring the deleted record back.
    QCOMPARE(storedRows(QStringLiteral("dq_table"), Columns).size(), 2);
}

void RegionTests::widthDragIsStored()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    Form1008 *window = openRegions(Sample);
    QVERIFY(window);
    // Taken from the grid rather than assumed, so the test depends only on the change of 40.
    const int before = window->Grid1->columnWidth(3);
    dragBorder(*window->Grid1, 3, 40);
    QCOMPARE(window->Grid1->columnWidth(3), before + 40);
    DbScope scope;
    // Widths are stored under the column's heading, and 省份 is the heading of column 3.
    DbResult rs = RunSql(scope, QStringLiteral("select dq_grid_width from dq_grid_set where dq_grid_name2 = ?"),
                         {QStringLiteral("省份")});
    // Both the query and a first record are needed before field(0) can be read.
    QVERIFY(rs && !rs->eof());
    QCOMPARE(rs->field(0).toInt(), before + 40);
}

void RegionTests::layoutFollowsTheWindowSize()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    Form1008 *window = openRegions(Rows{});
    QVERIFY(window);
    window->resize(Twips::size(12000, 7000));
    // Lets the pending resize and layout events run before the geometry is read.
    QApplication::processEvents();
    // Allows one pixel of difference per edge and size, because converting twips to whole pixels
    // rounds.
    const auto near = [](const QRect &actual, const QRect &expected) {
        return std::abs(actual.left() - expected.left()) <= 1 && std::abs(actual.top() - expected.top()) <= 1
               && std::abs(actual.width() - expected.width()) <= 1 && std::abs(actual.height() - expected.height()) <= 1;
    };
    // In twips the tree ends at 60 + 3000 = 3060, which leaves a gap of 50 before the grid at
    // 3110.
    QVERIFY(near(window->TreeView1->geometry(), Twips::rect(60, 645, 3000, 4450)));
    // The grid ends at 3110 + 8850 = 11960, 40 short of the window width of 12000. Its top and
    // height match the tree's.
    QVERIFY(near(window->Grid1->geometry(), Twips::rect(3110, 645, 8850, 4450)));
    // Tree and grid end at 645 + 4450 = 5095, so the frame begins 50 twips above their lower edge.
    QVERIFY(std::abs(window->Frame2->geometry().top() - Twips::toPixels(5045)) <= 1);
}

// The class is defined in this .cpp, so callers get it as a plain QObject. It has no parent and
// belongs to the caller.
QObject *makeRegionTests()
{
    return new RegionTests;
}

#include "tst_regions.moc"
