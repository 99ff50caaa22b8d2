/*
 * Checks Form4012, which lists the stored lines behind one row of the summary Form4010. A test
 * stores its lines, opens the summary and runs it with F3 for a given input; openDetail then
 * chooses a row by its keys and presses F5. The detail takes its condition and totals from the
 * summary at that moment, so changes to the column settings have to come before it opens, and
 * later runs of the summary must leave it alone.
 */
#include "statistics/usagefixture.h"

#include "grids/form002.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "statistics/form4010.h"
#include "statistics/form4011.h"
#include "statistics/form4012.h"
#include "support/guiactions.h"
#include "support/messagescript.h"
#include "support/windowcleanup.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// September and October 2011, both ends given as whole days. With `byModel` the summary has a row
// for each model instead of one per material.
UsageRunInput autumn(bool byModel = false)
{
    UsageRunInput in;
    in.productionDates = true;
    in.productionFrom = QDate(2011, 9, 1);
    in.productionTo = QDate(2011, 10, 31);
    in.model = byModel;
    return in;
}

// Restricted by product and not by date.
UsageRunInput grey()
{
    UsageRunInput in;
    in.product = QStringLiteral("灰石");
    return in;
}

// The detail of the summary row whose keys start with `keys`, by F5.
Form4012 *openDetail(Form4010 *summary, const QString &keys)
{
    const int row = summaryRowOf(summary, keys);
    // No such row: the caller's check fails here, before a key press opens the detail of some
    // other row.
    if (row < 0)
        return nullptr;
    chooseRow(summary, row);
    QTest::keyClick(summary->Grid1, Qt::Key_F5);
    return WindowRegistry::find<Form4012>();
}

// Sorted as texts, so a case may name its lines in any order.
QStringList codes(std::initializer_list<int> lines)
{
    QStringList list;
    for (int n : lines)
        list << usageLineCode(n);
    list.sort();
    return list;
}

} // namespace

class UsageDetailTests : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_places.emplace(); }
    void cleanup()
    {
        closeAllWindows();
        m_places.reset();
    }

    void detailListsTheLinesBehindTheRow_data();
    void detailListsTheLinesBehindTheRow();
    void openDetailKeepsItsLines_data() { addBackendColumn(); addBackendRows(); }
    void openDetailKeepsItsLines();
    void hiddenColumnIsFilledAtWidthZero_data() { addBackendColumn(); addBackendRows(); }
    void hiddenColumnIsFilledAtWidthZero();
    void cancelledSettingsRefillAsLoaded_data() { addBackendColumn(); addBackendRows(); }
    void cancelledSettingsRefillAsLoaded();
    void failingLoadIsReported_data() { addBackendColumn(); addBackendRows(); }
    void failingLoadIsReported();
    void columnMovesAndWidthsAreStored_data() { addBackendColumn(); addBackendRows(); }
    void columnMovesAndWidthsAreStored();

private:
    std::optional<UsagePlaces> m_places;
};

void UsageDetailTests::detailListsTheLinesBehindTheRow_data()
{
    addBackendColumn();
    QTest::addColumn<UsageRunInput>("input");
    // The start of the wanted row's joined keys. The closing bar makes the last part match whole:
    // "A001|" would not fit a code A0010.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("totals");  // 用量合计, unit, 成本合计

    // The two split cases below show the parts of these sums: 100.000 + 50.000 = 150.000 and
    // 100.00 + 200.00 = 300.00.
    addBackendCase("A001 over autumn", autumn(), QStringLiteral("A001|"), codes({1, 2}),
                   QStringList{"150.000", "千克", "300.00"});
    addBackendCase("B002 over autumn", autumn(), QStringLiteral("B002|"), codes({3}),
                   QStringList{"30.000", "千克", "310.00"});
    // Split by model: the empty model's row has only its own line.
    addBackendCase("the empty-model split row", autumn(true), QStringLiteral("A001|石英砂|砂||"), codes({2}),
                   QStringList{"50.000", "千克", "200.00"});
    addBackendCase("the split row of a model", autumn(true), QStringLiteral("A001|石英砂|砂|粗|"), codes({1}),
                   QStringList{"100.000", "千克", "100.00"});
    // A null alias counts as the empty text, also in the detail.
    addBackendCase("a null and an empty alias", grey(), QStringLiteral("C003|"), codes({4, 6}),
                   QStringList{"12.000", "千克", ""});
}

void UsageDetailTests::detailListsTheLinesBehindTheRow()
{
    QFETCH(Backend, backend);
    QFETCH(UsageRunInput, input);
    QFETCH(QString, keys);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, totals);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeUsageLines(usageLines()));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(input);
    // In place before F5, so that a message raised while the detail loads is caught.
    MessageScript script;
    Form4012 *detail = openDetail(summary, keys);
    QVERIFY(detail);
    QCOMPARE(script.messages(), QStringList());
    QCOMPARE(detail->windowTitle(), QStringLiteral("         原料使用量明细统计         "));
    QCOMPARE(detailCodes(detail), lines);
    QCOMPARE(detail->Text1->text(), QString::number(lines.size()));
    QCOMPARE((QStringList{detail->Text3->text(), detail->Text4->text(), detail->Text2->text()}), totals);
    // The label shows the condition with one question mark for each bound value, so the two counts
    // must agree.
    QCOMPARE(detail->Label8->text().count(QLatin1Char('?')), detail->ConditionValues.size());

    // Each line shows its stored values, numbers in their formats, dates short.
    const QHash<int, UsageLine> byCode = [] {
        QHash<int, UsageLine> all;
        for (const UsageLine &l : usageLines())
            all.insert(l.n, l);
        return all;
    }();
    const sheet::SheetGrid &g = *detail->Grid1;
    for (int r = 1; r < g.rows(); ++r) {
        // Drops the last character of the code and reads the 12 before it as the line number;
        // leading zeros fall away.
        const int n = g.cellText(r, 1).chopped(1).right(12).toInt();
        // Checked first because looking up a missing key in a const QHash gives a default-built
        // line instead of an error.
        QVERIFY(byCode.contains(n));
        const UsageLine &line = byCode[n];
        QCOMPARE(g.cellText(r, captionColumn(detail, QStringLiteral("生产日期"))), line.produced.toString(Qt::ISODate));
        // A null alias turns into an empty string here, which is also what the cell must show.
        QCOMPARE(g.cellText(r, captionColumn(detail, QStringLiteral("别名"))), line.alias.toString());
        QCOMPARE(g.cellText(r, captionColumn(detail, QStringLiteral("用量"))), QString::number(line.usage, 'f', 3));
        QCOMPARE(g.cellText(r, captionColumn(detail, QStringLiteral("百分比"))), QStringLiteral("12.50"));
        QCOMPARE(g.cellText(r, captionColumn(detail, QStringLiteral("原料单价"))), QStringLiteral("2.00"));
        // A line without a cost shows an empty cell, so that it cannot be taken for a cost of
        // 0.00.
        QCOMPARE(g.cellText(r, captionColumn(detail, QStringLiteral("成本价格"))),
                 line.cost.isNull() ? QString() : QString::number(line.cost.toDouble(), 'f', 2));
    }
}

// The detail belongs to the row it was opened for. A second F5 finds the open window and leaves
// its lines as they are; only a new window picks up the newly chosen row.
void UsageDetailTests::openDetailKeepsItsLines()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeUsageLines(usageLines()));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(autumn());
    Form4012 *detail = openDetail(summary, QStringLiteral("A001|"));
    QVERIFY(detail);
    // Another row chosen and F5 again: the open detail only comes forward.
    QCOMPARE(openDetail(summary, QStringLiteral("B002|")), detail);
    QCOMPARE(detailCodes(detail), codes({1, 2}));
    // Closed and opened again, it shows the row chosen now.
    detail->close();
    // The window may leave the registry only once events are processed. Pressing F5 before that
    // could meet the old detail again.
    QTRY_VERIFY(!WindowRegistry::find<Form4012>());
    detail = openDetail(summary, QStringLiteral("B002|"));
    QVERIFY(detail);
    QCOMPARE(detailCodes(detail), codes({3}));

    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        detail->close();
        QTRY_VERIFY(!WindowRegistry::find<Form4012>());
        // The picture shows the row with two lines, so the detail is opened once more for it.
        detail = openDetail(summary, QStringLiteral("A001|"));
        detail->resize(1500, 600);
        detail->show();
        QTest::qWait(20);
        QVERIFY(detail->grab().save(QDir(shots).filePath(QStringLiteral("Form4012.png"))));
    }
}

void UsageDetailTests::hiddenColumnIsFilledAtWidthZero()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeUsageLines(usageLines()));
    {
        // Changed before the detail opens, so that it opens with the column already hidden. The
        // scope ends with the block.
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("update ylsymxtj_grid_set set ylsymxtj_grid_visible = 'F' "
                                              "where ylsymxtj_grid_name2 = ?"), {QStringLiteral("产品名称")}).failed());
    }
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(autumn());
    Form4012 *detail = openDetail(summary, QStringLiteral("B002|"));
    QVERIFY(detail);
    const int col = captionColumn(detail, QStringLiteral("产品名称"));
    // Above 1 means that the caption was found and is not the first column, which holds the line
    // codes.
    QVERIFY(col > 1);
    QCOMPARE(detail->Grid1->columnWidth(col), 0);
    // Compared with its spaces intact, so neither an empty cell nor a trimmed text passes.
    QCOMPARE(detail->Grid1->cellText(1, col), QStringLiteral("   "));
}

// Closing the settings dialog without a choice refills the detail. It must come back with the
// lines and totals it was loaded with, even though the summary has since run over a shorter
// period.
void UsageDetailTests::cancelledSettingsRefillAsLoaded()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeUsageLines(usageLines()));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(autumn());
    Form4012 *detail = openDetail(summary, QStringLiteral("A001|"));
    QVERIFY(detail);
    const sheet::SheetGrid &g = *detail->Grid1;
    // The grid's content as sorted row texts. Row 0 is included, so a change of captions shows up
    // too, while a different order of the rows does not.
    const auto snapshot = [&] {
        QStringList rows;
        for (int r = 0; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = 1; c < g.cols(); ++c)
                cells << g.cellText(r, c);
            rows << cells.join(u'|');
        }
        rows.sort();
        return rows;
    };
    const QStringList loaded = snapshot();
    // The summary runs again meanwhile: the detail keeps its own totals.
    UsageRunInput september = autumn();
    september.productionTo = QDate(2011, 9, 30);
    runByF3(september);
    QCOMPARE(summary->Text2->text(), QStringLiteral("410.00"));

    // The dialog is closed from the second function, which whileShown applies to the Form002 that
    // the key press brings up.
    QVERIFY(whileShown<Form002>([&] { QTest::keyClick(detail->Grid1, Qt::Key_F2); },
                                [](Form002 *dialog) { dialog->close(); }));
    QCOMPARE(snapshot(), loaded);
    QCOMPARE(detail->Text1->text(), QStringLiteral("2"));
    QCOMPARE(detail->Text2->text(), QStringLiteral("300.00"));
    QCOMPARE(detail->Text3->text(), QStringLiteral("150.000"));
}

void UsageDetailTests::failingLoadIsReported()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeUsageLines(usageLines()));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(autumn());
    {
        DbScope scope;
        // Dropped only after the summary has run, so the detail's own load is the one that fails.
        QVERIFY(!RunSql(scope, QStringLiteral("drop table scd_pf_table")).failed());
    }
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    Form4012 *detail = openDetail(summary, QStringLiteral("A001|"));
    QVERIFY(detail);
    QCOMPARE(script.messages().size(), 1);
    // Only the fixed end is compared; what stands before it is left open for both backends.
    QVERIFY(script.messages().at(0).endsWith(QStringLiteral("，请重新操作！")));
    QCOMPARE(detail->Grid1->rows(), 1);
    QCOMPARE(detail->Text1->text(), QStringLiteral("0"));
    // The list is empty, yet the total remains: it comes from the summary row and is not added up
    // from loaded lines.
    QCOMPARE(detail->Text2->text(), QStringLiteral("300.00"));
    // Still usable: the report runs on the empty list.
    QTest::keyClick(detail->Grid1, Qt::Key_F9);
    // Still the one message from the load, so the report ran without raising another.
    QCOMPARE(script.messages().size(), 1);
}

void UsageDetailTests::columnMovesAndWidthsAreStored()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeUsageLines(usageLines()));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(autumn());
    // The summary stores widths but never moves a column.
    const int before = summary->Grid1->columnWidth(3);
    dragBorder(*summary->Grid1, 3, 30);
    QCOMPARE(summary->Grid1->columnWidth(3), before + 30);
    // The setting is looked up by caption and compared as text, the way the helper returns it.
    QCOMPARE(settingsByCaption(QStringLiteral("ylsytj_grid_set"), QStringLiteral("ylsytj_grid_width"))
                 .value(QStringLiteral("原料名称")),
             QString::number(before + 30));
    // The drag must have no effect: the caption stays in column 3.
    dragColumn(*summary->Grid1, 3, 5);
    QCOMPARE(summary->Grid1->cellText(0, 3), QStringLiteral("原料名称"));

    Form4012 *detail = openDetail(summary, QStringLiteral("A001|"));
    QVERIFY(detail);
    // Wide enough to bring the columns into view that are dragged with the mouse next.
    detail->resize(1500, 600);
    QTest::qWait(20);
    const QString moved = detail->Grid1->cellText(0, 4);
    dragColumn(*detail->Grid1, 4, 2);
    QCOMPARE(detail->Grid1->cellText(0, 2), moved);
    // The column now in position 2 is stored under the id 12.
    QCOMPARE(settingsByCaption(QStringLiteral("ylsymxtj_grid_set"), QStringLiteral("ylsymxtj_grid_id")).value(moved),
             QStringLiteral("12"));
    // Column 5 lies right of both ends of the move from 4 to 2, so the move did not shift it.
    const int width = detail->Grid1->columnWidth(5);
    dragBorder(*detail->Grid1, 5, -20);
    QCOMPARE(settingsByCaption(QStringLiteral("ylsymxtj_grid_set"), QStringLiteral("ylsymxtj_grid_width"))
                 .value(detail->Grid1->cellText(0, 5)),
             QString::number(width - 20));
}

QObject *makeUsageDetailTests()
{
    return new UsageDetailTests;
}

#include "tst_usagedetail.moc"
