/*
 * Checks the formula editor against the database: the order and total of a product's lines, adding
 * a line through the raw material picker, saving, deleting and clearing. Each test stores the
 * fixture before it opens the editor, because the editor works on what it loaded and a save
 * compares that with what is stored by then. Keys in the grid start the actions, a MessageScript
 * set up beforehand answers the messages they raise, and the results are read both from the window
 * and by direct queries. Loading and the closing of windows finish later than the call that starts
 * them, so the tests wait for those.
 */
#include "formulafixture.h"

#include "support/messagescript.h"

#include "core/schema.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Fixture;

namespace {

const QString Saved = QStringLiteral("保存成功！");

// The column is pasted into the statement because a bound value can't stand for a column name; the
// key is bound. A null comes back as an empty string, so a test that must tell null from "" has to
// call stored() itself.
QString lineText(const QString &column, const QString &key)
{
    return stored(QStringLiteral("select %1 from cppf_table where cppf_code = ?").arg(column), {key}).toString();
}

double productNumber(const QString &column, const QString &key)
{
    return stored(QStringLiteral("select %1 from cpsx_table where cpsx_code = ?").arg(column), {key}).toDouble();
}

// Presses F12 in the grid and returns the messages it showed.
QStringList save(Form3003 *editor, int answers = 1)
{
    // The answers are queued before the key press, because the messages come up while keyClick is
    // still running.
    MessageScript script;
    for (int i = 0; i < answers; ++i)
        script.answer(MessageAnswer::Ok);
    QTest::keyClick(editor->Grid1, Qt::Key_F12);
    return script.messages();
}

// 添加原料 followed by a pick of the fixture's material.
Form3004 *addLine(Form3003 *editor)
{
    // F6 puts the new line into the grid before anything is picked, so the line already has its
    // code while the picker is open.
    QTest::keyClick(editor->Grid1, Qt::Key_F6);
    return pickerWithMaterialChosen();
}

} // namespace

class FormulaEditorTests : public QObject
{
    Q_OBJECT

private slots:
    // A failed check returns from the test with the editor or picker still open; Qt Test calls
    // this even then, so the next data row starts without them.
    void cleanup() { closeAllWindows(); }

    void linesStandInNumericOrder_data() { addBackendColumn(); addBackendRows(); }
    void linesStandInNumericOrder();
    void anotherProductReloadsAndSavesGoToTheLoadedProduct_data() { addBackendColumn(); addBackendRows(); }
    void anotherProductReloadsAndSavesGoToTheLoadedProduct();
    void pickNumbersAboveTheHighestLineAndCopiesTheCaptions_data() { addBackendColumn(); addBackendRows(); }
    void pickNumbersAboveTheHighestLineAndCopiesTheCaptions();
    void addedLineSavesAgainAndAgain_data() { addBackendColumn(); addBackendRows(); }
    void addedLineSavesAgainAndAgain();
    void pickWritesOnlyIntoItsOwnLine_data();
    void pickWritesOnlyIntoItsOwnLine();
    void numericFieldsTakeZeroForText_data() { addBackendColumn(); addBackendRows(); }
    void numericFieldsTakeZeroForText();
    void everyCellIsSavedToItsOwnField_data();
    void everyCellIsSavedToItsOwnField();
    void saveWritesNothingWhenSomethingIsGoneOrChanged_data();
    void saveWritesNothingWhenSomethingIsGoneOrChanged();
    void deleteAndClearTellWhatHappened_data() { addBackendColumn(); addBackendRows(); }
    void deleteAndClearTellWhatHappened();
};

// Line numbers are stored as text but must sort by value. As text "100" would come before "11" and
// "99"; by value the order is 09, 10, 11, 99, 100, with the blank number in front.
void FormulaEditorTests::linesStandInNumericOrder()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeAll());
    const QStringList numbers{QStringLiteral("100"), QStringLiteral("99"), QStringLiteral("11"),
                              QString(), QStringLiteral("10"), QStringLiteral("09")};
    QList<QVariantList> lines;
    for (int i = 0; i < numbers.size(); ++i)
        lines << line(lineCode(i + 1), numbers.at(i), QStringLiteral("料%1").arg(i), 10);
    // A line of the other product with the lowest number: if it were loaded by mistake, it would
    // stand among the first rows and raise the total to 65.00.
    lines << line(lineCode(9), QStringLiteral("01"), QStringLiteral("别的产品"), 5, ProductB);
    QVERIFY(storeLines(lines));
    Form3003 *editor = openEditor(ProductA);
    QVERIFY(editor);
    const int number = column(*editor->Grid1, Form3003::NumberCaption);
    const QStringList expected{QString(), QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"),
                               QStringLiteral("99"), QStringLiteral("100")};
    QCOMPARE(columnTexts(*editor->Grid1, number), expected);
    // A refresh has to give the same order as the first load.
    QVERIFY(waitForLoad(editor, [&] { QTest::keyClick(editor->Grid1, Qt::Key_F5); }));
    QCOMPARE(columnTexts(*editor->Grid1, number), expected);
    // Six lines of 10 each make 60.00.
    QCOMPARE(editor->Text1->text(), QStringLiteral("60.00"));
}

// Choosing another product changes the label at once and the contents only when the timer has
// loaded them. A save in between has to go to the product whose data is on screen, not to the one
// the label names.
void FormulaEditorTests::anotherProductReloadsAndSavesGoToTheLoadedProduct()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeAll());
    Form3001 *browser = openBrowser();
    QVERIFY(browser);
    browser->TreeView1_NodeClick(browser->TreeView1->node(code(1)));
    // The order of the two products in the list is not assumed. They stand in rows 1 and 2, so 3 -
    // rowA below is the other one: 2 for 1, and 1 for 2.
    const int rowA = browser->Grid1->cellText(1, 1) == ProductA ? 1 : 2;
    clickCell(*browser->Grid1, rowA, 3);
    // The editor is fetched before the click, since waitForLoad needs the window whose load it
    // waits for.
    Form3003 *editor = WindowRegistry::get<Form3003>();
    QVERIFY(waitForLoad(editor, [&] { browser->Command1_Click(); }));
    QCOMPARE(editor->Text[0]->text(), QStringLiteral("P1"));
    editor->Text[3]->setText(QStringLiteral("70"));

    clickCell(*browser->Grid1, 3 - rowA, 3);
    // The spy has to exist before the click that starts the load, or a quick load could go
    // uncounted.
    QSignalSpy loaded(editor->Timer1, &LoadTimer::loaded);
    browser->Command1_Click();
    QCOMPARE(editor->Lab_code->text(), ProductB);
    // Before the reload the editor still shows A, and saves to A.
    QCOMPARE(save(editor), QStringList{Saved});
    QCOMPARE(productNumber(QStringLiteral("cpsx_bzzlsl"), ProductA), 70.0);
    // 60 is the fixture's own value for the second product: the 70 typed for the first one has not
    // reached it.
    QCOMPARE(productNumber(QStringLiteral("cpsx_bzzlsl"), ProductB), 60.0);

    QVERIFY(QTest::qWaitFor([&] { return loaded.count() == 1; }, 5000));
    QCOMPARE(editor->Text[0]->text(), QStringLiteral("P2"));
    // Only the caption row is left, as the second product has no lines.
    QCOMPARE(editor->Grid1->rows(), 1);
    editor->Text[3]->setText(QStringLiteral("80"));
    QCOMPARE(save(editor), QStringList{Saved});
    QCOMPARE(productNumber(QStringLiteral("cpsx_bzzlsl"), ProductA), 70.0);
    QCOMPARE(productNumber(QStringLiteral("cpsx_bzzlsl"), ProductB), 80.0);
    // Saving the second product with its empty grid must neither take over nor remove the lines of
    // the first.
    QCOMPARE(lineText(QStringLiteral("cppf_sscp"), lineCode(1)), ProductA);
}

// A new line is numbered one above the highest number, not by the count of lines. With 02 deleted,
// 01 and 03 remain: counting would give 03 a second time, while the highest number gives 04.
void FormulaEditorTests::pickNumbersAboveTheHighestLineAndCopiesTheCaptions()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeAll());
    Form3003 *editor = openEditor(ProductA);
    QVERIFY(editor);
    clickCell(*editor->Grid1, 2, 3);
    {
        MessageScript script;
        // Two answers, one for the question and one for the report that follows it.
        script.answer(MessageAnswer::Ok);
        script.answer(MessageAnswer::Ok);
        QTest::keyClick(editor->Grid1, Qt::Key_F8);
        QCOMPARE(script.messages(), (QStringList{QStringLiteral("确认是否删除？"), QStringLiteral("删除成功！")}));
    }
    // The two lines that remain add up to 70; the total follows the deletion without a reload.
    QCOMPARE(editor->Text1->text(), QStringLiteral("70.00"));
    Form3004 *picker = addLine(editor);
    QVERIFY(picker);
    saveShot(picker, QStringLiteral("raw-material-picker.png"), backend);
    // The picker closes and deletes itself after the pick. The QPointer turns null at that moment,
    // which makes the end of the pick something to wait for.
    QPointer<Form3004> guard(picker);
    QTest::keyClick(picker->Grid1, Qt::Key_F12);
    QTRY_VERIFY(!guard);

    const sheet::SheetGrid &grid = *editor->Grid1;
    const int r = grid.rows() - 1;
    // Row 0 holds the captions and two lines are left, so the new line is row 3.
    QCOMPARE(r, 3);
    // Column 1 holds the line's code, by which the saved line is found again below.
    const QString key = grid.cellText(r, 1);
    QCOMPARE(grid.cellText(r, column(grid, Form3003::NumberCaption)), QStringLiteral("04"));
    QCOMPARE(grid.cellText(r, column(grid, Form3003::PercentCaption)), QStringLiteral("0"));
    for (const char *caption : {"编号", "原料名称", "别名", "型号", "规格", "产地", "包装", "计量单位", "原料类别",
                                "说明"}) {
        const QString text = QString::fromUtf8(caption);
        // The second argument puts the caption into the failure message, since the loop alone
        // would not tell which cell was empty.
        QVERIFY2(!grid.cellText(r, column(grid, text)).isEmpty(), caption);
    }
    QCOMPARE(grid.cellText(r, column(grid, QStringLiteral("原料名称"))), QStringLiteral("石英砂"));
    QCOMPARE(grid.cellText(r, column(grid, QStringLiteral("进货单价"))), QStringLiteral("12.5"));
    saveShot(editor, QStringLiteral("formula-editor.png"), backend);

    QCOMPARE(save(editor), QStringList{Saved});
    QCOMPARE(lineText(QStringLiteral("cppf_num"), key), QStringLiteral("04"));
    QCOMPARE(lineText(QStringLiteral("cppf_sscp"), key), ProductA);
    QCOMPARE(stored(QStringLiteral("select cppf_cbdj from cppf_table where cppf_code = ?"), {key}).toDouble(), 12.5);
}

// A line added and saved stores its empty texts as "", so that the next
// saves, with nothing changed or with a new weight, find it unchanged.
void FormulaEditorTests::addedLineSavesAgainAndAgain()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeAll());
    Form3003 *editor = openEditor(ProductA);
    QVERIFY(editor);
    Form3004 *picker = addLine(editor);
    QVERIFY(picker);
    QPointer<Form3004> guard(picker);
    QTest::keyClick(picker->Grid1, Qt::Key_F12);
    QTRY_VERIFY(!guard);
    const QString key = editor->Grid1->cellText(editor->Grid1->rows() - 1, 1);
    QVERIFY(!key.isEmpty());
    // Leaves the new line with at least one empty text, the value whose storage this test is
    // about.
    editor->Grid1->setCellText(editor->Grid1->rows() - 1, column(*editor->Grid1, QStringLiteral("说明")), QString());

    QCOMPARE(save(editor), QStringList{Saved});
    // The second save compares the line with what the first one stored. If "" had been stored as
    // null and the two counted as different, this save would report a change by another user.
    QCOMPARE(save(editor), QStringList{Saved});
    editor->Text[3]->setFocus();
    // Selecting the old value first makes the typed 12.5 replace it instead of being added to it.
    editor->Text[3]->selectAll();
    QTest::keyClicks(editor->Text[3], QStringLiteral("12.5"));
    QCOMPARE(save(editor), QStringList{Saved});
    QCOMPARE(productNumber(QStringLiteral("cpsx_bzzlsl"), ProductA), 12.5);
    QCOMPARE(save(editor), QStringList{Saved});
    // Another tool stores an empty text as null: no change of another user.
    {
        DbScope scope;
        // An empty QVariant is bound as null.
        QVERIFY(!RunSql(scope, QStringLiteral("update cppf_table set cppf_sm = ? where cppf_code = ?"), {QVariant(), key})
                     .failed());
    }
    QCOMPARE(save(editor), QStringList{Saved});
    QCOMPARE(save(editor), QStringList{Saved});

    const TableDef &lines = *Schema::shipped().table(QStringLiteral("cppf_table"));
    // Walks the columns of the shipped schema instead of a fixed list, so a text column added to
    // the table later is checked as well.
    for (const ColumnDef &c : lines.columns) {
        if (c.type != ColumnType::Text)
            continue;
        // Read with stored() and not lineText(), whose toString would make null look like "". The
        // cppf_sm set to null above must also be "" again by now, so the saves have to write it
        // back.
        const QVariant value = stored(QStringLiteral("select %1 from cppf_table where cppf_code = ?").arg(c.name), {key});
        QVERIFY2(value.isValid() && !value.isNull(), qPrintable(c.name));
    }
}

void FormulaEditorTests::pickWritesOnlyIntoItsOwnLine_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("between");  // what happens between add and pick
    for (const char *c : {"refresh", "second add", "editor closed"})
        addBackendCase(c, QString::fromLatin1(c));
}

// The picker stays open while the grid changes under it, so a pick has to find its line by code
// and not by row. The line gets its material only if it is still shown; the other lines keep their
// names.
void FormulaEditorTests::pickWritesOnlyIntoItsOwnLine()
{
    QFETCH(Backend, backend);
    QFETCH(QString, between);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeAll());
    QPointer<Form3003> editor = openEditor(ProductA);
    QVERIFY(editor);
    QTest::keyClick(editor->Grid1, Qt::Key_F6);
    // The captions and three stored lines take rows 0 to 3, so the added line is row 4.
    const QString first = editor->Grid1->cellText(4, 1);
    QString target = first;
    // Filled only in the "second add" case, with the code of the line that has to stay without a
    // material.
    QString empty;
    if (between == QLatin1String("refresh")) {
        // The unpicked line now sorts first.
        QVERIFY(waitForLoad(editor.data(), [&] { QTest::keyClick(editor->Grid1, Qt::Key_F5); }));
        // The line has no number yet and blank numbers sort first, so it moves from row 4 to row
        // 1. A pick that remembered row 4 would now overwrite another line.
        QCOMPARE(editor->Grid1->cellText(1, 1), first);
    } else if (between == QLatin1String("second add")) {
        QTest::keyClick(editor->Grid1, Qt::Key_F6);
        // After a second F6 the pick belongs to the newer line, in row 5.
        target = editor->Grid1->cellText(5, 1);
        empty = first;
    } else {
        editor->close();
        // The editor deletes itself some time after close(), so the pick must wait until it is
        // really gone.
        QTRY_VERIFY(!editor);
    }
    Form3004 *picker = pickerWithMaterialChosen();
    QVERIFY(picker);
    MessageScript script;
    // Only a pick without an editor raises a message; in the other cases the script stays without
    // answers and the list of messages must be empty.
    if (!editor)
        script.answer(MessageAnswer::Ok);
    QPointer<Form3004> guard(picker);
    picker->Command1_Click();
    QTRY_VERIFY(!guard);
    if (!editor) {
        QCOMPARE(script.messages().size(), 1);
        // With the editor gone, the pick must not write to the stored line behind the user's back.
        QCOMPARE(lineText(QStringLiteral("cppf_name"), first), QString());
        return;
    }
    QCOMPARE(script.messages(), QStringList());
    const sheet::SheetGrid &grid = *editor->Grid1;
    const int names = column(grid, QStringLiteral("原料名称"));
    // The picked name is not saved yet, so it is compared with the fixture's material; the
    // untouched lines are compared with the database.
    for (int r = 1; r < grid.rows(); ++r) {
        const QString key = grid.cellText(r, 1);
        if (key == target)
            QCOMPARE(grid.cellText(r, names), QStringLiteral("石英砂"));
        else if (key == empty)
            QCOMPARE(grid.cellText(r, names), QString());
        else
            QCOMPARE(grid.cellText(r, names), lineText(QStringLiteral("cppf_name"), key));
    }
}

// Text that is no number becomes 0 in number fields, whether it is typed in the grid, left in a
// box or still being edited at the save. Text fields keep the same characters as they are.
void FormulaEditorTests::numericFieldsTakeZeroForText()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeAll());
    DbScope scope;
    // Stored before the editor opens, so the unit has to come in with the load and survive the
    // save below.
    QVERIFY(!RunSql(scope, QStringLiteral("update cpsx_table set cpsx_bzzldw = ? where cpsx_code = ?"),
                    {QStringLiteral("吨"), ProductA}).failed());
    Form3003 *editor = openEditor(ProductA);
    QVERIFY(editor);
    QCOMPARE(editor->Combo1->currentText(), QStringLiteral("吨"));
    sheet::SheetGrid &grid = *editor->Grid1;
    const int percent = column(grid, Form3003::PercentCaption);
    grid.setCellText(1, percent, QStringLiteral("abc"));
    QCOMPARE(grid.cellText(1, percent), QStringLiteral("0"));
    // The first line now counts as 0 and the other two add up to 50; the total changes before
    // anything is saved.
    QCOMPARE(editor->Text1->text(), QStringLiteral("50.00"));
    grid.setCellText(2, column(grid, QStringLiteral("进货单价")), QString());
    // A text column with digits, a letter and outer spaces: it must be stored exactly so, which
    // shows that the conversion is limited to number columns.
    grid.setCellText(2, column(grid, QStringLiteral("说明")), QStringLiteral(" 12a "));

    editor->Text[3]->setFocus();
    editor->Text[3]->selectAll();
    QTest::keyClicks(editor->Text[3], QStringLiteral("12a"));
    // Moving the focus away is what turns "12a" into "0"; the leading 12 is not kept.
    editor->Text[4]->setFocus();
    QCOMPARE(editor->Text[3]->text(), QStringLiteral("0"));
    QTest::keyClicks(editor->Text[4], QStringLiteral("x"));
    // F12 inside the box: it still holds a non-number.
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    // Sent to the box and not through save(), which presses F12 in the grid. The box keeps the
    // focus, so the save itself has to deal with the "x".
    QTest::keyClick(editor->Text[4], Qt::Key_F12);
    QCOMPARE(script.messages(), QStringList{Saved});
    QCOMPARE(productNumber(QStringLiteral("cpsx_bzzlsl"), ProductA), 0.0);
    QCOMPARE(productNumber(QStringLiteral("cpsx_bztjsl"), ProductA), 0.0);
    QCOMPARE(stored(QStringLiteral("select cpsx_bzzldw from cpsx_table where cpsx_code = ?"), {ProductA}).toString(),
             QStringLiteral("吨"));
    QCOMPARE(stored(QStringLiteral("select cppf_ylyl from cppf_table where cppf_code = ?"), {lineCode(1)}).toDouble(),
             0.0);
    QCOMPARE(stored(QStringLiteral("select cppf_cbdj from cppf_table where cppf_code = ?"), {lineCode(2)}).toDouble(),
             0.0);
    QCOMPARE(lineText(QStringLiteral("cppf_sm"), lineCode(2)), QStringLiteral(" 12a "));
}

void FormulaEditorTests::everyCellIsSavedToItsOwnField_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("dragged");  // else ids rewritten behind the open editor
    addBackendCase("column dragged", true);
    addBackendCase("ids rewritten meanwhile", false);
}

// Each cell must reach the field of its caption, even when the columns stand in another order than
// at first or the stored column ids no longer match the open grid.
void FormulaEditorTests::everyCellIsSavedToItsOwnField()
{
    QFETCH(Backend, backend);
    QFETCH(bool, dragged);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeAll());
    Form3003 *editor = openEditor(ProductA);
    QVERIFY(editor);
    sheet::SheetGrid &grid = *editor->Grid1;
    if (dragged) {
        dragColumn(grid, column(grid, QStringLiteral("别名")), 2);
        QCOMPARE(grid.cellText(0, 2), QStringLiteral("别名"));
        // The drag is stored at once: column 2 of the grid goes with id 12.
        QCOMPARE(stored(QStringLiteral("select cppf_grid_id from cppf_grid_set where cppf_grid_name2 = ?"),
                        {QStringLiteral("别名")}).toString(), QStringLiteral("12"));
    } else {
        DbScope scope;
        // Gives the two columns new ids while the open grid keeps its layout. A save that worked
        // out its fields from these ids again could write a number into cppf_ID.
        QVERIFY(!RunSql(scope, QStringLiteral("update cppf_grid_set set cppf_grid_id = ? where cppf_grid_name2 = ?"),
                        {QStringLiteral("13"), QStringLiteral("序号")}).failed());
        QVERIFY(!RunSql(scope, QStringLiteral("update cppf_grid_set set cppf_grid_id = ? where cppf_grid_name2 = ?"),
                        {QStringLiteral("12"), QStringLiteral("编号")}).failed());
    }
    // Every text is different, so two fields that were swapped can't pass unnoticed.
    const struct { const char *caption; const char *field; const char *text; } cells[] = {
        {"序号", "cppf_num", "07"},     {"编号", "cppf_ID", "B7"},   {"原料名称", "cppf_name", "名7"},
        {"别名", "cppf_bm", "别7"},     {"型号", "cppf_xh", "X7"},   {"规格", "cppf_gg", "G7"},
        {"产地", "cppf_cd", "地7"},     {"包装", "cppf_bz", "包7"},  {"计量单位", "cppf_jldw", "克"},
        {"原料类别", "cppf_yllb", "类7"}, {"说明", "cppf_sm", "说7"},
    };
    for (const auto &cell : cells)
        grid.setCellText(2, column(grid, QString::fromUtf8(cell.caption)), QString::fromUtf8(cell.text));
    // The two number columns stand apart from the table above because they are compared as
    // doubles, not as texts.
    grid.setCellText(2, column(grid, Form3003::PercentCaption), QStringLiteral("33.5"));
    grid.setCellText(2, column(grid, QStringLiteral("进货单价")), QStringLiteral("4.25"));
    QCOMPARE(save(editor), QStringList{Saved});
    for (const auto &cell : cells)
        QCOMPARE(lineText(QString::fromLatin1(cell.field), lineCode(2)), QString::fromUtf8(cell.text));
    QCOMPARE(stored(QStringLiteral("select cppf_ylyl from cppf_table where cppf_code = ?"), {lineCode(2)}).toDouble(),
             33.5);
    QCOMPARE(stored(QStringLiteral("select cppf_cbdj from cppf_table where cppf_code = ?"), {lineCode(2)}).toDouble(),
             4.25);
    // The owner of the line and the line above it must be unchanged.
    QCOMPARE(lineText(QStringLiteral("cppf_sscp"), lineCode(2)), ProductA);
    QCOMPARE(lineText(QStringLiteral("cppf_name"), lineCode(1)), QStringLiteral("石英砂"));
}

// Each statement runs after the editor has loaded, as if another user had been at work. For a
// line, the message has to name it by number and name, such as "02 树脂".
void FormulaEditorTests::saveWritesNothingWhenSomethingIsGoneOrChanged_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("sql");   // run behind the open editor
    QTest::addColumn<QString>("named"); // what the message names
    addBackendCase("product deleted", QStringLiteral("delete from cpsx_table where cpsx_code = '%1'").arg(ProductA),
                   QStringLiteral("产品"));
    addBackendCase("product changed",
                   QStringLiteral("update cpsx_table set cpsx_zzgy = 'x' where cpsx_code = '%1'").arg(ProductA),
                   QStringLiteral("其他用户"));
    addBackendCase("line deleted", QStringLiteral("delete from cppf_table where cppf_code = '%1'").arg(lineCode(2)),
                   QStringLiteral("02 树脂"));
    addBackendCase("line changed",
                   QStringLiteral("update cppf_table set cppf_ylyl = 31 where cppf_code = '%1'").arg(lineCode(3)),
                   QStringLiteral("03 颜料"));
}

void FormulaEditorTests::saveWritesNothingWhenSomethingIsGoneOrChanged()
{
    QFETCH(Backend, backend);
    QFETCH(QString, sql);
    QFETCH(QString, named);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeAll());
    Form3003 *editor = openEditor(ProductA);
    QVERIFY(editor);
    editor->Text2->setPlainText(QStringLiteral("新工艺"));
    const int names = column(*editor->Grid1, QStringLiteral("原料名称"));
    editor->Grid1->setCellText(1, names, QStringLiteral("新名"));
    {
        DbScope scope;
        QVERIFY(!RunSql(scope, sql).failed());
    }
    const QStringList messages = save(editor);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(named), qPrintable(messages.first()));
    QVERIFY(!messages.contains(Saved));
    QCOMPARE(lineText(QStringLiteral("cppf_name"), lineCode(1)), QStringLiteral("石英砂"));
    // Compared with != because the stored text depends on the case: the product may be gone or
    // hold the other user's "x".
    QVERIFY(stored(QStringLiteral("select cpsx_zzgy from cpsx_table where cpsx_code = ?"), {ProductA}).toString()
            != QStringLiteral("新工艺"));
    // After a refused save the user's edits stay in the window.
    QCOMPARE(editor->Grid1->cellText(1, names), QStringLiteral("新名"));
    QCOMPARE(editor->Text2->toPlainText(), QStringLiteral("新工艺"));
}

void FormulaEditorTests::deleteAndClearTellWhatHappened()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeAll());
    Form3003 *editor = openEditor(ProductA);
    QVERIFY(editor);
    {
        DbScope scope;
        // The line is removed behind the editor, which still shows it in row 1.
        QVERIFY(!RunSql(scope, QStringLiteral("delete from cppf_table where cppf_code = ?"), {lineCode(1)}).failed());
    }
    clickCell(*editor->Grid1, 1, 3);
    {
        MessageScript script;
        script.answer(MessageAnswer::Ok);
        script.answer(MessageAnswer::Ok);
        QTest::keyClick(editor->Grid1, Qt::Key_F8);
        QCOMPARE(script.messages().size(), 2);
        // The second message reports the outcome, and it must not claim success when there was no
        // stored line to delete.
        QVERIFY(script.messages().at(1) != QStringLiteral("删除成功！"));
    }
    // The row leaves the grid all the same: the captions and two lines remain, and no row is
    // chosen any more.
    QCOMPARE(editor->Grid1->rows(), 3);
    QCOMPARE(editor->CurrentRow, 0);
    {
        MessageScript script;
        script.answer(MessageAnswer::Ok);
        script.answer(MessageAnswer::Ok);
        QTest::keyClick(editor->Grid1, Qt::Key_F7);
        QCOMPARE(script.messages(), (QStringList{QStringLiteral("确认是否清空？"), QStringLiteral("删除成功！")}));
    }
    QCOMPARE(editor->Grid1->rows(), 1);
    QCOMPARE(editor->Text1->text(), QStringLiteral("0.00"));
    // Clearing deletes the stored lines directly, without a save by F12.
    QCOMPARE(stored(QStringLiteral("select count(*) from cppf_table where cppf_sscp = ?"), {ProductA}).toInt(), 0);
}

QObject *makeFormulaEditorTests()
{
    return new FormulaEditorTests;
}

#include "tst_formulaeditor.moc"
