/*
 * Drives the order window Form4001 with key presses, clicks and border drags, and checks its two
 * grids, its totals, its focus order and its layout against a test database. A test fetches the
 * back end, creates a TestDatabase and the OrderFormats, opens the window and then reads its
 * public widgets directly. The database must be filled before the window opens, because captions,
 * widths and the workshop list come from its tables. Message boxes are answered by a
 * MessageScript, whose answers are queued before the key or click that raises the message.
 */
#include "support/orderfixtures.h"

#include "grids/form001.h"
#include "platform/twips.h"
#include "support/guiactions.h"
#include "support/messagescript.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Columns 0 and 1 are skipped: in the task grid both have width 0, and column 1 carries the record
// code. A grid of 15 columns therefore gives 13 texts, and text i belongs to column i + 2.
QStringList headerTexts(const sheet::SheetGrid &grid, int row)
{
    QStringList texts;
    for (int c = 2; c < grid.cols(); ++c)
        texts << grid.cellText(row, c);
    return texts;
}

QMap<QString, QString> widthsByCaption(const QString &table)
{
    // The field names begin with the first five characters of the table name, so "sc_tx_grid_set"
    // is read through "sc_tx_grid_name2" and "sc_tx_grid_width". A failed query gives an empty
    // map, and a caption that occurs twice keeps the width read last.
    DbScope scope;
    QMap<QString, QString> widths;
    DbResult rs = RunSql(scope, QStringLiteral("select * from ") + table);
    for (; rs && !rs->eof(); rs->moveNext())
        widths.insert(rs->text(table.left(5) + "_grid_name2"), rs->text(table.left(5) + "_grid_width"));
    return widths;
}

// A product whose number and pinyin code are typed into the order's boxes.
QVariantList typedProduct()
{
    // The values go into the table by position. The number K001 is at index 1, the name at index 2
    // and the pinyin code RZSB at index 19; the picker test types one of the two codes and expects
    // the name back.
    return {testCode(501), QStringLiteral("K001"), QStringLiteral("人造石板"), QString(), QString(), QString(),
            QString(), QStringLiteral("块"), QString(), 0.0, 0.0, 0.0, QString(), QString(), QString(), QString(),
            QString(), QString(), QString(), QStringLiteral("RZSB"), 1.0, 2500.0, QStringLiteral("立方米"),
            QStringLiteral("千克"), QString()};
}

} // namespace

// Qt Test runs a test slot once per row of the slot with the same name plus "_data". The class
// lives in a source file, so the moc output has to be included at the end of it.
class OrderWindowTests : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every data row, even when a failed check left the test early, so that no window
    // reaches the next row. The test's local TestDatabase is already destroyed by then.
    void cleanup() { closeAllWindows(); }

    void taskGridHasTwoHeaderRowsWithGroupedCaptions_data() { addBackendColumn(); addBackendRows(); }
    void taskGridHasTwoHeaderRowsWithGroupedCaptions();
    void fewerTaskSettingsRowsStillGiveFourteenColumns_data() { addBackendColumn(); addBackendRows(); }
    void fewerTaskSettingsRowsStillGiveFourteenColumns();
    void widthDragsAreStoredUnderTheColumnsCaption_data() { addBackendColumn(); addBackendRows(); }
    void widthDragsAreStoredUnderTheColumnsCaption();

    void removalActsOnlyOnATaskRow_data();
    void removalActsOnlyOnATaskRow();
    void removalAsksThenRetotals_data() { addBackendColumn(); addBackendRows(); }
    void removalAsksThenRetotals();

    void enterMovesAlongTheHeaderToTheTaskButton_data() { addBackendColumn(); addBackendRows(); }
    void enterMovesAlongTheHeaderToTheTaskButton();
    void keysTypedQuicklyIntoAProductBoxReachThePickerWhole_data();
    void keysTypedQuicklyIntoAProductBoxReachThePickerWhole();
    void aLowWindowKeepsTheGridsAndNoSizeGoesBelowZero_data() { addBackendColumn(); addBackendRows(); }
    void aLowWindowKeepsTheGridsAndNoSizeGoesBelowZero();
};

void OrderWindowTests::taskGridHasTwoHeaderRowsWithGroupedCaptions()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("    生产指令单    "));
    sheet::SheetGrid *grid = window->Grid1;
    // No task has been added yet, so the two rows are the header rows; the first task will be row
    // 2.
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->cols(), 15);
    QCOMPARE(grid->columnWidth(0), 0);
    QCOMPARE(grid->columnWidth(1), 0);
    // A group caption is repeated in the cells it spans: 尺寸(mm) fills columns 6 to 8, 体积 columns 9
    // to 11 and 重量 columns 12 to 14.
    QCOMPARE(headerTexts(*grid, 0),
             (QStringList{"样式类别", "样式名称", "客户名称", "数量", "尺寸(mm)", "尺寸(mm)", "尺寸(mm)", "体积", "体积",
                          "体积", "重量", "重量", "重量"}));
    // mid(4) drops columns 2 to 5, which belong to no group, so the comparison starts at column 6
    // with 长度.
    QCOMPARE(headerTexts(*grid, 1).mid(4), (QStringList{"长度", "宽度", "厚度", "单位体积", "体积合计", "体积单位",
                                                        "单位重量", "重量合计", "重量单位"}));
    QCOMPARE(grid->rowHeight(0), 20);
    QVERIFY(!grid->allowUserReorderColumns());
    QVERIFY(!grid->allowUserSort());

    sheet::SheetGrid *materials = window->Grid2;
    // The materials grid has a single header row and, unlike the task grid, lets the user reorder
    // its columns.
    QCOMPARE(materials->rows(), 1);
    QCOMPARE(headerTexts(*materials, 0),
             (QStringList{"序号", "编号", "原料名称", "别名", "百分比", "用量", "计量单位", "型号", "规格", "产地"}));
    QVERIFY(materials->allowUserReorderColumns());
    QVERIFY(!materials->allowUserSort());

    QCOMPARE(window->Combo1->currentText(), QStringLiteral("立方米"));
    QCOMPARE(window->Combo2->currentText(), QStringLiteral("千克"));
    QCOMPARE(window->Combo3->currentText(), QStringLiteral("千克"));
    QCOMPARE(window->Text.at(3)->text(), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(window->SSTab1->tabText(0), QStringLiteral(" 配方信息 "));
    QCOMPARE(window->SSTab1->tabText(1), QStringLiteral(" 生产工艺 "));
    // The unit boxes are the program's: the user neither types nor picks.
    QVERIFY(window->Combo2->lineEdit()->isReadOnly());
    QCOMPARE(window->Combo2->focusPolicy(), Qt::NoFocus);
}

void OrderWindowTests::fewerTaskSettingsRowsStillGiveFourteenColumns()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    // Replaces the settings with three rows. Their ids 12, 13 and 14 stand for columns 2, 3 and 4,
    // since the column is the id less 10; the grouped columns get no settings at all.
    QList<QVariantList> rows;
    for (const QString &caption : {QStringLiteral("样式类别"), QStringLiteral("样式名称"), QStringLiteral("客户名称")})
        rows << QVariantList{QString::number(12 + rows.size()), caption, "L", "T", 80, "text"};
    // "F" in place of "T" hides the second row's column: column 3 must then have width 0 while
    // still keeping its place, so 客户名称 stays in column 4.
    rows[1][3] = QStringLiteral("F");
    QVERIFY(storeRows(QStringLiteral("sc_tx_grid_set"), rows));
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    QCOMPARE(window->Grid1->cols(), 15);
    QCOMPARE(window->Grid1->columnWidth(3), 0);
    QCOMPARE(window->Grid1->cellText(0, 4), QStringLiteral("客户名称"));
    QCOMPARE(window->Grid1->cellText(0, 9), QStringLiteral("体积"));
    // Fills the last column, 14, to show that the columns without settings really take data and
    // that the weight total still finds its cell.
    window->AddTask(taskCells(1, "2", "0.5", "立方米", "50.00", "千克"));
    QCOMPARE(window->Grid1->cellText(2, 14), QStringLiteral("千克"));
    QCOMPARE(window->Text2->text(), QStringLiteral("50.00"));
}

void OrderWindowTests::widthDragsAreStoredUnderTheColumnsCaption()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    // The widths are read before dragging, so the expected values are relative and do not depend
    // on the widths the settings start with.
    const int merged = window->Grid1->columnWidth(3);
    const int grouped = window->Grid1->columnWidth(7);
    dragBorder(*window->Grid1, 3, 20);
    // Column 7 is dragged in header row 1, where its own caption 宽度 stands. Row 0 shows 尺寸(mm)
    // over three columns, which could not tell them apart as a key.
    dragBorderAt(*window->Grid1, 1, 7, 30);
    // The table is read while the window is still open, so a width has to be stored by the drag
    // itself and not on closing.
    const QMap<QString, QString> tasks = widthsByCaption(QStringLiteral("sc_tx_grid_set"));
    QCOMPARE(tasks.value(QStringLiteral("样式名称")), QString::number(merged + 20));
    QCOMPARE(tasks.value(QStringLiteral("宽度")), QString::number(grouped + 30));
    // The 13 captions match the 13 columns from column 2 on, so the drags changed existing rows
    // and added none.
    QCOMPARE(tasks.size(), 13);

    // The materials grid is on the first tab, which has to be in front before its header can be
    // dragged. Column 7 there is 用量.
    window->SSTab1->setCurrentIndex(0);
    const int usage = window->Grid2->columnWidth(7);
    dragBorder(*window->Grid2, 7, 25);
    QCOMPARE(widthsByCaption(QStringLiteral("sc_pf_grid_set")).value(QStringLiteral("用量")),
             QString::number(usage + 25));
}

void OrderWindowTests::removalActsOnlyOnATaskRow_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("chosen");
    // With one task the grid has rows 0 to 2, and row 2 is the task. The cases cover both header
    // rows and an index past the end, such as one left from before a removal.
    addBackendCase("nothing chosen", 0);
    addBackendCase("a header row", 1);
    addBackendCase("a row gone since", 4);
}

void OrderWindowTests::removalActsOnlyOnATaskRow()
{
    QFETCH(Backend, backend);
    QFETCH(int, chosen);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    window->AddTask(taskCells(1, "2", "0.5", "立方米", "50.00", "千克"));
    // Set directly, because a stale or header index is the state under test, not the way a click
    // produces it.
    window->SelectedTaskRow = chosen;
    MessageScript script;
    // The answer must be queued first: the key click does not return until the message has been
    // answered.
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("请选择删除任务！")});
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    QCOMPARE(window->Grid1->rows(), 3);
}

void OrderWindowTests::removalAsksThenRetotals()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    window->AddTask(taskCells(1, "2", "0.5", "立方米", "50.00", "千克"));
    // The totals add the volume and weight values as given: 0.5 + 0.25 shows as 0.750, and 50.00 +
    // 25.00 would be 75.00. The quantities 2 and 1 are not multiplied in.
    window->AddTask(taskCells(2, "1", "0.25", "立方米", "25.00", "千克"));
    clickCell(*window->Grid1, 2, 3);
    QCOMPARE(window->SelectedTaskRow, 2);

    MessageScript script;
    script.answer(MessageAnswer::Cancel);
    // The button and F8 are two ways into the same removal. The button is used for the cancelled
    // attempt and F8 for the confirmed one, which covers both.
    window->Command11->click();
    QCOMPARE(script.messages(), QStringList{QStringLiteral("确定是否删除？")});
    // Cancelling leaves the two header rows and both tasks, with the total unchanged.
    QCOMPARE(window->Grid1->rows(), 4);
    QCOMPARE(window->Text1->text(), QStringLiteral("0.750"));

    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    QCOMPARE(window->Grid1->rows(), 3);
    // The second task has moved up into row 2. Its code in hidden column 1 proves that the chosen
    // row went and not the last one.
    QCOMPARE(window->Grid1->cellText(2, 1), testCode(902));
    QCOMPARE(window->Text1->text(), QStringLiteral("0.250"));
    QCOMPARE(window->Text2->text(), QStringLiteral("25.00"));
}

void OrderWindowTests::enterMovesAlongTheHeaderToTheTaskButton()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeRows(QStringLiteral("sccj_table"), {{testCode(301), QStringLiteral("1"), QStringLiteral("一车间")}}));
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    // The one stored workshop is in the list, but it is not chosen for the user.
    QCOMPARE(window->Combo.at(0)->count(), 1);
    QCOMPARE(window->Combo.at(0)->currentText(), QString());
    QTRY_COMPARE(QApplication::focusWidget(), window->Text.at(0));
    const QList<QWidget *> chain{window->Text.at(1), window->DT.at(0), window->Text.at(2), window->Text.at(3),
                                 window->Text.at(4), window->Text.at(5), window->Combo.at(0), window->Text.at(6),
                                 window->Command9};
    for (QWidget *next : chain) {
        // The key goes to whatever has the focus, not to a named box, so a wrong step shows up at
        // once in the comparison that follows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), next);
        // The workshop list drops down when the box is entered.
        if (next == window->Combo.at(0)) {
            QTRY_VERIFY(window->Combo.at(0)->view()->isVisible());
            window->Combo.at(0)->hidePopup();
            QTRY_COMPARE(QApplication::focusWidget(), next);
        }
    }
    // The QPointer turns null when the window is destroyed, so the wait below proves that Escape
    // deletes the window and does not merely hide it.
    QPointer<Form4001> guard(window);
    QTest::keyClick(window->Command9, Qt::Key_Escape);
    QTRY_VERIFY(!guard);
}

void OrderWindowTests::keysTypedQuicklyIntoAProductBoxReachThePickerWhole_data()
{
    addBackendColumn();
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    // Box 4 takes the product number and box 5 the pinyin code. Upper-case letters and digits are
    // needed, because the test uses the character code as the key code, and Qt's key codes equal
    // the character codes for these.
    addBackendCase("product number", 4, QStringLiteral("K001"));
    addBackendCase("pinyin code", 5, QStringLiteral("RZSB"));
}

// All the keys are waiting before the first one opens the picker, as when
// a user types faster than the picker comes up.
void OrderWindowTests::keysTypedQuicklyIntoAProductBoxReachThePickerWhole()
{
    QFETCH(Backend, backend);
    QFETCH(int, box);
    QFETCH(QString, typed);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeRows(QStringLiteral("cpsx_table"), {typedProduct()}));
    Form4001 *window = openOrderWindow();
    QVERIFY(window);
    QVERIFY(waitForReservation(window));
    QLineEdit *field = window->Text.at(box);
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);

    QString searched;
    int rows = 0;
    // The picker blocks the code that opened it, so the second function runs while the first is
    // still inside sendPostedEvents. It copies what it sees into locals, because a failing
    // QCOMPARE in a lambda would leave the lambda and not the test.
    const bool shown = whileShown<Form001>([&] {
        for (const QChar c : typed) {
            // Posted events belong to the event queue, which deletes them, so they must be created
            // with new.
            QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c)));
            QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c)));
        }
        QCoreApplication::sendPostedEvents();
    }, [&](Form001 *picker) {
        searched = picker->Text->text();
        rows = picker->Grid1->rows();
        // The first Enter leaves the search box and the second, in the grid, takes the product.
        QTest::keyClick(picker->Text, Qt::Key_Return);
        QTest::keyClick(picker->Grid1, Qt::Key_Return);
    });
    QVERIFY(shown);
    QCOMPARE(searched, typed);
    // The header row and the one stored product.
    QCOMPARE(rows, 2);
    // In both cases the product name ends up in box 5, so in the second case it replaces the typed
    // pinyin code.
    QTRY_COMPARE(window->Text.at(5)->text(), QStringLiteral("人造石板"));
}

void OrderWindowTests::aLowWindowKeepsTheGridsAndNoSizeGoesBelowZero()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    const QRect grid = window->Grid1->geometry();
    // The layout measures the outer size, frame included.
    const int frame = window->frameGeometry().height() - window->height();
    // resize() sets the size without the frame, so the frame is subtracted to make the outer
    // height 5400 twips. At that height the grid must keep the geometry it had before.
    window->resize(Twips::toPixels(6000), Twips::toPixels(5400) - frame);
    QCOMPARE(window->Grid1->geometry(), grid);
    QCOMPARE(window->Frame4->y(), grid.y() + grid.height() - Twips::toPixels(50));
    // 200 twips more is enough for the layout to act again: the grid gets a new geometry with a
    // positive height.
    window->resize(Twips::toPixels(6000), Twips::toPixels(5600) - frame);
    QVERIFY(window->Grid1->height() > 0);
    QVERIFY(window->Grid1->geometry() != grid);
    // Far below any useful size, so that a subtraction in the layout which went negative would
    // show in one of the child widgets.
    window->resize(10, 10);
    for (QWidget *part : window->findChildren<QWidget *>())
        QVERIFY(part->width() >= 0 && part->height() >= 0);
}

// The class is local to this source file, so the runner gets its object through this function. The
// object has no parent and belongs to the caller.
QObject *makeOrderWindowTests()
{
    return new OrderWindowTests;
}

#include "tst_orderwindow.moc"
