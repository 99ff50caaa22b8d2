/*
 * Tests the three-level category window with its add and modify dialogs, for both configured
 * windows on both back ends. A test stores rows in a fresh database, opens the window through
 * openWindow(), acts by mouse, keys or buttons, and then compares three views of the data: the
 * table, the list and the tree. These views may differ on purpose, since add, modify and delete
 * update the list at once while the tree waits for a refresh. Messages are answered from a
 * MessageScript whose answers are queued before the action that raises them. Work inside a dialog
 * runs in a callback of whileShown(), and cleanup() closes the windows after each row.
 */
#include "configuredcategories.h"

#include "configuredrows.h"

#include "support/datafixtures.h"
#include "support/guiactions.h"
#include "support/windowcleanup.h"

#include "designs/keyedtree.h"
#include "platform/grid/sheetgrid.h"
#include "platform/loadtimer.h"
#include "support/messagescript.h"
#include "platform/parameterlabel.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QMap>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Rows = QList<QStringList>;  // code, top, middle, leaf
using CategoriesRef = const ConfiguredCategories *;

// The "categories" column after the back end, and one row per configured
// category window and back end.
void addCategoryColumns()
{
    // The column holds a const pointer, the type CategoriesRef stands for; QFETCH needs exactly
    // the type the column was declared with.
    addConfiguredColumns<ConfiguredCategories>("categories");
}

// Serves tests without values of their own. A test with more columns calls addCategoryColumns()
// first, declares the rest, and adds its rows last, because Qt Test wants the columns before the
// rows.
void addCategoryRows()
{
    addConfiguredRows("categories", configuredCategories());
}

// The values must match the columns declared after "categories" in number, order and type.
template<typename... Values>
void addCategoryCase(const ConfiguredCategories &categories, const char *caseName, const Values &...values)
{
    addConfiguredCase(categories, caseName, values...);
}

// Turns each text into a QVariant for storeRows() and keeps the order code, top, middle, leaf.
QList<QVariantList> variantRows(const Rows &rows)
{
    QList<QVariantList> out;
    for (const QStringList &row : rows)
        out.append(QVariantList(row.cbegin(), row.cend()));
    return out;
}

// Reads the table anew, so a comparison with it shows what was really written and not what the
// window displays. The rows come back sorted by code, because the query names no order and the
// code is the first text in each row.
Rows storedRows(const ConfiguredCategories &categories)
{
    DbScope scope;
    Rows rows;
    const QString p = categories.prefix;
    // Each %1 is replaced by the prefix: "yllb" gives yllb_code, yllb_yname, yllb_fname and
    // yllb_name from yllb_table.
    DbResult rs = RunSql(scope, QStringLiteral("select %1_code, %1_yname, %1_fname, %1_name from %2").arg(p, categories.table()));
    // A result that tests false gives an empty list, the same as an empty table.
    for (; rs && !rs->eof(); rs->moveNext())
        rows.append({rs->text(p + "_code"), rs->text(p + "_yname"), rs->text(p + "_fname"), rs->text(p + "_name")});
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The list's data rows, cells 0 to 3.
Rows listRows(const sheet::SheetGrid &grid)
{
    // Row 0 holds the headers, so grid row r becomes entry r - 1. Cell 0 is the record code, which
    // is readable although its column has no width.
    Rows rows;
    for (int r = 1; r < grid.rows(); ++r)
        rows.append({grid.cellText(r, 0), grid.cellText(r, 1), grid.cellText(r, 2), grid.cellText(r, 3)});
    return rows;
}

// Takes a copy, so the caller's list keeps its order. Used on both sides of a comparison where the
// content counts and the row order does not.
Rows sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The tree as indented texts, one line per node.
QStringList treeLines(const QTreeWidget &tree)
{
    // Depth becomes leading blanks: a top has none, a middle one and a leaf two, as in "辅料", "
    // 颜料", "  钛白粉". Comparing these lines checks texts, nesting and order together.
    QStringList lines;
    // A std::function, because the lambda calls itself by name and a plain auto variable can't be
    // used in its own initializer.
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int depth) {
        lines.append(QString(depth, QLatin1Char(' ')) + item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

// The first data row whose cell `col` holds `text`, or -1.
int rowWith(const sheet::SheetGrid &grid, int col, const QString &text)
{
    // Starts below the header, so a caption equal to the text is never taken for a match.
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.cellText(r, col) == text)
            return r;
    }
    return -1;
}

// Fits when the leaf occurs once; with a repeated leaf the first row wins, and rowOfCode() is the
// one to use.
int rowOfLeaf(const sheet::SheetGrid &grid, const QString &leaf)
{
    return rowWith(grid, 3, leaf);
}

int rowOfCode(const sheet::SheetGrid &grid, const QString &code)
{
    return rowWith(grid, 0, code);
}

// Opens the window on `rows` and waits until both loads have run.
CategoryWindow *openWindow(const ConfiguredCategories &categories, const Rows &rows)
{
    // The rows have to be in the table before the window opens, since its loads read them. On
    // failure the result is null, so callers check it before going on.
    if (!storeRows(categories.table(), variantRows(rows)))
        return nullptr;
    CategoryWindow *window = categories.window.open();
    // Both spies are attached before show(), so a load that finishes early is still counted.
    QSignalSpy tree(window->Timer1, &LoadTimer::loaded);
    QSignalSpy list(window->Timer2, &LoadTimer::loaded);
    window->resize(1200, 700);
    window->show();
    // Expects exactly one load from each timer. The tree and the list load separately, and neither
    // may be inspected before its own load has run.
    if (!QTest::qWaitFor([&] { return tree.count() == 1 && list.count() == 1; }))
        return nullptr;
    // Mouse clicks and drags aim at positions on the screen, so the window has to be exposed
    // first.
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void clickRow(CategoryWindow *window, int row)
{
    sheet::SheetGrid *grid = window->Grid1;
    // The click goes to the viewport, which receives a scroll area's mouse events. It aims at
    // column 1 because column 0 has width 0 and offers nothing to hit.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, 1).center());
}

// The arguments follow the boxes from leaf up to top, the reverse of a Rows entry, which runs from
// top down to leaf.
void typeNames(CategoryDialog *dialog, const QString &leaf, const QString &middle, const QString &top)
{
    dialog->Text[0]->setText(leaf);
    dialog->Text[1]->setText(middle);
    dialog->Text[2]->setText(top);
}

// The codes ascend in the order of their numbers, so rows listed by code are already in the order
// that storedRows() returns. They have the same form as sampleCode(1) to sampleCode(4).
const QString Code1 = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
const QString Code2 = QStringLiteral("{00000000-0000-0000-0000-000000000002}");
const QString Code3 = QStringLiteral("{00000000-0000-0000-0000-000000000003}");
const QString Code4 = QStringLiteral("{00000000-0000-0000-0000-000000000004}");

// The two rows share no name at any level. Deleting one of them therefore empties a whole branch,
// and each leaf name finds a single row.
const Rows Sample{{Code1, QStringLiteral("辅料"), QStringLiteral("颜料"), QStringLiteral("钛白粉")},
                  {Code2, QStringLiteral("骨料"), QStringLiteral("砂"), QStringLiteral("石英砂")}};

} // namespace

// Qt Test calls a slot once for each row of the _data slot with the same name plus "_data", so the
// two must be renamed together. Because the class is declared in a source file, the moc output is
// included at the end of it.
class CategoryWindowTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void opensWithItsTextsTheTreeAndTheList_data() { addCategoryRows(); }
    void opensWithItsTextsTheTreeAndTheList();
    void treeHasOneNodePerTopPairAndLeaf_data();
    void treeHasOneNodePerTopPairAndLeaf();

    void addChecksInOrderAndAppendsTheRow_data();
    void addChecksInOrderAndAppendsTheRow();
    void addOfTheSameLeafTwiceIsRefusedTheSecondTime_data() { addCategoryRows(); }
    void addOfTheSameLeafTwiceIsRefusedTheSecondTime();

    void modifyLoadsTheChosenRecord_data() { addCategoryRows(); }
    void modifyLoadsTheChosenRecord();
    void modifyChecksInOrderAndRewritesTheRow_data();
    void modifyChecksInOrderAndRewritesTheRow();
    void modifyOfARecordGoneMeanwhileWritesNothing_data() { addCategoryRows(); }
    void modifyOfARecordGoneMeanwhileWritesNothing();

    void deleteAsksBeforeRemoving_data();
    void deleteAsksBeforeRemoving();
    void keysWithNoChosenRowDoNothing_data() { addCategoryRows(); }
    void keysWithNoChosenRowDoNothing();

    void deleteLeavesTheTreeUntilRefreshDropsTheEmptiedTop_data() { addCategoryRows(); }
    void deleteLeavesTheTreeUntilRefreshDropsTheEmptiedTop();
    void refreshRebuildsTheTreeOnly_data() { addCategoryRows(); }
    void refreshRebuildsTheTreeOnly();

    void namesAreStoredAsTyped_data() { addCategoryRows(); }
    void namesAreStoredAsTyped();

    void enterMovesThroughTheBoxesToSave_data() { addCategoryRows(); }
    void enterMovesThroughTheBoxesToSave();

    void widthDragIsStoredAndColumnOrderIsNot_data() { addCategoryRows(); }
    void widthDragIsStoredAndColumnOrderIsNot();
};

void CategoryWindowTests::cleanup()
{
    // Runs after every row, also when a failed check has left the test early, so no window reaches
    // the next row. The row's TestDatabase is already destroyed by then, being a local of the test
    // function.
    closeAllWindows();
}

void CategoryWindowTests::opensWithItsTextsTheTreeAndTheList()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Stores and reads rows right away, so the TestDatabase has to be created before this call,
    // here and in the tests below.
    CategoryWindow *window = openWindow(*categories, Sample);
    QVERIFY(window);

    QCOMPARE(window->windowTitle(), categories->title);
    QCOMPARE(window->Label1->text(), categories->note);
    // A leaf is found by its record code, and its parents are then followed up to the top. For
    // Code1 this gives 钛白粉, 颜料 and 辅料.
    for (const QStringList &row : Sample) {
        QTreeWidgetItem *leaf = window->TreeView1->node(row.at(0));
        QVERIFY(leaf);
        QCOMPARE(leaf->text(0), row.at(3));
        QCOMPARE(leaf->parent()->text(0), row.at(2));
        QCOMPARE(leaf->parent()->parent()->text(0), row.at(1));
    }
    sheet::SheetGrid *grid = window->Grid1;
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("爷分类"));
    QCOMPARE(grid->cellText(0, 2), QStringLiteral("父分类"));
    QCOMPARE(grid->cellText(0, 3), categories->leafCaption);
    // The codes stay in column 0 for the lookups, but the user must not see them.
    QCOMPARE(grid->columnWidth(0), 0);
    QCOMPARE(grid->defaultRowHeight(), categories->defaultRowHeight);
    QCOMPARE(sorted(listRows(*grid)), sorted(Sample));
    // Loaded rows are 23 high although the grid's default is 20, so both heights are checked.
    for (int r = 1; r < grid->rows(); ++r)
        QCOMPARE(grid->rowHeight(r), 23);
    QCOMPARE(window->Text1->text(), QString::number(Sample.size()));
    QVERIFY(window->picLOAD->isHidden());

    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    // Takes the product picture only; the raw-material one comes from the tree test below. Nothing
    // is saved unless the variable names a directory, and one back end is enough for a picture.
    if (!shots.isEmpty() && backend == Backend::Local && categories == &productCategories()) {
        // The middles are collapsed after loading, so without this the leaves would be missing
        // from the picture.
        window->TreeView1->expandAll();
        QVERIFY(window->grab().save(QDir(shots).filePath(categories->windowShot)));
    }
}

void CategoryWindowTests::treeHasOneNodePerTopPairAndLeaf_data()
{
    addCategoryColumns();
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("tree");

    for (CategoriesRef categories : configuredCategories()) {
        // With no rows the tree has no lines at all, not even a placeholder node.
        addCategoryCase(*categories, "empty table", Rows{}, QStringList{});
        // Rows with the same top and middle share those nodes: two rows give four nodes, not six.
        addCategoryCase(*categories, "two leaves under one middle",
                       Rows{{Code1, QStringLiteral("辅料"), QStringLiteral("颜料"), QStringLiteral("钛白粉")},
                            {Code2, QStringLiteral("辅料"), QStringLiteral("颜料"), QStringLiteral("氧化铁红")}},
                       QStringList{QStringLiteral("辅料"), QStringLiteral(" 颜料"), QStringLiteral("  钛白粉"),
                                   QStringLiteral("  氧化铁红")});
        // The middle name alone doesn't identify a node. 粉料 appears once under each top, which
        // gives six nodes.
        addCategoryCase(*categories, "same middle under two tops",
                       Rows{{Code1, QStringLiteral("辅料"), QStringLiteral("粉料"), QStringLiteral("钛白粉")},
                            {Code2, QStringLiteral("骨料"), QStringLiteral("粉料"), QStringLiteral("石英粉")}},
                       QStringList{QStringLiteral("辅料"), QStringLiteral(" 粉料"), QStringLiteral("  钛白粉"),
                                   QStringLiteral("骨料"), QStringLiteral(" 粉料"), QStringLiteral("  石英粉")});
        // Combines both rules: the first two rows share one 板材 node, while the third gets its own
        // under 天然石.
        addCategoryCase(*categories, "one middle name under two tops",
                        Rows{{Code1, QStringLiteral("人造石"), QStringLiteral("板材"), QStringLiteral("石英石")},
                             {Code2, QStringLiteral("人造石"), QStringLiteral("板材"), QStringLiteral("亚克力")},
                             {Code3, QStringLiteral("天然石"), QStringLiteral("板材"), QStringLiteral("花岗岩")}},
                        QStringList{QStringLiteral("人造石"), QStringLiteral(" 板材"), QStringLiteral("  石英石"),
                                    QStringLiteral("  亚克力"), QStringLiteral("天然石"), QStringLiteral(" 板材"),
                                    QStringLiteral("  花岗岩")});
        // "ab" + "c" and "a" + "bc" join to the same text.
        addCategoryCase(*categories, "joined names that read alike",
                       Rows{{Code1, QStringLiteral("ab"), QStringLiteral("c"), QStringLiteral("leaf1")},
                            {Code2, QStringLiteral("a"), QStringLiteral("bc"), QStringLiteral("leaf2")},
                            {Code3, QStringLiteral("a"), QStringLiteral("bc"), QStringLiteral("leaf3")},
                            {Code4, QStringLiteral("Bab"), QStringLiteral("c"), QStringLiteral("leaf4")}},
                       QStringList{QStringLiteral("Bab"), QStringLiteral(" c"), QStringLiteral("  leaf4"),
                                   QStringLiteral("a"), QStringLiteral(" bc"), QStringLiteral("  leaf2"),
                                   QStringLiteral("  leaf3"), QStringLiteral("ab"), QStringLiteral(" c"),
                                   QStringLiteral("  leaf1")});
    }
}

void CategoryWindowTests::treeHasOneNodePerTopPairAndLeaf()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    QFETCH(Rows, rows);
    QFETCH(QStringList, tree);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    CategoryWindow *window = openWindow(*categories, rows);
    QVERIFY(window);

    // The order is checked as well. In the last case the rows come as ab, a, a, Bab, and the tops
    // must read Bab, a, ab, with the capital letter before the small ones.
    QCOMPARE(treeLines(*window->TreeView1), tree);
    for (const QStringList &row : rows) {
        // The code leads to the right leaf even where names repeat or look alike when joined, so
        // each row is proved to hang under its own middle and top.
        QTreeWidgetItem *leaf = window->TreeView1->node(row.at(0));
        QVERIFY(leaf);
        QCOMPARE(leaf->text(0), row.at(3));
        QCOMPARE(leaf->parent()->text(0), row.at(2));
        QCOMPARE(leaf->parent()->parent()->text(0), row.at(1));
        QVERIFY(!leaf->parent()->isExpanded());
    }

    sheet::SheetGrid *grid = window->Grid1;
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("爷分类"));
    QCOMPARE(grid->cellText(0, 2), QStringLiteral("父分类"));
    QCOMPARE(grid->cellText(0, 3), categories->leafCaption);
    QCOMPARE(grid->columnWidth(0), 0);
    // The list shows one line per record with all three names, however the tree merges them.
    QCOMPARE(sorted(listRows(*grid)), sorted(rows));
    for (int r = 1; r < grid->rows(); ++r)
        QCOMPARE(grid->rowHeight(r), 23);
    // The count follows the data cells only, so an empty table leaves the
    // count box empty.
    QCOMPARE(window->Text1->text(), rows.isEmpty() ? QString() : QString::number(rows.size()));
    QVERIFY(!window->picLOAD->isVisible());

    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    // Selects the case "same middle under two tops". The size is tested before rows.at(0), so the
    // empty case never reaches the index.
    if (!shots.isEmpty() && backend == Backend::Local && categories == &rawMaterialCategories() && rows.size() == 2
        && rows.at(0).at(2) == QStringLiteral("粉料")) {
        window->TreeView1->expandAll();
        QVERIFY(window->grab().save(QDir(shots).filePath(categories->windowShot)));
    }
}

void CategoryWindowTests::addChecksInOrderAndAppendsTheRow_data()
{
    addCategoryColumns();
    // The names follow the boxes Text[0] to Text[2]; stored rows hold them the other way round.
    QTest::addColumn<QStringList>("names");  // leaf, middle, top
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");          // the box given the focus
    QTest::addColumn<bool>("stored");

    for (CategoriesRef categories : configuredCategories()) {
        const QString leaf = QStringLiteral("氧化铁红");
        const QString middle = QStringLiteral("颜料");
        const QString top = QStringLiteral("辅料");
        // With all three boxes blank only the leaf is reported, which shows that it is checked
        // first.
        addCategoryCase(*categories, "all blank", QStringList{"", "", ""}, categories->leafBlank, 0, false);
        // A name made up of blanks counts as empty.
        addCategoryCase(*categories, "leaf of blanks", QStringList{"   ", "", ""}, categories->leafBlank, 0, false);
        addCategoryCase(*categories, "middle blank", QStringList{leaf, "  ", ""}, QStringLiteral("父类别不允许为空!"), 1, false);
        addCategoryCase(*categories, "top blank", QStringList{leaf, middle, " "}, QStringLiteral("爷类别不允许为空!"), 2, false);
        // A leaf name must be unique in the whole table, not just under its own middle: 石英砂 is
        // stored under 骨料 and 砂, so it is refused under 辅料 and 颜料 too. The focus stays in box 2,
        // where the key was pressed.
        addCategoryCase(*categories, "leaf used under other levels", QStringList{QStringLiteral("石英砂"), middle, top},
                       QStringLiteral("分类名称[石英砂]已存在！"), 2, false);
        // After a successful add the focus goes back to the first box and the dialog stays open
        // for the next entry.
        addCategoryCase(*categories, "new leaf", QStringList{leaf, middle, top}, QStringLiteral("添加成功!"), 0, true);
        // Blanks around a name that has other characters are neither refused nor cut off; the
        // stored row must contain them.
        addCategoryCase(*categories, "blanks around the names", QStringList{QStringLiteral(" 铁黑 "), QStringLiteral("颜料 "), QStringLiteral(" 辅料")},
                       QStringLiteral("添加成功!"), 0, true);
    }
}

void CategoryWindowTests::addChecksInOrderAndAppendsTheRow()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    QFETCH(int, focus);
    QFETCH(bool, stored);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    CategoryWindow *window = openWindow(*categories, Sample);
    QVERIFY(window);
    const QStringList treeBefore = treeLines(*window->TreeView1);

    // The answer is queued before the dialog opens, because the message appears during the key
    // press inside the callback.
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    // Filled in the callback and compared after it. A failed QVERIFY in the lambda leaves only the
    // lambda, so the checks that decide the outcome are better placed outside.
    QStringList after;
    QStringList texts;
    QWidget *focused = nullptr;
    const bool shown = whileShown<CategoryDialog>(categories->add.find, [&] { window->Command1->click(); },
                                                  [&](CategoryDialog *dialog) {
        texts = {dialog->windowTitle(), dialog->Lab[0]->text(), dialog->Lab[1]->text(), dialog->Lab[2]->text(),
                 dialog->Label1->text()};
        // The add dialog has this picture; the test of the modify dialog expects a null pointer in
        // its place.
        QVERIFY(dialog->Picture2 && dialog->Picture2->isVisible());
        typeNames(dialog, names.at(0), names.at(1), names.at(2));
        // Starts in the last box, so an expected focus of 0 or 1 proves that the dialog moved it,
        // and 2 that it was left alone.
        dialog->Text[2]->setFocus();
        // F12 in a box does the work of the save button.
        QTest::keyClick(dialog->Text[2], Qt::Key_F12);
        focused = dialog->focusWidget();
        QVERIFY(focused == dialog->Text[focus]);
        QVERIFY(dialog->isVisible());
        // Read after the save attempt, to show that neither a refusal nor a success clears or
        // trims the boxes.
        after = {dialog->Text[0]->text(), dialog->Text[1]->text(), dialog->Text[2]->text()};
    });
    QVERIFY(shown);
    QCOMPARE(texts, categories->addTexts);
    // Compares the whole list, so a second message after the first failed check would be noticed.
    QCOMPARE(script.messages(), QStringList{message});
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    QCOMPARE(after, names);

    Rows expected = Sample;
    if (stored) {
        const Rows now = storedRows(*categories);
        QCOMPARE(now.size(), Sample.size() + 1);
        QStringList added;
        // The new record's code isn't known beforehand, so the added row is the one that Sample
        // does not contain.
        for (const QStringList &row : now) {
            if (!Sample.contains(row))
                added = row;
        }
        // mid(1) drops the code; what remains runs top, middle, leaf, hence the names in reverse.
        QCOMPARE(added.mid(1), (QStringList{names.at(2), names.at(1), names.at(0)}));
        // The generated code must have the length of a GUID in braces: 32 hex digits, 4 hyphens
        // and 2 braces make 38.
        QCOMPARE(added.at(0).size(), 38);
        expected.append(added);
        // The list gets the row at its end without a reload, with the code that was stored, so it
        // can be modified or deleted straight away.
        QCOMPARE(listRows(*window->Grid1).constLast(), added);
        QCOMPARE(window->Grid1->rowHeight(window->Grid1->rows() - 1), 23);
    }
    // For a refused entry expected is still Sample, which proves that nothing was written.
    QCOMPARE(storedRows(*categories), sorted(expected));
    QCOMPARE(sorted(listRows(*window->Grid1)), sorted(expected));
    QCOMPARE(listRows(*window->Grid1).size(), expected.size());
    QCOMPARE(window->Text1->text(), QString::number(expected.size()));
    // Adding leaves the tree as it was, even when the new leaf belongs under a middle that is
    // already there.
    QCOMPARE(treeLines(*window->TreeView1), treeBefore);
}

void CategoryWindowTests::addOfTheSameLeafTwiceIsRefusedTheSecondTime()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    CategoryWindow *window = openWindow(*categories, Sample);
    QVERIFY(window);
    MessageScript script;
    // Two saves raise two messages, so two answers are needed.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    whileShown<CategoryDialog>(categories->add.find, [&] { window->Command1->click(); }, [&](CategoryDialog *dialog) {
        typeNames(dialog, QStringLiteral("铁黑"), QStringLiteral("颜料"), QStringLiteral("辅料"));
        // Both clicks happen in the same open dialog with the same texts, so the second one must
        // look into the table and find what the first has just stored.
        dialog->Command1->click();
        dialog->Command1->click();
    });
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("添加成功!"), QStringLiteral("分类名称[铁黑]已存在！")}));
    QCOMPARE(storedRows(*categories).size(), 3);
    // The header, the two sample rows and the one added row.
    QCOMPARE(window->Grid1->rows(), 4);
}

void CategoryWindowTests::modifyLoadsTheChosenRecord()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    CategoryWindow *window = openWindow(*categories, Sample);
    QVERIFY(window);
    const int row = rowOfLeaf(*window->Grid1, QStringLiteral("石英砂"));
    clickRow(window, row);
    // The click alone makes the row the current one, and the modify button works from that number.
    QCOMPARE(window->CurrentRow, row);
    QStringList loaded;
    QStringList texts;
    const bool shown = whileShown<CategoryDialog>(categories->modify.find, [&] { window->Command2->click(); },
                                                  [&](CategoryDialog *dialog) {
        texts = {dialog->windowTitle(), dialog->Label1->text()};
        QVERIFY(!dialog->Picture2);
        // Beside the three names the dialog keeps the list row, the record code and the leaf as
        // loaded. The row tells it which line to rewrite and the code which record.
        loaded = {dialog->Text[0]->text(), dialog->Text[1]->text(), dialog->Text[2]->text(),
                  dialog->Lab_row->text(), dialog->Lab_code->text(), dialog->Lab_name->text()};
        // Escape closes the dialog without saving; the table is compared with Sample below.
        QTest::keyClick(dialog->Text[0], Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY(shown);
    QCOMPARE(texts, categories->modifyTexts);
    QCOMPARE(loaded, (QStringList{QStringLiteral("石英砂"), QStringLiteral("砂"), QStringLiteral("骨料"),
                                  QString::number(row), Code2, QStringLiteral("石英砂")}));
    QCOMPARE(storedRows(*categories), sorted(Sample));
}

void CategoryWindowTests::modifyChecksInOrderAndRewritesTheRow_data()
{
    addCategoryColumns();
    QTest::addColumn<QStringList>("names");  // leaf, middle, top
    QTest::addColumn<QString>("message");
    // In contrast to add, a successful modify closes the dialog, so there is no box to expect the
    // focus in.
    QTest::addColumn<int>("focus");          // -1: the dialog closes
    QTest::addColumn<bool>("stored");

    for (CategoriesRef categories : configuredCategories()) {
        addCategoryCase(*categories, "leaf blank", QStringList{" ", "", ""}, categories->leafBlank, 0, false);
        addCategoryCase(*categories, "leaf blank, upper levels kept", QStringList{" ", QStringLiteral("颜料"), QStringLiteral("辅料")},
                        categories->leafBlank, 0, false);
        addCategoryCase(*categories, "middle blank", QStringList{QStringLiteral("钛白粉"), "", ""}, QStringLiteral("父类别不允许为空!"), 1, false);
        addCategoryCase(*categories, "top blank", QStringList{QStringLiteral("钛白粉"), QStringLiteral("颜料"), "  "},
                       QStringLiteral("爷类别不允许为空!"), 2, false);
        // 石英砂 belongs to Code2, so the record with Code1 may not take it. The message and the
        // focus differ from those of the add dialog for the same situation.
        addCategoryCase(*categories, "leaf of another row", QStringList{QStringLiteral("石英砂"), QStringLiteral("颜料"), QStringLiteral("辅料")},
                       categories->leafTaken, 0, false);
        // The seeded duplicate leaf proves that an unchanged leaf is not looked up.
        addCategoryCase(*categories, "unchanged leaf, new upper levels", QStringList{QStringLiteral("钛白粉"), QStringLiteral("白色颜料"), QStringLiteral("填料")},
                       QStringLiteral("修改成功！"), -1, true);
        // "钛白粉 " with its trailing blank equals neither stored 钛白粉, so it isn't refused as taken,
        // and the blank has to arrive in the table.
        addCategoryCase(*categories, "a blank added to the leaf is a change", QStringList{QStringLiteral("钛白粉 "), QStringLiteral("颜料"), QStringLiteral("辅料")},
                       QStringLiteral("修改成功！"), -1, true);
        addCategoryCase(*categories, "new leaf name", QStringList{QStringLiteral("金红石"), QStringLiteral("颜料"), QStringLiteral("辅料")},
                       QStringLiteral("修改成功！"), -1, true);
    }
}

void CategoryWindowTests::modifyChecksInOrderAndRewritesTheRow()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    QFETCH(int, focus);
    QFETCH(bool, stored);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Rows rows = Sample;
    // Written straight into the table, since the add dialog would refuse a leaf that exists.
    rows.append({Code3, QStringLiteral("其他"), QStringLiteral("其他"), QStringLiteral("钛白粉")});
    CategoryWindow *window = openWindow(*categories, rows);
    QVERIFY(window);
    const QStringList treeBefore = treeLines(*window->TreeView1);
    // Looks up the code, because 钛白粉 now stands in two rows.
    const int row = rowOfCode(*window->Grid1, Code1);
    clickRow(window, row);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    bool stayed = false;
    QWidget *focused = nullptr;
    QPointer<CategoryDialog> seen;
    whileShown<CategoryDialog>(categories->modify.find, [&] { window->Command2->click(); }, [&](CategoryDialog *dialog) {
        seen = dialog;
        typeNames(dialog, names.at(0), names.at(1), names.at(2));
        QTest::keyClick(dialog->Text[1], Qt::Key_F12);
        stayed = !seen.isNull() && dialog->isVisible();
        focused = dialog->focusWidget();
        if (stayed)
            QVERIFY(focused == dialog->Text[focus]);
    });
    QCOMPARE(script.messages(), QStringList{message});
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    // The dialog must stay open after a refusal and close after a success, as the sign of focus
    // tells.
    QCOMPARE(stayed, focus >= 0);

    // rows[0] is the record with Code1. Its code survives the change; the names are put back into
    // the order top, middle, leaf.
    if (stored)
        rows[0] = QStringList{Code1, names.at(2), names.at(1), names.at(0)};
    QCOMPARE(storedRows(*categories), sorted(rows));
    // The same line of the list is rewritten in place. listRows() leaves out the header, so grid
    // row 1 is entry 0.
    QCOMPARE(listRows(*window->Grid1).at(row - 1), rows.at(0));
    QCOMPARE(sorted(listRows(*window->Grid1)), sorted(rows));
    // The tree keeps the old names until the next refresh.
    QCOMPARE(treeLines(*window->TreeView1), treeBefore);
}

void CategoryWindowTests::modifyOfARecordGoneMeanwhileWritesNothing()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    CategoryWindow *window = openWindow(*categories, Sample);
    QVERIFY(window);
    const int row = rowOfLeaf(*window->Grid1, QStringLiteral("钛白粉"));
    clickRow(window, row);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    bool stayed = false;
    whileShown<CategoryDialog>(categories->modify.find, [&] { window->Command2->click(); }, [&](CategoryDialog *dialog) {
        DbScope scope;
        // The record disappears while the dialog is open, after its names were loaded, so it is
        // the save itself that has to notice.
        QVERIFY(!RunSql(scope, QStringLiteral("delete from %1 where %2 = ?").arg(categories->table(), categories->keyColumn()), {Code1}).failed());
        typeNames(dialog, QStringLiteral("金红石"), QStringLiteral("颜料"), QStringLiteral("辅料"));
        dialog->Command1->click();
        stayed = dialog->isVisible();
    });
    // The failed save leaves the dialog open, and its texts are not lost with it.
    QVERIFY(stayed);
    QCOMPARE(script.messages().size(), 1);
    // Only success is ruled out here; the wording of the message is left open.
    QVERIFY(script.messages().at(0) != QStringLiteral("修改成功！"));
    QCOMPARE(storedRows(*categories), sorted(Sample.mid(1)));
    // The list isn't reloaded and still shows the deleted record with its old names.
    QCOMPARE(sorted(listRows(*window->Grid1)), sorted(Sample));
}

void CategoryWindowTests::deleteAsksBeforeRemoving_data()
{
    addCategoryColumns();
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("goneMeanwhile");
    // Tells whether this window removed the record. With "record gone meanwhile" the row is
    // missing from the table as well, but the window did not delete it.
    QTest::addColumn<bool>("removed");

    for (CategoriesRef categories : configuredCategories()) {
        addCategoryCase(*categories, "cancel", MessageAnswer::Cancel, false, false);
        addCategoryCase(*categories, "ok", MessageAnswer::Ok, false, true);
        addCategoryCase(*categories, "record gone meanwhile", MessageAnswer::Ok, true, false);
    }
}

void CategoryWindowTests::deleteAsksBeforeRemoving()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, goneMeanwhile);
    QFETCH(bool, removed);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    CategoryWindow *window = openWindow(*categories, Sample);
    QVERIFY(window);
    const QStringList treeBefore = treeLines(*window->TreeView1);
    const int row = rowOfLeaf(*window->Grid1, QStringLiteral("钛白粉"));
    clickRow(window, row);
    // Deletes behind the window's back before the question is asked, so the list still offers a
    // row that the table no longer has.
    if (goneMeanwhile) {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("delete from %1 where %2 = ?").arg(categories->table(), categories->keyColumn()), {Code1}).failed());
    }

    MessageScript script;
    // The first answer is for the question, the second for the report that follows. After a cancel
    // the second remains unused.
    script.answer(answer);
    script.answer(MessageAnswer::Ok);
    // F8 is pressed in the tree on purpose: it acts on the row chosen in the list, whichever of
    // the two has the focus.
    QTest::keyClick(window->TreeView1, Qt::Key_F8);

    QCOMPARE(script.shown().at(0).text, QStringLiteral("确认是否删除？"));
    QCOMPARE(script.shown().at(0).buttons, MessageButtons::OkCancel);
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Question);
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    const Rows remaining = Sample.mid(1);
    if (answer == MessageAnswer::Cancel) {
        // Cancelling ends the matter at once, with no second message.
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(storedRows(*categories), sorted(Sample));
    } else {
        QCOMPARE(script.shown().size(), 2);
        // When the record was already gone there is still a second message, but it must not report
        // success.
        QCOMPARE(script.shown().at(1).text == QStringLiteral("删除成功！"), removed);
        QCOMPARE(storedRows(*categories), sorted(remaining));
    }
    // The line leaves the list only after a successful delete; a record that was gone already
    // keeps its line.
    QCOMPARE(sorted(listRows(*window->Grid1)), sorted(removed ? remaining : Sample));
    // The tree keeps the leaf until it is rebuilt.
    QCOMPARE(treeLines(*window->TreeView1), treeBefore);
    // The number itself doesn't change. After a delete it therefore names the row that moved up
    // into the gap.
    QCOMPARE(window->CurrentRow, row);
}

void CategoryWindowTests::keysWithNoChosenRowDoNothing()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    CategoryWindow *window = openWindow(*categories, Sample);
    QVERIFY(window);
    // Row 0 is the header, so 0 means that no record is chosen.
    QCOMPARE(window->CurrentRow, 0);
    // No answers are queued here, since neither key may raise a message.
    MessageScript script;
    QTest::keyClick(window->Grid1, Qt::Key_F7);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    // find() gives null while no modify dialog is open, which proves that F7 did nothing.
    QVERIFY(!categories->modify.find());
    QVERIFY(script.shown().isEmpty());

    // After deletes the remembered row never reaches past the list: once the
    // last row is gone, F7 and F8 do nothing again.
    const int last = window->Grid1->rows() - 1;
    clickRow(window, last);
    QCOMPARE(window->CurrentRow, last);
    // Two deletes with a question and a report each need four answers.
    for (int i = 0; i < 4; ++i)
        script.answer(MessageAnswer::Ok);
    // Deletes row 2 of 2. The list is then two rows high with its header, so a remembered 2 would
    // point past the end.
    window->command3->click();
    QVERIFY(window->CurrentRow < window->Grid1->rows());
    // No row is clicked in between, so this delete works only if the remembered row moved to the
    // remaining record.
    window->command3->click();
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("确认是否删除？"), QStringLiteral("删除成功！"),
                                             QStringLiteral("确认是否删除？"), QStringLiteral("删除成功！")}));
    // Just the header is left.
    QCOMPARE(window->Grid1->rows(), 1);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    window->Command2->click();
    // Still the four messages from the deletes: neither F8 nor the modify button has added one.
    QCOMPARE(script.shown().size(), 4);
    QVERIFY(!categories->modify.find());
    QVERIFY(storedRows(*categories).isEmpty());
}

void CategoryWindowTests::deleteLeavesTheTreeUntilRefreshDropsTheEmptiedTop()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    CategoryWindow *window = openWindow(*categories, Sample);
    QVERIFY(window);
    const QStringList treeBefore = treeLines(*window->TreeView1);
    // Code2 is the only record under 骨料, so its removal leaves that top without leaves.
    clickCell(*window->Grid1, rowOfCode(*window->Grid1, Code2), 1);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    QCOMPARE(script.messages(), (QStringList{"确认是否删除？", "删除成功！"}));
    QCOMPARE(script.shown().at(0).buttons, MessageButtons::OkCancel);
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Question);
    QCOMPARE(storedRows(*categories), sorted(Sample.mid(0, 1)));
    QCOMPARE(sorted(listRows(*window->Grid1)), sorted(Sample.mid(0, 1)));
    // 骨料 is still shown although the table no longer has a record for it.
    QCOMPARE(treeLines(*window->TreeView1), treeBefore);

    // 刷新 from the list rebuilds the tree: the only leaf of 骨料 takes its top along.
    QSignalSpy rebuilt(window->Timer1, &LoadTimer::loaded);
    // The rebuild runs through Timer1 and not within the key press, so the test waits for the
    // signal before it reads the tree.
    QTest::keyClick(window->Grid1, Qt::Key_F5);
    QTRY_COMPARE(rebuilt.count(), 1);
    QCOMPARE(treeLines(*window->TreeView1),
             (QStringList{QStringLiteral("辅料"), QStringLiteral(" 颜料"), QStringLiteral("  钛白粉")}));
}

void CategoryWindowTests::refreshRebuildsTheTreeOnly()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    CategoryWindow *window = openWindow(*categories, Sample);
    QVERIFY(window);
    // Attached after openWindow(), so the first loads aren't counted and any signal seen belongs
    // to the refresh.
    QSignalSpy rebuilt(window->Timer1, &LoadTimer::loaded);
    QSignalSpy refilled(window->Timer2, &LoadTimer::loaded);
    {
        DbScope scope;
        // The table is changed behind the window in both directions, one record added and one
        // removed, so a reload of either view would be visible. The prefix fills all four column
        // names.
        QVERIFY(!RunSql(scope, QStringLiteral("insert into %1 (%2_code, %2_yname, %2_fname, %2_name) values (?, ?, ?, ?)")
                                   .arg(categories->table(), categories->prefix),
                        {Code3, QStringLiteral("辅料"), QStringLiteral("颜料"), QStringLiteral("铁黑")}).failed());
        QVERIFY(!RunSql(scope, QStringLiteral("delete from %1 where %2 = ?").arg(categories->table(), categories->keyColumn()), {Code2}).failed());
    }
    // Pressed in the count box, to show that F5 isn't tied to the list or the tree.
    QTest::keyClick(window->Text1, Qt::Key_F5);
    // The key merely starts the timer; the tree is rebuilt when it fires.
    QVERIFY(window->Timer1->timer()->isActive());
    QTRY_COMPARE(rebuilt.count(), 1);
    QCOMPARE(treeLines(*window->TreeView1),
             (QStringList{QStringLiteral("辅料"), QStringLiteral(" 颜料"), QStringLiteral("  钛白粉"), QStringLiteral("  铁黑")}));
    QCOMPARE(refilled.count(), 0);
    // A count of zero alone would miss a refill that is still waiting, so the list's timer must be
    // idle too.
    QVERIFY(!window->Timer2->timer()->isActive());
    // The list still has the deleted Code2 and lacks the new Code3.
    QCOMPARE(sorted(listRows(*window->Grid1)), sorted(Sample));
}

void CategoryWindowTests::namesAreStoredAsTyped()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    CategoryWindow *window = openWindow(*categories, Sample);
    QVERIFY(window);
    // Quotes would end a text in an SQL statement that is put together by hand, and % is a
    // wildcard in a like pattern. The names must come through as plain values.
    const QString leaf = QStringLiteral("O'Neil 5% \"白\"");
    const QString middle = QStringLiteral("it's 100%");
    const QString top = QStringLiteral("say \"hi\" ' %");
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    whileShown<CategoryDialog>(categories->add.find, [&] { window->Command1->click(); }, [&](CategoryDialog *dialog) {
        typeNames(dialog, leaf, middle, top);
        dialog->Command1->click();
        // The same leaf is found again as typed.
        dialog->Command1->click();
    });
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("添加成功!"), QStringLiteral("分类名称[") + leaf + QStringLiteral("]已存在！")}));
    QStringList added;
    // The leaf must be found exactly as typed; if it had been altered on the way, added would stay
    // empty and the comparison would fail.
    for (const QStringList &row : storedRows(*categories)) {
        if (row.at(3) == leaf)
            added = row;
    }
    QCOMPARE(added.mid(1), (QStringList{top, middle, leaf}));

    // Modify finds it by its code and renames it, still as typed.
    const int row = rowOfLeaf(*window->Grid1, leaf);
    clickRow(window, row);
    // Adds one more quote and percent sign, so the update is tested with such characters as well
    // as the insert.
    const QString renamed = leaf + QStringLiteral("'%");
    // The two earlier answers are used up by the two add attempts, so the modify needs a new one.
    script.answer(MessageAnswer::Ok);
    whileShown<CategoryDialog>(categories->modify.find, [&] { window->Command2->click(); }, [&](CategoryDialog *dialog) {
        QCOMPARE(dialog->Text[2]->text(), top);
        dialog->Text[0]->setText(renamed);
        dialog->Command1->click();
    });
    QCOMPARE(script.messages().constLast(), QStringLiteral("修改成功！"));
    // The row number found before the change is still right, because modify rewrites the line in
    // place.
    QCOMPARE(window->Grid1->cellText(row, 3), renamed);

    QSignalSpy rebuilt(window->Timer1, &LoadTimer::loaded);
    window->command4->click();
    QTRY_COMPARE(rebuilt.count(), 1);
    // Renaming keeps the record code, so the code found after the add still leads to the node, now
    // with the new text.
    QTreeWidgetItem *node = window->TreeView1->node(added.at(0));
    QVERIFY(node);
    QCOMPARE(node->text(0), renamed);
    QCOMPARE(node->parent()->text(0), middle);
    QCOMPARE(node->parent()->parent()->text(0), top);
}

void CategoryWindowTests::enterMovesThroughTheBoxesToSave()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    CategoryWindow *window = openWindow(*categories, Sample);
    QVERIFY(window);
    MessageScript script;
    QList<QWidget *> path;
    QList<QWidget *> expected;
    whileShown<CategoryDialog>(categories->add.find, [&] { window->Command1->click(); }, [&](CategoryDialog *dialog) {
        // The boxes are filled but not saved. The middle one needs a text for the selection check
        // below.
        typeNames(dialog, QStringLiteral("铁黑"), QStringLiteral("颜料"), QStringLiteral("辅料"));
        dialog->activateWindow();
        // Qt gives focus events to the active window only, so the keys have to wait until the
        // dialog is active.
        QTRY_VERIFY(QApplication::activeWindow() == dialog);
        dialog->Text[0]->setFocus();
        // QCOMPARE wants both sides to have the same type, hence the cast to QWidget.
        QCOMPARE(dialog->focusWidget(), static_cast<QWidget *>(dialog->Text[0]));
        for (int i = 0; i < 3; ++i) {
            // The key goes to whatever has the focus now, so each step depends on the one before:
            // from Text[0] to Text[1], then Text[2], then Command1.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            path.append(dialog->focusWidget());
            // Entering the second box selects its whole text, so typing replaces it. The check
            // retries, as the selection need not be there at once.
            if (i == 0)
                QTRY_COMPARE(dialog->Text[1]->selectedText(), QStringLiteral("颜料"));
        }
        expected = {dialog->Text[1], dialog->Text[2], dialog->Command1};
        const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
        // Both configurations are saved here, each under its own file name.
        if (!shots.isEmpty() && backend == Backend::Local)
            QVERIFY(dialog->grab().save(QDir(shots).filePath(categories->addShot)));
    });
    // Only the addresses are compared, so it doesn't matter that the dialog is closed by now.
    QCOMPARE(path, expected);
    // The third Return stops at the save button without pressing it: no message was shown and
    // nothing was stored.
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(storedRows(*categories), sorted(Sample));
}

void CategoryWindowTests::widthDragIsStoredAndColumnOrderIsNot()
{
    QFETCH(Backend, backend);
    QFETCH(CategoriesRef, categories);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    CategoryWindow *window = openWindow(*categories, Sample);
    QVERIFY(window);
    sheet::SheetGrid *grid = window->Grid1;
    const QString settings = categories->settingsTable();
    // Remembers the column ids by caption before anything is dragged, for the comparison at the
    // end.
    const QMap<QString, QString> ids = settingsByCaption(settings, categories->prefix + "_grid_id");

    const int oldWidth = grid->columnWidth(2);
    QSignalSpy drags(grid, &sheet::SheetGrid::columnWidthChanged);
    // Column 2 is the 父分类 column, whose stored width is looked up by that caption below.
    dragBorder(*grid, 2, 50);
    // One drag must report one change, not one for each mouse move.
    QCOMPARE(drags.count(), 1);
    const int newWidth = grid->columnWidth(2);
    // Checks the direction only and then uses the width actually reached, so the test doesn't
    // depend on the exact number of pixels.
    QVERIFY(newWidth > oldWidth);
    // The width is in the table right after the drag, as text, without the window being closed
    // first.
    QCOMPARE(settingsByCaption(settings, categories->prefix + "_grid_width").value(QStringLiteral("父分类")),
             QString::number(newWidth));

    // Tries to move the leaf column to the front. The captions of columns 1 and 3 and the stored
    // ids must all be as they were.
    dragColumn(*grid, 3, 1);
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("爷分类"));
    QCOMPARE(grid->cellText(0, 3), categories->leafCaption);
    QCOMPARE(settingsByCaption(settings, categories->prefix + "_grid_id"), ids);
}

// main.cpp declares this function itself and not through a header, so a change of name or
// signature has to be made there too.
QObject *makeCategoryWindowTests()
{
    return new CategoryWindowTests;
}

#include "tst_categorywindow.moc"
