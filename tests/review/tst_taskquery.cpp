/*
 * Checks the order query from the condition dialog Form4008 to the list Form4007, and the builder
 * that turns condition rows into a WHERE text with bound values. The window tests set up a
 * database with stored orders, open the list, and reach the dialog through the list's Command1.
 * Running the dialog's conditions refills the registered list, or opens one if none is left.
 * Form4007 keeps its totals, units and chosen row between queries, so several checks set a state
 * first and look at it after the next query. Column order and widths live in scdcx_grid_set.
 */
#include "support/taskqueryfixtures.h"

#include "core/schema.h"
#include "designs/listselect.h"
#include "designs/querycondition.h"
#include "grids/gridsettingstable.h"
#include "platform/waitpicture.h"
#include "review/form4009.h"

#include <QComboBox>
#include <QLabel>

using namespace TaskQuery;

Q_DECLARE_METATYPE(QueryConditionRow)

namespace {

// One condition row as "row|relation|field|comparison|first|second".
using Conditions = QStringList;

} // namespace

// Each test has a _data slot of the same name; Qt Test runs the test once per row that slot adds.
// QFETCH finds a column by its name string, so a renamed column must change in both places.
class TaskQueryTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also when a failed check left the test early, so no
    // registered window reaches the next row.
    void cleanup() { closeAllWindows(); }

    void aQueryFillsTheListAndItsTotals_data();
    void aQueryFillsTheListAndItsTotals();
    void theBuilderComparesDatesAsDatesAndNumbersAsNumbers_data();
    void theBuilderComparesDatesAsDatesAndNumbersAsNumbers();
    void aQueryWithTheListClosedOpensItAgain_data() { addBackendColumn(); addBackendRows(); }
    void aQueryWithTheListClosedOpensItAgain();
    void theListOpensEmptyWithDefaultUnitsAndForgetsItsRowOnRefill_data()
    {
        addBackendColumn();
        addBackendRows();
    }
    void theListOpensEmptyWithDefaultUnitsAndForgetsItsRowOnRefill();
    void movedColumnsAndWidthsAreStoredAndASettingsSaveKeepsTheTotals_data()
    {
        addBackendColumn();
        addBackendRows();
    }
    void movedColumnsAndWidthsAreStoredAndASettingsSaveKeepsTheTotals();
};

// Each case gives the conditions, the order numbers that must be listed, both totals and the
// message. The shares of the three stored orders follow from the cases: 20260930001 has 0.500 and
// 120.00, 20261001001 has 0.500 and 80.00, and 20261015001 has 0.200 and 0.00. An expected "7"
// means the totals were left as the test set them before the query.
void TaskQueryTests::aQueryFillsTheListAndItsTotals_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("message");
    const QString none;
    addBackendCase("rows 1 and 3 with 2 empty",
                   Conditions{"1||生产车间|等于|一车间|", "3|并且|数量|等于|1|5"}, QStringList{"20261015001"},
                   QStringLiteral("0.200"), QStringLiteral("0.00"), none);
    addBackendCase("a condition in row 7 alone", Conditions{"7||生产车间|等于|一车间|"}, QStringList{},
                   QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("查询条件错误!"));
    // The comparison part is empty, so the box keeps its initial choice; that choice must act as
    // not equal, which leaves the one order outside 一车间.
    addBackendCase("an untouched condition compares not equal", Conditions{"1||生产车间||一车间|"},
                   QStringList{"20261001001"}, QStringLiteral("0.500"), QStringLiteral("80.00"), none);
    addBackendCase("不等于", Conditions{"1||客户名称|不等于|客户甲|"}, QStringList{"20261001001", "20261015001"},
                   QStringLiteral("0.700"), QStringLiteral("80.00"), none);
    // Both bounds count: September 30 and October 1 are listed, October 15 is not. 0.500 + 0.500
    // gives 1.000 and 120.00 + 80.00 gives 200.00.
    addBackendCase("dates across September and October", Conditions{"1||生产日期||2026-09-30|2026-10-01"},
                   QStringList{"20260930001", "20261001001"}, QStringLiteral("1.000"), QStringLiteral("200.00"),
                   none);
    addBackendCase("a range of one value", Conditions{"1||数量||1|1"}, QStringList{"20261001001"},
                   QStringLiteral("0.500"), QStringLiteral("80.00"), none);
    // Read as A or (B and C). 20261001001 passes on its workshop alone although its quantity is 1;
    // grouping from the left would ask quantity 10 of it too and drop it. 20261015001 is in 一车间
    // but fails the quantity.
    addBackendCase("或者 with 并且: and binds first",
                   Conditions{"1||生产车间|等于|二车间|", "2|或者|生产车间|等于|一车间|", "3|并且|数量||10|10"},
                   QStringList{"20260930001", "20261001001"}, QStringLiteral("1.000"), QStringLiteral("200.00"),
                   none);
    addBackendCase("an apostrophe is a value", Conditions{"1||客户名称|等于|O'Neil|"}, QStringList{"20261001001"},
                   QStringLiteral("0.500"), QStringLiteral("80.00"), none);
    addBackendCase("every unit converted, 磅 left out", Conditions{"1||产品编号|等于|CP01|"},
                   QStringList{"20260930001", "20261001001", "20261015001"}, QStringLiteral("1.200"),
                   QStringLiteral("200.00"), none);
    // A query that runs and finds nothing writes zero totals, unlike the failed ones, which keep
    // the old 7.
    addBackendCase("no match", Conditions{"1||客户名称|等于|无此客户|"}, QStringList{}, QStringLiteral("0.000"),
                   QStringLiteral("0.00"), none);
    addBackendCase("an empty dialog", Conditions{}, QStringList{}, QStringLiteral("7"), QStringLiteral("7"),
                   QStringLiteral("查询条件错误!"));
    // 一 does not parse as a number, and the whole query is refused; the valid upper bound 5 is not
    // used alone.
    addBackendCase("a bound that is not a number", Conditions{"1||数量||一|5"}, QStringList{}, QStringLiteral("7"),
                   QStringLiteral("7"), QStringLiteral("查询条件错误!"));
}

void TaskQueryTests::aQueryFillsTheListAndItsTotals()
{
    QFETCH(Backend, backend);
    QFETCH(Conditions, conditions);
    QFETCH(QStringList, numbers);
    QFETCH(QString, volume);
    QFETCH(QString, weight);
    QFETCH(QString, message);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());

    Form4007 *list = WindowRegistry::get<Form4007>();
    list->show();
    // A failed query keeps the totals the list showed.
    list->Text1->setText(QStringLiteral("7"));
    list->Text2->setText(QStringLiteral("7"));
    list->Command1->click();
    Form4008 *dialog = WindowRegistry::find<Form4008>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    for (const QString &condition : conditions) {
        // Empty parts are kept by split, so "1||数量||1|1" still yields six entries and p.at(5)
        // exists; each case must carry all five bars.
        const QStringList p = condition.split(QLatin1Char('|'));
        setCondition(*dialog, p.at(0).toInt(), p.at(1), p.at(2), p.at(3), p.at(4), p.at(5));
    }
    // The answer is queued before the key, since a message would come up while keyClick is still
    // running.
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(dialog->Com_zd[0], Qt::Key_F3);

    QCOMPARE(listedNumbers(*list), numbers);
    QCOMPARE(list->Text1->text(), volume);
    QCOMPARE(list->Text2->text(), weight);
    QStringList shown;
    for (const auto &box : script.shown())
        shown << box.text;
    QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{message});
    QVERIFY(list->picLOAD->isHidden());
    // The dialog stays open with its rows for the next query.
    QVERIFY(dialog->isVisible());
}

void TaskQueryTests::theBuilderComparesDatesAsDatesAndNumbersAsNumbers_data()
{
    QTest::addColumn<QList<QueryConditionRow>>("rows");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("error");
    const QDate sep30(2026, 9, 30), oct1(2026, 10, 1);
    // The initialisers are positional: relation, field, comparison, text, combo choice, two date
    // bounds, two number bounds. The range ending October 1 becomes < October 2, so a time of day
    // on October 1 still falls inside.
    QueryConditionRow date{{}, QStringLiteral("生产日期"), {}, {}, {}, sep30, oct1, {}, {}};
    QTest::newRow("a date range covers the whole last day")
        << QList<QueryConditionRow>{date} << QStringLiteral("scd_mx_scrq >= ? AND scd_mx_scrq < ?")
        << QVariantList{sep30, QDate(2026, 10, 2)} << int(QueryCondition::Error::None);
    QueryConditionRow quantity{QStringLiteral("并且"), QStringLiteral("数量"), {}, {}, {}, {}, {},
                               QStringLiteral("9"), QStringLiteral("10")};
    // 9 and 10 must be bound as doubles: compared as text, "9" sorts after "10" and the range
    // would hold nothing.
    QTest::newRow("a number range binds numbers, so 9 is below 10")
        << QList<QueryConditionRow>{date, quantity}
        << QStringLiteral("scd_mx_scrq >= ? AND scd_mx_scrq < ? AND scd_mx_sl >= ? AND scd_mx_sl <= ?")
        << QVariantList{sep30, QDate(2026, 10, 2), 9.0, 10.0} << int(QueryCondition::Error::None);
    QueryConditionRow text{{}, QStringLiteral("客户名称"), QStringLiteral("等于"), QStringLiteral("O'Neil"),
                           {}, {}, {}, {}, {}};
    QueryConditionRow combo{QString(), QStringLiteral("体积单位"), QStringLiteral("等于"), {},
                            QStringLiteral("立方米"), {}, {}, {}, {}};
    // Neither row has a relation; the second is joined with OR. The apostrophe in O'Neil stays
    // inside the bound value, and the where text holds a ? in its place.
    QTest::newRow("an empty relation means or; values stay values")
        << QList<QueryConditionRow>{text, combo} << QStringLiteral("scd_mx_khmc = ? OR scd_mx_tjdw = ?")
        << QVariantList{QStringLiteral("O'Neil"), QStringLiteral("立方米")} << int(QueryCondition::Error::None);
    // The empty first row leaves the condition in the second to begin with its relation. The empty
    // where and values here are never compared, as the test looks at them only for a valid
    // condition.
    QTest::newRow("a first condition below row 1")
        << QList<QueryConditionRow>{QueryConditionRow{}, combo} << QString() << QVariantList{}
        << int(QueryCondition::Error::StartsWithRelation);
    QTest::newRow("no condition") << QList<QueryConditionRow>{QueryConditionRow{}} << QString() << QVariantList{}
                                  << int(QueryCondition::Error::NoCondition);
}

void TaskQueryTests::theBuilderComparesDatesAsDatesAndNumbersAsNumbers()
{
    QFETCH(QList<QueryConditionRow>, rows);
    QFETCH(QString, where);
    QFETCH(QVariantList, values);
    QFETCH(int, error);
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    const GridSettingsTable &settings = GridSettingsTables::get(u"scdcx");
    QCOMPARE(settings.dataTable, QStringLiteral("scd_mx_table"));
    DbScope scope;
    QHash<QString, QueryField> fields;
    QString readError;
    QVERIFY2(ReadListFields(scope, settings, &fields, &readError), qPrintable(readError));
    const QueryCondition condition =
        BuildQueryCondition(rows, fields, settings, Form4008::design().rangeKinds);
    QCOMPARE(int(condition.error), error);
    if (condition.isValid()) {
        QCOMPARE(condition.where, where);
        QCOMPARE(condition.values, values);
    }
}

void TaskQueryTests::aQueryWithTheListClosedOpensItAgain()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    Form4007 *list = WindowRegistry::get<Form4007>();
    list->show();
    list->Command1->click();
    // A QPointer turns null if closing the list destroys the dialog, so the check after close()
    // can tell.
    QPointer<Form4008> dialog = WindowRegistry::find<Form4008>();
    QVERIFY(dialog);
    list->close();
    QTRY_VERIFY(!WindowRegistry::find<Form4007>());
    QVERIFY(dialog);
    setCondition(*dialog, 1, {}, QStringLiteral("样式名称"), QStringLiteral("等于"), QStringLiteral("自定义"));
    // 自定义 comes first in the style names, before any catalogued one.
    QCOMPARE(dialog->Com_nr[0]->itemText(0), QStringLiteral("自定义"));
    dialog->Command1->click();
    Form4007 *reopened = WindowRegistry::find<Form4007>();
    QVERIFY(reopened);
    QVERIFY(reopened->isVisible());
    QCOMPARE(listedNumbers(*reopened), (QStringList{"20260930001", "20261001001", "20261015001"}));
    QCOMPARE(reopened->Combo1->currentText(), QStringLiteral("立方米"));
    QCOMPARE(reopened->Text1->text(), QStringLiteral("1.200"));
    QVERIFY(saveShot(reopened, QStringLiteral("form4007-filled.png")));
    QVERIFY(saveShot(dialog, QStringLiteral("form4008.png")));
}

void TaskQueryTests::theListOpensEmptyWithDefaultUnitsAndForgetsItsRowOnRefill()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    Form4007 *list = WindowRegistry::get<Form4007>();
    list->show();
    QCOMPARE(list->windowTitle(), QStringLiteral("       生产指令单查询       "));
    QCOMPARE(list->Grid1->rows(), 1);
    QCOMPARE((QStringList{list->Text1->text(), list->Text2->text()}), (QStringList{"0", "0"}));
    QStringList weights;
    for (int i = 0; i < list->Combo2->count(); ++i)
        weights << list->Combo2->itemText(i);
    QCOMPARE(weights, (QStringList{"公斤", "千克", "克"}));
    QCOMPARE(list->Combo2->currentText(), QStringLiteral("千克"));

    list->Command1->click();
    Form4008 *dialog = WindowRegistry::find<Form4008>();
    setCondition(*dialog, 1, {}, QStringLiteral("产品编号"), QStringLiteral("等于"), QStringLiteral("CP01"));
    dialog->Command1->click();
    QCOMPARE(list->Grid1->rows(), 4);
    clickCell(*list->Grid1, 3, 3);
    QCOMPARE(list->CurrentRow, 3);
    // A unit change recomputes nothing until the next query.
    list->Combo1->setEditText(QStringLiteral("立方厘米"));
    QCOMPARE(list->Text1->text(), QStringLiteral("1.200"));
    setCondition(*dialog, 1, {}, QStringLiteral("客户名称"), QStringLiteral("等于"), QStringLiteral("O'Neil"));
    dialog->Command1->click();
    QCOMPARE(list->Grid1->rows(), 2);
    // The new unit applies now: 0.500 立方米 is 0.500 × 1000000 = 500000.000 立方厘米.
    QCOMPARE(list->Text1->text(), QStringLiteral("500000.000"));
    // The row chosen before the refill is no choice now: F5 opens nothing.
    QCOMPARE(list->CurrentRow, 0);
    QTest::keyClick(list->Grid1, Qt::Key_F5);
    QVERIFY(!WindowRegistry::find<Form4009>());
}

void TaskQueryTests::movedColumnsAndWidthsAreStoredAndASettingsSaveKeepsTheTotals()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(store());
    Form4007 *list = WindowRegistry::get<Form4007>();
    list->show();
    sheet::SheetGrid &grid = *list->Grid1;
    const QString moved = grid.cellText(0, 2);
    // Dragging column 2 to 5 shifts columns 3 to 5 one place left, so the settings rows of all
    // four must be renumbered.
    dragColumn(grid, 2, 5);
    QCOMPARE(grid.cellText(0, 5), moved);
    // Every listed column's settings row holds its new position + 10.
    QStringList captions;
    for (int c = 2; c < grid.cols(); ++c)
        captions << grid.cellText(0, c);
    QStringList stored;
    for (const QStringList &row : storedRows(QStringLiteral("scdcx_grid_set"), {"scdcx_grid_name2", "scdcx_grid_id"},
                                             QStringLiteral("scdcx_grid_id")))
        stored << row.at(0);
    QCOMPARE(stored, captions);
    // Column 2 is the leftmost listed one, hence 2 + 10 = 12 for the smallest id; the dragged
    // column at 5 holds 15.
    QCOMPARE(storedRows(QStringLiteral("scdcx_grid_set"), {"scdcx_grid_id"}, QStringLiteral("scdcx_grid_id")).first(),
             QStringList{"12"});

    const int before = grid.columnWidth(3);
    dragBorder(grid, 3, 40);
    QVERIFY(grid.columnWidth(3) != before);
    DbScope scope;
    // The width row is found by the caption now at column 3, since the drag above changed which
    // field stands there.
    DbResult rs = RunSql(scope, QStringLiteral("select scdcx_grid_width from scdcx_grid_set where scdcx_grid_name2 = ?"),
                         {grid.cellText(0, 3)});
    QVERIFY(rs && !rs->eof());
    QCOMPARE(rs->field(0).toInt(), grid.columnWidth(3));
    rs->close();

    // A settings save lays the list out again without rows; the totals stay.
    list->Command1->click();
    Form4008 *dialog = WindowRegistry::find<Form4008>();
    setCondition(*dialog, 1, {}, QStringLiteral("产品编号"), QStringLiteral("等于"), QStringLiteral("CP01"));
    dialog->Command1->click();
    QCOMPARE(list->Text1->text(), QStringLiteral("1.200"));
    // FrmInit4007 lays out the same open list from the stored settings: the listed orders go,
    // while the dragged caption is still at column 5.
    FrmInit4007();
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.cellText(0, 5), moved);
    QCOMPARE(list->Text1->text(), QStringLiteral("1.200"));
}

// The class is defined only in this source file, so a caller reaches it through this function; the
// new object has no parent and belongs to the caller.
QObject *makeTaskQueryTests()
{
    return new TaskQueryTests;
}

#include "tst_taskquery.moc"
