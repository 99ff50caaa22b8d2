/*
 * Drives the receipt window Form2001 and the dialogs it opens through their widgets, then checks
 * box texts, grid cells and table rows. Each test takes a backend from its data row, sets up a
 * TestDatabase and ReceiptFormats on it, and then opens the window. Dialog work is split into two
 * lambdas handed to whileShown: the first triggers the dialog, the second works in it and closes
 * it. What has to outlive the dialog, such as the messages shown, is copied into captured locals
 * and compared afterwards.
 */
#include "receiptfixtures.h"

#include "grids/form001.h"
#include "platform/grid/sheetgrid.h"
#include "platform/twips.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

// Binds `params` in order to the question marks of `sql`. A failure is logged with the database's
// own text and returned as false, so a caller's QVERIFY stops the test while the log tells why.
bool run(const QString &sql, const QVariantList &params = {})
{
    DbScope scope;
    const DbResult result = RunSql(scope, sql, params);
    if (result.failed())
        qWarning("%s", qPrintable(result.errorText()));
    return !result.failed();
}

// The alias is made from the id, so "YL01" gets "别名YL01", and the unit is fixed at 千克, which is
// what the pick test expects to read back.
bool storeMaterial(const QString &code, const QString &id, const QString &name, double price)
{
    return run(QStringLiteral("insert into ylsx_table (ylsx_code, ylsx_id, ylsx_name, ylsx_bm, ylsx_jldw, ylsx_jhdj) "
                              "values (?, ?, ?, ?, ?, ?)"),
               {code, id, name, QStringLiteral("别名") + id, QStringLiteral("千克"), price});
}

// Moves the focus from `from` to `to` as the user's Tab would.
void leave(QWidget *from, QWidget *to)
{
    // `from` gets the focus first because a widget that never held it receives no focus-out when
    // `to` takes over, and leaving the box is what the test wants to provoke. Focus events need an
    // active window, so the caller activates the dialog beforehand.
    from->setFocus(Qt::TabFocusReason);
    to->setFocus(Qt::TabFocusReason);
}

// Returns the list entries in their order. Text typed into an editable combo is not an entry and
// does not appear; an empty list gives an empty result.
QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, repeating the test for each row that it adds. Where the backend is the one thing that
// varies, the _data slot is written inline here.
class ReceiptLineTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also when a failed check has returned from the
    // middle of a test, so a window left open does not reach the next row.
    void cleanup() { closeAllWindows(); }

    void aPickFillsTheMaterialAndTheAmount_data() { addBackendColumn(); addBackendRows(); }
    void aPickFillsTheMaterialAndTheAmount();
    void numberBoxesNormaliseAndTheAmountIsRecomputed_data();
    void numberBoxesNormaliseAndTheAmountIsRecomputed();
    void theLocationListFollowsTheWarehouse_data();
    void theLocationListFollowsTheWarehouse();
    void twoAddsGiveTwoRowsInTheTotal_data() { addBackendColumn(); addBackendRows(); }
    void twoAddsGiveTwoRowsInTheTotal();
    void withoutAnAmountRowLinesSaveAndTheTotalStays_data() { addBackendColumn(); addBackendRows(); }
    void withoutAnAmountRowLinesSaveAndTheTotalStays();
    void theModifyDialogRewritesTheRowAndStaysOpen_data() { addBackendColumn(); addBackendRows(); }
    void theModifyDialogRewritesTheRowAndStaysOpen();
    void aVanishedLineIsNotReportedAsChanged_data() { addBackendColumn(); addBackendRows(); }
    void aVanishedLineIsNotReportedAsChanged();
    void theSupplierBoxes_data() { addBackendColumn(); addBackendRows(); }
    void theSupplierBoxes();
    void enterMovesThroughTheHeader_data() { addBackendColumn(); addBackendRows(); }
    void enterMovesThroughTheHeader();
    void theBandsFollowTheWindowHeight_data() { addBackendColumn(); addBackendRows(); }
    void theBandsFollowTheWindowHeight();
};

// Setting PickLabel is enough to load the material behind the code and to recompute the amount, so
// the test needs no picker window.
void ReceiptLineTests::aPickFillsTheMaterialAndTheAmount()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    QVERIFY(storeMaterial(testCode(5), QStringLiteral("YL01"), QStringLiteral("白石英"), 12.5));
    Form2001 *window = openReceipt();
    QVERIFY(window);
    QVERIFY(whileShown<Form2002>([window] { window->Command8->click(); }, [](Form2002 *d) {
        QVERIFY(d->PickLabel);
        QCOMPARE(d->PickLabel->text(), QString());
        QCOMPARE(d->Command1->text(), QStringLiteral("保存()"));
        // These three are entered before the pick to show that it keeps them, and that the amount
        // uses the quantity already there: 4 × 12.50 = 50.00.
        d->setFieldText(QStringLiteral("ls_cgrk_sl"), QStringLiteral("4"));
        d->setFieldText(QStringLiteral("ls_cgrk_ph"), QStringLiteral("P-7"));
        d->setFieldText(QStringLiteral("ls_cgrk_ck"), QStringLiteral("一号库"));
        // What the picker does with a pick.
        d->PickLabel->setText(testCode(5));
        QCOMPARE(d->fieldText(QStringLiteral("ls_cgrk_id")), QStringLiteral("YL01"));
        QCOMPARE(d->fieldText(QStringLiteral("ls_cgrk_ylmc")), QStringLiteral("白石英"));
        QCOMPARE(d->fieldText(QStringLiteral("ls_cgrk_jldw")), QStringLiteral("千克"));
        QCOMPARE(d->fieldText(QStringLiteral("ls_cgrk_grdj")), QStringLiteral("12.50"));
        QCOMPARE(d->fieldText(QStringLiteral("ls_cgrk_je")), QStringLiteral("50.00"));
        QCOMPARE(d->fieldText(QStringLiteral("ls_cgrk_ph")), QStringLiteral("P-7"));
        QCOMPARE(d->fieldText(QStringLiteral("ls_cgrk_ck")), QStringLiteral("一号库"));
        // A material deleted meanwhile empties its values and the amount follows.
        d->PickLabel->setText(testCode(6));
        // Only testCode(5) was stored, so this code finds no material. The price goes empty
        // instead of showing 0.00, whereas the amount, with no price to multiply by, does show
        // 0.00.
        QCOMPARE(d->fieldText(QStringLiteral("ls_cgrk_id")), QString());
        QCOMPARE(d->fieldText(QStringLiteral("ls_cgrk_grdj")), QString());
        QCOMPARE(d->fieldText(QStringLiteral("ls_cgrk_je")), QStringLiteral("0.00"));
        d->close();
    }));
}

// `box` is an index into the dialog's Text boxes: 6 is the quantity, 7 the price and 8 the amount.
// The test starts each row with quantity 3 and price 2.
void ReceiptLineTests::numberBoxesNormaliseAndTheAmountIsRecomputed_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    // The letters replace the 3 and turn into 0.00 when the box is left, so the amount becomes 0 ×
    // 2 = 0.00.
    addBackendCase("letters in 数量", 6, QStringLiteral("abc"), QStringLiteral("0.00"), QStringLiteral("0.00"));
    // A typed amount does not hold: leaving the box puts back 3 × 2 = 6.00. The quantity reads "3"
    // and not "3.00" because the test never moves the focus out of that box.
    addBackendCase("100 typed into 金额", 8, QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("6.00"));
}

void ReceiptLineTests::numberBoxesNormaliseAndTheAmountIsRecomputed()
{
    QFETCH(Backend, backend);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    Form2001 *window = openReceipt();
    QVERIFY(window);
    QVERIFY(whileShown<Form2002>([window] { window->Command8->click(); }, [&](Form2002 *d) {
        // Without an active window the focus changes made by leave() would not reach the boxes.
        QApplication::setActiveWindow(d);
        d->Text[6]->setText(QStringLiteral("3"));
        d->Text[7]->setText(QStringLiteral("2"));
        d->Text[box]->setText(typed);
        // Text[9] is merely somewhere to go; it is none of the three boxes that take part in the
        // calculation.
        leave(d->Text[box], d->Text[9]);
        QCOMPARE(d->Text[6]->text(), quantity);
        QCOMPARE(d->Text[8]->text(), amount);
        d->close();
    }));
}

void ReceiptLineTests::theLocationListFollowsTheWarehouse_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<QStringList>("locations");
    // With no warehouse entered, the locations of both warehouses are offered.
    addBackendCase("no warehouse", QString(), QStringList{"A区", "B区", "C区"});
    // 三号库 is not among the stored rows. The list must then be empty and not fall back to all
    // locations.
    addBackendCase("an unknown warehouse", QStringLiteral("三号库"), QStringList{});
    addBackendCase("a known warehouse", QStringLiteral("二号库"), QStringList{"C区"});
}

void ReceiptLineTests::theLocationListFollowsTheWarehouse()
{
    QFETCH(Backend, backend);
    QFETCH(QString, warehouse);
    QFETCH(QStringList, locations);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    // 一号库 has two locations and 二号库 one, so the three rows must come out as two warehouse names,
    // each listed once.
    QVERIFY(storeRows(QStringLiteral("ckcw_table"), {{testCode(1), QStringLiteral("一号库"), QStringLiteral("A区")},
                                                     {testCode(2), QStringLiteral("一号库"), QStringLiteral("B区")},
                                                     {testCode(3), QStringLiteral("二号库"), QStringLiteral("C区")}}));
    Form2001 *window = openReceipt();
    QVERIFY(window);
    QVERIFY(whileShown<Form2002>([window] { window->Command8->click(); }, [&](Form2002 *d) {
        d->Combo[4]->showPopup();
        d->Combo[4]->hidePopup();
        QCOMPARE(items(d->Combo[4]), (QStringList{"一号库", "二号库"}));
        // The location is typed before the warehouse changes and before its own list is opened,
        // because either step could overwrite it.
        d->Combo[5]->setEditText(QStringLiteral("自填"));
        d->Combo[4]->setEditText(warehouse);
        // The popup is opened after the warehouse has been set, so the entries read next belong to
        // that warehouse.
        d->Combo[5]->showPopup();
        d->Combo[5]->hidePopup();
        QCOMPARE(items(d->Combo[5]), locations);
        // A location typed first stays whatever the warehouse.
        QCOMPARE(d->Combo[5]->currentText(), QStringLiteral("自填"));
        d->close();
    }));
}

// Adds the same line twice from one dialog, which must give two separate lines and not one that is
// overwritten.
void ReceiptLineTests::twoAddsGiveTwoRowsInTheTotal()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    Form2001 *window = openReceipt();
    QVERIFY(window);
    QStringList messages;
    QVERIFY(whileShown<Form2002>([window] { window->Command8->click(); }, [&](Form2002 *d) {
        MessageScript script;
        // One answer is queued for each click below. They have to be in place beforehand, since
        // the message comes up while click() is still running.
        script.answer(MessageAnswer::Ok);
        script.answer(MessageAnswer::Ok);
        // Setting texts from code moves no focus, so the amount is given as well, matching 2.00 ×
        // 1.50 = 3.00.
        d->Text[6]->setText(QStringLiteral("2.00"));
        d->Text[7]->setText(QStringLiteral("1.50"));
        d->Text[8]->setText(QStringLiteral("3.00"));
        d->Command1->click();
        d->Command1->click();
        // The script ends with this lambda, so its messages are copied out for the check after the
        // dialog has closed.
        messages = script.messages();
        QVERIFY(d->isVisible());
        // The dialog stays open with the focus on the save button, ready for the next add.
        QCOMPARE(QApplication::focusWidget(), d->Command1);
        d->close();
    }));
    QCOMPARE(messages, (QStringList{"添加成功！", "添加成功！"}));
    // rows() counts the heading row too: 1 + 2 lines = 3.
    QCOMPARE(window->Grid1->rows(), 3);
    // Both lines were entered alike, so column 1 has to hold something that tells them apart.
    QVERIFY(window->Grid1->cellText(1, 1) != window->Grid1->cellText(2, 1));
    // 3.00 + 3.00, summed over both lines.
    QCOMPARE(window->Text1->text(), QStringLiteral("6.00"));
    QCOMPARE(rowCount(QStringLiteral("ls_cgrk_table")), 2);
}

void ReceiptLineTests::withoutAnAmountRowLinesSaveAndTheTotalStays()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    // Deleted before the window opens, so the grid is built from settings that have no 金额 column.
    QVERIFY(run(QStringLiteral("delete from ls_cgrk_grid_set where ls_cgrk_grid_name2 = ?"), {QStringLiteral("金额")}));
    Form2001 *window = openReceipt();
    QVERIFY(window);
    QVERIFY(addLine(window, {{"ls_cgrk_id", "Y1"}, {"ls_cgrk_sl", "2.00"}, {"ls_cgrk_je", "3.00"}}));
    QCOMPARE(window->Grid1->rows(), 2);
    QCOMPARE(window->Grid1->cellText(1, columnOf(*window->Grid1, QStringLiteral("编号"))), QStringLiteral("Y1"));
    // The line carries an amount of 3.00, but without that column there is nothing to add up, and
    // the total keeps its opening text "0", not "0.00".
    QCOMPARE(window->Text1->text(), QStringLiteral("0"));
}

// Starts from two lines of 10 and 1, changes the first one twice from a single opening of the
// dialog, and leaves the second alone so that the total shows both.
void ReceiptLineTests::theModifyDialogRewritesTheRowAndStaysOpen()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    Form2001 *window = openReceipt();
    QVERIFY(window);
    QVERIFY(addLine(window, {{"ls_cgrk_id", "Y1"}, {"ls_cgrk_sl", "2"}, {"ls_cgrk_grdj", "5"}, {"ls_cgrk_je", "10"}}));
    QVERIFY(addLine(window, {{"ls_cgrk_id", "Y2"}, {"ls_cgrk_sl", "1"}, {"ls_cgrk_grdj", "1"}, {"ls_cgrk_je", "1"}}));
    // 修改() without a chosen line does nothing.
    window->CurrentRow = 0;
    // Row 0 is the heading row and so stands for no choice. The click is made without whileShown
    // because no dialog may appear.
    window->Command9->click();
    QVERIFY(!WindowRegistry::find<Form2003>());
    // Clicking a cell is what sets CurrentRow, and 修改() works on that row.
    clickCell(*window->Grid1, 1, columnOf(*window->Grid1, QStringLiteral("编号")));
    QCOMPARE(window->CurrentRow, 1);
    QStringList messages;
    QVERIFY(whileShown<Form2003>([window] { window->Command9->click(); }, [&](Form2003 *d) {
        // The dialog loads the line by itself: the quantity added as "2" appears as "2.00", and
        // Lab_row holds the grid row being changed.
        QCOMPARE(d->fieldText(QStringLiteral("ls_cgrk_id")), QStringLiteral("Y1"));
        QCOMPARE(d->fieldText(QStringLiteral("ls_cgrk_sl")), QStringLiteral("2.00"));
        QCOMPARE(d->Lab_row->text(), QStringLiteral("1"));
        MessageScript script;
        script.answer(MessageAnswer::Ok);
        script.answer(MessageAnswer::Ok);
        // The new quantity at the unchanged price gives 3.00 × 5 = 15.00.
        d->Text[6]->setText(QStringLiteral("3.00"));
        d->Text[8]->setText(QStringLiteral("15.00"));
        d->Command1->click();
        // A second save without reopening shows that the dialog still points at the same line
        // after the first one.
        d->Text[9]->setText(QStringLiteral("再改"));
        d->Command1->click();
        messages = script.messages();
        QVERIFY(d->isVisible());
        d->close();
    }));
    QCOMPARE(messages, (QStringList{"修改成功！", "修改成功！"}));
    // The grid shows the number as "3", although "3.00" was entered in the dialog.
    QCOMPARE(window->Grid1->cellText(1, columnOf(*window->Grid1, QStringLiteral("数量"))), QStringLiteral("3"));
    QCOMPARE(window->Grid1->cellText(1, columnOf(*window->Grid1, QStringLiteral("自定义1"))), QStringLiteral("再改"));
    // 15.00 from the changed line + 1 from the untouched one.
    QCOMPARE(window->Text1->text(), QStringLiteral("16.00"));
}

void ReceiptLineTests::aVanishedLineIsNotReportedAsChanged()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    Form2001 *window = openReceipt();
    QVERIFY(window);
    QVERIFY(addLine(window, {{"ls_cgrk_id", "Y1"}, {"ls_cgrk_sl", "2"}}));
    clickCell(*window->Grid1, 1, columnOf(*window->Grid1, QStringLiteral("编号")));
    QStringList messages;
    QVERIFY(whileShown<Form2003>([window] { window->Command9->click(); }, [&](Form2003 *d) {
        // Storing no rows empties the table. This happens after the dialog has loaded the line and
        // before it saves, as if another user had removed it.
        QVERIFY(storeRows(QStringLiteral("ls_cgrk_table"), {}));
        MessageScript script;
        script.answer(MessageAnswer::Ok);
        d->Command1->click();
        messages = script.messages();
        d->close();
    }));
    // An SQL update that matches no row is not an error, so success cannot be told from the
    // statement alone. The test leaves the wording open and asks just for one message that is not
    // the success text.
    QCOMPARE(messages.size(), 1);
    QVERIFY(!messages.contains(QStringLiteral("修改成功！")));
}

// Goes through the ways into the supplier boxes in turn: a typed letter, the picker button,
// characters that stay in the box, and a supplier code set through Lab_code.
void ReceiptLineTests::theSupplierBoxes()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    QVERIFY(run(QStringLiteral("insert into gys_table (gys_code, gys_id, gys_name, gys_jsfs, gys_pym) values (?, ?, ?, ?, ?)"),
                {testCode(3), QStringLiteral("A01"), QStringLiteral("华石供应"), QStringLiteral("汇款"),
                 QStringLiteral("HSGY")}));
    Form2001 *window = openReceipt();
    QVERIFY(window);
    // The letter typed below goes to a focused box, which needs an active window.
    QApplication::setActiveWindow(window);
    window->Text.at(4)->setFocus();
    QString mode;
    QString search;
    // A letter typed into the code box opens the picker in its code mode and becomes the picker's
    // search text.
    QVERIFY(whileShown<Form001>([window] { QTest::keyClicks(window->Text.at(4), QStringLiteral("A")); },
                                [&](Form001 *picker) {
                                    mode = picker->Label1->text();
                                    search = picker->Text->text();
                                    picker->close();
                                }));
    QCOMPARE(mode, QStringLiteral("编码(包含于)"));
    QCOMPARE(search, QStringLiteral("A"));
    // The letter went to the picker, and closing that without a pick leaves the box empty.
    QCOMPARE(window->Text.at(4)->text(), QString());
    // ".." searches nothing, which every supplier's pinyin code contains.
    QVERIFY(run(QStringLiteral("insert into gys_table (gys_code, gys_id, gys_name, gys_jsfs, gys_pym) values (?, ?, ?, ?, ?)"),
                {testCode(5), QStringLiteral("B02"), QStringLiteral("北方石材"), QStringLiteral("现金"),
                 QStringLiteral("BFSC")}));
    QStringList listed;
    QVERIFY(whileShown<Form001>([window] { window->Command7->click(); },
                                [&](Form001 *picker) {
                                    mode = picker->Label1->text();
                                    // Row 0 is the heading, so the suppliers start at row 1.
                                    for (int r = 1; r < picker->Grid1->rows(); ++r)
                                        listed << picker->Grid1->cellText(r, 1);
                                    picker->close();
                                }));
    QCOMPARE(mode, QStringLiteral("拼音码(包含于)"));
    // The order counts as well: the supplier with BFSC comes before the one with HSGY, although it
    // was stored later and has the higher id.
    QCOMPARE(listed, (QStringList{testCode(5), testCode(3)}));
    // Unlike a letter, a comma opens no picker and stays in the box.
    QTest::keyClicks(window->Text.at(4), QStringLiteral(","));
    // A character from the input method.
    QKeyEvent chinese(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("石"));
    // The event carries a text but no key code, so the box has to go by the text. sendEvent
    // delivers it at once, and the result can be read straight away.
    QApplication::sendEvent(window->Text.at(5), &chinese);
    QCOMPARE(window->Text.at(4)->text(), QStringLiteral(","));
    QCOMPARE(window->Text.at(5)->text(), QStringLiteral("石"));

    // Setting the code loads the supplier's row and replaces the comma and the character typed
    // above with its id and name; the payment method goes into the combo.
    window->Lab_code->setText(testCode(3));
    QCOMPARE(window->Text.at(4)->text(), QStringLiteral("A01"));
    QCOMPARE(window->Text.at(5)->text(), QStringLiteral("华石供应"));
    QCOMPARE(window->Combo.at(0)->currentText(), QStringLiteral("汇款"));
    // No supplier was stored under this code. All three fields must go empty so that the previous
    // supplier's values do not stay behind.
    window->Lab_code->setText(testCode(4));
    QCOMPARE(window->Text.at(4)->text(), QString());
    QCOMPARE(window->Text.at(5)->text(), QString());
    QCOMPARE(window->Combo.at(0)->currentText(), QString());
}

void ReceiptLineTests::enterMovesThroughTheHeader()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    Form2001 *window = openReceipt();
    QVERIFY(window);
    // Only a top-level window can be active, and the receipt may sit inside another one, hence
    // window().
    QApplication::setActiveWindow(window->window());
    window->Text.at(1)->setFocus();
    // Activation and focus may take effect only once events have been processed, so this waits
    // before the first key is sent.
    QTRY_COMPARE(QApplication::focusWidget(), window->Text.at(1));
    QTest::keyClick(window->Text.at(1), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window->DT.at(0));
    window->Combo.at(0)->setFocus();
    // An open list would take the Return key for itself, so it is closed in case focusing the
    // combo opened it.
    window->Combo.at(0)->hidePopup();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window->Command8);
}

// Gives the window a fixed outer height and checks where the grid and Frame4 end up, in twips.
void ReceiptLineTests::theBandsFollowTheWindowHeight()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    Form2001 *window = openReceipt();
    QVERIFY(window);
    // Inside an MDI area the sub window is what carries the frame and the size; otherwise the
    // receipt window does so itself.
    QWidget *outer = qobject_cast<QMdiSubWindow *>(window->parentWidget()) ? window->parentWidget() : window;
    // A maximised window would not keep the size set below.
    outer->showNormal();
    // resize() leaves out the frame while the 9000 twips include it, so the difference is taken
    // off. For a child widget such as an MDI sub window both heights are equal and nothing is
    // subtracted.
    const int frameExtra = outer->frameGeometry().height() - outer->height();
    outer->resize(Twips::toPixels(15000), Twips::toPixels(9000) - frameExtra);
    QTRY_COMPARE(outer->frameGeometry().height(), Twips::toPixels(9000));
    const QRect grid = Twips::geometry(window->Grid1);
    // The tolerance covers rounding to whole pixels: at 96 dpi one pixel is 1440 / 96 = 15 twips.
    QVERIFY(qAbs(grid.top() - 3045) <= 15);
    QVERIFY(qAbs(grid.height() - 3555) <= 15);
    QVERIFY(qAbs(Twips::geometry(window->Frame4).top() - 6550) <= 15);
    // With the variable unset the test ends here. When it is set, sample data is filled in and two
    // pictures are saved; the directory must exist already, since saving a pixmap does not create
    // it.
    if (const QString dir = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QVERIFY(addLine(window, {{"ls_cgrk_id", "YL01"}, {"ls_cgrk_ylmc", "白石英砂"}, {"ls_cgrk_sl", "4.00"},
                                 {"ls_cgrk_grdj", "12.50"}, {"ls_cgrk_je", "50.00"}, {"ls_cgrk_ck", "一号库"}}));
        window->Text.at(2)->setText(QStringLiteral("王五"));
        window->Text.at(5)->setText(QStringLiteral("华石供应"));
        outer->showMaximized();
        // Lets the maximised window lay itself out and repaint before it is grabbed.
        QTest::qWait(200);
        window->window()->grab().save(dir + QStringLiteral("/form2001.png"));
        QVERIFY(whileShown<Form2002>([window] { window->Command8->click(); }, [&](Form2002 *d) {
            d->setFieldText(QStringLiteral("ls_cgrk_ylmc"), QStringLiteral("白石英砂"));
            d->setFieldText(QStringLiteral("ls_cgrk_cd"), QStringLiteral("广州"));
            d->grab().save(dir + QStringLiteral("/form2002.png"));
            d->close();
        }));
    }
}

// The class is defined in this source file, so other code gets it through this function as a plain
// QObject. The object has no parent and belongs to the caller.
QObject *makeReceiptLineTests()
{
    return new ReceiptLineTests;
}

#include "tst_receiptlines.moc"
