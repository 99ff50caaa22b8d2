/*
 * Tests the dialogs that add and modify sample records, checking the stored table and the list
 * window behind them after each action. A test makes its own TestDatabase for the back end of its
 * data row, stores what it needs, opens the list, and then works a dialog. Message answers are
 * queued in a MessageScript before the action that raises the messages. Results are read back
 * through storedSamples, the grid cells and the total boxes, so a dialog that saves but leaves the
 * list stale fails as well.
 */
#include "samples/samplefixture.h"

#include "core/runsql.h"
#include "core/schema.h"
#include "grids/form001.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "samples/form5002.h"
#include "samples/form5003.h"
#include "support/guiactions.h"
#include "support/messagescript.h"
#include "support/windowcleanup.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Takes the dialog from WindowRegistry instead of constructing it, and gives null when the window
// is not exposed in time, so callers verify the pointer before using it.
template<class D>
D *shownDialog()
{
    D *dialog = WindowRegistry::get<D>();
    dialog->show();
    dialog->activateWindow();
    return QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}

QList<QVariantList> twoCustomers()
{
    return {customerRow(1, QStringLiteral("A001"), QStringLiteral("安达石材")),
            customerRow(2, QStringLiteral("B002"), QStringLiteral("北方装饰"))};
}

// n counts from 1 and must be 1 or 2, the customers of twoCustomers: customerKey(2) is the key of
// B002.
QString customerKey(int n)
{
    return twoCustomers().at(n - 1).at(0).toString();
}

// 修改 on data row `row` with `act` run on the modify dialog while it shows.
bool whileModifying(Form5001 *list, int row, const std::function<void(Form5003 *)> &act)
{
    // The click selects the row that Command2_Click then works on. Column 2 is the first one after
    // the two fixed columns.
    clickCell(*list->Grid1, row, 2);
    return whileShown<Form5003>([list] { list->Command2_Click(); }, act);
}

} // namespace

class SampleDialogTests : public QObject
{
    Q_OBJECT

private slots:
    // The decimal places are set before a test creates its windows, since expected texts such as
    // "0.00" depend on them.
    void init() { m_places.emplace(); }
    void cleanup()
    {
        // Windows close first, while the decimal places they were opened with still apply.
        closeAllWindows();
        m_places.reset();
    }

    void captionsStandBesideTheirFields_data() { addBackendColumn(); addBackendRows(); }
    void captionsStandBesideTheirFields();
    void untouchedAddStoresTheStartValues_data() { addBackendColumn(); addBackendRows(); }
    void untouchedAddStoresTheStartValues();
    void letterOpensThePickerAndAPickFillsBothBoxes_data();
    void letterOpensThePickerAndAPickFillsBothBoxes();
    void numberBoxesNormaliseAndRefuseOnSave_data() { addBackendColumn(); addBackendRows(); }
    void numberBoxesNormaliseAndRefuseOnSave();
    void modifyLoadShowsTheKeyedCustomer_data();
    void modifyLoadShowsTheKeyedCustomer();
    void changedDepositRewritesItsCellAndTotal_data() { addBackendColumn(); addBackendRows(); }
    void changedDepositRewritesItsCellAndTotal();
    void modifyOfADeletedRecordWritesNothing_data() { addBackendColumn(); addBackendRows(); }
    void modifyOfADeletedRecordWritesNothing();

private:
    // Optional because the test object outlives a single test: init constructs the places and
    // cleanup destroys them around each one.
    std::optional<MoneyPlaces> m_places;
};

// Walks the stored grid settings for both dialogs and checks that each label carries the stored
// caption and is the buddy of the matching input.
void SampleDialogTests::captionsStandBesideTheirFields()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    {
        DbScope scope;
        // Renaming one caption before the dialogs are created shows that their labels come from
        // the settings table and not from fixed text.
        QVERIFY(!RunSql(scope, QStringLiteral("update ybjl_grid_set set ybjl_grid_name2 = '颜色' "
                                              "where ybjl_grid_zd = 'ybjl_zdy1'")).failed());
    }
    // The input of each field, in the dialogs' layout.
    const QHash<QString, QString> inputs{
        {"ybjl_ybmc", "Text(0)"}, {"ybjl_fcrq", "DT(0)"},   {"ybjl_khid", "Text(1)"},  {"ybjl_khmc", "Text(2)"},
        {"ybjl_fcfs", "Combo(0)"}, {"ybjl_sl", "Text(3)"},  {"ybjl_yjjg", "Text(4)"},  {"ybjl_xsjg", "Text(5)"},
        {"ybjl_fhrq", "DT(1)"},   {"ybjl_sffh", "Combo(1)"}, {"ybjl_sm", "Text(6)"},   {"ybjl_zdy1", "Text(7)"},
        {"ybjl_zdy2", "Text(8)"}, {"ybjl_zdy3", "Text(9)"}, {"ybjl_zdy4", "Text(10)"}, {"ybjl_zdy5", "Text(11)"}};
    QVERIFY(openSampleList());
    for (RecordDialog *dialog : {static_cast<RecordDialog *>(WindowRegistry::get<Form5002>()),
                                 static_cast<RecordDialog *>(WindowRegistry::get<Form5003>())}) {
        DbScope scope;
        DbResult rs = RunSql(scope, QStringLiteral("select * from ybjl_grid_set"));
        QVERIFY(rs);
        int rows = 0;
        for (; !rs->eof(); rs->moveNext(), ++rows) {
            const int label = rs->field("ybjl_grid_label").toInt();
            const QLabel *caption = dialog->Lab.at(size_t(label));
            QCOMPARE(caption->text(), rs->text("ybjl_grid_name2"));
            QVERIFY(caption->buddy());
            // A field that is not in the map yields an empty name, which does not match a named
            // input.
            QCOMPARE(caption->buddy()->objectName(), inputs.value(rs->text("ybjl_grid_zd")));
        }
        // Without this count the loop would also pass on an empty settings table. 16 is the number
        // of entries in the map above.
        QCOMPARE(rows, 16);
    }
}

// Saves the add dialog exactly as it opens and checks every column of the new record, then the row
// and totals in the list.
void SampleDialogTests::untouchedAddStoresTheStartValues()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // The existing record gives the totals known values, 50 and 70, which the added zero prices
    // must leave unchanged.
    QVERIFY(storeRows(QStringLiteral("ybjl_table"),
                      {sampleRow(1, QStringLiteral("样板一"), QStringLiteral("租借"), 1, 50, 70)}));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    Form5002 *dialog = shownDialog<Form5002>();
    QVERIFY(dialog);
    // Focus arrives through the event loop after the window is shown, so the check retries.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[0]));
    QCOMPARE(dialog->Text[3]->text(), QStringLiteral("0"));
    QCOMPARE(dialog->Text[4]->text(), QStringLiteral("0.00"));
    QCOMPARE(dialog->Text[5]->text(), QStringLiteral("0.00"));
    QCOMPARE(dialog->Combo[0]->count(), 2);
    QCOMPARE(dialog->Combo[1]->itemText(0), QStringLiteral("是"));
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    // Images are written only when the variable names a directory, and only for the local back
    // end, so that the other back end does not overwrite the same file.
    if (!shots.isEmpty() && backend == Backend::Local)
        QVERIFY(dialog->grab().save(QDir(shots).filePath(QStringLiteral("Form5002.png"))));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    dialog->Command1_Click();
    QCOMPARE(script.messages(), QStringList{"添加成功！"});

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QList<QStringList> stored = storedSamples();
    QCOMPARE(stored.size(), 2);
    // The new record's code is not known in advance and may sort before or after sampleCode(1), so
    // the added row is whichever of the two is not that one.
    const QStringList added = stored.at(0).at(0) == sampleCode(1) ? stored.at(1) : stored.at(0);
    QCOMPARE(added.at(1), QString());  // no customer key
    QCOMPARE(added.at(3).left(10), today);
    QCOMPARE(added.at(10).left(10), today);
    // Ordinals 7 to 9 are quantity, deposit and sale price. storedSamples drops trailing zeros,
    // hence "0" here and "0.00" in the boxes.
    QCOMPARE(added.mid(7, 3), (QStringList{"0", "0", "0"}));
    // The remaining columns: name, customer copies, mode, returned flag, note and the five spare
    // fields. Ordinal 0 is the new code.
    for (int c : {2, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17})
        QCOMPARE(added.at(c), QString());
    // Its empty texts are "", never null, on both back ends.
    {
        DbScope scope;
        for (const ColumnDef &column : Schema::shipped().table(QStringLiteral("ybjl_table"))->columns) {
            if (column.type != ColumnType::Text)
                continue;
            // storedSamples cannot tell null from "", so each text column is read again for its
            // null state. The column name is inserted into the statement because a placeholder can
            // stand only for a value.
            DbResult rs = RunSql(scope, QStringLiteral("select %1 from ybjl_table where ybjl_code = ?").arg(column.name),
                                 {added.at(0)});
            QVERIFY(rs && !rs->eof());
            QVERIFY2(!rs->field(0).isNull(), qPrintable(column.name));
        }
    }
    // The header and two samples. The new record is appended as the last row, without another
    // query.
    QCOMPARE(list->Grid1->rows(), 3);
    QCOMPARE(list->Grid1->cellText(2, 1), added.at(0));
    QCOMPARE(list->Text1->text(), QStringLiteral("2"));
    QCOMPARE(list->Text2->text(), QStringLiteral("50.00"));
    QCOMPARE(list->Text3->text(), QStringLiteral("70.00"));
}

// `box` is the index into the dialog's Text array: 1 searches by customer number, 2 by pinyin
// code, and `mode` is the label the picker must show for it.
void SampleDialogTests::letterOpensThePickerAndAPickFillsBothBoxes_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("goneBeforePick");
    addBackendCase("number, picked", 1, QStringLiteral("a"), true, QStringLiteral("编码(包含于)"), false);
    addBackendCase("number, Esc", 1, QStringLiteral("a"), false, QStringLiteral("编码(包含于)"), false);
    addBackendCase("name, picked", 2, QStringLiteral("A"), true, QStringLiteral("拼音码(包含于)"), false);
    // Another user removed the customer while the picker listed it.
    addBackendCase("picked, gone", 1, QStringLiteral("a"), true, QStringLiteral("编码(包含于)"), true);
}

// Types a letter into a customer box, works the picker that opens, and checks both boxes for a
// pick, a cancel and a pick of a customer that no longer exists.
void SampleDialogTests::letterOpensThePickerAndAPickFillsBothBoxes()
{
    QFETCH(Backend, backend);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(bool, pick);
    QFETCH(QString, mode);
    QFETCH(bool, goneBeforePick);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeCustomers(twoCustomers()));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    Form5002 *dialog = shownDialog<Form5002>();
    QVERIFY(dialog);
    // Old texts in both boxes make the outcomes distinguishable: a pick replaces them, Esc keeps
    // them, and a vanished customer clears them.
    dialog->Text[1]->setText(QStringLiteral("旧编码"));
    dialog->Text[2]->setText(QStringLiteral("旧名称"));
    dialog->Text[box]->setFocus();
    QTRY_VERIFY(dialog->Text[box]->hasFocus());
    QString searched;
    QString shownMode;
    // The first lambda triggers the picker, the second acts on it while it is open. Its texts are
    // copied out and compared afterwards, because a failed check inside a lambda returns from the
    // lambda only and the test would go on.
    const bool opened = whileShown<Form001>([&] { QTest::keyClicks(dialog->Text[box], typed); },
                                            [&](Form001 *picker) {
                                                searched = picker->Text->text();
                                                shownMode = picker->Label1->text();
                                                // Waits for at least one data row below the header;
                                                // before that there is nothing to delete or pick.
                                                QTRY_VERIFY(picker->Grid1->rows() > 1);
                                                if (goneBeforePick) {
                                                    DbScope scope;
                                                    // Deleted only after the grid was filled, so the
                                                    // pick is made on a row whose customer is no longer
                                                    // stored.
                                                    QVERIFY(!RunSql(scope, QStringLiteral("delete from kh_table")).failed());
                                                }
                                                if (pick) {
                                                    // The first Return goes to the search box, the
                                                    // second to the grid, where it takes the current
                                                    // row.
                                                    QTest::keyClick(picker->Text, Qt::Key_Return);
                                                    QTest::keyClick(picker->Grid1, Qt::Key_Return);
                                                } else {
                                                    QTest::keyClick(picker, Qt::Key_Escape);
                                                }
                                            });
    QVERIFY(opened);
    QCOMPARE(searched, typed);
    QCOMPARE(shownMode, mode);
    if (goneBeforePick) {
        // Neither the old texts nor the values still listed in the picker may remain.
        QCOMPARE(dialog->Text[1]->text(), QString());
        QCOMPARE(dialog->Text[2]->text(), QString());
    } else if (pick) {
        QCOMPARE(dialog->Text[1]->text(), QStringLiteral("A001"));
        QCOMPARE(dialog->Text[2]->text(), QStringLiteral("安达石材"));
        QCOMPARE(dialog->keyLabel(QStringLiteral("Lab_code"))->text(), customerKey(1));
        // A pick's copies edited by hand are stored as edited, with the key.
        dialog->Text[2]->setText(QStringLiteral("安达石材（新）"));
        MessageScript script;
        script.answer(MessageAnswer::Ok);
        dialog->Command1_Click();
        // value(0) gives an empty list when nothing was stored, so a failed save shows up in the
        // compares below instead of as an index out of range. Ordinal 1 is the customer key, 5 the
        // name copy.
        const QStringList stored = storedSamples().value(0);
        QCOMPARE(stored.value(1), customerKey(1));
        QCOMPARE(stored.value(5), QStringLiteral("安达石材（新）"));
    } else {
        QCOMPARE(dialog->Text[1]->text(), QStringLiteral("旧编码"));
        QCOMPARE(dialog->Text[2]->text(), QStringLiteral("旧名称"));
    }
}

// Shows the two treatments of bad number text: leaving the box resets it, while saving with the
// box still focused is refused with a message.
void SampleDialogTests::numberBoxesNormaliseAndRefuseOnSave()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form5001 *list = openSampleList();
    QVERIFY(list);
    Form5002 *dialog = shownDialog<Form5002>();
    QVERIFY(dialog);
    dialog->Text[4]->setFocus();
    QTRY_VERIFY(dialog->Text[4]->hasFocus());
    QTest::keyClicks(dialog->Text[4], QStringLiteral("abc"));
    // Moving the focus away is what normalises the text: "abc" becomes "0.00".
    dialog->Text[5]->setFocus();
    QTRY_COMPARE(dialog->Text[4]->text(), QStringLiteral("0.00"));
    QTest::keyClicks(dialog->Text[5], QStringLiteral("x"));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    // Text[5] still has the focus, so its bad text has not been reset when F12 starts the save.
    QTest::keyClick(dialog, Qt::Key_F12);
    QCOMPARE(script.messages(), QStringList{"销售价格不是有效的数字，请重新输入！"});
    QCOMPARE(storedSamples().size(), 0);
    // Only the header row: the refused save added nothing to the list either.
    QCOMPARE(list->Grid1->rows(), 1);
}

// A key that finds a customer shows that customer's current number and name; a key without a
// match, or an empty one, falls back to the copies stored with the sample.
void SampleDialogTests::modifyLoadShowsTheKeyedCustomer_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    // The stored copies are C1 and 客户1.
    addBackendCase("present customer", customerKey(2), QStringLiteral("B002"), QStringLiteral("北方装饰"));
    addBackendCase("deleted customer", QStringLiteral("{DELETED}"), QStringLiteral("C1"), QStringLiteral("客户1"));
    addBackendCase("no customer", QString(), QStringLiteral("C1"), QStringLiteral("客户1"));
}

// Opens the modify dialog on one sample and saves it without edits, so whatever the load put into
// the customer boxes is also what gets stored.
void SampleDialogTests::modifyLoadShowsTheKeyedCustomer()
{
    QFETCH(Backend, backend);
    QFETCH(QString, key);
    QFETCH(QString, number);
    QFETCH(QString, name);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeCustomers(twoCustomers()));
    QVERIFY(storeRows(QStringLiteral("ybjl_table"),
                      {sampleRow(1, QStringLiteral("样板一"), QStringLiteral("租借"), 1, 50, 70, key)}));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    QStringList shown;
    QString deposit;
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(whileModifying(list, 1, [&](Form5003 *dialog) {
        // Copied while the dialog is up and compared after it has closed.
        shown = {dialog->Text[1]->text(), dialog->Text[2]->text()};
        deposit = dialog->Text[4]->text();
        dialog->Command1_Click();
    }));
    QCOMPARE(shown, (QStringList{number, name}));
    QCOMPARE(deposit, QStringLiteral("50.00"));
    QCOMPARE(script.messages(), QStringList{"修改成功！"});
    const QStringList stored = storedSamples().value(0);
    // Ordinals 4 and 5, the customer copies. For the present customer they change from C1 and 客户1
    // to B002 and 北方装饰.
    QCOMPARE(stored.mid(4, 2), (QStringList{number, name}));
    // The key is kept as it was, even when it matches no customer.
    QCOMPARE(stored.value(1), key);
    QCOMPARE(list->Grid1->cellText(1, columnOf(list, QStringLiteral("客户名称"))), name);
}

// Changes one of two deposits and checks that the cell and the deposit total follow, while the
// sale total, the row count and the count box stay as they were.
void SampleDialogTests::changedDepositRewritesItsCellAndTotal()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("ybjl_table"),
                      {sampleRow(1, QStringLiteral("样板一"), QStringLiteral("租借"), 1, 50, 70),
                       sampleRow(2, QStringLiteral("样板二"), QStringLiteral("销售"), 2, 5, 7)}));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    // The order of the listed rows is not assumed: with two data rows, sample 2 is in row 2 if it
    // is not in row 1.
    int row = list->Grid1->cellText(1, 1) == sampleCode(2) ? 1 : 2;
    // A count the user cannot tell from the rows shows that modify leaves it.
    list->Text1->setText(QStringLiteral("2 "));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(whileModifying(list, row, [&](Form5003 *dialog) {
        dialog->Text[4]->setText(QStringLiteral("15"));
        dialog->Command1_Click();
    }));
    const int deposit = columnOf(list, QStringLiteral("押金价格"));
    // The formatted text is compared, so the typed "15" must also have gained its two decimals.
    QCOMPARE(list->Grid1->displayText(row, deposit), QStringLiteral("15.00"));
    QCOMPARE(list->Grid1->rows(), 3);
    // 50 + 15; the total was 55.00 before the change. The sale total stays at 70 + 7.
    QCOMPARE(list->Text2->text(), QStringLiteral("65.00"));
    QCOMPARE(list->Text3->text(), QStringLiteral("77.00"));
    QCOMPARE(list->Text1->text(), QStringLiteral("2 "));
}

// Deletes the record while its modify dialog is open, then saves.
void SampleDialogTests::modifyOfADeletedRecordWritesNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("ybjl_table"),
                      {sampleRow(1, QStringLiteral("样板一"), QStringLiteral("租借"), 1, 50, 70)}));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(whileModifying(list, 1, [&](Form5003 *dialog) {
        DbScope scope;
        // Runs after the dialog has loaded the record, so it is the save that meets the missing
        // row.
        QVERIFY(!RunSql(scope, QStringLiteral("delete from ybjl_table")).failed());
        dialog->Text[0]->setText(QStringLiteral("改名"));
        dialog->Command1_Click();
    }));
    // Exactly one message must appear. Its wording is left open as long as it does not report
    // success.
    QCOMPARE(script.messages().size(), 1);
    QVERIFY(script.messages().at(0) != QStringLiteral("修改成功！"));
    // The save must not bring the record back as a new row, and the list keeps the old name
    // instead of 改名.
    QCOMPARE(storedSamples().size(), 0);
    QCOMPARE(list->Grid1->cellText(1, columnOf(list, QStringLiteral("样板名称"))), QStringLiteral("样板一"));
}

// The object has no parent, so it belongs to the caller.
QObject *makeSampleDialogTests()
{
    return new SampleDialogTests;
}

#include "tst_sampledialogs.moc"
