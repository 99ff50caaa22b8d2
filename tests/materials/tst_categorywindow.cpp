/*
 * Drives the category window and its add and modify dialogs with clicks and key presses, then
 * compares three views of the data: the rows in yllb_table, the grid and the tree. A test creates
 * its TestDatabase, seeds and opens the window through openWindow, and works on the modal dialogs
 * inside the second callback of whileShown. Answers to message boxes are queued in a MessageScript
 * before the action that raises them. Stored rows run code, top, middle, leaf, but the dialog
 * boxes run leaf, middle, top, so expected rows are built in reverse.
 */
#include "support/datafixtures.h"
#include "support/guiactions.h"

#include "materials/form1005.h"
#include "materials/form1006.h"
#include "materials/form1007.h"
#include "designs/keyedtree.h"
#include "platform/grid/sheetgrid.h"
#include "platform/loadtimer.h"
#include "support/messagescript.h"
#include "platform/parameterlabel.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"

#include <QApplication>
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

QList<QVariantList> variantRows(const Rows &rows)
{
    QList<QVariantList> out;
    for (const QStringList &row : rows)
        out.append(QVariantList(row.cbegin(), row.cend()));
    return out;
}

// Reads the table through a scope of its own, apart from what the window holds. The query names no
// order, so the rows are sorted by code. A query that fails gives an empty list, the same as an
// empty table.
Rows storedRows()
{
    DbScope scope;
    Rows rows;
    DbResult rs = RunSql(scope, QStringLiteral("select yllb_code, yllb_yname, yllb_fname, yllb_name from yllb_table"));
    for (; rs && !rs->eof(); rs->moveNext())
        rows.append({rs->text("yllb_code"), rs->text("yllb_yname"), rs->text("yllb_fname"), rs->text("yllb_name")});
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The list's data rows, cells 0 to 3.
Rows listRows(const sheet::SheetGrid &grid)
{
    Rows rows;
    // Row 0 holds the captions, so entry i of the result is grid row i + 1.
    for (int r = 1; r < grid.rows(); ++r)
        rows.append({grid.cellText(r, 0), grid.cellText(r, 1), grid.cellText(r, 2), grid.cellText(r, 3)});
    return rows;
}

Rows sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The tree as indented texts, one line per node.
QStringList treeLines(const QTreeWidget &tree)
{
    QStringList lines;
    // The lambda calls itself, hence the std::function captured by reference. It writes a node
    // before its children, one leading blank per level.
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int depth) {
        lines.append(QString(depth, QLatin1Char(' ')) + item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

// Gives the grid row of the first leaf with this name, or -1 when there is none. Where a name
// occurs twice, search by the code in column 0 instead, as modifyChecksInOrderAndRewritesTheRow
// does.
int rowOfLeaf(const sheet::SheetGrid &grid, const QString &leaf)
{
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.cellText(r, 3) == leaf)
            return r;
    }
    return -1;
}

// Opens the window on `rows` and waits until both loads have run.
Form1005 *openWindow(const Rows &rows)
{
    QString error;
    if (!replaceRows(QStringLiteral("yllb_table"), variantRows(rows), &error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    Form1005 *window = WindowRegistry::get<Form1005>();
    // The spies are attached before show() so that a load that ends quickly is still counted.
    QSignalSpy tree(window->Timer1, &LoadTimer::loaded);
    QSignalSpy list(window->Timer2, &LoadTimer::loaded);
    window->show();
    // Tree and list load separately, so both have to report. Past the default wait of qWaitFor the
    // caller gets a null pointer, which it must check.
    if (!QTest::qWaitFor([&] { return tree.count() == 1 && list.count() == 1; }))
        return nullptr;
    return window;
}

// Chooses a row as a user would, so the window's own selection code sets CurrentRow. The click
// goes to column 1 because column 0 has no width. Rows count from 1, after the captions.
void clickRow(Form1005 *window, int row)
{
    sheet::SheetGrid *grid = window->Grid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, 1).center());
}

void typeNames(CategoryDialog *dialog, const QString &leaf, const QString &middle, const QString &top)
{
    dialog->Text[0]->setText(leaf);
    dialog->Text[1]->setText(middle);
    dialog->Text[2]->setText(top);
}

// Record codes of 36 characters plus two braces, the length also expected of a newly added code.
// They ascend, so sorted rows keep this order.
const QString Code1 = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
const QString Code2 = QStringLiteral("{00000000-0000-0000-0000-000000000002}");
const QString Code3 = QStringLiteral("{00000000-0000-0000-0000-000000000003}");
const QString Code4 = QStringLiteral("{00000000-0000-0000-0000-000000000004}");

// Two rows with no level in common, in code order. Tests rely on 钛白粉 being first: Sample.mid(1)
// means what is left once Code1 is gone.
const Rows Sample{{Code1, QStringLiteral("辅料"), QStringLiteral("颜料"), QStringLiteral("钛白粉")},
                  {Code2, QStringLiteral("骨料"), QStringLiteral("砂"), QStringLiteral("石英砂")}};

} // namespace

// Qt Test runs each test slot once for every row of the _data slot with the same name, and cleanup
// after each of those runs.
class CategoryWindowTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void treeHasOneNodePerTopPairAndLeaf_data();
    void treeHasOneNodePerTopPairAndLeaf();

    void addChecksInOrderAndAppendsTheRow_data();
    void addChecksInOrderAndAppendsTheRow();
    void addOfTheSameLeafTwiceIsRefusedTheSecondTime_data() { addBackendColumn(); addBackendRows(); }
    void addOfTheSameLeafTwiceIsRefusedTheSecondTime();

    void modifyLoadsTheChosenRecord_data() { addBackendColumn(); addBackendRows(); }
    void modifyLoadsTheChosenRecord();
    void modifyChecksInOrderAndRewritesTheRow_data();
    void modifyChecksInOrderAndRewritesTheRow();
    void modifyOfARecordGoneMeanwhileWritesNothing_data() { addBackendColumn(); addBackendRows(); }
    void modifyOfARecordGoneMeanwhileWritesNothing();

    void deleteAsksBeforeRemoving_data();
    void deleteAsksBeforeRemoving();
    void keysWithNoChosenRowDoNothing_data() { addBackendColumn(); addBackendRows(); }
    void keysWithNoChosenRowDoNothing();

    void refreshRebuildsTheTreeOnly_data() { addBackendColumn(); addBackendRows(); }
    void refreshRebuildsTheTreeOnly();

    void namesAreStoredAsTyped_data() { addBackendColumn(); addBackendRows(); }
    void namesAreStoredAsTyped();

    void enterMovesThroughTheBoxesToSave_data() { addBackendColumn(); addBackendRows(); }
    void enterMovesThroughTheBoxesToSave();
};

// Closes the dialogs before the window they were opened from, then waits until the registry has
// let go of all three, so the next test gets a new Form1005. It runs after the test function has
// returned, when that test's TestDatabase has already been destroyed.
void CategoryWindowTests::cleanup()
{
    for (QWidget *open : {static_cast<QWidget *>(WindowRegistry::find<Form1007>()),
                          static_cast<QWidget *>(WindowRegistry::find<Form1006>()),
                          static_cast<QWidget *>(WindowRegistry::find<Form1005>())}) {
        if (open)
            open->close();
    }
    QTRY_VERIFY(!WindowRegistry::find<Form1005>() && !WindowRegistry::find<Form1006>()
                && !WindowRegistry::find<Form1007>());
}

// The last case fixes how tops are ordered: by character value, so Bab comes first because B is 66
// and a is 97, and a precedes the longer ab. Its rows are seeded in a different order, so a tree
// built in seeding order would not pass.
void CategoryWindowTests::treeHasOneNodePerTopPairAndLeaf_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("tree");

    addBackendCase("empty table", Rows{}, QStringList{});
    // Both rows share one top and one middle node. By character value 氧 (U+6C27) would precede 钛
    // (U+949B), yet 钛白粉 is expected first, so here the leaves stand in code order.
    addBackendCase("two leaves under one middle",
                   Rows{{Code1, QStringLiteral("辅料"), QStringLiteral("颜料"), QStringLiteral("钛白粉")},
                        {Code2, QStringLiteral("辅料"), QStringLiteral("颜料"), QStringLiteral("氧化铁红")}},
                   QStringList{QStringLiteral("辅料"), QStringLiteral(" 颜料"), QStringLiteral("  钛白粉"),
                               QStringLiteral("  氧化铁红")});
    // A middle belongs to its top: 粉料 must appear twice, and a lookup by the middle's name alone
    // would put both leaves under one top.
    addBackendCase("same middle under two tops",
                   Rows{{Code1, QStringLiteral("辅料"), QStringLiteral("粉料"), QStringLiteral("钛白粉")},
                        {Code2, QStringLiteral("骨料"), QStringLiteral("粉料"), QStringLiteral("石英粉")}},
                   QStringList{QStringLiteral("辅料"), QStringLiteral(" 粉料"), QStringLiteral("  钛白粉"),
                               QStringLiteral("骨料"), QStringLiteral(" 粉料"), QStringLiteral("  石英粉")});
    // "ab" + "c" and "a" + "bc" join to the same text.
    addBackendCase("joined names that read alike",
                   Rows{{Code1, QStringLiteral("ab"), QStringLiteral("c"), QStringLiteral("leaf1")},
                        {Code2, QStringLiteral("a"), QStringLiteral("bc"), QStringLiteral("leaf2")},
                        {Code3, QStringLiteral("a"), QStringLiteral("bc"), QStringLiteral("leaf3")},
                        {Code4, QStringLiteral("Bab"), QStringLiteral("c"), QStringLiteral("leaf4")}},
                   QStringList{QStringLiteral("Bab"), QStringLiteral(" c"), QStringLiteral("  leaf4"),
                               QStringLiteral("a"), QStringLiteral(" bc"), QStringLiteral("  leaf2"),
                               QStringLiteral("  leaf3"), QStringLiteral("ab"), QStringLiteral(" c"),
                               QStringLiteral("  leaf1")});
}

void CategoryWindowTests::treeHasOneNodePerTopPairAndLeaf()
{
    QFETCH(Backend, backend);
    QFETCH(Rows, rows);
    QFETCH(QStringList, tree);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1005 *window = openWindow(rows);
    QVERIFY(window);

    QCOMPARE(treeLines(*window->TreeView1), tree);
    for (const QStringList &row : rows) {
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
    QCOMPARE(grid->cellText(0, 3), QStringLiteral("原料分类"));
    // Column 0 holds the record code at zero width: unseen by the user, but still readable through
    // cellText, which the tests use to identify rows.
    QCOMPARE(grid->columnWidth(0), 0);
    QCOMPARE(sorted(listRows(*grid)), sorted(rows));
    for (int r = 1; r < grid->rows(); ++r)
        QCOMPARE(grid->rowHeight(r), 23);
    // The count follows the data cells only, so an empty table leaves the
    // count box empty.
    QCOMPARE(window->Text1->text(), rows.isEmpty() ? QString() : QString::number(rows.size()));
    QVERIFY(!window->picLOAD->isVisible());

    // Saves a picture for the one case with two rows and 粉料 as the middle, if the variable names a
    // directory. The directory must exist, because saving does not create it. The size is tested
    // before at(0), which an empty table would not have. Expanding comes last since it changes the
    // state checked above.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local && rows.size() == 2 && rows.at(0).at(2) == QStringLiteral("粉料")) {
        window->TreeView1->expandAll();
        QVERIFY(window->grab().save(QDir(shots).filePath(QStringLiteral("category-window.png"))));
    }
}

// The cases follow the order of the checks: leaf, middle, top, then the search for the leaf in the
// table. With all boxes empty, just the message about the leaf may appear.
void CategoryWindowTests::addChecksInOrderAndAppendsTheRow_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QStringList>("names");  // leaf, middle, top
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");          // the box given the focus
    QTest::addColumn<bool>("stored");

    const QString leaf = QStringLiteral("氧化铁红");
    const QString middle = QStringLiteral("颜料");
    const QString top = QStringLiteral("辅料");
    addBackendCase("all blank", QStringList{"", "", ""}, QStringLiteral("原料类别不允许为空!"), 0, false);
    addBackendCase("leaf of blanks", QStringList{"   ", "", ""}, QStringLiteral("原料类别不允许为空!"), 0, false);
    addBackendCase("middle blank", QStringList{leaf, "  ", ""}, QStringLiteral("父类别不允许为空!"), 1, false);
    addBackendCase("top blank", QStringList{leaf, middle, " "}, QStringLiteral("爷类别不允许为空!"), 2, false);
    // 石英砂 is stored under 骨料 and 砂, yet adding it under 颜料 and 辅料 is refused: a new leaf must not
    // exist anywhere in the table, whatever its upper levels. The focus is expected in box 2,
    // where the test put it.
    addBackendCase("leaf used under other levels", QStringList{QStringLiteral("石英砂"), middle, top},
                   QStringLiteral("分类名称[石英砂]已存在！"), 2, false);
    addBackendCase("new leaf", QStringList{leaf, middle, top}, QStringLiteral("添加成功!"), 0, true);
    // Outer blanks do not make a name blank, and they are stored with it: the expected row is
    // built from these texts untrimmed.
    addBackendCase("blanks around the names", QStringList{QStringLiteral(" 铁黑 "), QStringLiteral("颜料 "), QStringLiteral(" 辅料")},
                   QStringLiteral("添加成功!"), 0, true);
}

void CategoryWindowTests::addChecksInOrderAndAppendsTheRow()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    QFETCH(int, focus);
    QFETCH(bool, stored);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1005 *window = openWindow(Sample);
    QVERIFY(window);
    const QStringList treeBefore = treeLines(*window->TreeView1);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QStringList after;
    QWidget *focused = nullptr;
    // The first callback opens the modal dialog, the second runs while it is shown. A check that
    // fails in there leaves the callback and not the test, and the dialog may be gone afterwards,
    // so its texts are copied into after.
    const bool shown = whileShown<Form1006>([&] { window->Command1->click(); }, [&](Form1006 *dialog) {
        typeNames(dialog, names.at(0), names.at(1), names.at(2));
        dialog->Text[2]->setFocus();
        QTest::keyClick(dialog->Text[2], Qt::Key_F12);
        focused = dialog->focusWidget();
        QVERIFY(focused == dialog->Text[focus]);
        QVERIFY(dialog->isVisible());
        after = {dialog->Text[0]->text(), dialog->Text[1]->text(), dialog->Text[2]->text()};
    });
    QVERIFY(shown);
    QCOMPARE(script.messages(), QStringList{message});
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    QCOMPARE(after, names);

    Rows expected = Sample;
    if (stored) {
        const Rows now = storedRows();
        QCOMPARE(now.size(), Sample.size() + 1);
        // The code of a new record is made by the program and cannot be known beforehand, so the
        // added row is the one that is not in Sample.
        QStringList added;
        for (const QStringList &row : now) {
            if (!Sample.contains(row))
                added = row;
        }
        QCOMPARE(added.mid(1), (QStringList{names.at(2), names.at(1), names.at(0)}));
        QCOMPARE(added.at(0).size(), 38);
        expected.append(added);
        QCOMPARE(listRows(*window->Grid1).constLast(), added);
        QCOMPARE(window->Grid1->rowHeight(window->Grid1->rows() - 1), 23);
    } else {
        QCOMPARE(storedRows(), sorted(Sample));
    }
    QCOMPARE(listRows(*window->Grid1).size(), expected.size());
    QCOMPARE(window->Text1->text(), QString::number(expected.size()));
    QCOMPARE(treeLines(*window->TreeView1), treeBefore);
}

// The dialog stays open with its texts after a successful add, so the second click submits the
// same names. It must be refused because the search now finds the row stored a moment earlier.
void CategoryWindowTests::addOfTheSameLeafTwiceIsRefusedTheSecondTime()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1005 *window = openWindow(Sample);
    QVERIFY(window);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    whileShown<Form1006>([&] { window->Command1->click(); }, [&](Form1006 *dialog) {
        typeNames(dialog, QStringLiteral("铁黑"), QStringLiteral("颜料"), QStringLiteral("辅料"));
        dialog->Command1->click();
        dialog->Command1->click();
    });
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("添加成功!"), QStringLiteral("分类名称[铁黑]已存在！")}));
    QCOMPARE(storedRows().size(), 3);
    QCOMPARE(window->Grid1->rows(), 4);
}

// Opens the modify dialog on a clicked row and checks what reaches it. Besides the three names,
// the labels carry the grid row, the record code and the leaf name as it stood when the dialog
// opened.
void CategoryWindowTests::modifyLoadsTheChosenRecord()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1005 *window = openWindow(Sample);
    QVERIFY(window);
    const int row = rowOfLeaf(*window->Grid1, QStringLiteral("石英砂"));
    clickRow(window, row);
    QCOMPARE(window->CurrentRow, row);
    QStringList loaded;
    const bool shown = whileShown<Form1007>([&] { window->Command2->click(); }, [&](Form1007 *dialog) {
        loaded = {dialog->Text[0]->text(), dialog->Text[1]->text(), dialog->Text[2]->text(),
                  dialog->Lab_row->text(), dialog->Lab_code->text(), dialog->Lab_name->text()};
        QTest::keyClick(dialog->Text[0], Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY(shown);
    QCOMPARE(loaded, (QStringList{QStringLiteral("石英砂"), QStringLiteral("砂"), QStringLiteral("骨料"),
                                  QString::number(row), Code2, QStringLiteral("石英砂")}));
    QCOMPARE(storedRows(), sorted(Sample));
}

// The checks run in the same order as on adding, but a leaf that another row uses gets its own
// message and sends the focus to box 0.
void CategoryWindowTests::modifyChecksInOrderAndRewritesTheRow_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QStringList>("names");  // leaf, middle, top
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");          // -1: the dialog closes
    QTest::addColumn<bool>("stored");

    addBackendCase("leaf blank", QStringList{" ", "", ""}, QStringLiteral("原料类别不允许为空!"), 0, false);
    addBackendCase("middle blank", QStringList{QStringLiteral("钛白粉"), "", ""}, QStringLiteral("父类别不允许为空!"), 1, false);
    addBackendCase("top blank", QStringList{QStringLiteral("钛白粉"), QStringLiteral("颜料"), "  "},
                   QStringLiteral("爷类别不允许为空!"), 2, false);
    addBackendCase("leaf of another row", QStringList{QStringLiteral("石英砂"), QStringLiteral("颜料"), QStringLiteral("辅料")},
                   QStringLiteral("原料类别名称重复,请重新录入!"), 0, false);
    // The seeded duplicate leaf proves that an unchanged leaf is not looked up.
    addBackendCase("unchanged leaf, new upper levels", QStringList{QStringLiteral("钛白粉"), QStringLiteral("白色颜料"), QStringLiteral("填料")},
                   QStringLiteral("修改成功！"), -1, true);
    // The trailing blank makes this a new name, so it is searched for. 钛白粉 is seeded a second time
    // under Code3, and the change would be refused if the search ignored the blank.
    addBackendCase("a blank added to the leaf is a change", QStringList{QStringLiteral("钛白粉 "), QStringLiteral("颜料"), QStringLiteral("辅料")},
                   QStringLiteral("修改成功！"), -1, true);
    addBackendCase("new leaf name", QStringList{QStringLiteral("金红石"), QStringLiteral("颜料"), QStringLiteral("辅料")},
                   QStringLiteral("修改成功！"), -1, true);
}

void CategoryWindowTests::modifyChecksInOrderAndRewritesTheRow()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    QFETCH(int, focus);
    QFETCH(bool, stored);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Rows rows = Sample;
    rows.append({Code3, QStringLiteral("其他"), QStringLiteral("其他"), QStringLiteral("钛白粉")});
    Form1005 *window = openWindow(rows);
    QVERIFY(window);
    const QStringList treeBefore = treeLines(*window->TreeView1);
    int row = -1;
    // 钛白粉 occurs twice in these rows, so the row is found by its code; rowOfLeaf could return the
    // other one.
    for (int r = 1; r < window->Grid1->rows(); ++r) {
        if (window->Grid1->cellText(r, 0) == Code1)
            row = r;
    }
    clickRow(window, row);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    bool stayed = false;
    QWidget *focused = nullptr;
    // A successful save closes the dialog, which may delete it while the key press is still being
    // handled. The guarded pointer turns null then.
    QPointer<Form1007> seen;
    whileShown<Form1007>([&] { window->Command2->click(); }, [&](Form1007 *dialog) {
        seen = dialog;
        typeNames(dialog, names.at(0), names.at(1), names.at(2));
        QTest::keyClick(dialog->Text[1], Qt::Key_F12);
        stayed = !seen.isNull() && dialog->isVisible();
        focused = dialog->focusWidget();
        // A refused save leaves the dialog open. The condition also keeps the -1 of the closing
        // cases from being used as an index.
        if (stayed)
            QVERIFY(focused == dialog->Text[focus]);
    });
    QCOMPARE(script.messages(), QStringList{message});
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    QCOMPARE(stayed, focus >= 0);

    if (stored)
        rows[0] = QStringList{Code1, names.at(2), names.at(1), names.at(0)};
    QCOMPARE(storedRows(), sorted(rows));
    // listRows skips the captions, so grid row r is entry r - 1. The edit must land in the row
    // that was clicked.
    QCOMPARE(listRows(*window->Grid1).at(row - 1), rows.at(0));
    QCOMPARE(sorted(listRows(*window->Grid1)), sorted(rows));
    QCOMPARE(treeLines(*window->TreeView1), treeBefore);
}

// Another user is played by deleting the record once the dialog has loaded it. The save then
// matches no row and must report something other than success, put nothing back into the table and
// leave the dialog open.
void CategoryWindowTests::modifyOfARecordGoneMeanwhileWritesNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1005 *window = openWindow(Sample);
    QVERIFY(window);
    const int row = rowOfLeaf(*window->Grid1, QStringLiteral("钛白粉"));
    clickRow(window, row);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    bool stayed = false;
    whileShown<Form1007>([&] { window->Command2->click(); }, [&](Form1007 *dialog) {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("delete from yllb_table where yllb_code = ?"), {Code1}).failed());
        // 金红石 is not in the table, so the duplicate check passes and the save gets as far as the
        // update.
        typeNames(dialog, QStringLiteral("金红石"), QStringLiteral("颜料"), QStringLiteral("辅料"));
        dialog->Command1->click();
        stayed = dialog->isVisible();
    });
    QVERIFY(stayed);
    QCOMPARE(script.messages().size(), 1);
    QVERIFY(script.messages().at(0) != QStringLiteral("修改成功！"));
    QCOMPARE(storedRows(), sorted(Sample.mid(1)));
    QCOMPARE(sorted(listRows(*window->Grid1)), sorted(Sample));
}

// removed means that the window itself deleted the record. In the last case the row is missing
// from the table too, but the test took it out, so the list must keep it.
void CategoryWindowTests::deleteAsksBeforeRemoving_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("goneMeanwhile");
    QTest::addColumn<bool>("removed");

    addBackendCase("cancel", MessageAnswer::Cancel, false, false);
    addBackendCase("ok", MessageAnswer::Ok, false, true);
    addBackendCase("record gone meanwhile", MessageAnswer::Ok, true, false);
}

void CategoryWindowTests::deleteAsksBeforeRemoving()
{
    QFETCH(Backend, backend);
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, goneMeanwhile);
    QFETCH(bool, removed);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1005 *window = openWindow(Sample);
    QVERIFY(window);
    const QStringList treeBefore = treeLines(*window->TreeView1);
    const int row = rowOfLeaf(*window->Grid1, QStringLiteral("钛白粉"));
    clickRow(window, row);
    if (goneMeanwhile) {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("delete from yllb_table where yllb_code = ?"), {Code1}).failed());
    }

    MessageScript script;
    script.answer(answer);
    // The second answer is for the result message and stays unused after Cancel, which the count
    // of shown messages confirms.
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->TreeView1, Qt::Key_F8);

    QCOMPARE(script.shown().at(0).text, QStringLiteral("确认是否删除？"));
    QCOMPARE(script.shown().at(0).buttons, MessageButtons::OkCancel);
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Question);
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    const Rows remaining = Sample.mid(1);
    if (answer == MessageAnswer::Cancel) {
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(storedRows(), sorted(Sample));
    } else {
        QCOMPARE(script.shown().size(), 2);
        // Compared as a yes or no, so the case of the missing record accepts any text but the
        // success message.
        QCOMPARE(script.shown().at(1).text == QStringLiteral("删除成功！"), removed);
        QCOMPARE(storedRows(), sorted(remaining));
    }
    QCOMPARE(sorted(listRows(*window->Grid1)), sorted(removed ? remaining : Sample));
    // The tree keeps the leaf until it is rebuilt.
    QCOMPARE(treeLines(*window->TreeView1), treeBefore);
    // The number stays, so after a removal it points at the row that moved up.
    // keysWithNoChosenRowDoNothing covers the last row, where the number has to drop.
    QCOMPARE(window->CurrentRow, row);
}

void CategoryWindowTests::keysWithNoChosenRowDoNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1005 *window = openWindow(Sample);
    QVERIFY(window);
    QCOMPARE(window->CurrentRow, 0);
    MessageScript script;
    QTest::keyClick(window->Grid1, Qt::Key_F7);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    QVERIFY(!WindowRegistry::find<Form1007>());
    QVERIFY(script.shown().isEmpty());

    // After deletes the remembered row never reaches past the list: once the
    // last row is gone, F7 and F8 do nothing again.
    const int last = window->Grid1->rows() - 1;
    clickRow(window, last);
    QCOMPARE(window->CurrentRow, last);
    for (int i = 0; i < 4; ++i)
        script.answer(MessageAnswer::Ok);
    // Of rows 1 and 2, the last one goes first. CurrentRow must fall from 2 to 1, because the
    // second click deletes the remaining row without a new choice.
    window->command3->click();
    QVERIFY(window->CurrentRow < window->Grid1->rows());
    window->command3->click();
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("确认是否删除？"), QStringLiteral("删除成功！"),
                                             QStringLiteral("确认是否删除？"), QStringLiteral("删除成功！")}));
    QCOMPARE(window->Grid1->rows(), 1);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    window->Command2->click();
    QCOMPARE(script.shown().size(), 4);
    QVERIFY(!WindowRegistry::find<Form1007>());
    QVERIFY(storedRows().isEmpty());
}

// Changes the table behind the window in two ways, one leaf added and one removed, and then
// refreshes. The tree must show both changes while the list shows neither: the refresh runs Timer1
// and leaves Timer2 alone.
void CategoryWindowTests::refreshRebuildsTheTreeOnly()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1005 *window = openWindow(Sample);
    QVERIFY(window);
    QSignalSpy rebuilt(window->Timer1, &LoadTimer::loaded);
    QSignalSpy refilled(window->Timer2, &LoadTimer::loaded);
    {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("insert into yllb_table (yllb_code, yllb_yname, yllb_fname, yllb_name) values (?, ?, ?, ?)"),
                        {Code3, QStringLiteral("辅料"), QStringLiteral("颜料"), QStringLiteral("铁黑")}).failed());
        QVERIFY(!RunSql(scope, QStringLiteral("delete from yllb_table where yllb_code = ?"), {Code2}).failed());
    }
    QTest::keyClick(window->Text1, Qt::Key_F5);
    // F5 starts the timer and returns; the tree is rebuilt when the timer fires, hence the wait
    // below.
    QVERIFY(window->Timer1->timer()->isActive());
    QTRY_COMPARE(rebuilt.count(), 1);
    QCOMPARE(treeLines(*window->TreeView1),
             (QStringList{QStringLiteral("辅料"), QStringLiteral(" 颜料"), QStringLiteral("  钛白粉"), QStringLiteral("  铁黑")}));
    QCOMPARE(refilled.count(), 0);
    QVERIFY(!window->Timer2->timer()->isActive());
    QCOMPARE(sorted(listRows(*window->Grid1)), sorted(Sample));
}

// The names hold characters with a meaning in SQL: a single quote ends a string and % is a
// wildcard in a LIKE pattern. They must come through storing, searching, renaming and the tree
// unchanged, so the statements have to treat them as plain values.
void CategoryWindowTests::namesAreStoredAsTyped()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1005 *window = openWindow(Sample);
    QVERIFY(window);
    const QString leaf = QStringLiteral("O'Neil 5% \"白\"");
    const QString middle = QStringLiteral("it's 100%");
    const QString top = QStringLiteral("say \"hi\" ' %");
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    whileShown<Form1006>([&] { window->Command1->click(); }, [&](Form1006 *dialog) {
        typeNames(dialog, leaf, middle, top);
        dialog->Command1->click();
        // The same leaf is found again as typed.
        dialog->Command1->click();
    });
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("添加成功!"), QStringLiteral("分类名称[") + leaf + QStringLiteral("]已存在！")}));
    QStringList added;
    for (const QStringList &row : storedRows()) {
        if (row.at(3) == leaf)
            added = row;
    }
    QCOMPARE(added.mid(1), (QStringList{top, middle, leaf}));

    // Modify finds it by its code and renames it, still as typed.
    const int row = rowOfLeaf(*window->Grid1, leaf);
    clickRow(window, row);
    const QString renamed = leaf + QStringLiteral("'%");
    script.answer(MessageAnswer::Ok);
    whileShown<Form1007>([&] { window->Command2->click(); }, [&](Form1007 *dialog) {
        QCOMPARE(dialog->Text[2]->text(), top);
        dialog->Text[0]->setText(renamed);
        dialog->Command1->click();
    });
    QCOMPARE(script.messages().constLast(), QStringLiteral("修改成功！"));
    QCOMPARE(window->Grid1->cellText(row, 3), renamed);

    // Neither the add nor the rename touches the tree, so it is refreshed before the node is
    // looked up. The code found earlier still leads to it, since renaming keeps the code.
    QSignalSpy rebuilt(window->Timer1, &LoadTimer::loaded);
    window->command4->click();
    QTRY_COMPARE(rebuilt.count(), 1);
    QTreeWidgetItem *node = window->TreeView1->node(added.at(0));
    QVERIFY(node);
    QCOMPARE(node->text(0), renamed);
    QCOMPARE(node->parent()->text(0), middle);
    QCOMPARE(node->parent()->parent()->text(0), top);
}

// Presses Enter three times from the first box: to the middle, to the top, then to the save
// button. The third press puts the focus on the button without pressing it, so no message appears
// and nothing is stored.
void CategoryWindowTests::enterMovesThroughTheBoxesToSave()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1005 *window = openWindow(Sample);
    QVERIFY(window);
    MessageScript script;
    QList<QWidget *> path;
    QList<QWidget *> expected;
    whileShown<Form1006>([&] { window->Command1->click(); }, [&](Form1006 *dialog) {
        typeNames(dialog, QStringLiteral("铁黑"), QStringLiteral("颜料"), QStringLiteral("辅料"));
        dialog->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == dialog);
        dialog->Text[0]->setFocus();
        QCOMPARE(dialog->focusWidget(), static_cast<QWidget *>(dialog->Text[0]));
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            path.append(dialog->focusWidget());
            if (i == 0)
                QTRY_COMPARE(dialog->Text[1]->selectedText(), QStringLiteral("颜料"));
        }
        expected = {dialog->Text[1], dialog->Text[2], dialog->Command1};
        const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
        if (!shots.isEmpty() && backend == Backend::Local)
            QVERIFY(dialog->grab().save(QDir(shots).filePath(QStringLiteral("category-add.png"))));
    });
    QCOMPARE(path, expected);
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(storedRows(), sorted(Sample));
}

// The class is declared in this source file alone, so main.cpp reaches it through this function.
// The object has no parent, which leaves its lifetime to the caller.
QObject *makeCategoryWindowTests()
{
    return new CategoryWindowTests;
}

#include "tst_categorywindow.moc"
