/*
 * Checks how a product's material lines and their usages are worked out from a weight, and how the
 * order window keeps them in step with its tasks. Two tests call FillMaterialLines on a bare
 * SheetGrid; the others drive Form4001 by setting Lab_code or adding tasks and then read its
 * totals and grids. The tests run once per backend case, each with a TestDatabase of its own. Rows
 * must be stored before Lab_code is set, because setting it looks the product up and fills the
 * lines at once.
 */
#include "support/orderfixtures.h"

#include "orders/formulafill.h"
#include "support/messagescript.h"

#include <QPlainTextEdit>

namespace {

// Shared by line() and product(); the fill finds a product's lines by this code, so both kinds of
// row must carry the same one.
const QString ProductCode = testCode(100);

// The values are positional, one per column of cppf_table, so a value added or moved shifts the
// ones after it. The share is at index 5, the unit at 10 and the product code at 13. Codes start
// from 200 + n to stay apart from the product's 100.
QVariantList line(int n, const QString &number, double share, const QString &unit)
{
    return {testCode(200 + n), number, QStringLiteral("YL%1").arg(n), QStringLiteral("原料%1").arg(n),
            QStringLiteral("别名%1").arg(n), share, QStringLiteral("XH%1").arg(n), QStringLiteral("GG%1").arg(n),
            QStringLiteral("产地%1").arg(n), QString(), unit, QString(), QString(), ProductCode, 1.0};
}

// Positional like line(), here for cpsx_table. The volume unit at index 22 stays fixed while the
// weight unit at 23 varies by test; the closing text is the one the window tests expect in
// txt_zzgy.
QVariantList product(const QString &id, const QString &weightUnit)
{
    return {ProductCode, id, QStringLiteral("石英石板"), QString(), QString(), QString(), QString(), QString(),
            QString(), 0.0, 0.0, 0.0, QString(), QString(), QString(), QString(), QString(), QString(), QString(),
            QStringLiteral("SYSB"), 1.0, 2500.0, QStringLiteral("立方米"), weightUnit, QStringLiteral("工艺")};
}

// A material grid laid out as the shipped settings lay it out, with a
// caption the fill does not know at the end.
void layOutMaterials(sheet::SheetGrid &grid)
{
    const QStringList captions{"序号", "编号", "原料名称", "别名", "百分比", "用量", "计量单位", "型号", "规格", "产地", "备注"};
    grid.setRows(1);
    // Captions start at column 2, after two columns without one. The caption at index i therefore
    // heads column 2 + i: 原料名称 is column 4, 用量 column 7 and 计量单位 column 8, which are the fixed
    // numbers the tests read. With eleven captions the grid has 13 columns.
    grid.setCols(2 + int(captions.size()));
    for (int i = 0; i < captions.size(); ++i)
        grid.setCellText(0, 2 + i, captions.at(i));
}

// Starts at column 1, which has no caption but receives the line's code, and leaves out column 0.
// For this layout that gives 12 texts.
QStringList rowTexts(const sheet::SheetGrid &grid, int row)
{
    QStringList texts;
    for (int c = 1; c < grid.cols(); ++c)
        texts << grid.cellText(row, c);
    return texts;
}

} // namespace

class FormulaFillTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every data row, failed ones included, so no window outlives the
    // database of its row.
    void cleanup() { closeAllWindows(); }

    void usageIsTheShareOfTheWeightInTheLinesUnit_data();
    void usageIsTheShareOfTheWeightInTheLinesUnit();
    void linesComeInNumberOrderWithEveryCellByCaption_data() { addBackendColumn(); addBackendRows(); }
    void linesComeInNumberOrderWithEveryCellByCaption();
    void tasksAreTotalledInTheUnitsShown_data() { addBackendColumn(); addBackendRows(); }
    void tasksAreTotalledInTheUnitsShown();
    void aProductWithOtherUnitsRetotalsTheTasksBeforeTheFill_data() { addBackendColumn(); addBackendRows(); }
    void aProductWithOtherUnitsRetotalsTheTasksBeforeTheFill();
    void theMaterialTotalIsShownInItsOwnUnit_data() { addBackendColumn(); addBackendRows(); }
    void theMaterialTotalIsShownInItsOwnUnit();
    void aFailedFillLeavesNoLinesAndSaysSo_data() { addBackendColumn(); addBackendRows(); }
    void aFailedFillLeavesNoLinesAndSaysSo();
    void aProductWithoutNumberStaysChosen_data() { addBackendColumn(); addBackendRows(); }
    void aProductWithoutNumberStaysChosen();
};

void FormulaFillTests::usageIsTheShareOfTheWeightInTheLinesUnit_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("weightUnit");
    QTest::addColumn<double>("share");
    QTest::addColumn<QString>("lineUnit");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<double>("total");
    // 12.5 % of 1000 公斤 is 125 公斤, shown as 125000.00 克. The total stays a number in the weight's
    // unit, hence 125.0 and not 125000.
    addBackendCase("worked example", 1000.0, QStringLiteral("公斤"), 12.5, QStringLiteral("克"),
                   QStringLiteral("125000.00"), 125.0);
    addBackendCase("the weight unit itself", 80.0, QStringLiteral("千克"), 25.0, QStringLiteral("千克"),
                   QStringLiteral("20.00"), 20.0);
    // Where no conversion is possible the usage is blank and adds nothing to the total, yet the
    // fill still succeeds and keeps the line.
    addBackendCase("an empty line unit", 80.0, QStringLiteral("千克"), 25.0, QString(), QString(), 0.0);
    addBackendCase("a unit without conversion", 80.0, QStringLiteral("千克"), 25.0, QStringLiteral("吨"), QString(), 0.0);
    addBackendCase("an empty weight unit", 80.0, QString(), 25.0, QStringLiteral("千克"), QString(), 0.0);
    // A zero weight differs from a missing unit: the conversion works, so the usage reads 0.00
    // instead of being blank.
    addBackendCase("no tasks yet", 0.0, QStringLiteral("千克"), 25.0, QStringLiteral("克"), QStringLiteral("0.00"), 0.0);
}

void FormulaFillTests::usageIsTheShareOfTheWeightInTheLinesUnit()
{
    QFETCH(Backend, backend);
    QFETCH(double, weight);
    QFETCH(QString, weightUnit);
    QFETCH(double, share);
    QFETCH(QString, lineUnit);
    QFETCH(QString, usage);
    QFETCH(double, total);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeRows(QStringLiteral("cppf_table"), {line(1, "01", share, lineUnit)}));
    sheet::SheetGrid grid;
    layOutMaterials(grid);

    DbScope scope;
    const MaterialFill fill = FillMaterialLines(scope, grid, ProductCode, weight, weightUnit);
    QVERIFY2(fill.ok, qPrintable(fill.error));
    // The caption row plus one line. This holds for the cases without a usage too, so a line is
    // never dropped for its unit.
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.cellText(1, 7), usage);
    QCOMPARE(grid.cellText(1, 8), lineUnit);
    QCOMPARE(grid.cellText(1, 4), QStringLiteral("原料1"));
    QCOMPARE(fill.total, total);
}

void FormulaFillTests::linesComeInNumberOrderWithEveryCellByCaption()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    // Stored with 02 ahead of 01, so the expected order has to come from the line number and not
    // from the order of insertion.
    QVERIFY(storeRows(QStringLiteral("cppf_table"),
                      {line(2, "02", 30.0, QStringLiteral("千克")), line(1, "01", 12.5, QStringLiteral("克"))}));
    sheet::SheetGrid grid;
    layOutMaterials(grid);
    DbScope scope;
    const MaterialFill fill = FillMaterialLines(scope, grid, ProductCode, 200.0, QStringLiteral("千克"));
    QVERIFY(fill.ok);
    // 12.5 % of 200 千克 is 25 千克, or 25000.00 克, and 30 % is 60.00 千克. The total of 85 adds 25 and
    // 60 in 千克, not the figures displayed. The last text is empty because the fill has no value
    // for the caption 备注.
    QCOMPARE(rowTexts(grid, 1), (QStringList{testCode(201), "01", "YL1", "原料1", "别名1", "12.50", "25000.00", "克",
                                             "XH1", "GG1", "产地1", ""}));
    QCOMPARE(rowTexts(grid, 2), (QStringList{testCode(202), "02", "YL2", "原料2", "别名2", "30.00", "60.00", "千克",
                                             "XH2", "GG2", "产地2", ""}));
    QCOMPARE(fill.total, 85.0);

    // No product: the caption row only, nothing counted.
    const MaterialFill none = FillMaterialLines(scope, grid, QString(), 200.0, QStringLiteral("千克"));
    QVERIFY(none.ok);
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(none.total, 0.0);
}

void FormulaFillTests::tasksAreTotalledInTheUnitsShown()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    window->AddTask(taskCells(1, "1", "0.5", "立方米", "2", "千克"));
    window->AddTask(taskCells(2, "1", "250000", "立方厘米", "500", "克"));
    // Neither unit can be converted, so this task adds nothing. The totals come from the first
    // two: 0.5 + 0.25 立方米 gives 0.750, and 2 + 0.5 千克 gives 2.50.
    window->AddTask(taskCells(3, "1", "7", "立方尺", "9", "担"));
    QCOMPARE(window->Text1->text(), QStringLiteral("0.750"));
    QCOMPARE(window->Text2->text(), QStringLiteral("2.50"));

    window->Command2->click();
    // Grid1 keeps one row below its captions after the click, and the totals return to a formatted
    // zero instead of going blank.
    QCOMPARE(window->Grid1->rows(), 2);
    QCOMPARE(window->Text1->text(), QStringLiteral("0.000"));
    QCOMPARE(window->Text2->text(), QStringLiteral("0.00"));
}

void FormulaFillTests::aProductWithOtherUnitsRetotalsTheTasksBeforeTheFill()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeRows(QStringLiteral("cpsx_table"), {product(QStringLiteral("CP01"), QStringLiteral("克"))}));
    QVERIFY(storeRows(QStringLiteral("cppf_table"), {line(1, "01", 10.0, QStringLiteral("千克"))}));
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    // The task goes in before the product, so there is already a total of 100 千克 to convert when
    // the product brings 克 as its unit.
    window->AddTask(taskCells(1, "2", "0.5", "立方米", "100.00", "千克"));
    QCOMPARE(window->Text2->text(), QStringLiteral("100.00"));

    // One assignment has to switch Combo2, retotal the tasks and fill the lines, in that order.
    // Filling first would take the old 100 as 克 and give a usage of 0.01 千克 instead of 10.00.
    window->Lab_code->setText(ProductCode);
    QCOMPARE(window->Combo2->currentText(), QStringLiteral("克"));
    QCOMPARE(window->Text2->text(), QStringLiteral("100000.00"));
    // 10 % of 100000 克, in the line's 千克.
    QCOMPARE(window->Grid2->cellText(1, 7), QStringLiteral("10.00"));
    QCOMPARE(window->Text3->text(), QStringLiteral("10000.00"));
}

void FormulaFillTests::theMaterialTotalIsShownInItsOwnUnit()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeRows(QStringLiteral("cpsx_table"), {product(QStringLiteral("CP01"), QStringLiteral("千克"))}));
    QVERIFY(storeRows(QStringLiteral("cppf_table"), {line(1, "01", 40.0, QStringLiteral("千克"))}));
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    window->Lab_code->setText(ProductCode);
    // Adding a task refills the lines of the product already chosen: 40 % of 50 千克 is 20 千克.
    window->AddTask(taskCells(1, "2", "0.5", "立方米", "50.00", "千克"));
    QCOMPARE(window->Text3->text(), QStringLiteral("20.00"));
    window->Combo3->setEditText(QStringLiteral("克"));
    // F5 in Grid1 recalculates, after which the same 20 千克 reads 20000.00 in the unit typed into
    // Combo3. The total is read only after the key, so the edit alone is not held to any result.
    QTest::keyClick(window->Grid1, Qt::Key_F5);
    QCOMPARE(window->Text3->text(), QStringLiteral("20000.00"));
    QCOMPARE(window->txt_zzgy->toPlainText(), QStringLiteral("工艺"));
}

void FormulaFillTests::aFailedFillLeavesNoLinesAndSaysSo()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeRows(QStringLiteral("cpsx_table"), {product(QStringLiteral("CP01"), QStringLiteral("千克"))}));
    QVERIFY(storeRows(QStringLiteral("cppf_table"), {line(1, "01", 40.0, QStringLiteral("千克"))}));
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    window->Lab_code->setText(ProductCode);
    window->AddTask(taskCells(1, "2", "0.5", "立方米", "50.00", "千克"));
    // Proves that a line was there while the database still answered; otherwise the single row
    // expected after the failure would show nothing.
    QCOMPARE(window->Grid2->rows(), 2);

    QVERIFY(makeDatabaseUnreachable(backend));
    MessageScript script;
    // The answer must be queued before AddTask, since the message appears during that call.
    script.answer(MessageAnswer::Ok);
    window->AddTask(taskCells(2, "2", "0.5", "立方米", "50.00", "千克"));
    // Only the caption row is left and the total is zero, so figures for the earlier 50 千克 do not
    // linger beside the new task weight. The failure is reported once.
    QCOMPARE(window->Grid2->rows(), 1);
    QCOMPARE(window->Text3->text(), QStringLiteral("0.00"));
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().last().text, unreachableDatabaseMessage(backend));
}

void FormulaFillTests::aProductWithoutNumberStaysChosen()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeRows(QStringLiteral("cpsx_table"), {product(QString(), QStringLiteral("千克"))}));
    QVERIFY(storeRows(QStringLiteral("cppf_table"), {line(1, "01", 40.0, QStringLiteral("千克"))}));
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    // Leaves an old number in the box, so that finding it empty later proves the choice of product
    // cleared it.
    window->Text.at(4)->setText(QStringLiteral("CP99"));
    window->Lab_code->setText(ProductCode);
    // Choosing this product empties the number box while its name is filled in. That emptying must
    // not count as the user clearing the product, or Lab_code and the line would be lost.
    QCOMPARE(window->Lab_code->text(), ProductCode);
    QCOMPARE(window->Text.at(4)->text(), QString());
    QCOMPARE(window->Text.at(5)->text(), QStringLiteral("石英石板"));
    QCOMPARE(window->Grid2->rows(), 2);

    // The user emptying the name box clears the product.
    window->Text.at(5)->setText(QString());
    QCOMPARE(window->Lab_code->text(), QString());
    QCOMPARE(window->Grid2->rows(), 1);
    QCOMPARE(window->Text3->text(), QStringLiteral("0.00"));
    // Clearing the product takes its code, lines and total away but leaves the process text in
    // place.
    QCOMPARE(window->txt_zzgy->toPlainText(), QStringLiteral("工艺"));
}

// The class is visible in this source only, so main gets its object through this function. The
// object has no parent that would delete it.
QObject *makeFormulaFillTests()
{
    return new FormulaFillTests;
}

#include "tst_formulafill.moc"
