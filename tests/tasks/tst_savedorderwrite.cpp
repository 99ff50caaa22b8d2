/*
 * Checks what adding a task to an already saved order does to the database and to the open order
 * view. Each test stores a sample order, loads it into a SavedOrderView, calls AddTaskToCaller()
 * and compares grids, totals and the stored task, material and header rows. Some tests first make
 * the database refuse or change something through triggers, constraints or renamed tables, and
 * then expect either nothing changed or one defined result. The tests run against a backend taken
 * from the data row, so the SQL for these obstacles comes in two dialects where needed.
 */
#include "support/savedorderfixtures.h"

#include "core/programfolder.h"
#include "orders/taskdrawingfile.h"
#include "tasks/savedorderwrite.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>

using namespace SavedOrder;

namespace {

// The order of the names fixes the order of the expected values in the tests, so a column added
// here needs a value at the same place there.
const QStringList LineColumns{"scd_pf_xuhao", "scd_pf_ylmc", "scd_pf_bfb", "scd_pf_yl", "scd_pf_jldw",
                              "scd_pf_bzyl", "scd_pf_bzjldw", "scd_pf_yldj", "scd_pf_djdw", "scd_pf_cbje",
                              "scd_pf_sccj", "scd_pf_sm", "scd_pf_dh"};
const QStringList HeaderColumns{"scd_tjhj", "scd_tjdw", "scd_zlhj", "scd_zldw", "scd_ylzlhj", "scd_ylzldw",
                                "scd_sccj", "scd_sm"};

// A material grid row's cells by caption.
QString materialCell(const sheet::SheetGrid &grid, int row, const QString &caption)
{
    // Finds the column by its caption in row 0, so the test does not depend on column positions. A
    // missing caption gives a text that no cell holds, which shows up in the comparison instead of
    // passing for an empty cell.
    for (int c = 2; c < grid.cols(); ++c) {
        if (grid.cellText(0, c) == caption)
            return grid.cellText(row, c);
    }
    return QStringLiteral("<no column>");
}

// Joins each row's cells from column 1 on into one text, so that two states of a grid can be
// compared at once. `firstRow` skips the rows above the data: 2 for the task grid, 1 for the
// material grid.
QStringList gridRows(const sheet::SheetGrid &grid, int firstRow)
{
    QStringList rows;
    for (int r = firstRow; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid.cols(); ++c)
            cells << grid.cellText(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// A snapshot of the columns an add would change in the header, task and material tables. Each part
// is sorted by its code, so equal contents give equal lists.
QList<QStringList> everyRow()
{
    return storedRows(QStringLiteral("scd_table"), HeaderColumns, QStringLiteral("scd_code"))
           + storedRows(QStringLiteral("scd_mx_table"), {"scd_mx_code", "scd_mx_sl", "scd_mx_tjhj"},
                        QStringLiteral("scd_mx_code"))
           + storedRows(QStringLiteral("scd_pf_table"), {"scd_pf_code", "scd_pf_yl", "scd_pf_cbje"},
                        QStringLiteral("scd_pf_code"));
}

// The codes come in the order of scd_pf_xuhao, the line number, and so match the material grid row
// by row.
QStringList storedCodes()
{
    QStringList codes;
    for (const QStringList &row :
         storedRows(QStringLiteral("scd_pf_table"), {"scd_pf_code"}, QStringLiteral("scd_pf_xuhao")))
        codes << row.at(0);
    return codes;
}

// Runs the statements in order and stops at the first failure, because a trigger needs the
// function created before it. The failing SQL is printed and false returned, so a broken setup is
// not taken for a result of the code under test.
bool runAll(const QStringList &statements)
{
    DbScope scope;
    for (const QString &sql : statements) {
        const DbResult result = RunSql(scope, sql);
        if (result.failed()) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(result.errorText()));
            return false;
        }
    }
    return true;
}

} // namespace

// The class is declared in a .cpp file, so the moc output has to be included at the end of the
// file. A slot ending in _data supplies the rows for the test of the same name.
class SavedOrderWriteTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also after a failed one, so no window is left over
    // for the next.
    void cleanup() { closeAllWindows(); }

    void aSizeStyleAddStoresTaskLinesAndTotals_data();
    void aSizeStyleAddStoresTaskLinesAndTotals();
    void twoAddsLeaveOneSetOfLinesUnderNewCodes_data() { addBackendColumn(); addBackendRows(); }
    void twoAddsLeaveOneSetOfLinesUnderNewCodes();
    void aRefusedWriteLeavesRowsAndViewAsBefore_data();
    void aRefusedWriteLeavesRowsAndViewAsBefore();
    void aFailedLookupAppendsNothing_data();
    void aFailedLookupAppendsNothing();
    void aFormulaLineGoneBeforeItsInsertCostsNothing_data() { addBackendColumn(); addBackendRows(); }
    void aFormulaLineGoneBeforeItsInsertCostsNothing();
};

// Only the unit of the material total differs between the cases: the same 350 千克 is shown as
// 350.00 or, in 克, as 350000.00.
void SavedOrderWriteTests::aSizeStyleAddStoresTaskLinesAndTotals_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("materialUnit");
    QTest::addColumn<QString>("materialTotal");
    addBackendCase("material total in 千克", QStringLiteral("千克"), QStringLiteral("350.00"));
    addBackendCase("material total in 克", QStringLiteral("克"), QStringLiteral("350000.00"));
}

// Follows one add through the screen and all three tables. One piece of 600 × 600 × 20 mm has
// 0.0072 立方米, shown as 0.007; ten pieces count as 0.070, so the rounded volume is what gets
// multiplied. At 2500 千克 per 立方米 that is 17.50 each and 175.00 together.
void SavedOrderWriteTests::aSizeStyleAddStoresTaskLinesAndTotals()
{
    QFETCH(Backend, backend);
    QFETCH(QString, materialUnit);
    QFETCH(QString, materialTotal);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store(materialUnit));
    SavedOrderView window;
    QString error;
    QVERIFY2(window.load(Code, &error), qPrintable(error));
    OrderView &view = window.view();
    QCOMPARE(view.Text1->text(), QStringLiteral("0.070"));
    // Changed on screen and not saved: the new lines carry them.
    view.Combo0->setEditText(QStringLiteral("二车间"));
    view.Text.at(6)->setText(QStringLiteral("新备注"));

    MessageScript script;
    QVERIFY(AddTaskToCaller(sizeStyle("600", "600", "20"), 10));
    QVERIFY(script.messages().isEmpty());

    const sheet::SheetGrid &tasks = *view.Grid1;
    // The stored task is in row 2, so the new one is row 3 and the grid has four rows.
    QCOMPARE(tasks.rows(), 4);
    QStringList row;
    for (int c = 2; c <= 14; ++c)
        row << tasks.cellText(3, c);
    QCOMPARE(row, (QStringList{"方形", "600方", "客户甲", "10", "600", "600", "20", "0.007", "0.070", "立方米",
                               "17.50", "175.00", "千克"}));
    // The total was 0.070 before the add and grows by the new task's 0.070; 0.140 × 2500 gives the
    // 350.00 below.
    QCOMPARE(view.Text1->text(), QStringLiteral("0.140"));
    QCOMPARE(view.Text2->text(), QStringLiteral("350.00"));
    QCOMPARE(view.Text3->text(), materialTotal);

    const sheet::SheetGrid &materials = *view.Grid2;
    QCOMPARE(materials.rows(), 3);
    const QStringList captions{"序号", "原料名称", "百分比", "用量", "计量单位"};
    QStringList shown;
    for (int r = 1; r < materials.rows(); ++r) {
        QStringList cells;
        for (const QString &caption : captions)
            cells << materialCell(materials, r, caption);
        shown << cells.join(QLatin1Char('|'));
    }
    // The lines are worked out from the whole order, not just the new task: 60 % of 350 is 210 千克,
    // and 40 % is 140 千克, shown in that line's own unit as 140000 克.
    QCOMPARE(shown, (QStringList{"01|原料A|60.00|210.00|千克", "02|原料B|40.00|140000.00|克"}));
    // Column 1 names the stored lines, as after opening the order.
    QCOMPARE((QStringList{materials.cellText(1, 1), materials.cellText(2, 1)}), storedCodes());
    QVERIFY(!storedCodes().contains(testCode(541)));

    const QList<QStringList> lines = storedRows(QStringLiteral("scd_pf_table"), LineColumns, "scd_pf_xuhao");
    QCOMPARE(lines.size(), 2);
    // The cost is the amount in the price's unit times the price: 210 千克 × 2 = 420 here, and
    // 140000 克 × 0.01 = 1400 in the next line.
    QCOMPARE(lines.at(0), (QStringList{"01", "原料A", "60", "210", "千克", "210", "千克", "2", "千克", "420",
                                       "二车间", "新备注", "20261220007"}));
    QCOMPARE(lines.at(1), (QStringList{"02", "原料B", "40", "140000", "克", "140", "千克", "0.01", "克", "1400",
                                       "二车间", "新备注", "20261220007"}));
    const QString total = materialUnit == QStringLiteral("克") ? QStringLiteral("350000") : QStringLiteral("350");
    // The header gets the new totals but keeps 一车间 and 旧备注: the values changed on screen go into
    // the new task and material rows only.
    QCOMPARE(storedRows(QStringLiteral("scd_table"), HeaderColumns, "scd_code"),
             (QList<QStringList>{{"0.14", "立方米", "350", "千克", total, materialUnit, "一车间", "旧备注"}}));

    // Sorting by scd_mx_sm puts the new task, which carries 新备注, at index 0. Its code must be the
    // one in column 1 of the grid row.
    const QList<QStringList> added = storedRows(
        QStringLiteral("scd_mx_table"),
        {"scd_mx_code", "scd_mx_sscode", "scd_mx_cpcode", "scd_mx_ysmc", "scd_mx_khmc", "scd_mx_sl", "scd_mx_cd",
         "scd_mx_gd", "scd_mx_tjhj", "scd_mx_zlhj", "scd_mx_sccj", "scd_mx_sm", "scd_mx_dh"},
        QStringLiteral("scd_mx_sm"));
    QCOMPARE(added.size(), 2);
    QCOMPARE(added.at(0), (QStringList{tasks.cellText(3, 1), Code, Product, "600方", "客户甲", "10", "600", "20",
                                       "0.07", "175", "二车间", "新备注", "20261220007"}));
}

// The second add must replace the material lines of the first, not put more beside them: two lines
// remain, neither with an earlier code, while the tasks grow to three.
void SavedOrderWriteTests::twoAddsLeaveOneSetOfLinesUnderNewCodes()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    SavedOrderView window;
    QString error;
    QVERIFY2(window.load(Code, &error), qPrintable(error));
    MessageScript script;
    QVERIFY(AddTaskToCaller(sizeStyle("600", "600", "20"), 10));
    const QStringList first = storedCodes();
    QVERIFY(AddTaskToCaller(volumeStyle("25000", QStringLiteral("立方厘米")), 4));
    QVERIFY(script.messages().isEmpty());

    const QStringList second = storedCodes();
    QCOMPARE(second.size(), 2);
    QVERIFY(!second.contains(first.at(0)) && !second.contains(first.at(1)));
    QCOMPARE(rowCount(QStringLiteral("scd_mx_table")), 3);
    // 0.140 + 0.1 立方米; 350 + 4 × 62.50 千克 (2500 千克 per 立方米).
    QCOMPARE(window.view().Text1->text(), QStringLiteral("0.240"));
    QCOMPARE(window.view().Text2->text(), QStringLiteral("600.00"));
    QCOMPARE(storedRows(QStringLiteral("scd_table"), {"scd_tjhj", "scd_zlhj", "scd_ylzlhj"}, "scd_code"),
             (QList<QStringList>{{"0.24", "600", "600"}}));
    // The shares of the new total of 600 千克: 60 % is 360 千克, 40 % is 240 千克 or 240000 克.
    QCOMPARE(storedRows(QStringLiteral("scd_pf_table"), {"scd_pf_yl"}, "scd_pf_xuhao"),
             (QList<QStringList>{{"360"}, {"240000"}}));
    // Sorted by volume, largest first, so the volume task with 0.1 立方米 comes before those with
    // 0.07. It stores its volume and unit as entered, and 0 for the three dimensions.
    const QList<QStringList> volumeTask =
        storedRows(QStringLiteral("scd_mx_table"), {"scd_mx_cd", "scd_mx_kd", "scd_mx_gd", "scd_mx_tj", "scd_mx_tjdw"},
                   QStringLiteral("scd_mx_tjhj desc"));
    QCOMPARE(volumeTask.at(0), (QStringList{"0", "0", "0", "25000", "立方厘米"}));
}

// An empty message means that the text comes with the database's own error, so only its ending is
// compared; the deleted header has a fixed text.
void SavedOrderWriteTests::aRefusedWriteLeavesRowsAndViewAsBefore_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("message");
    addBackendCase("totals update refused", QStringLiteral("totals"), QString());
    addBackendCase("material line refused", QStringLiteral("lines"), QString());
    addBackendCase("header deleted before", QStringLiteral("header"), MissingOrderText);
}

// Whatever stops the write, the add has to return false, show one message and leave rows, grids
// and totals as they were. The refusals hit different steps: the header's totals, the insert of a
// material line, and a header that is no longer there.
void SavedOrderWriteTests::aRefusedWriteLeavesRowsAndViewAsBefore()
{
    QFETCH(Backend, backend);
    QFETCH(QString, refusal);
    QFETCH(QString, message);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    SavedOrderView window;
    QString error;
    QVERIFY2(window.load(Code, &error), qPrintable(error));
    OrderView &view = window.view();

    const bool local = backend == Backend::Local;
    if (refusal == QStringLiteral("totals")) {
        // The local backend refuses through a trigger. The other one uses a check that the stored
        // row still passes, as it must for the constraint to be added, and that the new total of
        // 350 breaks.
        QVERIFY(runAll({local ? QStringLiteral("create trigger refuse_totals before update on scd_table begin "
                                               "select raise(abort, 'totals refused'); end")
                              : QStringLiteral("alter table scd_table add constraint refuse_totals "
                                               "check (scd_zlhj < 200)")}));
    } else if (refusal == QStringLiteral("lines")) {
        QVERIFY(runAll(local ? QStringList{"create trigger refuse_line before insert on scd_pf_table "
                                           "begin select raise(abort, 'line refused'); end"}
                             : QStringList{"create function refuse_line() returns trigger as $$ begin "
                                           "raise exception 'line refused'; end $$ language plpgsql",
                                           "create trigger refuse_line before insert on scd_pf_table "
                                           "for each row execute function refuse_line()"}));
    } else {
        QVERIFY(runAll({QStringLiteral("delete from scd_table")}));
    }
    // Taken after the obstacle is set up, because the header case has itself deleted a row by now.
    const QList<QStringList> rowsBefore = everyRow();
    const QStringList tasksBefore = gridRows(*view.Grid1, 2);
    const QStringList materialsBefore = gridRows(*view.Grid2, 1);
    const QStringList totalsBefore{view.Text1->text(), view.Text2->text(), view.Text3->text()};

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QString drawing;
    // The function passed in notes the path of the drawing, made from the new task's code in
    // cells.at(0), and writes the file, so the test can look for it after the refusal.
    QVERIFY(!AddTaskToCaller(sizeStyle("600", "600", "20"), 10, [&](const QStringList &cells) {
        drawing = TaskDrawingPath(cells.at(0));
        return writeDrawingFile(cells);
    }));
    QCOMPARE(script.shown().size(), 1);
    if (message.isEmpty())
        QVERIFY2(script.shown().at(0).text.endsWith(QStringLiteral("，请重新操作！")), qPrintable(script.shown().at(0).text));
    else
        QCOMPARE(script.shown().at(0).text, message);
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    if (!message.isEmpty())
        QCOMPARE(script.shown().at(0).icon, MessageIcon::Exclamation);

    QCOMPARE(everyRow(), rowsBefore);
    QCOMPARE(gridRows(*view.Grid1, 2), tasksBefore);
    QCOMPARE(gridRows(*view.Grid2, 1), materialsBefore);
    QCOMPARE((QStringList{view.Text1->text(), view.Text2->text(), view.Text3->text()}), totalsBefore);
    // A path shows that the function ran and the write got that far; without this check the next
    // one would also pass if no drawing had ever been written.
    QVERIFY(!drawing.isEmpty());
    QVERIFY(!QFileInfo::exists(drawing));
}

void SavedOrderWriteTests::aFailedLookupAppendsNothing_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("table");
    addBackendCase("customer", QStringLiteral("kh_table"));
    addBackendCase("product", QStringLiteral("cpsx_table"));
}

// The table is renamed, so that reading the customer or the product fails with a database error
// instead of finding no row. The add must then stop with one message, before a grid row, a total
// or a stored row has changed.
void SavedOrderWriteTests::aFailedLookupAppendsNothing()
{
    QFETCH(Backend, backend);
    QFETCH(QString, table);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    SavedOrderView window;
    QString error;
    QVERIFY2(window.load(Code, &error), qPrintable(error));
    QVERIFY(runAll({QStringLiteral("alter table %1 rename to %1_gone").arg(table)}));
    const QList<QStringList> rowsBefore = everyRow();
    const QStringList totalsBefore{window.view().Text1->text(), window.view().Text2->text()};

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(!AddTaskToCaller(sizeStyle("600", "600", "20"), 10));
    QCOMPARE(script.shown().size(), 1);
    QVERIFY(script.shown().at(0).text.endsWith(QStringLiteral("，请重新操作！")));
    // Three rows as after loading, so no task row was appended.
    QCOMPARE(window.view().Grid1->rows(), 3);
    QCOMPARE((QStringList{window.view().Text1->text(), window.view().Text2->text()}), totalsBefore);
    QCOMPARE(everyRow(), rowsBefore);
}

// The formula line disappears between being read and being stored. The add still succeeds, and the
// line keeps the amount already worked out, but its price and cost become 0 and its price unit
// empty.
void SavedOrderWriteTests::aFormulaLineGoneBeforeItsInsertCostsNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    SavedOrderView window;
    QString error;
    QVERIFY2(window.load(Code, &error), qPrintable(error));
    // Line 02 goes the moment line 01 is stored: after the fill read it.
    const QString drop = QStringLiteral("delete from cppf_table where cppf_code = '%1'").arg(LineB);
    // The trigger fires after each inserted line; from the second on it finds nothing left to
    // delete. The other backend needs a trigger function, and that has to return a value.
    QVERIFY(runAll(backend == Backend::Local
                       ? QStringList{"create trigger drop_line after insert on scd_pf_table begin " + drop + "; end"}
                       : QStringList{"create function drop_line() returns trigger as $$ begin " + drop
                                         + "; return new; end $$ language plpgsql",
                                     "create trigger drop_line after insert on scd_pf_table "
                                     "for each row execute function drop_line()"}));
    MessageScript script;
    QVERIFY(AddTaskToCaller(sizeStyle("600", "600", "20"), 10));
    QVERIFY(script.messages().isEmpty());
    QCOMPARE(storedRows(QStringLiteral("scd_pf_table"), {"scd_pf_xuhao", "scd_pf_yl", "scd_pf_yldj", "scd_pf_djdw",
                                                         "scd_pf_cbje"},
                        "scd_pf_xuhao"),
             (QList<QStringList>{{"01", "210", "2", "千克", "420"}, {"02", "140000", "0", "", "0"}}));
}

// The object has no parent, so whoever calls this factory is responsible for deleting it.
QObject *makeSavedOrderWriteTests()
{
    return new SavedOrderWriteTests;
}

#include "tst_savedorderwrite.moc"
