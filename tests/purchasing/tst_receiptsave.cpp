/*
 * Follows a receipt from its lines to the save. While it is being edited, its header is an
 * unconfirmed row in cgrk_table and its lines are working rows in ls_cgrk_table. A save confirms
 * the header, writes the lines to cgrk_mx_table, clears the working rows and starts the next
 * receipt. The other tests check that a refused save leaves all of this as it was, that an unsaved
 * close removes just the window's own rows, and that lines outlive a change of the column
 * settings.
 */
#include "receiptfixtures.h"

namespace {

using Line = QList<std::pair<QString, QString>>;

// Builds the fields for addLine. Name and note are derived from the id, "Y1" giving "石英砂Y1" and
// "备注Y1", so a saved row can be traced to its line. The amount is passed on as given and not
// calculated.
Line line(const QString &id, const QString &quantity, const QString &price, const QString &amount)
{
    return {{"ls_cgrk_id", id}, {"ls_cgrk_ylmc", "石英砂" + id}, {"ls_cgrk_sl", quantity},
            {"ls_cgrk_grdj", price}, {"ls_cgrk_je", amount}, {"ls_cgrk_zdy3", "备注" + id}};
}

// Hides the column captioned "自定义3" in the settings.
bool hideSpareColumn()
{
    // The setting's row stays and just its visible flag changes. True means that the statement
    // ran, not that a row had this caption.
    DbScope scope;
    return !RunSql(scope, QStringLiteral("update ls_cgrk_grid_set set ls_cgrk_grid_visible = 'F' where ls_cgrk_grid_name2 = ?"),
                   {QStringLiteral("自定义3")})
                .failed();
}

} // namespace

class ReceiptSaveTests : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row, also after a failed check, and closes what a test left open.
    void cleanup() { closeAllWindows(); }

    void twoLinesGiveAConfirmedHeaderTheirRowsAndTheNextNumber_data() { addBackendColumn(); addBackendRows(); }
    void twoLinesGiveAConfirmedHeaderTheirRowsAndTheNextNumber();
    void anEmptyGridSavesOnlyTheHeader_data() { addBackendColumn(); addBackendRows(); }
    void anEmptyGridSavesOnlyTheHeader();
    void aHeaderDeletedMeanwhileIsWrittenAgain_data() { addBackendColumn(); addBackendRows(); }
    void aHeaderDeletedMeanwhileIsWrittenAgain();
    void aRefusedLineChangesNothingAndKeepsTheLines_data() { addBackendColumn(); addBackendRows(); }
    void aRefusedLineChangesNothingAndKeepsTheLines();
    void refusalsBeforeWriting_data();
    void refusalsBeforeWriting();
    void unsavedClosesRemoveOnlyTheWindowsRows_data();
    void unsavedClosesRemoveOnlyTheWindowsRows();
    void linesSurviveAColumnSettingsSave_data() { addBackendColumn(); addBackendRows(); }
    void linesSurviveAColumnSettingsSave();
};

void ReceiptSaveTests::twoLinesGiveAConfirmedHeaderTheirRowsAndTheNextNumber()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    // Hidden before the window opens. The notes expected in cgrk_mx_zdy3 further down show that a
    // hidden column is saved all the same.
    QVERIFY(hideSpareColumn());
    Form2001 *window = openReceipt();
    QVERIFY(window);
    // Number and code are noted now, because after the save the window shows those of the next
    // receipt.
    const QString number = window->Text.at(0)->text() + window->Text.at(1)->text();
    const QString code = window->Lab_stcode->text();
    window->Text.at(2)->setText(QStringLiteral("王五"));
    window->Combo.at(0)->setEditText(QStringLiteral("现金"));
    QVERIFY(addLine(window, line("Y1", "4.00", "12.50", "50.00")));
    QVERIFY(addLine(window, line("Y2", "1.00", "3.00", "3.00")));
    // 50.00 + 3.00.
    QCOMPARE(window->Text1->text(), QStringLiteral("53.00"));
    // Each added line is already stored as a working row before the receipt is saved.
    QCOMPARE(rowCount(QStringLiteral("ls_cgrk_table")), 2);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    window->Command1->click();
    QCOMPARE(script.messages(), QStringList{"保存成功!"});
    // Sorted by number, the saved receipt comes first even when the row for the next one is
    // already in the table. The amount is read back as "53", without the zeros shown in the
    // window.
    QCOMPARE(storedRows(QStringLiteral("cgrk_table"), {"cgrk_code", "cgrk_id", "cgrk_cgy", "cgrk_jsfs", "cgrk_je", "cgrk_sfqd"},
                        "cgrk_id").first(),
             (QStringList{code, number, "王五", "现金", "53", "1"}));
    // Number, 王五 and 现金 belong to the header and are repeated in each detail row.
    QCOMPARE(storedRows(QStringLiteral("cgrk_mx_table"),
                        {"cgrk_mx_id", "cgrk_mx_cgy", "cgrk_mx_jsfs", "cgrk_mx_ylid", "cgrk_mx_ylmc", "cgrk_mx_sl",
                         "cgrk_mx_grdj", "cgrk_mx_je", "cgrk_mx_zdy3"},
                        "cgrk_mx_ylid"),
             (QList<QStringList>{{number, "王五", "现金", "Y1", "石英砂Y1", "4", "12.5", "50", "备注Y1"},
                                 {number, "王五", "现金", "Y2", "石英砂Y2", "1", "3", "3", "备注Y2"}}));
    QCOMPARE(rowCount(QStringLiteral("ls_cgrk_table")), 0);
    // The window starts the next receipt.
    QTRY_VERIFY(!window->Lab_stcode->text().isEmpty() && window->Lab_stcode->text() != code);
    // The saved receipt was 001, so the window now holds 002. The grid is back to its heading row,
    // and the buyer and total are reset.
    QCOMPARE(window->Text.at(0)->text() + window->Text.at(1)->text(), todayPart() + "002");
    QCOMPARE(window->Grid1->rows(), 1);
    QCOMPARE(window->Text1->text(), QStringLiteral("0"));
    QCOMPARE(window->Text.at(2)->text(), QString());
}

// A receipt without lines is not refused: its header is confirmed and no detail row is written.
void ReceiptSaveTests::anEmptyGridSavesOnlyTheHeader()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    Form2001 *window = openReceipt();
    QVERIFY(window);
    const QString code = window->Lab_stcode->text();
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    window->Command1->click();
    QCOMPARE(script.messages(), QStringList{"保存成功!"});
    // Looks for the receipt by its code because the table may already hold a row for the next one.
    QVERIFY(storedRows(QStringLiteral("cgrk_table"), {"cgrk_code", "cgrk_sfqd"}, "cgrk_id")
                .contains(QStringList{code, "1"}));
    QCOMPARE(rowCount(QStringLiteral("cgrk_mx_table")), 0);
}

void ReceiptSaveTests::aHeaderDeletedMeanwhileIsWrittenAgain()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    Form2001 *window = openReceipt();
    QVERIFY(window);
    const QString code = window->Lab_stcode->text();
    const QString number = window->Text.at(0)->text() + window->Text.at(1)->text();
    QVERIFY(addLine(window, line("Y1", "2.00", "5.00", "10.00")));
    // Removes the header row that the window stored on opening. An update would now find nothing
    // to change, so the save has to write the row anew.
    QVERIFY(storeRows(QStringLiteral("cgrk_table"), {}));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    window->Command1->click();
    QCOMPARE(script.messages(), QStringList{"保存成功!"});
    // The rewritten header keeps the code and number that the window has shown all along, and it
    // is confirmed.
    QVERIFY(storedRows(QStringLiteral("cgrk_table"), {"cgrk_code", "cgrk_id", "cgrk_je", "cgrk_sfqd"}, "cgrk_id")
                .contains(QStringList{code, number, "10", "1"}));
    QCOMPARE(rowCount(QStringLiteral("cgrk_mx_table")), 1);
}

void ReceiptSaveTests::aRefusedLineChangesNothingAndKeepsTheLines()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    Form2001 *window = openReceipt();
    QVERIFY(window);
    QVERIFY(addLine(window, line("Y1", "2.00", "5.00", "10.00")));
    QVERIFY(addLine(window, line("Y2", "1.00", "1.00", "1.00")));
    // The second line's quantity cell holds a text its number column refuses.
    window->Grid1->setCellText(2, columnOf(*window->Grid1, QStringLiteral("数量")), QStringLiteral("abc"));
    // The text was put straight into the grid cell, past the dialog, which would have turned it
    // into 0.00. The save therefore meets it when it writes the second line.
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    window->Command1->click();
    QCOMPARE(script.messages().size(), 1);
    QVERIFY(script.messages().first() != QStringLiteral("保存成功!"));
    // Y1 is a good line and comes before the bad one, so a count of 0 means that it was not kept
    // either.
    QCOMPARE(rowCount(QStringLiteral("cgrk_mx_table")), 0);
    // A single row with "0": the header is still unconfirmed and no further number has been
    // reserved.
    QCOMPARE(storedRows(QStringLiteral("cgrk_table"), {"cgrk_sfqd"}, "cgrk_id"), QList<QStringList>{{"0"}});
    // Working rows, grid lines and line codes are all still there, so the user can correct the
    // cell and save again.
    QCOMPARE(rowCount(QStringLiteral("ls_cgrk_table")), 2);
    QCOMPARE(window->Grid1->rows(), 3);
    QCOMPARE(window->lineCodes().size(), 2);
}

// An empty `madeDate` leaves the window's own date in place. With `numberHeld` the message given
// here is replaced in the test, as the real one contains today's date.
void ReceiptSaveTests::refusalsBeforeWriting_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("madeDate");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("numberHeld");
    QTest::addColumn<QString>("message");
    // The text has the right shape, but there is no month 13 and no day 45.
    addBackendCase("date made not a date", QStringLiteral("2026-13-45"), QStringLiteral("0"), false,
                   QStringLiteral("制单日期不是有效的日期(yyyy-MM-dd)，请重新输入！"));
    addBackendCase("amount not a number", QString(), QStringLiteral("12x"), false,
                   QStringLiteral("金额不是有效的数字，请重新输入！"));
    addBackendCase("number of another receipt", QString(), QStringLiteral("0"), true, QStringLiteral("held"));
}

void ReceiptSaveTests::refusalsBeforeWriting()
{
    QFETCH(Backend, backend);
    QFETCH(QString, madeDate);
    QFETCH(QString, amount);
    QFETCH(bool, numberHeld);
    QFETCH(QString, message);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    // 001 belongs to a receipt that is already confirmed, so the window opened next gets 002.
    QVERIFY(storeRows(QStringLiteral("cgrk_table"), {receiptRow(1, todayPart() + "001")}));
    Form2001 *window = openReceipt();
    QVERIFY(window);
    QVERIFY(addLine(window, line("Y1", "2.00", "5.00", "10.00")));
    if (!madeDate.isEmpty())
        window->Text.at(3)->setText(madeDate);
    // Set after the line has been added, because adding one recalculates the total and would
    // overwrite the amount under test.
    window->Text1->setText(amount);
    if (numberHeld) {
        // Replaces the window's own 002 with the number of the stored receipt.
        window->Text.at(1)->setText(QStringLiteral("001"));
        message = QStringLiteral("入库单号[") + todayPart() + QStringLiteral("001]已存在！");
    }
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    window->Command1->click();
    QCOMPARE(script.messages(), QStringList{message});
    QCOMPARE(rowCount(QStringLiteral("cgrk_mx_table")), 0);
    // In number order: 001 is confirmed as before, and the window's 002 is still waiting.
    QCOMPARE(storedRows(QStringLiteral("cgrk_table"), {"cgrk_sfqd"}, "cgrk_id"), (QList<QStringList>{{"1"}, {"0"}}));
    QCOMPARE(window->Grid1->rows(), 2);
    // The amount stays as entered and is not recalculated to the line's 10.00.
    QCOMPARE(window->Text1->text(), amount);
}

// `how` selects the branch that closes the window; the outcome must be the same for all three.
void ReceiptSaveTests::unsavedClosesRemoveOnlyTheWindowsRows_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("how");
    addBackendCase("close box", QStringLiteral("close"));
    addBackendCase("关闭()", QStringLiteral("button"));
    addBackendCase("main window exit", QStringLiteral("exit"));
}

void ReceiptSaveTests::unsavedClosesRemoveOnlyTheWindowsRows()
{
    QFETCH(Backend, backend);
    QFETCH(QString, how);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    // Another window's placeholder and working row.
    QVERIFY(storeRows(QStringLiteral("cgrk_table"), {receiptRow(1, todayPart() + "001", "0")}));
    // Together with the header stored above, this looks just like the window's own unsaved data,
    // the "0" flag included. The clean-up therefore has to go by the window's own codes and not by
    // the flag.
    QVERIFY(storeRows(QStringLiteral("ls_cgrk_table"), {{testCode(7), QStringLiteral("Y9")}}));
    Form2001 *window = openReceipt();
    QVERIFY(window);
    QVERIFY(addLine(window, line("Y1", "2.00", "5.00", "10.00")));
    // One working row is the window's and the other is the foreign one.
    QCOMPARE(rowCount(QStringLiteral("ls_cgrk_table")), 2);
    if (how == QLatin1String("close")) {
        window->close();
    } else if (how == QLatin1String("button")) {
        window->Command6->click();
    } else {
        // An answer is scripted in this branch, for a message that may come up when the main
        // window closes.
        MessageScript script;
        script.answer(MessageAnswer::Ok);
        WindowRegistry::find<MDImain>()->close();
    }
    QTRY_VERIFY(!WindowRegistry::find<Form2001>());
    // The window's 002 row and its line are gone, while the rows stored at the start are
    // untouched.
    QCOMPARE(storedRows(QStringLiteral("cgrk_table"), {"cgrk_code"}, "cgrk_id"), QList<QStringList>{{testCode(1)}});
    QCOMPARE(storedRows(QStringLiteral("ls_cgrk_table"), {"ls_cgrk_code"}, "ls_cgrk_code"),
             QList<QStringList>{{testCode(7)}});
}

// Renames a column while two lines are in the grid, rebuilds the grid from the settings and then
// saves the receipt.
void ReceiptSaveTests::linesSurviveAColumnSettingsSave()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    Form2001 *window = openReceipt();
    QVERIFY(window);
    QVERIFY(addLine(window, line("Y1", "2.00", "5.00", "10.00")));
    QVERIFY(addLine(window, line("Y2", "1.00", "1.00", "1.00")));
    {
        // The block ends the scope before the grid is rebuilt from the changed settings.
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("update ls_cgrk_grid_set set ls_cgrk_grid_name2 = ? where ls_cgrk_grid_name2 = ?"),
                        {QStringLiteral("备用一"), QStringLiteral("自定义1")})
                     .failed());
    }
    // What the column settings dialog's save reruns.
    FrmInit2001();
    // The column is found under its new caption, so the settings really were read again.
    QVERIFY(columnOf(*window->Grid1, QStringLiteral("备用一")) > 0);
    // The heading row and two lines: the rebuild has not emptied the grid.
    QCOMPARE(window->Grid1->rows(), 3);
    QCOMPARE(window->Grid1->cellText(2, columnOf(*window->Grid1, QStringLiteral("编号"))), QStringLiteral("Y2"));
    // 10.00 + 1.00, the same total as before the rebuild.
    QCOMPARE(window->Text1->text(), QStringLiteral("11.00"));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    window->Command1->click();
    QCOMPARE(script.messages(), QStringList{"保存成功!"});
    // The rebuilt lines can still be saved and their working rows are still found and removed, so
    // they kept their link to the stored data.
    QCOMPARE(rowCount(QStringLiteral("cgrk_mx_table")), 2);
    QCOMPARE(rowCount(QStringLiteral("ls_cgrk_table")), 0);
}

// Hands over the test object without a parent, so the caller owns it.
QObject *makeReceiptSaveTests()
{
    return new ReceiptSaveTests;
}

#include "tst_receiptsave.moc"
