/*
 * Drives the usage summary window and its condition dialog through key presses against a real
 * database. A typical test stores order lines, opens the window, runs a set of conditions with F3
 * and compares the grid, the totals and the condition kept for the detail window. Most tests run
 * once for each back end through their _data slot, so both must give the same result. Data has to
 * be stored before the run that reads it, and answers to message boxes are queued before the
 * action that raises them.
 */
#include "statistics/usagefixture.h"

#include "app/windowopeners.h"
#include "grids/form001.h"
#include "grids/form002.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"
#include "statistics/form4010.h"
#include "statistics/form4011.h"
#include "statistics/form4012.h"
#include "support/guiactions.h"
#include "support/messagescript.h"
#include "support/windowcleanup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Leaves the other conditions at their defaults, so a case built on it is limited by production
// date alone.
UsageRunInput productionRange(QDate from, QDate to)
{
    UsageRunInput in;
    in.productionDates = true;
    in.productionFrom = from;
    in.productionTo = to;
    return in;
}

// Wide enough to take in both the September lines and the one of 1 October, which gives the total
// cost of 610.00 that several tests rely on.
UsageRunInput autumn()
{
    return productionRange(QDate(2011, 9, 1), QDate(2011, 10, 31));
}

} // namespace

class UsageSummaryTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row, so no row inherits the places of the
    // one before.
    void init() { m_places.emplace(); }
    void cleanup()
    {
        // The windows go first, while m_places still exists.
        closeAllWindows();
        m_places.reset();
    }

    void shippedSettingsHoldTheNineColumns_data() { addBackendColumn(); addBackendRows(); }
    void shippedSettingsHoldTheNineColumns();
    void runListsTheEngineSums_data();
    void runListsTheEngineSums();
    void groupsStandInTheirKeyOrder_data() { addBackendColumn(); addBackendRows(); }
    void groupsStandInTheirKeyOrder();
    void failedRunEmptiesTheListOnBothBackEnds_data() { addBackendColumn(); addBackendRows(); }
    void failedRunEmptiesTheListOnBothBackEnds();
    void refillsLeaveNoRowChosen_data() { addBackendColumn(); addBackendRows(); }
    void refillsLeaveNoRowChosen();
    void dialogOpensWithItsDefaults_data() { addBackendColumn(); addBackendRows(); }
    void dialogOpensWithItsDefaults();
    void productPickerTakesTheName_data() { addBackendColumn(); addBackendRows(); }
    void productPickerTakesTheName();
    void unreadableWorkshopsAreReported();
    void menuOpensOnceAndKeepsTheRows_data() { addBackendColumn(); addBackendRows(); }
    void menuOpensOnceAndKeepsTheRows();

private:
    // Optional so that it can be built and destroyed around each test instead of living as long as
    // the test object.
    std::optional<UsagePlaces> m_places;
};

void UsageSummaryTests::shippedSettingsHoldTheNineColumns()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    const QStringList captions{"原料编号", "原料名称", "别名", "型号", "规格", "产地", "原料使用量", "计量单位", "成本价格"};
    QCOMPARE(summary->Grid1->cols(), 11);
    // The nine captions start at column 2, so caption c - 2 belongs to column c. Column 8 is
    // therefore the usage with three decimals and column 10 the cost with two; column 1 is present
    // but has no width.
    for (int c = 2; c <= 10; ++c)
        QCOMPARE(summary->Grid1->cellText(0, c), captions.at(c - 2));
    QCOMPARE(summary->Grid1->columnWidth(1), 0);
    QCOMPARE(summary->Grid1->columnDecimals(8), 3);
    QCOMPARE(summary->Grid1->columnDecimals(10), 2);
    QVERIFY(!summary->Grid1->allowUserReorderColumns());
    QCOMPARE(summary->windowTitle(), QStringLiteral("         原料使用量汇总统计         "));
    QCOMPARE(summary->Text1->text(), QStringLiteral("0"));
    QCOMPARE(summary->Text2->text(), QStringLiteral("0"));

    DbScope scope;
    // The settings rows are read in id order and must match the captions on screen, which ties the
    // grid's column order to the stored table.
    DbResult rs = RunSql(scope, QStringLiteral("select * from ylsytj_grid_set order by ylsytj_grid_id"));
    QVERIFY(rs);
    QStringList ids, names;
    for (; !rs->eof(); rs->moveNext()) {
        ids << rs->text(QStringLiteral("ylsytj_grid_id"));
        names << rs->text(QStringLiteral("ylsytj_grid_name1"));
    }
    QCOMPARE(ids, (QStringList{"11", "12", "13", "14", "15", "16", "17", "18", "19"}));
    QCOMPARE(names, captions);

    // Every detail field is a column of the order lines.
    QHash<QString, QString> zd;
    DbResult detail = RunSql(scope, QStringLiteral("select * from ylsymxtj_grid_set"));
    QVERIFY(detail);
    for (; !detail->eof(); detail->moveNext())
        zd.insert(detail->text(QStringLiteral("ylsymxtj_grid_name2")), detail->text(QStringLiteral("ylsymxtj_grid_zd")));
    QCOMPARE(zd.value(QStringLiteral("用量")), QStringLiteral("scd_pf_bzyl"));
    QCOMPARE(zd.value(QStringLiteral("用量单位")), QStringLiteral("scd_pf_bzjldw"));
    // Selecting all the configured fields in one statement makes the engine check them: a single
    // name that is not a column of scd_pf_table fails the query.
    DbResult select = RunSql(scope, QStringLiteral("select %1 from scd_pf_table").arg(QStringList(zd.values()).join(u',')));
    QVERIFY2(select, qPrintable(select.errorText()));
}

// "count" is the number of groups listed, not of order lines. "values" is the number of bound
// values the condition carries: two for a date range, one for a product or a workshop.
void UsageSummaryTests::runListsTheEngineSums_data()
{
    addBackendColumn();
    QTest::addColumn<UsageRunInput>("input");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<int>("values");

    const QString kg = QStringLiteral("千克");
    // Builds a row as summaryRows gives it: six keys, usage, unit and cost, parted by bars. For
    // example "A001|石英砂|砂|||" with 150.000 and 300.00 becomes "A001|石英砂|砂||||150.000|千克|300.00",
    // the three empty keys being model, size and origin.
    const auto row = [&](const QString &keys, const QString &usage, const QString &cost) {
        return keys + u'|' + usage + u'|' + (usage.isEmpty() ? QString() : kg) + u'|' + cost;
    };
    addBackendCase("three lines, two materials", autumn(),
                   QStringList{row("A001|石英砂|砂|||", "150.000", "300.00"), row("B002|树脂|树脂|||", "30.000", "310.00")},
                   QStringLiteral("2"), QStringLiteral("610.00"), 2);
    // The line made on 1 October carries 50.000 and 200.00. Without it A001 falls from 300.00 to
    // 100.00 and the total from 610.00 to 410.00.
    addBackendCase("September leaves 1 October out", productionRange(QDate(2011, 9, 1), QDate(2011, 9, 30)),
                   QStringList{row("A001|石英砂|砂|||", "100.000", "100.00"), row("B002|树脂|树脂|||", "30.000", "310.00")},
                   QStringLiteral("2"), QStringLiteral("410.00"), 2);
    addBackendCase("bounds 5 September to 1 October both included",
                   productionRange(QDate(2011, 9, 5), QDate(2011, 10, 1)),
                   QStringList{row("A001|石英砂|砂|||", "150.000", "300.00"), row("B002|树脂|树脂|||", "30.000", "310.00")},
                   QStringLiteral("2"), QStringLiteral("610.00"), 2);
    // A reversed range is still a valid condition, so no message is expected. The totals are
    // written as 0 and 0.00, but no condition is kept, hence no values.
    addBackendCase("from after to lists nothing", productionRange(QDate(2011, 10, 31), QDate(2011, 9, 1)),
                   QStringList{}, QStringLiteral("0"), QStringLiteral("0.00"), 0);
    // The same day at both ends must still cover that whole day.
    UsageRunInput orderDates;
    orderDates.orderDates = true;
    orderDates.orderFrom = QDate(2011, 9, 30);
    orderDates.orderTo = QDate(2011, 9, 30);
    addBackendCase("order date of one day", orderDates, QStringList{row("A001|石英砂|砂|||", "50.000", "200.00")},
                   QStringLiteral("1"), QStringLiteral("200.00"), 2);
    // The apostrophe would end a quoted literal if the name were put into the statement text; as a
    // bound value it is plain data.
    UsageRunInput apostrophe;
    apostrophe.product = QStringLiteral("O'Neil石");
    addBackendCase("product with an apostrophe", apostrophe,
                   QStringList{row("A001|石英砂|砂|||", "50.000", "200.00")}, QStringLiteral("1"),
                   QStringLiteral("200.00"), 1);
    // Blanks count as a product name. If they were trimmed away, the run would have no condition
    // at all and would end in the error message.
    UsageRunInput blanks;
    blanks.product = QStringLiteral("   ");
    addBackendCase("product of blanks", blanks, QStringList{row("B002|树脂|树脂|||", "30.000", "310.00")},
                   QStringLiteral("1"), QStringLiteral("310.00"), 1);
    UsageRunInput typedWorkshop;
    typedWorkshop.workshop = QStringLiteral("二车间");
    addBackendCase("workshop not in the list", typedWorkshop,
                   QStringList{row("A001|石英砂|砂|||", "50.000", "200.00")}, QStringLiteral("1"),
                   QStringLiteral("200.00"), 1);
    // Splitting divides A001 into 100.000 from 江苏 and 50.000 from 安徽. The count rises to 3 while
    // the total cost stays 610.00, since the same lines are summed.
    UsageRunInput split = autumn();
    split.model = true;
    split.origin = true;
    addBackendCase("split by model and origin, one model empty", split,
                   QStringList{row("A001|石英砂|砂|粗||江苏", "100.000", "100.00"),
                               row("A001|石英砂|砂|||安徽", "50.000", "200.00"),
                               row("B002|树脂|树脂|X1||", "30.000", "310.00")},
                   QStringLiteral("3"), QStringLiteral("610.00"), 2);
    // C003 has no cost, so its cell stays empty instead of showing 0.00, and the total of 40.00
    // comes from D004 alone.
    UsageRunInput grey;
    grey.product = QStringLiteral("灰石");
    addBackendCase("a group without cost, its alias null once", grey,
                   QStringList{row("C003|颜料||||", "12.000", QString()), row("D004|固化剂|固|||", "8.000", "40.00")},
                   QStringLiteral("2"), QStringLiteral("40.00"), 1);
    // The null model must show as empty text and must not break D004 into more than one row.
    UsageRunInput greyByModel = grey;
    greyByModel.model = true;
    addBackendCase("a null model split as the empty text", greyByModel,
                   QStringList{row("C003|颜料||M||", "12.000", QString()), row("D004|固化剂|固|||", "8.000", "40.00")},
                   QStringLiteral("2"), QStringLiteral("40.00"), 1);
}

void UsageSummaryTests::runListsTheEngineSums()
{
    QFETCH(Backend, backend);
    QFETCH(UsageRunInput, input);
    QFETCH(QStringList, rows);
    QFETCH(QString, count);
    QFETCH(QString, cost);
    QFETCH(int, values);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeUsageLines(usageLines()));
    QVERIFY(storeWorkshops());
    Form4010 *summary = openSummary();
    QVERIFY(summary);

    // The script is in place before the run, so that a message box raised by it would be recorded
    // and fail the comparison below.
    MessageScript script;
    runByF3(input);
    QCOMPARE(script.messages(), QStringList());
    QStringList listed = summaryRows(summary);
    // Both sides are sorted because this test is about the sums; groupsStandInTheirKeyOrder checks
    // the order of the rows.
    listed.sort();
    rows.sort();
    QCOMPARE(listed, rows);
    QCOMPARE(summary->Text1->text(), count);
    QCOMPARE(summary->Text2->text(), cost);
    QVERIFY(summary->picLOAD->isHidden());
    // The condition is kept once a material is listed, with every value.
    QCOMPARE(summary->Label8->text().isEmpty(), rows.isEmpty());
    QCOMPARE(summary->ConditionValues.size(), rows.isEmpty() ? 0 : values);
    // The kept condition is used again with its values, so its placeholders and values must agree
    // in number. When nothing is listed both are zero.
    QCOMPARE(summary->Label8->text().count(QLatin1Char('?')), summary->ConditionValues.size());
    // The split is kept together with the condition, so a run that lists nothing leaves the model
    // flag off even if it was asked for.
    QCOMPARE(summary->ConditionSplit.model, !rows.isEmpty() && input.model);
}

// The groups come in the order of their keys on both back ends, whatever
// order the lines were stored and changed in.
void UsageSummaryTests::groupsStandInTheirKeyOrder()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Enough materials for the server to group by hashing, stored out of
    // their order and some changed afterwards.
    QList<UsageLine> lines;
    QStringList expected;
    for (int i = 0; i < 400; ++i) {
        // 7919 shares no factor with 400, so the 400 numbers from YL2000 to YL2399 each come up
        // once, but scattered: i = 0 gives YL2000, i = 1 gives YL2319, i = 2 gives YL2238. All
        // have four digits, so sorting them as text is the same as sorting by number.
        const QString number = QStringLiteral("YL%1").arg((i * 7919) % 400 + 2000);
        lines.append({i + 1, QDate(2011, 9, 5), QDate(2011, 9, 4), QStringLiteral("白玉"), QStringLiteral("一车间"),
                      number, QStringLiteral("料"), QString(), QString(), QString(), QString(), 1, 1.0});
        expected << number;
    }
    expected.sort();
    QVERIFY(storeUsageLines(lines));
    {
        DbScope scope;
        // Changes the hundred lines from YL2000 to YL2099 after they were stored, so the physical
        // order of the rows can no longer be relied on to match the insertion order.
        QVERIFY(!RunSql(scope, QStringLiteral("update scd_pf_table set scd_pf_bzyl = 2 where scd_pf_ylid < ?"),
                        {QStringLiteral("YL2100")})
                     .failed());
        // What the server knows of a table in use, so that it plans as it
        // does in a workshop's database.
        if (backend == Backend::Server)
            QVERIFY(!RunSql(scope, QStringLiteral("analyze scd_pf_table")).failed());
    }
    QVERIFY(storeWorkshops());
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    MessageScript script;
    runByF3(autumn());
    QCOMPARE(script.messages(), QStringList());
    QStringList numbers;
    // The first section of a row is the material number. The list is not sorted here, unlike in
    // runListsTheEngineSums, because the order itself is under test.
    for (const QString &row : summaryRows(summary))
        numbers << row.section(u'|', 0, 0);
    QCOMPARE(numbers, expected);
}

void UsageSummaryTests::failedRunEmptiesTheListOnBothBackEnds()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeUsageLines(usageLines()));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(autumn());
    QCOMPARE(summary->Text2->text(), QStringLiteral("610.00"));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    // An empty input has no condition, so the run ends in the message before anything can be
    // listed.
    runByF3(UsageRunInput{});
    QCOMPARE(script.messages(), QStringList{QStringLiteral("统计条件错误!")});
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    // One row means the header alone. The count goes back to 0 while the cost keeps the 610.00 of
    // the earlier run, and the kept condition is cleared so that no detail can be opened from it.
    QCOMPARE(summary->Grid1->rows(), 1);
    QCOMPARE(summary->Text1->text(), QStringLiteral("0"));
    QCOMPARE(summary->Text2->text(), QStringLiteral("610.00"));
    QVERIFY(summary->Label8->text().isEmpty());
    QVERIFY(summary->ConditionValues.isEmpty());

    // A statement the engine refuses fails alike on both back ends.
    runByF3(autumn());
    // A good run in between refills the list with a header and two materials, so the second
    // failure has something to empty.
    QCOMPARE(summary->Grid1->rows(), 3);
    {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("drop table scd_pf_table")).failed());
    }
    script.answer(MessageAnswer::Ok);
    runByF3(autumn());
    // The script gathers messages over its whole life, so the one from the empty input is still at
    // index 0.
    QCOMPARE(script.messages().size(), 2);
    QCOMPARE(script.messages().at(1), QStringLiteral("统计条件错误!"));
    QCOMPARE(summary->Grid1->rows(), 1);
    QCOMPARE(summary->Text1->text(), QStringLiteral("0"));
    QCOMPARE(summary->Text2->text(), QStringLiteral("610.00"));
    // The waiting picture must be hidden after a failure too, not just after a run that succeeds.
    QVERIFY(summary->picLOAD->isHidden());
}

void UsageSummaryTests::refillsLeaveNoRowChosen()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeUsageLines(usageLines()));
    Form4010 *summary = openSummary();
    QVERIFY(summary);

    // F5 with nothing chosen does nothing.
    QTest::keyClick(summary->Grid1, Qt::Key_F5);
    QVERIFY(!WindowRegistry::find<Form4012>());

    runByF3(autumn());
    chooseRow(summary, 2);
    QCOMPARE(summary->CurrentRow, 2);
    QCOMPARE(summary->Label4->text(), QStringLiteral("2"));
    // The refill must drop the choice of row 2: the rows are new, and F5 would otherwise open the
    // detail of whatever material now stands there.
    runByF3(autumn());
    QCOMPARE(summary->CurrentRow, 0);
    QCOMPARE(summary->Label4->text(), QStringLiteral("0"));
    QTest::keyClick(summary->Grid1, Qt::Key_F5);
    QVERIFY(!WindowRegistry::find<Form4012>());

    // A settings save empties the list, keeps the totals, chooses nothing.
    chooseRow(summary, 1);
    QCOMPARE(summary->CurrentRow, 1);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    // F2 opens the settings dialog from the grid. Its own grid has to be filled before Command1 is
    // clicked, so the step waits for more than the header row.
    QVERIFY(whileShown<Form002>([] { return WindowRegistry::find<Form002>(); },
                                [&] { QTest::keyClick(summary->Grid1, Qt::Key_F2); },
                                [](Form002 *dialog) { QTRY_VERIFY(dialog->Grid1->rows() > 1); dialog->Command1->click(); }));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("表格设置成功！")});
    // After the save the grid is down to its header while both totals still show the last run,
    // unlike a failed run, which sets the count to 0.
    QCOMPARE(summary->Grid1->rows(), 1);
    QCOMPARE(summary->Text1->text(), QStringLiteral("2"));
    QCOMPARE(summary->Text2->text(), QStringLiteral("610.00"));
    QCOMPARE(summary->CurrentRow, 0);
    QCOMPARE(summary->Label4->text(), QStringLiteral("0"));
    QTest::keyClick(summary->Grid1, Qt::Key_F5);
    QVERIFY(!WindowRegistry::find<Form4012>());
}

void UsageSummaryTests::dialogOpensWithItsDefaults()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeWorkshops());
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    QVERIFY(whileShown<Form4011>([] { return WindowRegistry::find<Form4011>(); },
                                 [&] { QTest::keyClick(summary->Grid1, Qt::Key_F3); },
                                 [](Form4011 *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("汇总统计条件设置"));
        QCOMPARE(d->size(), QSize(504, 391));
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->Check1));
        // The date pickers start enabled although their boxes are not ticked; they become disabled
        // once a box has been ticked and cleared, as checked below.
        for (QDateEdit *picker : {d->DT_sc[0], d->DT_sc[1], d->DT_zd[0], d->DT_zd[1]}) {
            QCOMPARE(picker->date(), QDate::currentDate());
            QVERIFY(picker->isEnabled());
        }
        QCOMPARE(d->Com_CJ->count(), 2);
        QCOMPARE(d->Com_CJ->itemText(0), QStringLiteral("一车间"));
        // Two workshops are listed but none is chosen, so an untouched dialog sets no workshop
        // condition.
        QCOMPARE(d->Com_CJ->currentText(), QString());
        for (QLineEdit *option : {d->Text1, d->Text2, d->Text3})
            QVERIFY(!option->isEnabled());
        // Ticking and clearing a box leaves its controls disabled.
        d->Check1->click();
        d->Check1->click();
        QVERIFY(!d->DT_sc[0]->isEnabled());
        QVERIFY(!d->DT_sc[1]->isEnabled());
        // Check4 goes with Text2: the option box is disabled at the start and one click enables
        // it.
        d->Check4->click();
        QVERIFY(d->Text2->isEnabled());
        // Positions in twips of the client area.
        const QList<QPair<QWidget *, QRect>> places{
            {d->DT_sc[0], Twips::rect(1965, 960, 1545, 330)}, {d->DT_sc[1], Twips::rect(4005, 960, 1545, 330)},
            {d->DT_zd[0], Twips::rect(1965, 1550, 1545, 330)}, {d->DT_zd[1], Twips::rect(4020, 1550, 1545, 330)},
            {d->TXT_cpmc, Twips::rect(1965, 2140, 4065, 330)}, {d->Check1, Twips::rect(5820, 990, 675, 255)},
            {d->Check5, Twips::rect(5820, 5250, 675, 255)}, {d->Text3, Twips::rect(1965, 5205, 3585, 330)}};
        for (const auto &[control, rect] : places)
            QCOMPARE(control->geometry(), rect);
        // Mapped to the dialog, because geometry() would give the position within the button's own
        // parent.
        QCOMPARE(d->Command1->mapTo(d, QPoint(0, 0)), Twips::point(105, 120));
        QCOMPARE(d->Label5->font().pointSizeF(), 12.0);
        QCOMPARE(d->TXT_cpmc->font().pointSizeF(), 10.5);
        // Entering the workshop box opens its list.
        d->TXT_cpmc->setFocus();
        // Tab is used to move on so that the workshop box gets the focus the way a user gives it.
        // The list is closed again before the dialog goes.
        QTest::keyClick(d->TXT_cpmc, Qt::Key_Tab);
        QTRY_VERIFY(d->Com_CJ->view()->isVisible());
        d->Com_CJ->hidePopup();
    }));
}

void UsageSummaryTests::productPickerTakesTheName()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QList<QVariantList> products;
    QVariantList product{QStringLiteral("{30000000-0000-0000-0000-000000000001}"), QStringLiteral("P9")};
    DbScope scope;
    // A condition that is never true gives the column layout without any rows, which is all that
    // is needed to build a product row of the right width.
    DbResult none = RunSql(scope, QStringLiteral("select * from cpsx_table where 1 = 0"));
    QVERIFY(none);
    // Starts at 2 because the id and the number are already in the list. The rest are null until
    // the name and the pinyin code are set by field name, which keeps the row right if columns
    // move.
    for (int i = 2; i < none->fieldCount(); ++i)
        product << QVariant();
    product[none->fieldIndex(QStringLiteral("cpsx_name"))] = QStringLiteral("O'Neil石");
    product[none->fieldIndex(QStringLiteral("cpsx_pym"))] = QStringLiteral("ONS");
    none->close();
    QVERIFY(storeRows(QStringLiteral("cpsx_table"), {product}));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    Form4011 *dialog = WindowRegistry::get<Form4011>();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->TXT_cpmc->setFocus();
    // A letter typed in the product box opens the picker and is handed on as its search text, in
    // lower case. "o" is contained in the code ONS, so the grid holds the header and one product.
    bool picked = whileShown<Form001>([&] { QTest::keyClick(dialog->TXT_cpmc, Qt::Key_O); },
                                      [&](Form001 *picker) {
        QCOMPARE(picker->Text->text(), QStringLiteral("o"));
        QTRY_COMPARE(picker->Grid1->rows(), 2);
        // Under the box, wherever the dialog stands.
        const QPoint under = dialog->TXT_cpmc->mapToGlobal(QPoint(0, dialog->TXT_cpmc->height()));
        QVERIFY(picker->y() >= under.y());
        QVERIFY(qAbs(picker->x() - under.x()) < 20);
        QCOMPARE(picker->Label1->text(), QStringLiteral("拼音码(包含于)"));
        // Return in the search box comes first, then Return in the grid takes the product.
        QTest::keyClick(picker->Text, Qt::Key_Return);
        QTest::keyClick(picker->Grid1, Qt::Key_Return);
    });
    QVERIFY(picked);
    // The typed character never reaches the box.
    QCOMPARE(dialog->TXT_cpmc->text(), QStringLiteral("O'Neil石"));
    // Escape in the picker leaves the box as it was.
    QVERIFY(whileShown<Form001>([&] { QTest::keyClick(dialog->TXT_cpmc, Qt::Key_7); },
                                [](Form001 *picker) { QTest::keyClick(picker, Qt::Key_Escape); }));
    QCOMPARE(dialog->TXT_cpmc->text(), QStringLiteral("O'Neil石"));
    // The focus came back to the box, which selected its text; after End a
    // Chinese character is typed as usual.
    QTRY_VERIFY(dialog->TXT_cpmc->hasFocus());
    QCOMPARE(dialog->TXT_cpmc->selectedText(), QStringLiteral("O'Neil石"));
    QTest::keyClick(dialog->TXT_cpmc, Qt::Key_End);
    // No key on the keyboard stands for this character, so the event is built by hand with the
    // text alone, as an unknown key. It must not open the picker.
    QKeyEvent chinese(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("石"));
    QApplication::sendEvent(dialog->TXT_cpmc, &chinese);
    QCOMPARE(dialog->TXT_cpmc->text(), QStringLiteral("O'Neil石石"));
    // A pick whose product went meanwhile empties the box.
    dialog->Lab_code->setText(QStringLiteral("{gone}"));
    QCOMPARE(dialog->TXT_cpmc->text(), QString());
}

// The window is opened while the workshop table still exists and the table is dropped before the
// dialog is created, so the one expected message comes from the dialog filling its list.
void UsageSummaryTests::unreadableWorkshopsAreReported()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("drop table sccj_table")).failed());
    }
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    Form4011 *dialog = WindowRegistry::get<Form4011>();
    QCOMPARE(script.messages().size(), 1);
    // Just the fixed ending is compared, so the test does not depend on the wording in front of
    // it.
    QVERIFY(script.messages().at(0).endsWith(QStringLiteral("，请重新操作！")));
    QCOMPARE(dialog->Com_CJ->count(), 0);
    // The dialog still runs.
    QVERIFY(storeUsageLines(usageLines()));
    // The run uses no workshop, so the missing table does not affect it and both materials are
    // listed.
    runByF3(autumn());
    QCOMPARE(summary->Text1->text(), QStringLiteral("2"));
}

void UsageSummaryTests::menuOpensOnceAndKeepsTheRows()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeUsageLines(usageLines()));
    QVERIFY(WindowOpeners::canOpen(u"Form4010"));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(autumn());
    chooseRow(summary, 1);
    // Going through the registered opener a second time must return the window already open. The
    // three rows and the chosen row show that it was neither built anew nor refilled.
    const WindowOpener *opener = WindowOpeners::find(u"Form4010");
    QVERIFY(opener && opener->refer);
    QCOMPARE(opener->refer(), static_cast<QWidget *>(summary));
    QCOMPARE(summary->Grid1->rows(), 3);
    QCOMPARE(summary->CurrentRow, 1);

    // Pictures are taken just when the variable names a directory; otherwise the test ends with
    // the checks above.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        summary->resize(1300, 600);
        // Gives the event loop a moment to lay out and paint the resized window before it is
        // grabbed.
        QTest::qWait(20);
        QVERIFY(summary->grab().save(QDir(shots).filePath(QStringLiteral("Form4010.png"))));
        Form4011 *dialog = setConditions(autumn());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(dialog->grab().save(QDir(shots).filePath(QStringLiteral("Form4011.png"))));
        dialog->close();
    }
}

// The object has no parent, so whoever calls this has to take care of its lifetime.
QObject *makeUsageSummaryTests()
{
    return new UsageSummaryTests;
}

#include "tst_usagesummary.moc"
