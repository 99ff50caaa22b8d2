/*
 * Checks the product list beside the category tree: what a click or a key in the tree lists, and
 * when a listed row may be opened in the formula editor. Each test opens a database for the
 * backend of its data row, stores the fixture and only then opens the browser, so that the tree
 * has nodes to show. It then drives the window and reads back the grid, the count box and
 * CurrentRow.
 */
#include "formulafixture.h"

#include "formulas/form3002.h"
#include "platform/waitpicture.h"
#include "support/messagescript.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Counts how often a widget is shown: the wait picture comes up once for
// every fill of the list.
class ShowCount : public QObject
{
public:
    // Qt removes the filter when this object dies, so a counter local to a test leaves nothing on
    // the widget.
    explicit ShowCount(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++count;
        return false;
    }
};

} // namespace

using namespace Fixture;

class FormulaBrowserTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every data row, a failed one too, so no window stays open for the
    // next row.
    void cleanup() { closeAllWindows(); }

    void nodeClickListsOnlyALeafsProducts_data();
    void nodeClickListsOnlyALeafsProducts();
    void aLeafChosenByKeysOrByClickListsItsProductsOnce_data();
    void aLeafChosenByKeysOrByClickListsItsProductsOnce();
    void modifyWaitsForAChosenRowAfterEveryRefill_data() { addBackendColumn(); addBackendRows(); }
    void modifyWaitsForAChosenRowAfterEveryRefill();
};

void FormulaBrowserTests::nodeClickListsOnlyALeafsProducts_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("node");       // the key of the clicked node
    QTest::addColumn<QStringList>("codes");  // the list afterwards
    QTest::addColumn<QString>("count");
    const QStringList both{ProductA, ProductB};
    addBackendCase("leaf", QString(code(1)), both, QStringLiteral("2"));
    addBackendCase("empty leaf", QString(code(2)), QStringList(), QStringLiteral("0"));
    addBackendCase("leaf under a top name with a backslash", QString(code(3)), QStringList{ProductC},
                   QStringLiteral("1"));
    // A top or middle node leaves the listed leaf as it was.
    addBackendCase("top", QStringLiteral("A人造石"), both, QStringLiteral("2"));
    // The doubled backslash is C++ escaping: the key holds a single one.
    addBackendCase("middle under the backslash top", QStringLiteral("B4|人造\\石异形类"), both, QStringLiteral("2"));
}

void FormulaBrowserTests::nodeClickListsOnlyALeafsProducts()
{
    QFETCH(Backend, backend);
    QFETCH(QString, node);
    QFETCH(QStringList, codes);
    QFETCH(QString, count);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeAll());
    Form3001 *browser = openBrowser();
    QVERIFY(browser);
    QCOMPARE(browser->windowTitle(), QStringLiteral("    产品配方    "));
    // The first leaf fills the list with two products, so the empty leaf has rows to remove and a
    // top or middle node has rows to keep.
    browser->TreeView1_NodeClick(browser->TreeView1->node(code(1)));
    QVERIFY(browser->TreeView1->node(node));
    browser->TreeView1_NodeClick(browser->TreeView1->node(node));

    QCOMPARE(columnTexts(*browser->Grid1, 1), codes);
    QCOMPARE(browser->Text1->text(), count);
    // Every field under its own caption.
    const int names = column(*browser->Grid1, QStringLiteral("产品名称"));
    const int leaves = column(*browser->Grid1, QStringLiteral("产品类别"));
    for (int r = 1; r < browser->Grid1->rows(); ++r) {
        const QString key = browser->Grid1->cellText(r, 1);
        // The expected text is looked up by the code in the same row, so a field under a wrong
        // caption fails.
        QCOMPARE(browser->Grid1->cellText(r, names),
                 stored(QStringLiteral("select cpsx_name from cpsx_table where cpsx_code = ?"), {key}).toString());
        QCOMPARE(browser->Grid1->cellText(r, leaves),
                 stored(QStringLiteral("select cpsx_yllb from cpsx_table where cpsx_code = ?"), {key}).toString());
    }
    saveShot(browser, QStringLiteral("formula-browser.png"), backend);
}

void FormulaBrowserTests::aLeafChosenByKeysOrByClickListsItsProductsOnce_data()
{
    addBackendColumn();
    QTest::addColumn<bool>("byKeys");
    addBackendCase("Down from the node above", true);
    addBackendCase("a click", false);
}

// A mouse click in a tree both moves the current item and reports a click, while a key only moves
// the current item. Either way the list must be filled once, not once per signal.
void FormulaBrowserTests::aLeafChosenByKeysOrByClickListsItsProductsOnce()
{
    QFETCH(Backend, backend);
    QFETCH(bool, byKeys);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeAll());
    Form3001 *browser = openBrowser();
    QVERIFY(browser);
    KeyedTree *tree = browser->TreeView1;
    QTreeWidgetItem *leaf = tree->node(code(1));
    QVERIFY(leaf);
    // Down steps over collapsed children and visualItemRect is empty for them, so the leaf has to
    // be visible first.
    tree->expandAll();
    tree->setCurrentItem(leaf->parent());
    tree->setFocus();
    QTRY_VERIFY(tree->hasFocus());
    QCOMPARE(browser->Text1->text(), QString());

    // Counting starts after the setup, so only the key or the click below adds to it.
    const ShowCount fills(browser->picLOAD);
    if (byKeys)
        QTest::keyClick(tree, Qt::Key_Down);
    else
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(leaf).center());
    QCOMPARE(tree->currentItem(), leaf);
    QCOMPARE(fills.count, 1);
    QCOMPARE(columnTexts(*browser->Grid1, 1), (QStringList{ProductA, ProductB}));
    QCOMPARE(browser->Text1->text(), QStringLiteral("2"));
    // Up to the middle node again lists nothing new.
    QTest::keyClick(tree, Qt::Key_Up);
    QCOMPARE(tree->currentItem(), leaf->parent());
    QCOMPARE(fills.count, 1);
    QCOMPARE(browser->Text1->text(), QStringLiteral("2"));
}

// F6 must do nothing until a row is chosen, first after a node click and again after a query.
void FormulaBrowserTests::modifyWaitsForAChosenRowAfterEveryRefill()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeAll());
    Form3001 *browser = openBrowser();
    QVERIFY(browser);
    browser->TreeView1_NodeClick(browser->TreeView1->node(code(1)));
    QTest::keyClick(browser->Grid1, Qt::Key_F6);
    QCOMPARE(WindowRegistry::find<Form3003>(), nullptr);

    clickCell(*browser->Grid1, 2, 3);
    QCOMPARE(browser->CurrentRow, 2);
    // A query replaces the list: the row chosen before names nothing now.
    QVERIFY(whileShown<Form3002>([&] { QTest::keyClick(browser->Grid1, Qt::Key_F3); }, [](Form3002 *query) {
        query->Com_zd[0]->setCurrentText(QStringLiteral("产品类别"));
        query->Com_zd_Click(0);
        query->Com_tj[0]->setCurrentText(QStringLiteral("等于"));
        query->Com_nr[0]->setEditText(QStringLiteral("石英石"));
        query->Command1_Click();
    }));
    // The query also lists two rows, so a kept CurrentRow of 2 would still point at a product, one
    // nobody chose. It has to go back to 0.
    QCOMPARE(browser->Text1->text(), QStringLiteral("2"));
    QCOMPARE(browser->CurrentRow, 0);
    QTest::keyClick(browser->Grid1, Qt::Key_F6);
    QCOMPARE(WindowRegistry::find<Form3003>(), nullptr);

    clickCell(*browser->Grid1, 1, 3);
    const QString chosen = browser->Grid1->cellText(1, 1);
    QTest::keyClick(browser->Grid1, Qt::Key_F6);
    Form3003 *editor = WindowRegistry::find<Form3003>();
    QVERIFY(editor);
    QCOMPARE(editor->Lab_code->text(), chosen);
    // The label changes at once, but the product is loaded later, hence the wait.
    QTRY_COMPARE(editor->loadedProduct(), chosen);
}

QObject *makeFormulaBrowserTests()
{
    return new FormulaBrowserTests;
}

#include "tst_formulabrowser.moc"
