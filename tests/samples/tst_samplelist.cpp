/*
 * Tests the sample list window: its shipped column settings, its totals, deletion, the reset after
 * a settings change, and the report it builds. Tests put rows straight into the table and load
 * them with listAllSamples, because the list opens empty. They then compare three boxes, read in
 * one go by boxes(), with totals worked out by hand from the stored rows. Settings changes are
 * written before the window opens, so that it is built from them.
 */
#include "samples/samplefixture.h"

#include "app/windowopeners.h"
#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"
#include "printing/form9001.h"
#include "samples/form5001.h"
#include "support/guiactions.h"
#include "support/messagescript.h"
#include "support/wholeboxtext.h"
#include "support/windowcleanup.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

// The deposits add up to 100 + 0 + 20.25 = 120.25 and the sale prices to 0 + 1234.5 + 10 = 1244.5.
// The quantities add up to 8, so a count of 3 cannot be mistaken for their sum.
QList<QVariantList> threeSamples()
{
    return {sampleRow(1, QStringLiteral("白色人造石"), QStringLiteral("租借"), 2, 100, 0),
            sampleRow(2, QStringLiteral("灰色石英石"), QStringLiteral("销售"), 1, 0, 1234.5),
            sampleRow(3, QStringLiteral("黑金沙"), QStringLiteral("租借"), 5, 20.25, 10)};
}

// Indexed by column ordinal and in the same order as the values of sampleRow.
const QStringList SampleColumns{"ybjl_code", "ybjl_khcode", "ybjl_ybmc", "ybjl_fcrq", "ybjl_khid", "ybjl_khmc",
                                "ybjl_fcfs", "ybjl_sl", "ybjl_yjjg", "ybjl_xsjg", "ybjl_fhrq", "ybjl_sffh",
                                "ybjl_sm", "ybjl_zdy1", "ybjl_zdy2", "ybjl_zdy3", "ybjl_zdy4", "ybjl_zdy5"};

// In order: row count, deposit total, sale price total.
QStringList boxes(const Form5001 *list)
{
    return {list->Text1->text(), list->Text2->text(), list->Text3->text()};
}

} // namespace

class SampleListTests : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_places.emplace(); }
    void cleanup()
    {
        closeAllWindows();
        m_places.reset();
    }

    void shippedSettingsHoldTheSixteenFields_data() { addBackendColumn(); addBackendRows(); }
    void shippedSettingsHoldTheSixteenFields();
    void opensFromTheMenuWithEmptyBoxes_data() { addBackendColumn(); addBackendRows(); }
    void opensFromTheMenuWithEmptyBoxes();

    void totalsFollowTheColumnsByCaption_data();
    void totalsFollowTheColumnsByCaption();
    void longTotalsShowWhole_data();
    void longTotalsShowWhole();
    void deletingTheOnlyRowShowsZeros_data() { addBackendColumn(); addBackendRows(); }
    void deletingTheOnlyRowShowsZeros();
    void deleteOfAVanishedRecordSaysNoSuccess_data() { addBackendColumn(); addBackendRows(); }
    void deleteOfAVanishedRecordSaysNoSuccess();
    void columnSettingsSaveEmptiesListAndBoxes_data() { addBackendColumn(); addBackendRows(); }
    void columnSettingsSaveEmptiesListAndBoxes();
    void f9BuildsTheReportFromAnyFocus_data();
    void f9BuildsTheReportFromAnyFocus();

private:
    // Held only between init and cleanup, which destroys it after the windows are closed.
    std::optional<MoneyPlaces> m_places;
};

// Checks that the settings rows number 16, with distinct ids 12 to 27 and distinct labels 0 to 15,
// and that each one points at the right column.
void SampleListTests::shippedSettingsHoldTheSixteenFields()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from ybjl_grid_set order by ybjl_grid_id"));
    QVERIFY(rs);
    QList<int> ids, labels;
    QHash<QString, QString> typeByCaption;
    for (; !rs->eof(); rs->moveNext()) {
        ids.append(rs->text("ybjl_grid_id").toInt());
        labels.append(rs->field("ybjl_grid_label").toInt());
        // The field's ordinal in ybjl_table is its column there.
        const int code = rs->field("ybjl_grid_code").toInt();
        // An ordinal out of range yields an empty string and so fails the compare.
        QCOMPARE(SampleColumns.value(code), rs->text("ybjl_grid_zd"));
        typeByCaption.insert(rs->text("ybjl_grid_name2"), rs->text("ybjl_grid_type"));
    }
    QCOMPARE(ids.size(), 16);
    // A set drops duplicates, so a size of 16 proves that the values are distinct. Together with
    // the contains checks below, this fixes the exact ranges.
    QCOMPARE(QSet<int>(ids.begin(), ids.end()).size(), 16);
    QCOMPARE(QSet<int>(labels.begin(), labels.end()).size(), 16);
    for (int i = 0; i < 16; ++i) {
        QVERIFY(ids.contains(12 + i));
        QVERIFY(labels.contains(i));
    }
    QCOMPARE(typeByCaption.value(QStringLiteral("押金价格")), QStringLiteral("money"));
    QCOMPARE(typeByCaption.value(QStringLiteral("销售价格")), QStringLiteral("money"));
    QCOMPARE(typeByCaption.value(QStringLiteral("数量")), QStringLiteral("sl"));
    QCOMPARE(typeByCaption.value(QStringLiteral("发出方式")), QStringLiteral("combo"));
    QCOMPARE(typeByCaption.value(QStringLiteral("是否返还")), QStringLiteral("combo"));
}

void SampleListTests::opensFromTheMenuWithEmptyBoxes()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const WindowOpener *opener = WindowOpeners::find(u"Form5001");
    QVERIFY(opener && opener->refer);
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QStringLiteral("     样板记录     "));
    // Sixteen fields plus the two fixed columns, of which column 1 holds the record's code.
    QCOMPARE(list->Grid1->cols(), 18);
    QCOMPARE(list->Grid1->fixedCols(), 2);
    // Before the first query the boxes are blank. Zeros appear only once the list has been
    // emptied.
    QCOMPARE(boxes(list), (QStringList{QString(), QString(), QString()}));
    QCOMPARE(list->Command7->text(), QStringLiteral("导出打印(F9)"));
    // Tab order: … 表格, 导出打印, 关闭.
    QCOMPARE(list->Command5->nextInFocusChain(), static_cast<QWidget *>(list->Command7));
    QCOMPARE(list->Command7->nextInFocusChain(), static_cast<QWidget *>(list->Command6));
}

// Each case changes where, or whether, the deposit column is shown; the expected totals are the
// same for all of them.
void SampleListTests::totalsFollowTheColumnsByCaption_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("settingsChange");
    addBackendCase("as shipped", QString());
    // The id decides the column's position, and 99 lies outside the shipped range of 12 to 27, so
    // the deposit leaves its usual place.
    addBackendCase("deposit moved to the front",
                   QStringLiteral("update ybjl_grid_set set ybjl_grid_id = '99' where ybjl_grid_name2 = '押金价格'"));
    addBackendCase("deposit hidden",
                   QStringLiteral("update ybjl_grid_set set ybjl_grid_visible = 'F' where ybjl_grid_name2 = '押金价格'"));
}

// A total tied to a fixed column number would sum the wrong column once the deposit has moved, and
// a hidden deposit still has to be counted.
void SampleListTests::totalsFollowTheColumnsByCaption()
{
    QFETCH(Backend, backend);
    QFETCH(QString, settingsChange);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("ybjl_table"), threeSamples()));
    if (!settingsChange.isEmpty()) {
        DbScope scope;
        QVERIFY(!RunSql(scope, settingsChange).failed());
    }
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    QCOMPARE(boxes(list), (QStringList{"3", "120.25", "1244.50"}));
}

void SampleListTests::longTotalsShowWhole_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<double>("deposit");
    QTest::addColumn<double>("sale");
    QTest::addColumn<QString>("depositTotal");
    QTest::addColumn<QString>("saleTotal");
    addBackendCase("eight digits", 6111111.10, 1.0, QStringLiteral("12222222.20"), QStringLiteral("2.00"));
    // Shows that the sum is rounded and not its parts: 0.005 twice gives 0.01, while rounding each
    // up first would give 0.02.
    addBackendCase("ten digits", 624395057.615, 0.005, QStringLiteral("1248790115.23"), QStringLiteral("0.01"));
    addBackendCase("eleven digits", 49999999999.995, 50000000000.0, QStringLiteral("99999999999.99"),
                   QStringLiteral("100000000000.00"));
}

// Two samples of the same prices: the boxes draw their whole totals.
void SampleListTests::longTotalsShowWhole()
{
    QFETCH(Backend, backend);
    QFETCH(double, deposit);
    QFETCH(double, sale);
    QFETCH(QString, depositTotal);
    QFETCH(QString, saleTotal);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("ybjl_table"),
                      {sampleRow(1, QStringLiteral("白色人造石"), QStringLiteral("租借"), 1, deposit, sale),
                       sampleRow(2, QStringLiteral("灰色石英石"), QStringLiteral("租借"), 1, deposit, sale)}));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    // Takes the focus out of the boxes before their drawn text is measured.
    list->Grid1->setFocus();
    // Group separators are removed, so only the digits and the decimals are compared.
    QCOMPARE(list->Text2->text().remove(u','), depositTotal);
    QCOMPARE(list->Text3->text().remove(u','), saleTotal);
    for (QLineEdit *box : {list->Text2, list->Text3}) {
        // A box can hold the full text and still draw only part of it, so this is checked
        // separately; an empty result means that the text fits.
        const QString why = BoxTextNotWhole(box);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    // The length of the total keeps the file names of the three cases apart: 11, 13 and 14
    // characters.
    if (!shots.isEmpty() && backend == Backend::Local)
        QVERIFY(list->window()->grab().save(
            QDir(shots).filePath(QStringLiteral("sample-list-%1.png").arg(depositTotal.size()))));
}

void SampleListTests::deletingTheOnlyRowShowsZeros()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Takes only the second sample, with deposit 0 and sale price 1234.5.
    QVERIFY(storeRows(QStringLiteral("ybjl_table"), threeSamples().mid(1, 1)));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    QCOMPARE(boxes(list), (QStringList{"1", "0.00", "1234.50"}));
    clickCell(*list->Grid1, 1, 2);
    MessageScript script;
    // One answer for the confirmation and one for the success message.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(list, Qt::Key_F8);
    QCOMPARE(script.messages(), (QStringList{"确认是否删除？", "删除成功！"}));
    QCOMPARE(storedSamples().size(), 0);
    // The emptied list shows zeros, not the blank boxes of a newly opened window.
    QCOMPARE(boxes(list), (QStringList{"0", "0.00", "0.00"}));
}

// Removes the record behind the list's back after its row was selected, then deletes that row
// through the window.
void SampleListTests::deleteOfAVanishedRecordSaysNoSuccess()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("ybjl_table"), threeSamples()));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    clickCell(*list->Grid1, 1, 2);
    const QString code = list->Grid1->cellText(1, 1);
    {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("delete from ybjl_table where ybjl_code = ?"), {code}).failed());
    }
    MessageScript script;
    // The first answer confirms the deletion, the second closes the message that follows, which
    // must not be the success text.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    list->command3_Click();
    QVERIFY(!script.messages().contains(QStringLiteral("删除成功！")));
    QCOMPARE(script.messages().size(), 2);
    // The header and all three samples: a failed delete leaves the row and the count in place.
    QCOMPARE(list->Grid1->rows(), 4);
    QCOMPARE(list->Text1->text(), QStringLiteral("3"));
}

void SampleListTests::columnSettingsSaveEmptiesListAndBoxes()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("ybjl_table"), threeSamples()));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    // What the column settings dialog runs after its save for "form5001".
    FrmInit5001();
    // Only the header is left, although the samples are still stored; they have to be queried
    // again.
    QCOMPARE(list->Grid1->rows(), 1);
    QCOMPARE(boxes(list), (QStringList{"0", "0.00", "0.00"}));
}

// The values are object names of widgets in the list window: the grid, an edit box and a button.
void SampleListTests::f9BuildsTheReportFromAnyFocus_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("focus");
    addBackendCase("grid", QStringLiteral("Grid1"));
    addBackendCase("count box", QStringLiteral("Text1"));
    addBackendCase("close button", QStringLiteral("Command6"));
}

// Sends F9 to the focused widget itself, so the key has to reach the window's shortcut from there.
void SampleListTests::f9BuildsTheReportFromAnyFocus()
{
    QFETCH(Backend, backend);
    QFETCH(QString, focus);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("ybjl_table"), threeSamples()));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    QWidget *target = list->findChild<QWidget *>(focus);
    // A misspelt object name in the data gives null and stops the test here.
    QVERIFY(target);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QTest::keyClick(target, Qt::Key_F9);
    form9001 *view = WindowRegistry::find<form9001>();
    QVERIFY(view);
    QCOMPARE(view->Grid1->cellText(1, 1), QStringLiteral("样 板 统 计 报 表"));
    // The three samples plus four rows the report adds itself, the title in row 1 among them.
    QCOMPARE(view->Grid1->rows(), 3 + 4);
}

// Created without a parent, so the caller owns it.
QObject *makeSampleListTests()
{
    return new SampleListTests;
}

#include "tst_samplelist.moc"
