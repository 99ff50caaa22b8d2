/*
 * Checks adding a task to an order from the style chooser, from the choice of a slab or style
 * through the quantity prompt to the new grid row, the totals, the materials and the slab's bitmap
 * in the Temp folder. startAdd, inChooser and answerPrompt play the user: one window opens inside
 * another, so the work on each runs in a callback while it is shown. The tests take their numbers
 * from the small catalogue that storeCatalogue writes, which needs an open TestDatabase. Later
 * tests cover saved orders, and how the graphic sheet uses, redraws or keeps a drawing.
 */
#include "stylefixtures.h"
#include "support/imagecompare.h"
#include "support/orderfixtures.h"
#include "support/savedorderfixtures.h"
#include "support/sheetfixtures.h"
#include "support/wholeboxtext.h"

#include "core/programfolder.h"
#include "orders/graphicordersheet.h"
#include "tasks/form4005.h"
#include "tasks/form9002.h"
#include "orders/taskchooser.h"
#include "support/savedorderview.h"
#include "tasks/taskadders.h"
#include "orders/taskdrawingfile.h"
#include "tasks/taskquantity.h"

#include <QClipboard>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImageReader>

namespace {

// Ties the catalogue together: the product and its formula line carry this code, and a test puts
// it into the order window's Lab_code to make the formula apply.
const QString ProductCode = testCode(600);

QVariantList product()
{
    return {ProductCode, QStringLiteral("CP01"), QStringLiteral("石英石板"), QString(), QString(), QString(), QString(),
            QString(), QString(), 0.0, 0.0, 0.0, QString(), QString(), QString(), QString(), QString(), QString(),
            QString(), QStringLiteral("SYSB"), 0.01, 25.0, QStringLiteral("立方米"), QStringLiteral("千克"),
            QStringLiteral("工艺")};
}

// The one material of the product. Its 100.0 makes it take the whole weight of the order, and its
// 2.0 turns a use of 175 into a cost of 350, as the test with the reviewed order checks.
QVariantList formulaLine()
{
    return {testCode(601), QStringLiteral("01"), QStringLiteral("YL01"), QStringLiteral("原料A"), QString(), 100.0,
            QString(), QString(), QString(), QString(), QStringLiteral("千克"), QString(), QString(), ProductCode, 2.0};
}

// Stops at the first table that cannot be stored and returns false. The size style is given by
// three dimensions, the volume style by a volume of 25000 立方厘米 with its dimensions left null.
bool storeCatalogue()
{
    return storeRows(QStringLiteral("cpsx_table"), {product()})
           && storeRows(QStringLiteral("cppf_table"), {formulaLine()})
           && storeRows(QStringLiteral("sc_yslb_table"), {categoryRow(1, QStringLiteral("异形"))})
           && storeRows(QStringLiteral("sc_ysmc_table"),
                        {sizeStyleRow(1, QStringLiteral("600方"), 600, 600, 20),
                         {testCode(802), QStringLiteral("圆柱"), QVariant(), QVariant(), QVariant(), 25000.0,
                          QStringLiteral("立方厘米"), QString(), QStringLiteral("异形")}});
}

// The three ways of adding a task: typed dimensions with F6, a double click on a size style, and a
// double click on a volume style.
enum class Adder { CustomSlab, SizeStyle, VolumeStyle };

// Chooses the adder's category and row in the open chooser, then starts the
// add the way a user does.
void startAdd(Form4002 *chooser, Adder adder)
{
    // A QTRY_COMPARE that fails leaves this function at once without starting the add. One stored
    // style makes two rows in the volume grid, so the style is at row 1.
    if (adder == Adder::VolumeStyle) {
        clickNode(chooser, QStringLiteral("异形"));
        QTRY_COMPARE(chooser->Grid1->rows(), 2);
        clickCell(*chooser->Grid1, 1, 1);
        QTest::mouseDClick(chooser->Grid1->viewport(), Qt::LeftButton, {}, chooser->Grid1->cellRect(1, 1).center());
        return;
    }
    clickNode(chooser, QStringLiteral("方形"));
    // The size grid has one row more than the volume grid for the same number of styles, which
    // puts the stored style at row 2.
    QTRY_COMPARE(chooser->Grid2->rows(), 3);
    if (adder == Adder::SizeStyle) {
        clickCell(*chooser->Grid2, 2, 1);
        QTest::mouseDClick(chooser->Grid2->viewport(), Qt::LeftButton, {}, chooser->Grid2->cellRect(2, 1).center());
        return;
    }
    // 1000 by 500 by 20 millimetres are 0.010 cubic metres, the first row of the expected values
    // below.
    chooser->Text.at(0)->setText(QStringLiteral("1000"));
    chooser->Text.at(1)->setText(QStringLiteral("500"));
    chooser->Text.at(2)->setText(QStringLiteral("20"));
    QTest::keyClick(chooser->Text.at(2), Qt::Key_F6);
}

// Runs `inside` in the style chooser that F6 of the order window opens.
bool inChooser(Form4001 *window, const std::function<void(Form4002 *)> &inside)
{
    // The key press does not return until the chooser is closed, so the work is handed over as a
    // callback. If the tree is not built within five seconds, `inside` is skipped; the tests
    // notice that by checking its effects afterwards.
    return whileShown<Form4002>([window] { QTest::keyClick(window->Grid1, Qt::Key_F6); }, [&](Form4002 *chooser) {
        if (QTest::qWaitFor([chooser] { return treeBuilt(chooser); }, 5000))
            inside(chooser);
    });
}

// Answers the quantity prompt that `trigger` opens: types `text` and saves,
// or cancels with Esc when `text` is null.
bool answerPrompt(const std::function<void()> &trigger, const QString &text)
{
    return whileShown<Form4005>(trigger, [&](Form4005 *prompt) {
        // Only a null string means Esc. An empty but non-null string would be typed as nothing and
        // then saved.
        if (text.isNull()) {
            QTest::keyClick(prompt->Text1, Qt::Key_Escape);
            return;
        }
        // Selecting the text first makes the typed digits replace what the prompt holds instead of
        // being added to it.
        prompt->Text1->selectAll();
        QTest::keyClicks(prompt->Text1, text);
        QTest::keyClick(prompt->Text1, Qt::Key_F12);
    });
}

QStringList taskRow(const sheet::SheetGrid &grid, int row)
{
    // Thirteen cells, columns 2 to 14. Column 1 is left out because it holds a code generated for
    // each task, which no fixed list can name.
    QStringList cells;
    for (int c = 2; c <= 14; ++c)
        cells << grid.cellText(row, c);
    return cells;
}

// The names of the plain files in the Temp folder; a missing folder gives an empty list.
QStringList drawingFiles()
{
    QDir temp(ProgramFolder::file(QStringLiteral("Temp")));
    return temp.entryList(QDir::Files);
}

// An unreadable file gives an empty array, so a test that compares two results first has to make
// sure that one of them is not empty.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the colour depth from the BMP header itself, since an image loaded through Qt may have
// another depth in memory. Returns -1 for a file that is missing, shorter than 30 bytes or without
// the BM mark.
int bitsPerPixel(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = file.read(30);
    if (head.size() < 30 || !head.startsWith("BM"))
        return -1;
    // The depth is a 16-bit number at offset 28, low byte first: the bytes 24 and 0 give 24. The
    // casts to quint8 keep a byte above 127 from turning negative.
    return quint8(head.at(28)) | (quint8(head.at(29)) << 8);
}

// A material grid cell by its caption.
QString materialCellOf(const sheet::SheetGrid &grid, int row, const QString &caption)
{
    // Looks the column up by its caption in row 0, so the tests do not depend on the order of the
    // columns. The text returned for an unknown caption differs from an empty cell, which makes a
    // missing column visible in the failure output.
    for (int c = 2; c < grid.cols(); ++c) {
        if (grid.cellText(0, c) == caption)
            return grid.cellText(row, c);
    }
    return QStringLiteral("<no column>");
}

} // namespace

// Lets Adder travel in the test data table, which stores its values as QVariant. The macro has to
// stand outside any namespace and before the first use of the type there.
Q_DECLARE_METATYPE(Adder)

class TaskAdderTests : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row, so the adders are in place when a test opens the chooser.
    void init() { InstallTaskAdders(); }
    void cleanup() { closeAllWindows(); }

    void eachAdderAppendsItsRowAndFillsOnce_data();
    void eachAdderAppendsItsRowAndFillsOnce();
    void aCancelledOrZeroQuantityChangesNothing_data();
    void aCancelledOrZeroQuantityChangesNothing();
    void f6InTheVolumeLayoutAddsNothing_data() { addBackendColumn(); addBackendRows(); }
    void f6InTheVolumeLayoutAddsNothing();
    void aVolumeStyleTakesTheKeptCategoryNotTheTreesSelection_data() { addBackendColumn(); addBackendRows(); }
    void aVolumeStyleTakesTheKeptCategoryNotTheTreesSelection();
    void aSizeStyleForAReviewedOrderIsStoredAtOnce_data() { addBackendColumn(); addBackendRows(); }
    void aSizeStyleForAReviewedOrderIsStoredAtOnce();
    void aSlabDrawingIsARealBitmapShownByTheGraphicSheet_data() { addBackendColumn(); addBackendRows(); }
    void aSlabDrawingIsARealBitmapShownByTheGraphicSheet();
    void anUnwritableDrawingIsReportedAndTheTaskStays_data() { addBackendColumn(); addBackendRows(); }
    void anUnwritableDrawingIsReportedAndTheTaskStays();
    void theGraphicSheetDrawsAMissingDrawingAgainAndKeepsAnExistingOne_data() { addBackendColumn(); addBackendRows(); }
    void theGraphicSheetDrawsAMissingDrawingAgainAndKeepsAnExistingOne();
    void aReviewedOrdersSlabIsDrawnFromItsStoredDimensions_data() { addBackendColumn(); addBackendRows(); }
    void aReviewedOrdersSlabIsDrawnFromItsStoredDimensions();
    void longTotalsOfTasksEnteredInTheOrderWindowShowWhole_data() { addBackendColumn(); addBackendRows(); }
    void longTotalsOfTasksEnteredInTheOrderWindowShowWhole();
};

// The expected cells follow taskRow: category, style, an empty cell, quantity, three dimensions,
// volume for one and for all, its unit, weight for one and for all, and its unit.
void TaskAdderTests::eachAdderAppendsItsRowAndFillsOnce_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<Adder>("adder");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("totals");   // Text1, Text2, Text3
    QTest::addColumn<bool>("drawn");
    // One slab has 0.010 立方米 and weighs 25.00 at 25 per 0.01; three of them make 0.030 and 75.00.
    addBackendCase("custom slab", Adder::CustomSlab, QStringLiteral("3"),
                   QStringList{"方形", "自定义", "", "3", "1000", "500", "20", "0.010", "0.030", "立方米", "25.00",
                               "75.00", "千克"},
                   QStringList{"0.030", "75.00", "75.00"}, true);
    // 600 by 600 by 20 gives 0.0072, which is rounded to 0.007 before the weight is taken: 0.007
    // times 2500 is 17.50, not 18.00. Ten pieces therefore weigh 175.00.
    addBackendCase("size style", Adder::SizeStyle, QStringLiteral("10"),
                   QStringList{"方形", "600方", "", "10", "600", "600", "20", "0.007", "0.070", "立方米", "17.50",
                               "175.00", "千克"},
                   QStringList{"0.070", "175.00", "175.00"}, true);
    // 25000 立方厘米 are 0.025 cubic metres and weigh 62.50. The row keeps cubic centimetres, while
    // the order total is in cubic metres: four pieces show 100000.000 in the row and 0.100 in
    // Text1. A volume style gets no drawing.
    addBackendCase("volume style", Adder::VolumeStyle, QStringLiteral("4"),
                   QStringList{"异形", "圆柱", "", "4", "", "", "", "25000.000", "100000.000", "立方厘米", "62.50",
                               "250.00", "千克"},
                   QStringList{"0.100", "250.00", "250.00"}, false);
}

// Runs one adder from the key press to the finished row and compares everything the add touches:
// the row, the three totals, the material use and the Temp folder.
void TaskAdderTests::eachAdderAppendsItsRowAndFillsOnce()
{
    QFETCH(Backend, backend);
    QFETCH(Adder, adder);
    QFETCH(QString, quantity);
    QFETCH(QStringList, row);
    QFETCH(QStringList, totals);
    QFETCH(bool, drawn);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeCatalogue());
    Form4001 *window = openOrderWindow();
    QVERIFY(window);
    QVERIFY(waitForReservation(window));
    // Puts the product's code straight into the window instead of choosing the product there.
    window->Lab_code->setText(ProductCode);
    // Counting starts before the add. textChanged fires when the text really changes, so the count
    // shows how many times the total took a new value.
    int weightWrites = 0;
    connect(window->Text2, &QLineEdit::textChanged, this, [&] { ++weightWrites; });

    MessageScript script;
    bool prompted = false;
    QVERIFY(inChooser(window, [&](Form4002 *chooser) {
        // Set from inside the chooser; it stays false if the chooser was never ready or the prompt
        // never opened.
        prompted = answerPrompt([&] { startAdd(chooser, adder); }, quantity);
    }));
    QVERIFY(prompted);
    QVERIFY(script.shown().isEmpty());
    // An order without tasks has two rows, so the first task is appended as row 2.
    QCOMPARE(window->Grid1->rows(), 3);
    QCOMPARE(taskRow(*window->Grid1, 2), row);
    const QString code = window->Grid1->cellText(2, 1);
    // The length of a GUID written with its hyphens and braces: 36 characters and 2.
    QCOMPARE(code.size(), 38);
    QCOMPARE((QStringList{window->Text1->text(), window->Text2->text(), window->Text3->text()}), totals);
    // The weight total is written once, so the formula is filled once.
    QCOMPARE(weightWrites, 1);
    QCOMPARE(materialCellOf(*window->Grid2, 1, QStringLiteral("用量")), totals.at(2));
    // The bitmap is named after the task's code, and it must be the only file in the folder.
    QCOMPARE(drawingFiles(), drawn ? QStringList{code + QStringLiteral(".bmp")} : QStringList{});
}

void TaskAdderTests::aCancelledOrZeroQuantityChangesNothing_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<Adder>("adder");
    QTest::addColumn<QString>("quantity");   // null: Esc
    addBackendCase("custom slab, Esc", Adder::CustomSlab, QString());
    addBackendCase("custom slab, 0", Adder::CustomSlab, QStringLiteral("0"));
    // Several zeros are still the number zero, so this has to act like a plain 0.
    addBackendCase("size style, 0", Adder::SizeStyle, QStringLiteral("000"));
    addBackendCase("volume style, Esc", Adder::VolumeStyle, QString());
}

// The mirror of the test before: the prompt does open, but leaving it with Esc or a zero must
// leave rows, totals, materials and the Temp folder as they were.
void TaskAdderTests::aCancelledOrZeroQuantityChangesNothing()
{
    QFETCH(Backend, backend);
    QFETCH(Adder, adder);
    QFETCH(QString, quantity);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeCatalogue());
    Form4001 *window = openOrderWindow();
    QVERIFY(window);
    QVERIFY(waitForReservation(window));
    window->Lab_code->setText(ProductCode);
    // Totals and material rows are noted before the chooser opens, so the comparison does not
    // depend on what a new order shows.
    const QStringList before{window->Text1->text(), window->Text2->text(), window->Text3->text()};
    const int materialRows = window->Grid2->rows();
    int weightWrites = 0;
    connect(window->Text2, &QLineEdit::textChanged, this, [&] { ++weightWrites; });

    MessageScript script;
    bool prompted = false;
    QVERIFY(inChooser(window, [&](Form4002 *chooser) {
        prompted = answerPrompt([&] { startAdd(chooser, adder); }, quantity);
        // Choosing a size style puts its length into the first box even though the add is dropped.
        // This proves that the row was really chosen and the zero quantity alone stopped the add.
        if (adder == Adder::SizeStyle)
            QCOMPARE(chooser->Text.at(0)->text(), QStringLiteral("600"));
    }));
    QVERIFY(prompted);
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(window->Grid1->rows(), 2);
    QCOMPARE((QStringList{window->Text1->text(), window->Text2->text(), window->Text3->text()}), before);
    QCOMPARE(window->Grid2->rows(), materialRows);
    QCOMPARE(weightWrites, 0);
    QCOMPARE(drawingFiles(), QStringList{});
}

// F6 adds a typed slab only while the size layout is shown. After a change to a volume category
// the key must do nothing, even with valid dimensions still in the boxes.
void TaskAdderTests::f6InTheVolumeLayoutAddsNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeCatalogue());
    Form4001 *window = openOrderWindow();
    QVERIFY(window);
    QVERIFY(waitForReservation(window));
    // Starts as true, so the test fails if the code in the chooser never gets as far as looking
    // for a prompt.
    bool prompted = true;
    QVERIFY(inChooser(window, [&](Form4002 *chooser) {
        // The dimensions are filled in first, so that missing numbers cannot be the reason why no
        // prompt opens.
        clickNode(chooser, QStringLiteral("方形"));
        chooser->Text.at(0)->setText(QStringLiteral("1000"));
        chooser->Text.at(1)->setText(QStringLiteral("500"));
        chooser->Text.at(2)->setText(QStringLiteral("20"));
        clickNode(chooser, QStringLiteral("异形"));
        QTRY_VERIFY(!chooser->showsSizeStyles());
        // A prompt would be found here; none may open.
        QTimer::singleShot(300, chooser, [&] {
            // The timer is started before the key press because an open prompt would hold up the
            // lines after it. The timer would still fire then, note the prompt and close it, and
            // the test could go on to fail properly.
            Form4005 *prompt = WindowRegistry::find<Form4005>();
            prompted = prompt != nullptr;
            if (prompt)
                prompt->close();
        });
        QTest::keyClick(chooser->TreeView1, Qt::Key_F6);
        // Longer than the timer's 300 milliseconds, so the look for a prompt is over before the
        // chooser closes and the variables it uses are still there.
        QTest::qWait(400);
    }));
    QVERIFY(!prompted);
    QCOMPARE(window->Grid1->rows(), 2);
}

// The new task takes its category from the last real choice, whose styles are listed, and not from
// the node selected in the tree at that moment.
void TaskAdderTests::aVolumeStyleTakesTheKeptCategoryNotTheTreesSelection()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeCatalogue());
    Form4001 *window = openOrderWindow();
    QVERIFY(window);
    QVERIFY(waitForReservation(window));
    MessageScript script;
    QVERIFY(inChooser(window, [&](Form4002 *chooser) {
        clickNode(chooser, QStringLiteral("异形"));
        QTRY_COMPARE(chooser->Grid1->rows(), 2);
        clickCell(*chooser->Grid1, 1, 1);
        // The tree's selection moves without a new choice (as after a
        // category delete): the list still shows 异形's styles.
        node(chooser->TreeView1, QStringLiteral("方形"))->setSelected(true);
        node(chooser->TreeView1, QStringLiteral("异形"))->setSelected(false);
        // Adds from the list of 异形 while 方形 is the selected node; the category cell checked below
        // tells which of the two was used.
        QVERIFY(answerPrompt([&] {
            QTest::mouseDClick(chooser->Grid1->viewport(), Qt::LeftButton, {}, chooser->Grid1->cellRect(1, 1).center());
        }, QStringLiteral("1")));
    }));
    QCOMPARE(window->Grid1->rows(), 3);
    QCOMPARE(window->Grid1->cellText(2, 2), QStringLiteral("异形"));
    QCOMPARE(window->Grid1->cellText(2, 3), QStringLiteral("圆柱"));
}

// For a saved order opened for review there is no later save, so one add must write the task, the
// material and the order's totals to the database as well as the drawing to disk.
void TaskAdderTests::aSizeStyleForAReviewedOrderIsStoredAtOnce()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeCatalogue());
    // The order is stored with zero totals and no tasks, so the rows found later come from this
    // one add.
    QVERIFY(storeRows(QStringLiteral("scd_table"),
                      {{testCode(650), QStringLiteral("20261220001"), QDate(2026, 12, 20), QStringLiteral("李四"),
                        QDate(2026, 12, 20), QStringLiteral("CP01"), QStringLiteral("石英石板"), ProductCode,
                        QStringLiteral("一车间"), QString(), 0.0, QStringLiteral("立方米"), 0.0, QStringLiteral("千克"),
                        0.0, QStringLiteral("千克"), QString(), QStringLiteral("1")}}));
    SavedOrderView review;
    QString error;
    QVERIFY2(review.load(testCode(650), &error), qPrintable(error));
    review.show();
    MessageScript script;
    QVERIFY(whileShown<Form4002>([] { OpenTaskChooser(testCode(600), QStringLiteral("指令单查看")); },
                                 [&](Form4002 *chooser) {
                                     QVERIFY(QTest::qWaitFor([chooser] { return treeBuilt(chooser); }, 5000));
                                     QVERIFY(answerPrompt([&] { startAdd(chooser, Adder::SizeStyle); },
                                                          QStringLiteral("10")));
                                 }));
    QVERIFY(script.shown().isEmpty());
    const OrderView &view = review.view();
    QCOMPARE(view.Grid1->rows(), 3);
    const QString code = view.Grid1->cellText(2, 1);
    // Ten pieces of 17.5 weigh 175. Stored numbers read back without the trailing zeros that the
    // grid shows.
    QCOMPARE(storedRows(QStringLiteral("scd_mx_table"), {"scd_mx_code", "scd_mx_sl", "scd_mx_zlhj"}, "scd_mx_code"),
             (QList<QStringList>{{code, "10", "175"}}));
    // The single material takes the whole weight of 175, and at 2.0 each its cost is 350.
    QCOMPARE(storedRows(QStringLiteral("scd_pf_table"), {"scd_pf_code", "scd_pf_yl", "scd_pf_cbje"}, "scd_pf_code"),
             (QList<QStringList>{{view.Grid2->cellText(1, 1), "175", "350"}}));
    // The order's own row is brought up to date too: 10 times 0.007 is 0.07.
    QCOMPARE(storedRows(QStringLiteral("scd_table"), {"scd_tjhj", "scd_zlhj", "scd_ylzlhj"}, "scd_code"),
             (QList<QStringList>{{"0.07", "175", "175"}}));
    QVERIFY(QFileInfo::exists(TaskDrawingPath(code)));
}

// Follows the bitmap from the add to the printed sheet: its depth, format and size on disk, its
// look against a stored image and its place on the cards.
void TaskAdderTests::aSlabDrawingIsARealBitmapShownByTheGraphicSheet()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    sheetfixture::SheetFolder folder;
    QVERIFY(storeCatalogue());
    // The folder is made when it is missing.
    QVERIFY(QDir(ProgramFolder::file(QStringLiteral("Temp"))).removeRecursively());
    // Making a drawing must not touch the user's clipboard; the text is compared again after both
    // adds.
    QGuiApplication::clipboard()->setText(QStringLiteral("剪贴板上的文字"));
    Form4001 *window = openOrderWindow();
    QVERIFY(window);
    QVERIFY(waitForReservation(window));
    window->Lab_code->setText(ProductCode);
    MessageScript script;
    QVERIFY(inChooser(window, [&](Form4002 *chooser) {
        // The order of these two adds matters: the size style becomes row 2 and the custom slab
        // row 3, and row 2 is the one compared with the stored image.
        QVERIFY(answerPrompt([&] { startAdd(chooser, Adder::SizeStyle); }, QStringLiteral("2")));
        QVERIFY(answerPrompt([&] { startAdd(chooser, Adder::CustomSlab); }, QStringLiteral("1")));
    }));
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(window->Grid1->rows(), 4);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("剪贴板上的文字"));

    // If the variable is not set, QDir stands for the current directory and the image is looked
    // for below it. The null check further down then reports the path that was tried.
    const QString golden = QDir(qEnvironmentVariable("VORLUNE_SOURCE_DIR"))
                               .filePath(QStringLiteral("tests/tasks/golden/slabdrawing.png"));
    for (int row : {2, 3}) {
        const QString path = TaskDrawingPath(window->Grid1->cellText(row, 1));
        QCOMPARE(bitsPerPixel(path), 24);
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(375, 150));
        if (row == 2) {
            // The picture is saved before the comparison, so the drawing can still be looked at
            // when the comparison fails.
            const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
            if (!shots.isEmpty() && backend == Backend::Local)
                QVERIFY(image.save(QDir(shots).filePath(QStringLiteral("slabdrawing.png"))));
            const QImage expected(golden);
            QVERIFY2(!expected.isNull(), qPrintable(golden));
            // Not an exact match: small differences in how the drawing is rendered are tolerated
            // as long as the share stays below 0.02.
            QVERIFY2(DifferingShare(image, expected, 60) < 0.02, qPrintable(path));
        }
    }
    // The two drawings differ where their values stand.
    const QImage first(TaskDrawingPath(window->Grid1->cellText(2, 1)));
    const QImage second(TaskDrawingPath(window->Grid1->cellText(3, 1)));
    // The slabs have different dimensions, so equal images would mean that the values were not
    // drawn or that one task got the drawing of the other.
    QVERIFY(first != second);

    QTest::keyClick(window->Grid1, Qt::Key_F10);
    sheet::SheetModel &m = *sheetfixture::printSheet()->model();
    // The cards stand side by side, 15 columns apart, and take the tasks in the order of the grid.
    // The task's code is the key of its image.
    QCOMPARE(m.imageKey(8, 1), window->Grid1->cellText(2, 1));
    QCOMPARE(m.imageKey(8, 16), window->Grid1->cellText(3, 1));
    const QImage *shown = m.images().image(window->Grid1->cellText(2, 1));
    QVERIFY(shown);
    QCOMPARE(shown->size(), QSize(375, 150));
}

// A drawing that fails must not take the task with it: the row stays, and one message names the
// folder.
void TaskAdderTests::anUnwritableDrawingIsReportedAndTheTaskStays()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeCatalogue());
    // A file where the folder should be: nothing can be written in it.
    QDir(ProgramFolder::file(QStringLiteral("Temp"))).removeRecursively();
    // Opening creates the file and closing keeps it. As it bears the folder's name, the folder
    // cannot be made while it is there.
    QFile blocker(ProgramFolder::file(QStringLiteral("Temp")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Form4001 *window = openOrderWindow();
    QVERIFY(window);
    QVERIFY(waitForReservation(window));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(inChooser(window, [&](Form4002 *chooser) {
        QVERIFY(answerPrompt([&] { startAdd(chooser, Adder::CustomSlab); }, QStringLiteral("1")));
    }));
    QCOMPARE(window->Grid1->rows(), 3);
    // Exactly one message, since one slab was added and one drawing failed.
    QCOMPARE(script.shown().size(), 1);
    QVERIFY2(script.shown().at(0).text.contains(QStringLiteral("Temp")), qPrintable(script.shown().at(0).text));
    QVERIFY(script.shown().at(0).text.endsWith(QStringLiteral("，请重新操作！")));
}

// A slab added on another station has its drawing only in that station's
// Temp folder: the sheet draws it again, the same bytes as the drawing
// window wrote, and leaves a drawing that is there as it is.
void TaskAdderTests::theGraphicSheetDrawsAMissingDrawingAgainAndKeepsAnExistingOne()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    sheetfixture::SheetFolder folder;
    QVERIFY(storeCatalogue());
    Form4001 *window = openOrderWindow();
    QVERIFY(window);
    QVERIFY(waitForReservation(window));
    window->Lab_code->setText(ProductCode);
    MessageScript script;
    QVERIFY(inChooser(window, [&](Form4002 *chooser) {
        QVERIFY(answerPrompt([&] { startAdd(chooser, Adder::SizeStyle); }, QStringLiteral("2")));
        QVERIFY(answerPrompt([&] { startAdd(chooser, Adder::CustomSlab); }, QStringLiteral("1")));
    }));
    QCOMPARE(window->Grid1->rows(), 4);
    const QString missing = TaskDrawingPath(window->Grid1->cellText(2, 1));
    const QString kept = TaskDrawingPath(window->Grid1->cellText(3, 1));
    // Kept for the byte comparison after the redraw. The check that it is not empty matters, as
    // two unreadable files would otherwise count as equal.
    const QByteArray drawn = readBytes(missing);
    QVERIFY(!drawn.isEmpty());
    QVERIFY(QFile::remove(missing));
    // A plain red image of the right size takes the place of the second drawing. Were the sheet to
    // draw that slab again, the red would be gone.
    QImage other(375, 150, QImage::Format_RGB888);
    other.fill(Qt::red);
    QVERIFY(other.save(kept, "BMP"));
    const QByteArray keptBytes = readBytes(kept);

    // F10 prints the sheet, which is the step that has to notice the missing file and write it
    // again without a message.
    QTest::keyClick(window->Grid1, Qt::Key_F10);
    QVERIFY(script.shown().isEmpty());
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local) {
        QVERIFY(QImage(missing).save(QDir(shots).filePath(QStringLiteral("redrawn-drawing.png"))));
        QWidget *view = WindowRegistry::find<form9001>();
        QVERIFY(view);
        view->resize(1100, 800);
        QVERIFY(view->grab().save(QDir(shots).filePath(QStringLiteral("redrawn-graphic-sheet.png"))));
    }
    // Both halves of the rule: the removed drawing is back with the same bytes, and the replaced
    // one has not been written over.
    QCOMPARE(readBytes(missing), drawn);
    QCOMPARE(readBytes(kept), keptBytes);
    sheet::SheetModel &m = *sheetfixture::printSheet()->model();
    QCOMPARE(m.imageKey(8, 1), window->Grid1->cellText(2, 1));
    QCOMPARE(m.imageKey(8, 16), window->Grid1->cellText(3, 1));
    const QImage *shown = m.images().image(window->Grid1->cellText(2, 1));
    QVERIFY(shown);
    // Both sides are brought to one pixel format first, because QImage does not treat images in
    // different formats as equal.
    QCOMPARE(shown->convertToFormat(QImage::Format_RGB888), QImage::fromData(drawn).convertToFormat(QImage::Format_RGB888));
    const QImage *otherShown = m.images().image(window->Grid1->cellText(3, 1));
    QVERIFY(otherShown);
    QCOMPARE(otherShown->convertToFormat(QImage::Format_RGB888), other);
}

// A saved order opened on a station that never had its drawing: the sheet
// draws the slab from the stored task as the drawing window draws it.
void TaskAdderTests::aReviewedOrdersSlabIsDrawnFromItsStoredDimensions()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    sheetfixture::SheetFolder folder;
    QVERIFY(SavedOrder::store());
    SavedOrderView review;
    QString error;
    QVERIFY2(review.load(SavedOrder::Code, &error), qPrintable(error));
    const sheet::SheetGrid &tasks = *review.view().Grid1;
    QCOMPARE(tasks.rows(), 3);
    const QString code = tasks.cellText(2, 1);
    const QString path = TaskDrawingPath(code);
    // The result is not checked, because there may be no such file; what matters is that none is
    // there when the sheet is made.
    QFile::remove(path);
    MessageScript script;
    GraphicOrderSheet(review.view());
    QVERIFY(script.shown().isEmpty());
    const QByteArray redrawn = readBytes(path);
    QVERIFY(!redrawn.isEmpty());
    sheet::SheetModel &m = *sheetfixture::printSheet()->model();
    QCOMPARE(m.imageKey(8, 1), code);

    // Columns 1 to 14 this time, code included, because the drawing's file is named after the
    // code.
    QStringList cells;
    for (int c = 1; c <= 14; ++c)
        cells << tasks.cellText(2, c);
    // The redrawn file has to go first, so the bytes read afterwards surely come from the drawing
    // window.
    QVERIFY(QFile::remove(path));
    // The drawing window closes itself once it has written the file.
    CaptureTaskDrawing(cells);
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(redrawn, readBytes(path));
}

// Two of the largest slabs in large quantities: the totals run to eleven
// digits before the decimals.
void TaskAdderTests::longTotalsOfTasksEnteredInTheOrderWindowShowWhole()
{
    // One slab of 9999 by 9999 by 999 has 99.880 cubic metres and weighs 249700.00. The quantities
    // add up to 42767 pieces, so the totals are about 4271567.960 and 10678919900.00.
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeCatalogue());
    Form4001 *window = openOrderWindow();
    QVERIFY(window);
    QVERIFY(waitForReservation(window));
    window->Lab_code->setText(ProductCode);
    MessageScript script;
    QVERIFY(inChooser(window, [&](Form4002 *chooser) {
        clickNode(chooser, QStringLiteral("方形"));
        const QStringList sizes{QStringLiteral("9999"), QStringLiteral("9999"), QStringLiteral("999")};
        for (int i = 0; i < 3; ++i)
            chooser->Text.at(i)->setText(sizes.at(i));
        // Both adds run in the same chooser, and the dimensions typed once serve for the two of
        // them.
        for (const QString &quantity : {QStringLiteral("10000"), QStringLiteral("32767")})
            QVERIFY(answerPrompt([&] { QTest::keyClick(chooser->Text.at(2), Qt::Key_F6); }, quantity));
    }));
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(window->Grid1->rows(), 4);
    window->Grid1->setFocus();
    // The volume in cubic metres has ten digits, the weights thirteen.
    const QList<std::pair<QLineEdit *, int>> totals{{window->Text1, 10}, {window->Text2, 13}, {window->Text3, 13}};
    for (const auto &[box, digits] : totals) {
        // Only digits are counted, so a separator or the decimal point cannot make a short number
        // pass. This proves that the totals are long enough for the next check to mean something.
        QVERIFY2(box->text().count(QRegularExpression(QStringLiteral("\\d"))) >= digits, qPrintable(box->text()));
        // An empty answer means that the text fits its box; otherwise it holds the reason, which
        // becomes the failure message.
        const QString why = BoxTextNotWhole(box);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local)
        QVERIFY(window->window()->grab().save(QDir(shots).filePath(QStringLiteral("order-window-long-totals.png"))));
}

// Gives a runner in another source file its test object. It has no parent, so the caller owns it.
QObject *makeTaskAdderTests()
{
    return new TaskAdderTests;
}

#include "tst_taskadders.moc"
