/*
 * Drives the style chooser window (Form4002) through simulated keys, clicks, pastes and
 * input-method text, and compares what its two lists, its boxes and its category tree then show.
 * Tests build a TestDatabase for the backend of the current data row, store categories, styles or
 * customers where they need them, and only then open the window, since it reads those tables. A
 * click on a tree node picks one of two layouts: 方形 shows the size list Grid2 with its dimension
 * boxes, other categories show the volume list Grid1. Expected row counts include header rows, two
 * in Grid2 and one in Grid1. Text boxes are addressed by index: 0 to 2 are length, width and
 * thickness, 3 and 4 customer number and name, and 5 the volume.
 */
#include "stylefixtures.h"

#include "grids/form001.h"
#include "platform/grid/colorvalue.h"
#include "platform/grid/sheetmodel.h"
#include "platform/twips.h"
#include "platform/numberbox.h"
#include "platform/waitpicture.h"
#include "orders/taskchooser.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QSet>

namespace {

// A customer: code, number, name, pinyin code.
bool storeCustomers(const QList<QStringList> &customers)
{
    // Each customer becomes one full-width row of 26 values: code, number and name at positions 0
    // to 2, nulls at 3 to 24, and the pinyin code at 25.
    QList<QVariantList> rows;
    for (const QStringList &c : customers) {
        QVariantList row{c.at(0), c.at(1), c.at(2)};
        // The padding stops at 25 values, so that the append after it lands exactly at position
        // 25. Any value added to the front of the row shortens the padding and leaves the pinyin
        // code in place.
        while (row.size() < 25)
            row << QVariant();
        row << c.at(3);
        rows << row;
    }
    return storeRows(QStringLiteral("kh_table"), rows);
}

// Types into the box as a user does; for an opening key the picker shows
// its candidates and `pick` chooses the first (or Esc closes it).
bool typeIntoCustomerBox(QLineEdit *box, const QString &typed, bool pick, QString *searched)
{
    // The return value tells whether the picker appeared while the keys were typed. The second
    // lambda runs only with a picker, so for a key that opens none `searched` keeps what the
    // caller put there.
    return whileShown<Form001>([&] { QTest::keyClicks(box, typed); },
                               [&](Form001 *picker) {
                                   *searched = picker->Text->text();
                                   // Row 0 is the heading, so more than one row means that a
                                   // candidate has arrived. Picking before that would find nothing
                                   // to choose. A failed wait returns from this lambda only, not
                                   // from the calling test, though Qt Test still records the
                                   // failure.
                                   QTRY_VERIFY(picker->Grid1->rows() > 1);
                                   if (pick) {
                                       // The first Return goes to the search box and the second to
                                       // the list, where it takes the current candidate. Both are
                                       // needed for a pick.
                                       QTest::keyClick(picker->Text, Qt::Key_Return);
                                       QTest::keyClick(picker->Grid1, Qt::Key_Return);
                                   } else {
                                       QTest::keyClick(picker, Qt::Key_Escape);
                                   }
                               });
}

// A user's double click: the press makes the cell current first.
void doubleClickCell(sheet::SheetGrid &grid, int row, int col)
{
    clickCell(grid, row, col);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(row, col).center());
}

} // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name ending in
// _data. Most data slots add just the backend column and its rows, so those tests run once for
// each backend row. Tests with further columns define their data slot below. A new test needs both
// slots, because its body fetches "backend".
class StyleChooserTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also after one that failed and returned early. The
    // test's own locals, its TestDatabase among them, have been destroyed by then, while the
    // windows it opened are still there to be closed.
    void cleanup() { closeAllWindows(); }

    void theOrderWindowOpensANewChooserWhoseTreeFollowsItsTimer_data() { addBackendColumn(); addBackendRows(); }
    void theOrderWindowOpensANewChooserWhoseTreeFollowsItsTimer();
    void listsAreLaidOutWithTheirHeadersAndColours_data() { addBackendColumn(); addBackendRows(); }
    void listsAreLaidOutWithTheirHeadersAndColours();
    void choosingACategoryShowsItsLayoutAndStyles_data();
    void choosingACategoryShowsItsLayoutAndStyles();
    void aSizeStyleRowFillsTheDimensionBoxes_data() { addBackendColumn(); addBackendRows(); }
    void aSizeStyleRowFillsTheDimensionBoxes();
    void aChoiceDuringALoadShowsItsListAfterIt_data() { addBackendColumn(); addBackendRows(); }
    void aChoiceDuringALoadShowsItsListAfterIt();
    void enterInTheTreeChoosesAndMovesToTheList_data() { addBackendColumn(); addBackendRows(); }
    void enterInTheTreeChoosesAndMovesToTheList();
    void arrowsInTheTreeChooseAsAClickDoes_data() { addBackendColumn(); addBackendRows(); }
    void arrowsInTheTreeChooseAsAClickDoes();
    void aFailingListQueryLeavesTheWindowAsItWas_data() { addBackendColumn(); addBackendRows(); }
    void aFailingListQueryLeavesTheWindowAsItWas();
    void addersRunOnlyOnStyleRowsOfTheShownList_data() { addBackendColumn(); addBackendRows(); }
    void addersRunOnlyOnStyleRowsOfTheShownList();

    void dimensionBoxesGiveTheVolume_data();
    void dimensionBoxesGiveTheVolume();
    void dimensionBoxesHoldDigitsHoweverTextArrives_data();
    void dimensionBoxesHoldDigitsHoweverTextArrives();
    void enterMovesAlongTheBoxesChain_data() { addBackendColumn(); addBackendRows(); }
    void enterMovesAlongTheBoxesChain();
    void customerKeysOpenThePickerOnlyForLettersAndDigits_data();
    void customerKeysOpenThePickerOnlyForLettersAndDigits();
    void aPickedCustomerFillsBothBoxesAndOnlyTheUserClearsIt_data();
    void aPickedCustomerFillsBothBoxesAndOnlyTheUserClearsIt();
};

// Opens the chooser from the order window twice with F6. The first opening leaves a chosen
// category, filled boxes and a current row behind, so the second can show that none of it is
// carried over.
void StyleChooserTests::theOrderWindowOpensANewChooserWhoseTreeFollowsItsTimer()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeRows(QStringLiteral("sc_yslb_table"),
                      {categoryRow(1, QStringLiteral("圆柱")), categoryRow(2, QStringLiteral("O'K")),
                       categoryRow(3, QStringLiteral("罗马柱"))}));
    QVERIFY(storeRows(QStringLiteral("sc_ysmc_table"), {sizeStyleRow(1, QStringLiteral("大板"), 2400, 1200, 20)}));
    Form4001 *order = openOrderWindow(false);
    QVERIFY(order);
    // This product code has to reach the chooser, where productCode() is compared with it in both
    // openings.
    order->Lab_code->setText(QStringLiteral("{P}"));

    for (int opening = 0; opening < 2; ++opening) {
        // A failing check inside the lambda leaves only the lambda. The flag is set after the last
        // check, so testing it outside stops the whole test when one of them failed.
        bool checked = false;
        const bool ran = whileShown<Form4002>([&] { QTest::keyClick(order->Text.at(0), Qt::Key_F6); },
                                              [&](Form4002 *chooser) {
            QCOMPARE(chooser->windowTitle(), QStringLiteral("选取样式"));
            QCOMPARE(chooser->size(), Twips::size(13740, 7485));
            QCOMPARE(chooser->productCode(), QStringLiteral("{P}"));
            QCOMPARE(chooser->callerTag(), QStringLiteral("生产指令单"));
            // The first opening ends with Grid2Row at 2, so in the second round this and the next
            // line would fail on a reused window.
            QCOMPARE(chooser->Grid1Row, 0);
            QCOMPARE(chooser->Grid2Row, 0);
            // The 方形 layout with an empty size list until a choice.
            QVERIFY(chooser->Grid2->isVisible());
            QVERIFY(!chooser->Grid1->isVisible());
            QVERIFY(chooser->Frame2->isVisible());
            QVERIFY(!chooser->Frame3->isVisible());
            QVERIFY(chooser->Command8->isVisible() && chooser->Command7->isVisible());
            QVERIFY(!chooser->command3->isVisible() && !chooser->command4->isVisible());
            // Two rows are the two header rows of the size list, hence no style yet.
            QCOMPARE(chooser->Grid2->rows(), 2);
            // The tree is filled by a timer after the window appears, so the test waits up to five
            // seconds. The layout checks above need no tree and come before the wait.
            QTRY_VERIFY_WITH_TIMEOUT(treeBuilt(chooser), 5000);
            const QStringList texts = nodeTexts(chooser->TreeView1);
            QCOMPARE(texts.value(0), QStringLiteral("方形"));
            // The count is checked apart from the names because a set would hide a category listed
            // twice. Only 方形 has a fixed place, at the top; the stored categories may come in any
            // order.
            QCOMPARE(texts.size(), 4);
            QCOMPARE(asSet(texts.mid(1)), (QSet<QString>{"圆柱", "O'K", "罗马柱"}));
            // A node carries its category's code as user data. Category 2 of the fixture has the
            // code made from 702.
            QCOMPARE(node(chooser->TreeView1, QStringLiteral("O'K"))->data(0, Qt::UserRole).toString(),
                     testCode(702));
            // The build selects nothing and fills no list.
            QVERIFY(chooser->TreeView1->selectedItems().isEmpty());
            QCOMPARE(chooser->Grid2->rows(), 2);
            QVERIFY(chooser->picLOAD->isHidden());
            if (opening == 0) {
                QVERIFY(clickNode(chooser, QStringLiteral("方形")));
                // Two header rows and the one stored style make three.
                QTRY_COMPARE(chooser->Grid2->rows(), 3);
                clickCell(*chooser->Grid2, 2, 1);
                QCOMPARE(chooser->Grid2Row, 2);
            } else {
                // A new window: nothing kept from the first opening.
                QCOMPARE(chooser->Text.at(0)->text(), QStringLiteral("0"));
                QCOMPARE(chooser->keptCategory(), QString());
                saveChooserShot(chooser, QStringLiteral("style-chooser-opened.png"), backend);
            }
            checked = true;
            QTest::keyClick(chooser->Text.at(3), Qt::Key_Escape);
        });
        QVERIFY(ran);
        QVERIFY(checked);
        // The window must have left the registry before F6 is pressed again, or the next round
        // could meet the old one.
        QTRY_VERIFY(!WindowRegistry::find<Form4002>());
    }
}

// Pins the look of both lists while they hold nothing but headers: widths, merged header cells,
// alignment, number format, heights, fonts and colours. One volume row is added at the end to tell
// shown text from stored text.
void StyleChooserTests::listsAreLaidOutWithTheirHeadersAndColours()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form4002 *window = openChooser();
    QVERIFY(window);
    const sheet::SheetGrid &volumes = *window->Grid1;
    const sheet::SheetGrid &sizes = *window->Grid2;
    QCOMPARE(volumes.cols(), 5);
    QCOMPARE(volumes.rows(), 1);
    QCOMPARE(volumes.fixedRows(), 1);
    QCOMPARE(sizes.cols(), 5);
    QCOMPARE(sizes.rows(), 2);
    QCOMPARE(sizes.fixedRows(), 2);
    // A width of 0 hides a column that still holds data. Column 0 keeps the style's code in both
    // lists, and column 4 of the volume list keeps the picture path, which other tests read back
    // through the cell texts.
    const QList<int> volumeWidths{0, 100, 68, 70, 0};
    const QList<int> sizeWidths{0, 90, 55, 55, 55};
    for (int c = 0; c < 5; ++c) {
        QCOMPARE(volumes.columnWidth(c), volumeWidths.at(c));
        QCOMPARE(sizes.columnWidth(c), sizeWidths.at(c));
    }
    QCOMPARE(rowTexts(volumes, 0).mid(1, 3), (QStringList{"样式名称", "体积", "单位"}));
    QCOMPARE(sizes.cellText(0, 1), QStringLiteral("样式名称"));
    QCOMPARE(sizes.cellText(1, 1), QStringLiteral("样式名称"));
    // blockAt takes row and column, but QPoint takes column first. The rectangle from (1, 0) to
    // (1, 1) is therefore column 1 over both header rows, and the next one is columns 2 to 4 of
    // row 0.
    QCOMPARE(sizes.model()->blockAt(0, 1), QRect(QPoint(1, 0), QPoint(1, 1)));
    QCOMPARE(sizes.model()->blockAt(0, 3), QRect(QPoint(2, 0), QPoint(4, 0)));
    // Column 4 is the last cell of the merged block, so this shows that the heading can be read
    // from a cell other than the block's first.
    QCOMPARE(sizes.cellText(0, 4), QStringLiteral("尺寸(mm)"));
    QCOMPARE(rowTexts(sizes, 1).mid(2), (QStringList{"长", "宽", "高"}));
    for (int c = 1; c <= 3; ++c)
        QCOMPARE(volumes.columnAlignment(c), 14);
    for (int c = 1; c <= 4; ++c)
        QCOMPARE(sizes.columnAlignment(c), 14);
    QCOMPARE(int(volumes.model()->cellAlignment(0, 2)), 10);
    QCOMPARE(int(sizes.model()->cellAlignment(1, 4)), 10);
    QCOMPARE(volumes.columnFormat(2), 5);
    QCOMPARE(volumes.columnDecimals(2), 3);
    QCOMPARE(sizes.columnFormat(2), 0);
    QCOMPARE(volumes.rowHeight(0), 25);
    QCOMPARE(sizes.rowHeight(0), 20);
    QCOMPARE(sizes.rowHeight(1), 20);
    QCOMPARE(volumes.defaultRowHeight(), 20);
    QCOMPARE(volumes.defaultFont().family(), QStringLiteral("Tahoma"));
    QCOMPARE(sizes.defaultFont().pointSize(), 8);
    const QList<QColor> colours{sheet::colorFromValue(0x8000000F), Qt::white, QColor(231, 235, 247),
                                QColor(231, 235, 247), QColor(239, 243, 255), QColor(148, 190, 231)};
    for (int i = 1; i <= 6; ++i) {
        // List colours are numbered from 1 and the expected list from 0, hence the i - 1.
        QCOMPARE(volumes.listColor(i), colours.at(i - 1));
        QCOMPARE(sizes.listColor(i), colours.at(i - 1));
    }
    // A stored volume of 0.00025 shows 3 decimals and keeps its text.
    window->appendVolumeStyleRow({testCode(1), QStringLiteral("小件"), {}, {}, {}, QStringLiteral("0.00025"),
                                  QStringLiteral("立方米"), {}, QStringLiteral("圆柱")});
    QCOMPARE(volumes.displayText(1, 2), QStringLiteral("0.000"));
    QCOMPARE(volumes.cellText(1, 2), QStringLiteral("0.00025"));
}

// "rows" is the row count of the list after the choice, headers included: three size styles give 3
// + 2 = 5, three volume styles 3 + 1 = 4, and a category without styles 1. "firstStyle" holds the
// five cell texts of one style, code first; an empty list skips that comparison.
void StyleChooserTests::choosingACategoryShowsItsLayoutAndStyles_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("sizeLayout");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("firstStyle");
    const QStringList slab{testCode(801), "大板", "2400", "1200", "20"};
    const QStringList column{testCode(811), "罗马's柱", "0.25", "立方米", ""};
    addBackendCase("方形, three size styles", QStringLiteral("方形"), true, 5, slab);
    addBackendCase("volume category, three styles", QStringLiteral("圆柱"), false, 4, column);
    // An apostrophe would end a quoted SQL string early, so this category and the style 罗马's柱
    // check that such names pass through storing and querying unchanged.
    addBackendCase("apostrophe in the category", QStringLiteral("O'K"), false, 2,
                   QStringList{testCode(821), "OK柱", "1.5", "立方米", "/elsewhere/p.jpg"});
    addBackendCase("category without styles", QStringLiteral("空类"), false, 1, QStringList());
}

// Fills the opposite list first and then makes the choice under test. That way the test sees both
// what the choice must reset (chosen rows, picture, layout) and what it must leave alone (the rows
// of the hidden list).
void StyleChooserTests::choosingACategoryShowsItsLayoutAndStyles()
{
    QFETCH(Backend, backend);
    QFETCH(QString, category);
    QFETCH(bool, sizeLayout);
    QFETCH(int, rows);
    QFETCH(QStringList, firstStyle);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("sc_yslb_table"),
                      {categoryRow(1, QStringLiteral("圆柱")), categoryRow(2, QStringLiteral("O'K")),
                       categoryRow(3, QStringLiteral("空类"))}));
    QVERIFY(storeRows(QStringLiteral("sc_ysmc_table"),
                      {sizeStyleRow(1, QStringLiteral("大板"), 2400, 1200, 20),
                       sizeStyleRow(2, QStringLiteral("中板"), 1200, 600, 20),
                       sizeStyleRow(3, QStringLiteral("小板"), 600, 600, 15),
                       volumeStyleRow(11, QStringLiteral("罗马's柱"), 0.25, QStringLiteral("圆柱"), QString("")),
                       volumeStyleRow(12, QStringLiteral("方柱"), 0.5, QStringLiteral("圆柱"), QString("")),
                       volumeStyleRow(13, QStringLiteral("短柱"), 0.125, QStringLiteral("圆柱"), QString("")),
                       volumeStyleRow(21, QStringLiteral("OK柱"), 1.5, QStringLiteral("O'K"),
                                      QStringLiteral("/elsewhere/p.jpg"))}));
    Form4002 *window = openChooser();
    QVERIFY(window);
    // The other list holds rows from an earlier choice; they stay while hidden.
    QVERIFY(clickNode(window, sizeLayout ? QStringLiteral("圆柱") : QStringLiteral("方形")));
    const int otherRows = (sizeLayout ? window->Grid1 : window->Grid2)->rows();
    // Clicks the first style row, which is row 1 under one header row or row 2 under two. It gives
    // the window a remembered row, so the later checks for 0 prove a reset and not just the
    // initial value.
    clickCell(*(sizeLayout ? window->Grid1 : window->Grid2), sizeLayout ? 1 : 2, 1);
    QVERIFY(window->Grid1Row != 0 || window->Grid2Row != 0);
    // Any picture will do here; it only has to be there so that its removal by the next choice can
    // be seen.
    window->Image1->setPixmap(QPixmap(10, 10));

    QVERIFY(clickNode(window, category));
    sheet::SheetGrid *list = sizeLayout ? window->Grid2 : window->Grid1;
    sheet::SheetGrid *other = sizeLayout ? window->Grid1 : window->Grid2;
    QCOMPARE(list->rows(), rows);
    QCOMPARE(other->rows(), otherRows);
    QCOMPARE(window->showsSizeStyles(), sizeLayout);
    QCOMPARE(window->Frame2->isVisible(), sizeLayout);
    QCOMPARE(window->Frame3->isVisible(), !sizeLayout);
    QCOMPARE(window->Command8->isVisible(), sizeLayout);
    QCOMPARE(window->command4->isVisible(), !sizeLayout);
    QCOMPARE(window->Grid1Row, 0);
    QCOMPARE(window->Grid2Row, 0);
    QVERIFY(window->Image1->pixmap().isNull());
    QCOMPARE(window->keptCategory(), category);
    QVERIFY(window->picLOAD->isHidden());
    if (!firstStyle.isEmpty()) {
        QStringList found;
        // The style is searched for by its code in hidden column 0, since the order of the loaded
        // rows is not assumed. If the code is absent, `found` stays empty and the comparison
        // fails.
        for (int r = sizeLayout ? 2 : 1; r < list->rows(); ++r) {
            if (list->cellText(r, 0) == firstStyle.at(0))
                found = rowTexts(*list, r);
        }
        QCOMPARE(found, firstStyle);
    }
    // The same category again loads again and forgets the row.
    clickCell(*list, list->rows() - 1, 1);
    QVERIFY(clickNode(window, category));
    // An unchanged count shows that loading replaces the rows. Appending would give 8 for 方形
    // instead of 5.
    QCOMPARE(list->rows(), rows);
    QCOMPARE(window->Grid1Row, 0);
    QCOMPARE(window->Grid2Row, 0);
    if (category == u"圆柱")
        saveChooserShot(window, QStringLiteral("style-chooser-volume-styles.png"), backend);
    if (category == u"方形")
        saveChooserShot(window, QStringLiteral("style-chooser-size-styles.png"), backend);
}

// A click on a size row copies its three measures into the boxes, and the volume follows from
// them: 2400 x 1200 x 20 mm is 57,600,000 cubic millimetres, or 0.0576 cubic metres, shown as
// 0.058.
void StyleChooserTests::aSizeStyleRowFillsTheDimensionBoxes()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("sc_ysmc_table"), {sizeStyleRow(1, QStringLiteral("大板"), 2400, 1200, 20),
                                                        sizeStyleRow(2, QStringLiteral("小板"), 1, 1, 1)}));
    Form4002 *window = openChooser();
    QVERIFY(window);
    QVERIFY(clickNode(window, QStringLiteral("方形")));
    // With two styles stored, the slab is in row 2 or row 3. Looking at the name keeps the test
    // independent of the load order.
    const int big = window->Grid2->cellText(2, 1) == u"大板" ? 2 : 3;
    clickCell(*window->Grid2, big, 1);
    QCOMPARE(window->Grid2Row, big);
    QCOMPARE(window->Text.at(0)->text(), QStringLiteral("2400"));
    QCOMPARE(window->Text.at(1)->text(), QStringLiteral("1200"));
    QCOMPARE(window->Text.at(2)->text(), QStringLiteral("20"));
    QCOMPARE(window->Text.at(5)->text(), QStringLiteral("0.058"));
    // A click on a header row changes neither the chosen row nor a box.
    clickCell(*window->Grid2, 1, 3);
    QCOMPARE(window->Grid2Row, big);
    // The 5 differs from the slab's 2400, so a header click that copied the remembered row again
    // would be noticed.
    window->Text.at(0)->setText(QStringLiteral("5"));
    clickCell(*window->Grid2, 0, 2);
    QCOMPARE(window->Text.at(0)->text(), QStringLiteral("5"));
    // Setting the text from code recalculates the volume as well, so the calculation does not
    // depend on key presses.
    window->Text.at(0)->setText(QStringLiteral("2400"));
    QCOMPARE(window->Text.at(5)->text(), QStringLiteral("0.058"));
}

// Covers re-entry: a second category is clicked while the list of the first is still loading. The
// later choice must win, and both lists must end up complete.
void StyleChooserTests::aChoiceDuringALoadShowsItsListAfterIt()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("sc_yslb_table"), {categoryRow(1, QStringLiteral("圆柱"))}));
    QVERIFY(storeRows(QStringLiteral("sc_ysmc_table"),
                      {sizeStyleRow(1, QStringLiteral("大板"), 2400, 1200, 20),
                       volumeStyleRow(11, QStringLiteral("方柱"), 0.5, QStringLiteral("圆柱"), QString("")),
                       volumeStyleRow(12, QStringLiteral("短柱"), 0.125, QStringLiteral("圆柱"), QString(""))}));
    Form4002 *window = openChooser();
    QVERIFY(window);
    QTreeWidgetItem *square = node(window->TreeView1, QStringLiteral("方形"));
    QTreeWidgetItem *columns = node(window->TreeView1, QStringLiteral("圆柱"));
    QWidget *view = window->TreeView1->viewport();
    // The click on 圆柱 is handled while the 方形 list loads.
    const QPoint at = window->TreeView1->visualItemRect(columns).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // postEvent only queues the events, so nothing happens until events are processed, and the
        // load is where that takes place. Qt deletes posted events itself, so they must come from
        // new. Press has to precede release, and the release reports no button as still held.
        QCoreApplication::postEvent(view, new QMouseEvent(type, QPointF(at), view->mapToGlobal(QPointF(at)),
                                                          Qt::LeftButton,
                                                          type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                           : Qt::NoButton,
                                                          {}));
    }
    window->TreeView1->setCurrentItem(square);
    window->TreeView1_NodeClick();
    QCOMPARE(window->keptCategory(), QStringLiteral("圆柱"));
    QVERIFY(!window->showsSizeStyles());
    // One header row and two volume styles make 3; on the next line two header rows and one size
    // style also make 3. The second equality shows that the interrupted 方形 load was not left half
    // done.
    QCOMPARE(window->Grid1->rows(), 3);
    QCOMPARE(window->Grid2->rows(), 3);
    QVERIFY(window->picLOAD->isHidden());
}

// Separates three states of the tree: focus without a selection, a selection confirmed with Enter,
// and a mouse click. Only Enter on a selected node moves the focus to the list.
void StyleChooserTests::enterInTheTreeChoosesAndMovesToTheList()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("sc_yslb_table"), {categoryRow(1, QStringLiteral("圆柱"))}));
    Form4002 *window = openChooser();
    QVERIFY(window);
    window->TreeView1->setFocus();
    QTRY_VERIFY(window->TreeView1->hasFocus());
    // The focus alone selects no node, so Enter and the buttons do nothing.
    QVERIFY(window->TreeView1->selectedItems().isEmpty());
    // No answer is prepared, because no message is expected. An empty list of shown messages
    // proves that the buttons and Enter stayed silent without a chosen node.
    MessageScript script;
    window->Command2_Click();
    window->Command8_Click();
    QTest::keyClick(window->TreeView1, Qt::Key_Return);
    QVERIFY(script.shown().isEmpty());
    QVERIFY(window->TreeView1->hasFocus());
    QCOMPARE(window->keptCategory(), QString());

    window->TreeView1->setCurrentItem(node(window->TreeView1, QStringLiteral("圆柱")));
    QTest::keyClick(window->TreeView1, Qt::Key_Return);
    QCOMPARE(window->keptCategory(), QStringLiteral("圆柱"));
    // 圆柱 has no styles in this test, so the focus moves to the list even when it holds only its
    // header.
    QTRY_VERIFY(window->Grid1->hasFocus());
    // A click leaves the focus in the tree.
    QVERIFY(clickNode(window, QStringLiteral("方形")));
    QVERIFY(window->TreeView1->hasFocus());
    QVERIFY(window->showsSizeStyles());
}

// Moving the current node with Down and Up loads the category at once, without Enter, and keeps
// the focus in the tree so that further arrows still work. 圆柱 stands directly below 方形, so one key
// step is enough each way.
void StyleChooserTests::arrowsInTheTreeChooseAsAClickDoes()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("sc_yslb_table"), {categoryRow(1, QStringLiteral("圆柱"))}));
    QVERIFY(storeRows(QStringLiteral("sc_ysmc_table"),
                      {sizeStyleRow(1, QStringLiteral("大板"), 2400, 1200, 20),
                       volumeStyleRow(11, QStringLiteral("方柱"), 0.5, QStringLiteral("圆柱"), QString(""))}));
    Form4002 *window = openChooser();
    QVERIFY(window);
    QVERIFY(clickNode(window, QStringLiteral("方形")));
    QVERIFY(window->showsSizeStyles());
    QTest::keyClick(window->TreeView1, Qt::Key_Down);
    QCOMPARE(window->keptCategory(), QStringLiteral("圆柱"));
    QVERIFY(!window->showsSizeStyles());
    QCOMPARE(window->Grid1->rows(), 2);
    QVERIFY(window->TreeView1->hasFocus());
    QTest::keyClick(window->TreeView1, Qt::Key_Up);
    QVERIFY(window->showsSizeStyles());
    // Still 3 after the second load of 方形: two header rows and one style, with nothing appended.
    QCOMPARE(window->Grid2->rows(), 3);
}

// A choice whose query fails must change nothing: the layout, the rows, the chosen row and the
// kept category all stay with the earlier choice. New window state may therefore be set only after
// the query has succeeded.
void StyleChooserTests::aFailingListQueryLeavesTheWindowAsItWas()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("sc_yslb_table"), {categoryRow(1, QStringLiteral("圆柱"))}));
    QVERIFY(storeRows(QStringLiteral("sc_ysmc_table"), {sizeStyleRow(1, QStringLiteral("大板"), 2400, 1200, 20)}));
    Form4002 *window = openChooser();
    QVERIFY(window);
    QVERIFY(clickNode(window, QStringLiteral("方形")));
    clickCell(*window->Grid2, 2, 1);
    {
        // Dropping the styles table makes the next list query fail, while the tree, already filled
        // from the other table, can still be clicked. The block ends the scope before that click.
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("drop table sc_ysmc_table")).failed());
    }
    MessageScript script;
    // The answer must be in place before the click, since the message appears while the click is
    // being handled.
    script.answer(MessageAnswer::Ok);
    QVERIFY(clickNode(window, QStringLiteral("圆柱")));
    QCOMPARE(script.messages().size(), 1);
    // Only the ending is compared, so the check does not depend on the error text in front of it.
    QVERIFY(script.messages().at(0).endsWith(QStringLiteral("，请重新操作！")));
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    QVERIFY(window->showsSizeStyles());
    QCOMPARE(window->Grid2->rows(), 3);
    QCOMPARE(window->Grid2Row, 2);
    QCOMPARE(window->keptCategory(), QStringLiteral("方形"));
    QVERIFY(window->picLOAD->isHidden());
}

// Records each adder call as text and compares the whole sequence at the end, so an extra call, a
// missing one and a wrong order all fail alike.
void StyleChooserTests::addersRunOnlyOnStyleRowsOfTheShownList()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("sc_yslb_table"), {categoryRow(1, QStringLiteral("圆柱"))}));
    QVERIFY(storeRows(QStringLiteral("sc_ysmc_table"),
                      {sizeStyleRow(1, QStringLiteral("大板"), 2400, 1200, 20),
                       volumeStyleRow(11, QStringLiteral("方柱"), 0.5, QStringLiteral("圆柱"), QString(""))}));
    QStringList calls;
    // The three hooks are, in order, the F6 adder, the volume-row adder and the size-row adder.
    // The first and third also record a box, which shows what the adder would read at that moment.
    Form4002::setDefaultHooks({[&](Form4002 &w) { calls << "F6 " + w.Text.at(0)->text(); },
                               [&](Form4002 &, int row) { calls << QStringLiteral("volume %1").arg(row); },
                               [&](Form4002 &w, int row) {
                                   calls << QStringLiteral("size %1 %2").arg(row).arg(w.Text.at(5)->text());
                               }});
    Form4002 *window = openChooser();
    // The open window keeps the hooks it was given, as the calls below show. Clearing the defaults
    // keeps later windows from getting lambdas that refer to this function's `calls` after it has
    // returned.
    Form4002::setDefaultHooks({});
    QVERIFY(window);
    QTest::keyClick(window->Text.at(3), Qt::Key_F6);
    QVERIFY(clickNode(window, QStringLiteral("方形")));
    // The first press of the double click already fills the boxes, so the adder finds the volume
    // 0.058 and not the value from before.
    doubleClickCell(*window->Grid2, 2, 2);
    QVERIFY(clickNode(window, QStringLiteral("圆柱")));
    doubleClickCell(*window->Grid1, 1, 1);
    // F6 in the volume layout adds with the hidden slab boxes.
    QTest::keyClick(window->Grid1, Qt::Key_F6);
    // A double click on a header row adds nothing, nor does a remembered
    // row after a new choice.
    doubleClickCell(*window->Grid1, 0, 1);
    QVERIFY(clickNode(window, QStringLiteral("方形")));
    // The new choice has set Grid2Row back to 0, so calling the handler directly finds no style
    // row and adds nothing.
    window->Grid2_DblClick();
    doubleClickCell(*window->Grid2, 1, 2);
    // Traced: F6 before any choice sees length 0, the slab in row 2 gives 0.058, the column is
    // volume row 1, and the second F6 still reads 2400 from the hidden boxes. The last three
    // double clicks leave no entry.
    QCOMPARE(calls.join(u'|'), QStringLiteral("F6 0|size 2 0.058|volume 1|F6 2400"));
}

// The volume is length x width x thickness in millimetres divided by 1,000,000,000 and shown with
// three decimals. So 7 x 1000 x 1000 gives 0.007, and a single cubic millimetre shows as 0.000. An
// emptied box counts as 0 and shows "0" once it is left, while "007" keeps its zeros.
void StyleChooserTests::dimensionBoxesGiveTheVolume_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("lengthAfterLeaving");
    addBackendCase("slab", QStringLiteral("2400"), QStringLiteral("1200"), QStringLiteral("20"),
                   QStringLiteral("0.058"), QStringLiteral("2400"));
    addBackendCase("one millimetre cube", QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                   QStringLiteral("0.000"), QStringLiteral("1"));
    addBackendCase("zeros", QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0.000"),
                   QStringLiteral("0"));
    addBackendCase("emptied length", QString(), QStringLiteral("1200"), QStringLiteral("20"),
                   QStringLiteral("0.000"), QStringLiteral("0"));
    addBackendCase("leading zeros kept", QStringLiteral("007"), QStringLiteral("1000"), QStringLiteral("1000"),
                   QStringLiteral("0.007"), QStringLiteral("007"));
}

void StyleChooserTests::dimensionBoxesGiveTheVolume()
{
    QFETCH(Backend, backend);
    QFETCH(QString, length);
    QFETCH(QString, width);
    QFETCH(QString, thickness);
    QFETCH(QString, volume);
    QFETCH(QString, lengthAfterLeaving);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form4002 *window = openChooser();
    QVERIFY(window);
    const QStringList typed{length, width, thickness};
    // Going on to the next box leaves the one before, so the length has already been through its
    // leaving rule when the volume is read after the loop.
    for (int i = 0; i < 3; ++i) {
        window->Text.at(i)->setFocus();
        QTRY_VERIFY(window->Text.at(i)->hasFocus());
        // Entering selects the text, so typing replaces it.
        QTest::keyClick(window->Text.at(i), Qt::Key_Backspace);
        // For the emptied length there are no keys to send, and the box stays as Backspace left
        // it.
        QTest::keyClicks(window->Text.at(i), typed.at(i));
    }
    QCOMPARE(window->Text.at(5)->text(), volume);
    // Typing into the volume box does not last.
    QTest::keyClicks(window->Text.at(5), QStringLiteral("9"));
    QCOMPARE(window->Text.at(5)->text(), volume);
    window->Text.at(1)->setFocus();
    QTRY_COMPARE(window->Text.at(0)->text(), lengthAfterLeaving);
}

// Pasted and composed text does not arrive as single digit keys, so a filter on key presses alone
// would let it through. Each row gives the text sent to a box that holds "15" and what the box
// must hold afterwards.
void StyleChooserTests::dimensionBoxesHoldDigitsHoweverTextArrives_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("how");      // "paste" or "compose", into the box holding "15"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    // Text that holds anything but digits is refused whole: the box stays.
    addBackendCase("digits pasted", QStringLiteral("paste"), QStringLiteral("240"), QStringLiteral("15240"));
    addBackendCase("12a pasted", QStringLiteral("paste"), QStringLiteral("12a"), QStringLiteral("15"));
    // Refusing whole is different from filtering: dropping just the signs and the letter would
    // leave 240 and turn the box into 15240.
    addBackendCase("digits and signs pasted", QStringLiteral("paste"), QStringLiteral("2,4x0"), QStringLiteral("15"));
    addBackendCase("a blank pasted", QStringLiteral("paste"), QStringLiteral(" 7"), QStringLiteral("15"));
    // Unicode counts full-width digits as digits, and QChar::isDigit accepts them. This row
    // requires a check for plain 0 to 9.
    addBackendCase("full-width digits pasted", QStringLiteral("paste"), QStringLiteral("１２"), QStringLiteral("15"));
    addBackendCase("a digit composed", QStringLiteral("compose"), QStringLiteral("3"), QStringLiteral("153"));
    addBackendCase("a word and a digit composed", QStringLiteral("compose"), QStringLiteral("长3"), QStringLiteral("15"));
}

void StyleChooserTests::dimensionBoxesHoldDigitsHoweverTextArrives()
{
    QFETCH(Backend, backend);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, after);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form4002 *window = openChooser();
    QVERIFY(window);
    QLineEdit *length = window->Text.at(0);
    length->setFocus();
    QTRY_VERIFY(length->hasFocus());
    // Typed keys other than digits are dropped one by one.
    QTest::keyClicks(length, QStringLiteral("1a-.5"));
    QCOMPARE(length->text(), QStringLiteral("15"));
    // Any value of "how" other than "paste" takes the composing branch, which delivers the text as
    // a commit string, the way an input method does.
    if (how == u"paste") {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(length, Qt::Key_V, Qt::ControlModifier);
    } else {
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QApplication::sendEvent(length, &composed);
    }
    QCOMPARE(length->text(), after);
    // Backspace takes one character, 15240 to 1524 or 15 to 1. This shows that the box can still
    // be edited, with its caret at the end, after a refusal as well.
    QTest::keyClick(length, Qt::Key_Backspace);
    QCOMPARE(length->text(), after.chopped(1));
}

// Checks where Enter leads from each box, and that reaching the add button this way does not press
// it.
void StyleChooserTests::enterMovesAlongTheBoxesChain()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form4002 *window = openChooser();
    QVERIFY(window);
    QTRY_VERIFY(window->Text.at(3)->hasFocus());
    // Each pair is a starting widget and the one that must have the focus after Enter. The steps
    // do not form a single run: the customer boxes end in the tree, the dimension boxes end at the
    // add button, and the volume box keeps the focus.
    const QList<std::pair<QWidget *, QWidget *>> chain{
        {window->Text.at(3), window->Text.at(4)}, {window->Text.at(4), window->TreeView1},
        {window->Text.at(0), window->Text.at(1)}, {window->Text.at(1), window->Text.at(2)},
        {window->Text.at(2), window->Command6},   {window->Text.at(5), window->Text.at(5)}};
    int adds = 0;
    // This replaces the hook of this one window, so no defaults have to be restored. The counter
    // would show an Enter that pressed the button instead of just moving to it.
    window->hooks.Command6 = [&](Form4002 &) { ++adds; };
    for (const auto &[from, to] : chain) {
        from->setFocus();
        QTRY_VERIFY(from->hasFocus());
        QTest::keyClick(from, Qt::Key_Return);
        // The failure message names the box where the step started, since the loop alone would not
        // tell which pair broke.
        QTRY_VERIFY2(to->hasFocus(), qPrintable(from->objectName()));
    }
    // Enter only moved the focus to "添 加(F6)".
    QCOMPARE(adds, 0);
    // The customer boxes are the first two tab stops.
    window->Text.at(3)->setFocus();
    QTRY_VERIFY(window->Text.at(3)->hasFocus());
    QTest::keyClick(window->Text.at(3), Qt::Key_Tab);
    QTRY_VERIFY(window->Text.at(4)->hasFocus());
}

// "box" is an index into Text, 3 for the number and 4 for the name. Letters of either case and
// digits open the picker; a blank and a minus are ordinary text for the box.
void StyleChooserTests::customerKeysOpenThePickerOnlyForLettersAndDigits_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opens");
    addBackendCase("letter in the name box", 4, QStringLiteral("w"), true);
    addBackendCase("digit in the name box", 4, QStringLiteral("7"), true);
    addBackendCase("capital in the number box", 3, QStringLiteral("K"), true);
    addBackendCase("blank", 3, QStringLiteral(" "), false);
    addBackendCase("minus", 4, QStringLiteral("-"), false);
}

void StyleChooserTests::customerKeysOpenThePickerOnlyForLettersAndDigits()
{
    QFETCH(Backend, backend);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // The number and the pinyin code together contain w, 7 and K, so the picker has a candidate
    // for each opening key of the data rows.
    QVERIFY(storeCustomers({{testCode(1), "K7w", "宏达", "w7k"}}));
    Form4002 *window = openChooser();
    QVERIFY(window);
    QLineEdit *edit = window->Text.at(box);
    edit->setText(QStringLiteral("ab"));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // A click after the text puts the caret there.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->cursorPosition(), 2);
    QString searched;
    const bool opened = typeIntoCustomerBox(edit, typed, false, &searched);
    QCOMPARE(opened, opens);
    if (opens) {
        // The opening key goes to the picker's search box and not into the customer box, which
        // still holds "ab" after Esc.
        QCOMPARE(searched, typed);
        QCOMPARE(edit->text(), QStringLiteral("ab"));
    } else {
        QCOMPARE(edit->text(), QStringLiteral("ab") + typed);
    }
    // Back in the box after the text, as the user clicks.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    // Backspace and an input method's text edit the box without a picker.
    const bool openedByEditing = whileShown<Form001>(
        [&] {
            QTest::keyClick(edit, Qt::Key_Backspace);
            QInputMethodEvent composed;
            composed.setCommitString(QStringLiteral("华"));
            QApplication::sendEvent(edit, &composed);
        },
        [](Form001 *) {});
    QVERIFY(!openedByEditing);
    // After an opening key the box held "ab", so Backspace leaves "a" and the result is "a华".
    // After a blank it held "ab" and the blank, so Backspace leaves "ab" and the result is "ab华".
    QCOMPARE(edit->text(), QStringLiteral("ab").left(opens ? 1 : 2) + QStringLiteral("华"));
}

void StyleChooserTests::aPickedCustomerFillsBothBoxesAndOnlyTheUserClearsIt_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    addBackendCase("customer with a number", QStringLiteral("C01"), QStringLiteral("宏达石材"));
    // With a null number the pick must still fill the name and leave the number box empty. QString
    // compares a null and an empty string as equal, so the check holds for either.
    addBackendCase("customer without a number", QString(), QStringLiteral("无号客户"));
}

void StyleChooserTests::aPickedCustomerFillsBothBoxesAndOnlyTheUserClearsIt()
{
    QFETCH(Backend, backend);
    QFETCH(QString, number);
    QFETCH(QString, name);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // The typed w has to find the pinyin code WW regardless of case. The second customer has no w
    // in its number, name or code, so it should not get in the way of picking the first candidate.
    QVERIFY(storeCustomers({{testCode(1), number, name, "WW"}, {testCode(2), "X9", "别家", "bj"}}));
    Form4002 *window = openChooser();
    QVERIFY(window);
    window->Text.at(4)->setFocus();
    QTRY_VERIFY(window->Text.at(4)->hasFocus());
    QString searched;
    QVERIFY(typeIntoCustomerBox(window->Text.at(4), QStringLiteral("w"), true, &searched));
    QCOMPARE(searched, QStringLiteral("w"));
    // Lab_code holds the picked customer's code, while boxes 3 and 4 show the number and name that
    // belong to it.
    QCOMPARE(window->Lab_code->text(), testCode(1));
    QCOMPARE(window->Text.at(3)->text(), number);
    QCOMPARE(window->Text.at(4)->text(), name);
    // A partly erased name keeps the customer; emptying it drops him.
    QTest::keyClick(window->Text.at(4), Qt::Key_End);
    QTest::keyClick(window->Text.at(4), Qt::Key_Backspace);
    QCOMPARE(window->Lab_code->text(), testCode(1));
    window->Text.at(4)->clear();
    // Emptying the name box also clears the code and the number, so no number stays behind without
    // its customer.
    QCOMPARE(window->Lab_code->text(), QString());
    QCOMPARE(window->Text.at(3)->text(), QString());
    QCOMPARE(window->Text.at(4)->text(), QString());
    // A customer that has gone gives two empty boxes.
    window->Lab_code->setText(QStringLiteral("{gone}"));
    QCOMPARE(window->Text.at(4)->text(), QString());
}

// Gives the test runner an instance without exposing the class, which is defined only in this
// source file. The object has no parent, so the caller owns it.
QObject *makeStyleChooserTests()
{
    return new StyleChooserTests;
}

#include "tst_stylechooser.moc"
