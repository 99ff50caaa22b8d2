/*
 * Tests the product category window and its add and modify dialogs against a real test database.
 * openWindow() stores known rows, opens the window and waits for its two timed loads; a test then
 * drives buttons or keys while a MessageScript answers the message boxes. Results are compared in
 * three places: the table, the list and the tree. The table and the list follow each change at
 * once, whereas the tree keeps its old state until it is refreshed.
 */
#include "productfixtures.h"

#include "designs/keyedtree.h"
#include "platform/loadtimer.h"
#include "support/messagescript.h"
#include "platform/parameterlabel.h"
#include "platform/waitpicture.h"
#include "products/form1034.h"
#include "products/form1035.h"
#include "products/form1036.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>

namespace {

using Rows = QList<QStringList>;  // code, top, middle, leaf

const QString Title = QStringLiteral("系统提示");

// Pads the number to twelve digits, so code(3) ends in 000000000003. The fixed width makes the
// order of the texts match the order of the numbers, on which the comparisons with sorted rows
// rely.
QString code(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Takes a copy, so the caller's rows keep their order. Rows compare by their first text, the code,
// before the others.
Rows sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Selects the columns in the order code, top, middle, leaf, the same as in Sample and listRows(),
// so that the results can be compared directly. The query sets no order, hence the sorting.
Rows storedRows()
{
    DbScope scope;
    Rows rows;
    DbResult rs = RunSql(scope, QStringLiteral("select cplb_code, cplb_yname, cplb_fname, cplb_name from cplb_table"));
    for (; rs && !rs->eof(); rs->moveNext())
        rows.append({rs->text("cplb_code"), rs->text("cplb_yname"), rs->text("cplb_fname"), rs->text("cplb_name")});
    return sorted(rows);
}

// Row 0 holds the captions and is skipped, so grid row r ends up at index r - 1 of the result.
// Column 0 is the code, which the window keeps at width 0.
Rows listRows(const sheet::SheetGrid &grid)
{
    Rows rows;
    for (int r = 1; r < grid.rows(); ++r)
        rows.append({grid.cellText(r, 0), grid.cellText(r, 1), grid.cellText(r, 2), grid.cellText(r, 3)});
    return rows;
}

// Gives -1 when no row has the code. Tests look rows up this way because the order of the list
// isn't fixed.
int rowOfCode(const sheet::SheetGrid &grid, const QString &wanted)
{
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.cellText(r, 0) == wanted)
            return r;
    }
    return -1;
}

// The tree as indented texts, one line per node.
QStringList treeLines(const QTreeWidget &tree)
{
    QStringList lines;
    // The lambda calls itself, which needs a named std::function captured by reference. The depth
    // becomes the number of leading blanks, so a middle node reads " 板材" and a leaf has two
    // blanks.
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int depth) {
        lines.append(QString(depth, QLatin1Char(' ')) + item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

// The same middle name 板材 under two tops: two middle nodes of their own.
const Rows Sample{{code(1), QStringLiteral("人造石"), QStringLiteral("板材"), QStringLiteral("石英石")},
                  {code(2), QStringLiteral("人造石"), QStringLiteral("板材"), QStringLiteral("亚克力")},
                  {code(3), QStringLiteral("天然石"), QStringLiteral("板材"), QStringLiteral("花岗岩")}};

// Opens the window on `rows` and waits until the tree and the list are loaded.
Form1034 *openWindow(const Rows &rows)
{
    QList<QVariantList> values;
    for (const QStringList &row : rows)
        values.append(QVariantList(row.cbegin(), row.cend()));
    // Returns null here and at the waits below, so each test checks the pointer before it goes on.
    if (!storeRows(QStringLiteral("cplb_table"), values))
        return nullptr;
    Form1034 *window = WindowRegistry::get<Form1034>();
    // Both spies are attached before the window is shown, otherwise a quick load could finish
    // unnoticed and the wait would run out.
    QSignalSpy tree(window->Timer1, &LoadTimer::loaded);
    QSignalSpy list(window->Timer2, &LoadTimer::loaded);
    window->resize(1200, 700);
    window->show();
    if (!QTest::qWaitFor([&] { return tree.count() == 1 && list.count() == 1; }))
        return nullptr;
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// Box 0 takes the leaf, 1 the middle and 2 the top, which is the reverse of the order in a stored
// row. Serves both the add and the modify dialog.
void typeNames(CategoryDialog *dialog, const QStringList &names)
{
    for (int i = 0; i < 3; ++i)
        dialog->Text[i]->setText(names.at(i));
}

} // namespace

// Each test runs against the backend named in its data row, with its own TestDatabase created
// before the window is opened.
class ProductCategoryTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every data row, also after a failed one, so the next openWindow()
    // doesn't get a window with old content.
    void cleanup() { closeAllWindows(); }

    void opensWithTheTreeAndTheList_data() { addBackendColumn(); addBackendRows(); }
    void opensWithTheTreeAndTheList();

    void addChecksInOrderAndAppendsTheRow_data();
    void addChecksInOrderAndAppendsTheRow();
    void modifyChecksInOrderAndRewritesTheRow_data();
    void modifyChecksInOrderAndRewritesTheRow();
    void deleteAsksAndLeavesTheTreeUntilRefresh_data() { addBackendColumn(); addBackendRows(); }
    void deleteAsksAndLeavesTheTreeUntilRefresh();

    void widthDragIsStoredAndColumnOrderIsNot_data() { addBackendColumn(); addBackendRows(); }
    void widthDragIsStoredAndColumnOrderIsNot();
};

void ProductCategoryTests::opensWithTheTreeAndTheList()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1034 *window = openWindow(Sample);
    QVERIFY(window);

    QCOMPARE(window->windowTitle(), QStringLiteral("    产品类别    "));
    QCOMPARE(window->Label1->text(),
             QStringLiteral("注释：对产品类别进行管理，当新添加类别在树型列表中没有显示时，请点击“刷新”按钮。"));
    QStringList tree = treeLines(*window->TreeView1);
    // Two tops, two middle nodes and three leaves make seven. Merging the two 板材 nodes would give
    // six.
    QCOMPARE(tree.size(), 7);
    const int stone = tree.indexOf(QStringLiteral("人造石"));
    QVERIFY(stone >= 0);
    // The order of the tops and of the leaves is left open; only the middle node has to follow
    // directly after its top.
    QCOMPARE(tree.mid(stone, 4).first(2), (QStringList{"人造石", " 板材"}));
    QVERIFY(tree.contains(QStringLiteral("天然石")));
    QCOMPARE(tree.count(QStringLiteral(" 板材")), 2);
    for (const QStringList &row : Sample) {
        // Leaves are found by the row's code, and the parents are then followed upwards to check
        // that each leaf hangs under the right branch.
        QTreeWidgetItem *leaf = window->TreeView1->node(row.at(0));
        QVERIFY(leaf);
        QCOMPARE(leaf->text(0), row.at(3));
        QCOMPARE(leaf->parent()->text(0), row.at(2));
        QCOMPARE(leaf->parent()->parent()->text(0), row.at(1));
    }

    sheet::SheetGrid *grid = window->Grid1;
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("爷分类"));
    QCOMPARE(grid->cellText(0, 2), QStringLiteral("父分类"));
    QCOMPARE(grid->cellText(0, 3), QStringLiteral("产品分类"));
    QCOMPARE(grid->columnWidth(0), 0);
    QCOMPARE(grid->defaultRowHeight(), 20);
    // Sample is already in code order, so only the list has to be sorted before the comparison.
    QCOMPARE(sorted(listRows(*grid)), Sample);
    for (int r = 1; r < grid->rows(); ++r)
        QCOMPARE(grid->rowHeight(r), 23);
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
    QVERIFY(window->picLOAD->isHidden());

    // With this variable set, a run also saves a picture of the window with the tree opened out;
    // only the local backend does so, which avoids writing the same file twice.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local) {
        window->TreeView1->expandAll();
        QVERIFY(window->grab().save(QDir(shots).filePath(QStringLiteral("product-categories.png"))));
    }
}

// The checks run in the order leaf, middle, top, then duplicate name, and stop at the first
// failure: the first row leaves all three blank but expects only the leaf message. Blanks alone
// count as empty. A leaf name must be unique across the whole table, so 花岗岩 is refused under 人造石
// although it is stored under 天然石.
void ProductCategoryTests::addChecksInOrderAndAppendsTheRow_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QStringList>("names");  // leaf, middle, top
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");          // the box given the focus
    QTest::addColumn<bool>("stored");

    addBackendCase("leaf of blanks", QStringList{"  ", "", ""}, QStringLiteral("产品类别不允许为空!"), 0, false);
    addBackendCase("middle blank", QStringList{"水磨石", " ", ""}, QStringLiteral("父类别不允许为空!"), 1, false);
    addBackendCase("top blank", QStringList{"水磨石", "板材", ""}, QStringLiteral("爷类别不允许为空!"), 2, false);
    addBackendCase("leaf used under another top", QStringList{"花岗岩", "台面", "人造石"},
                   QStringLiteral("分类名称[花岗岩]已存在！"), 2, false);
    addBackendCase("new leaf under a known middle", QStringList{"水磨石", "板材", "人造石"},
                   QStringLiteral("添加成功!"), 0, true);
}

// Fills in the add dialog, saves with F12 and checks the message, the focus and the stored rows.
// The dialog stays open in every case, even after a row has been added.
void ProductCategoryTests::addChecksInOrderAndAppendsTheRow()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    QFETCH(int, focus);
    QFETCH(bool, stored);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1034 *window = openWindow(Sample);
    QVERIFY(window);
    const QStringList treeBefore = treeLines(*window->TreeView1);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QStringList shownTexts;
    bool focused = false;
    // The click opens the dialog, and the second function works on it while it is shown. The
    // values needed later are copied out, because the dialog isn't used after this call.
    const bool shown = whileShown<Form1035>([&] { window->Command1->click(); },
                                            [&](Form1035 *dialog) {
        shownTexts = {dialog->windowTitle(), dialog->Lab[0]->text(), dialog->Lab[1]->text(),
                      dialog->Lab[2]->text(), dialog->Label1->text()};
        QVERIFY(dialog->Picture2 && dialog->Picture2->isVisible());
        typeNames(dialog, names);
        // The focus starts in the last box, so an expected 0 or 1 proves that it was moved.
        dialog->Text[2]->setFocus();
        QTest::keyClick(dialog->Text[2], Qt::Key_F12);
        focused = dialog->focusWidget() == dialog->Text[focus];
        QVERIFY(dialog->isVisible());
    });
    QVERIFY(shown);
    QCOMPARE(shownTexts, (QStringList{"产品类别添加", "产品分类:", "父 分 类:", "爷 分 类:",
                                      "注释：产品类别分为三级，如下图"}));
    QCOMPARE(script.messages(), QStringList{message});
    QCOMPARE(script.shown().at(0).title, Title);
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    QVERIFY(focused);

    Rows expected = Sample;
    if (stored) {
        const Rows now = storedRows();
        QCOMPARE(now.size(), Sample.size() + 1);
        QStringList added;
        // The code of the new row isn't known beforehand, so the row is found as the one that
        // isn't in Sample.
        for (const QStringList &row : now) {
            if (!Sample.contains(row))
                added = row;
        }
        // The names were typed as leaf, middle, top but are stored as top, middle, leaf, hence the
        // reversed order.
        QCOMPARE(added.mid(1), (QStringList{names.at(2), names.at(1), names.at(0)}));
        QCOMPARE(listRows(*window->Grid1).constLast(), added);
        expected.append(added);
    }
    QCOMPARE(storedRows(), sorted(expected));
    QCOMPARE(sorted(listRows(*window->Grid1)), sorted(expected));
    // The new category reaches the tree only with a refresh, as the window's own note tells the
    // user.
    QCOMPARE(treeLines(*window->TreeView1), treeBefore);
}

// A name that belongs to another row is refused, but a row may keep its own: 石英石 with new upper
// levels is accepted, so the duplicate check has to leave out the row being edited.
void ProductCategoryTests::modifyChecksInOrderAndRewritesTheRow_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QStringList>("names");  // leaf, middle, top
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("stored");

    addBackendCase("leaf blank", QStringList{" ", "板材", "人造石"}, QStringLiteral("产品类别不允许为空!"), false);
    addBackendCase("top blank", QStringList{"石英石", "板材", " "}, QStringLiteral("爷类别不允许为空!"), false);
    addBackendCase("leaf of another row", QStringList{"亚克力", "板材", "人造石"},
                   QStringLiteral("产品类别名称重复,请重新录入!"), false);
    addBackendCase("unchanged leaf, new upper levels", QStringList{"石英石", "台面", "合成石"},
                   QStringLiteral("修改成功！"), true);
    addBackendCase("new leaf name", QStringList{"石英石板", "板材", "人造石"}, QStringLiteral("修改成功！"), true);
}

void ProductCategoryTests::modifyChecksInOrderAndRewritesTheRow()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    QFETCH(bool, stored);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1034 *window = openWindow(Sample);
    QVERIFY(window);
    const QStringList treeBefore = treeLines(*window->TreeView1);
    const int row = rowOfCode(*window->Grid1, code(1));
    // The click makes the row current; the modify command takes the row to edit from there.
    clickCell(*window->Grid1, row, 1);
    QCOMPARE(window->CurrentRow, row);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QStringList loaded;
    bool stayed = false;
    const bool shown = whileShown<Form1036>([&] { window->Command2->click(); },
                                            [&](Form1036 *dialog) {
        loaded = {dialog->windowTitle(), dialog->Label1->text(), dialog->Text[0]->text(),
                  dialog->Text[1]->text(), dialog->Text[2]->text(), dialog->Lab_row->text(),
                  dialog->Lab_code->text(), dialog->Lab_name->text()};
        QVERIFY(!dialog->Picture2);
        typeNames(dialog, names);
        // The dialog closes after a successful save and may be deleted with it, so it is looked at
        // only through the guard.
        QPointer<Form1036> guard(dialog);
        QTest::keyClick(dialog->Text[1], Qt::Key_F12);
        stayed = guard && guard->isVisible();
    });
    QVERIFY(shown);
    QCOMPARE(loaded, (QStringList{"产品类别修改", "注释：修改各分类的名称后，请点击“保存”按钮，对修改信息进行保存。",
                                  "石英石", "板材", "人造石", QString::number(row), code(1), "石英石"}));
    QCOMPARE(script.messages(), QStringList{message});
    QCOMPARE(script.shown().at(0).title, Title);
    // The dialog stays open exactly when the input was refused, unlike the add dialog.
    QCOMPARE(stayed, !stored);

    Rows expected = Sample;
    if (stored)
        expected[0] = QStringList{code(1), names.at(2), names.at(1), names.at(0)};
    QCOMPARE(storedRows(), sorted(expected));
    // The changed row must keep its place in the list. Row r of the grid is at index r - 1, and
    // index 0 of expected is the row with code(1).
    QCOMPARE(listRows(*window->Grid1).at(row - 1), expected.at(0));
    QCOMPARE(treeLines(*window->TreeView1), treeBefore);
}

void ProductCategoryTests::deleteAsksAndLeavesTheTreeUntilRefresh()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1034 *window = openWindow(Sample);
    QVERIFY(window);
    const QStringList treeBefore = treeLines(*window->TreeView1);
    const int row = rowOfCode(*window->Grid1, code(3));
    clickCell(*window->Grid1, row, 1);

    MessageScript script;
    // One answer is for the question and one for the success message; both are queued before F8,
    // as both boxes appear during that key press.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    QCOMPARE(script.messages(), (QStringList{"确认是否删除？", "删除成功！"}));
    QCOMPARE(script.shown().at(0).buttons, MessageButtons::OkCancel);
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Question);
    QCOMPARE(storedRows(), Sample.mid(0, 2));
    QCOMPARE(sorted(listRows(*window->Grid1)), Sample.mid(0, 2));
    QCOMPARE(treeLines(*window->TreeView1), treeBefore);

    // 刷新 rebuilds the tree: the last leaf of 天然石 takes its top along.
    QSignalSpy rebuilt(window->Timer1, &LoadTimer::loaded);
    // The spy was attached after the first load, so a count of 1 belongs to this refresh alone.
    QTest::keyClick(window->Grid1, Qt::Key_F5);
    QTRY_COMPARE(rebuilt.count(), 1);
    QCOMPARE(treeLines(*window->TreeView1), (QStringList{"人造石", " 板材", "  石英石", "  亚克力"}));
}

void ProductCategoryTests::widthDragIsStoredAndColumnOrderIsNot()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1034 *window = openWindow(Sample);
    QVERIFY(window);
    sheet::SheetGrid *grid = window->Grid1;
    // The stored ids are read before the drags, to be compared at the end.
    const QMap<QString, QString> ids = settingsByCaption(QStringLiteral("cplb_grid_set"), QStringLiteral("cplb_grid_id"));

    const int oldWidth = grid->columnWidth(2);
    QSignalSpy drags(grid, &sheet::SheetGrid::columnWidthChanged);
    dragBorder(*grid, 2, 50);
    // One drag has to give a single change signal, not one for every mouse move.
    QCOMPARE(drags.count(), 1);
    const int newWidth = grid->columnWidth(2);
    QVERIFY(newWidth > oldWidth);
    // Column 2 has the caption 父分类, and the settings are looked up by caption, so the width must
    // have been saved under the right column.
    QCOMPARE(settingsByCaption(QStringLiteral("cplb_grid_set"), QStringLiteral("cplb_grid_width"))
                 .value(QStringLiteral("父分类")),
             QString::number(newWidth));

    // Tries to move column 3 to place 1. The captions and the stored ids both have to stay as they
    // were, so the drag neither changes the view nor reaches the database.
    dragColumn(*grid, 3, 1);
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("爷分类"));
    QCOMPARE(grid->cellText(0, 3), QStringLiteral("产品分类"));
    QCOMPARE(settingsByCaption(QStringLiteral("cplb_grid_set"), QStringLiteral("cplb_grid_id")), ids);
}

// Gives access to the tests from outside, as the class itself is visible only in this source file.
QObject *makeProductCategoryTests()
{
    return new ProductCategoryTests;
}

#include "tst_productcategories.moc"
