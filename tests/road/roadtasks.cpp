/*
 * Drives the part of the road where a saved order gets its tasks, is found again and is reviewed,
 * with key presses and clicks on the real windows. The three steps hand over through the fixture:
 * addTasks keeps the codes of the tasks it makes, findOrderTasks expects exactly those codes and
 * leaves its list open, and reviewOrder starts from that list and closes it. The helpers above
 * them wait for windows to settle and find tasks by grid text, since task codes are new on each
 * run. The volumes and weights checked in one step are the starting point of the next, so a
 * changed quantity or size moves every later total.
 */
#include "roadfixture.h"

#include "roadactions.h"
#include "roadsupport.h"

#include "support/messagescript.h"

#include "app/mdimain.h"
#include "grids/form001.h"
#include "orders/form4001.h"
#include "orders/taskdrawingfile.h"
#include "platform/grid/sheetmodel.h"
#include "platform/numberbox.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "printing/form9001.h"
#include "review/form4007.h"
#include "review/form4008.h"
#include "review/form4009.h"
#include "tasks/form4002.h"
#include "tasks/form4003.h"
#include "tasks/form4004.h"
#include "tasks/form4005.h"
#include "tasks/form4006.h"

#include <QComboBox>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace road;

namespace {

// Asked after each catalogue entry is stored; addTasks expects it once per entry.
const QString Continue = QStringLiteral("添加成功! 是否继续？");

// Looks at the top level of the tree only and gives null when no category has that name.
QTreeWidgetItem *categoryNode(const Form4002 *chooser, const QString &name)
{
    for (int i = 0; i < chooser->TreeView1->topLevelItemCount(); ++i) {
        if (chooser->TreeView1->topLevelItem(i)->text(0) == name)
            return chooser->TreeView1->topLevelItem(i);
    }
    return nullptr;
}

// The user's click on a category of the chooser's tree.
[[nodiscard]] bool chooseCategory(Form4002 *chooser, const QString &name)
{
    // Looked up afresh on each call, so a category stored a moment ago is found as well.
    QTreeWidgetItem *item = categoryNode(chooser, name);
    if (!item)
        return false;
    bringToFront(chooser->TreeView1);
    QTest::mouseClick(chooser->TreeView1->viewport(), Qt::LeftButton, {},
                      chooser->TreeView1->visualItemRect(item).center());
    // The click counts only once the chooser reports the category as its kept one; false after
    // five seconds without that.
    return QTest::qWaitFor([chooser, name] { return chooser->keptCategory() == name; }, 5000);
}

// Polled before the first click: the tree must be filled and its loading timer at rest, or a load
// still to come could replace the items a step has picked.
bool chooserReady(const Form4002 *chooser)
{
    return chooser->Timer1 && !chooser->Timer1->timer()->isActive() && !chooser->Timer1->isLoading()
           && chooser->TreeView1->topLevelItemCount() > 0;
}

// Types the quantity into the prompt `trigger` opens and saves it with F12.
[[nodiscard]] bool answerQuantity(const std::function<void()> &trigger, const QString &quantity)
{
    // A failed check inside the lambda leaves only the lambda, so this flag carries the outcome
    // out; it stays false when the box never gets the focus.
    bool typed = false;
    const bool shown = whileShown<Form4005>(trigger, [&](Form4005 *prompt) {
        QTRY_VERIFY(prompt->Text1->hasFocus());
        // The text is read back because the box could refuse or reshape what was typed.
        typed = typeInto(prompt->Text1, quantity) && prompt->Text1->text() == quantity;
        QTest::keyClick(prompt->Text1, Qt::Key_F12);
    });
    return shown && typed;
}

// The code of the task row whose style name is `style` and quantity
// `quantity`, or empty.
QString taskCode(const sheet::SheetGrid &tasks, const QString &style, const QString &quantity)
{
    // Tasks start at row 2. The first match wins, so the road gives tasks of one style different
    // quantities: 10 and 2 for the size style.
    for (int r = 2; r < tasks.rows(); ++r) {
        if (tasks.cellText(r, 3) == style && tasks.cellText(r, 5) == quantity)
            return tasks.cellText(r, 1);
    }
    return {};
}

// The row of the task with that code, or -1; reviewOrder also uses the -1 to show that a deleted
// task has left the grid.
int taskRow(const sheet::SheetGrid &tasks, const QString &code)
{
    for (int r = 2; r < tasks.rows(); ++r) {
        if (tasks.cellText(r, 1) == code)
            return r;
    }
    return -1;
}

// Columns 2 to 14 of a task row: style category and name, customer,
// quantity, dimensions, volume, total volume and unit, weight, total weight
// and unit.
QStringList taskTexts(const sheet::SheetGrid &tasks, int row)
{
    QStringList cells;
    for (int c = 2; c <= 14; ++c)
        cells << tasks.cellText(row, c);
    return cells;
}

// Taken from the order window and the review window alike, so the same three boxes can be compared
// before and after a change. The first holds the volume, the other two weights.
QStringList totals(const OrderWindow *window)
{
    return {window->Text1->text(), window->Text2->text(), window->Text3->text()};
}

} // namespace

// Works on the order window that enterOrder left open. The chooser's catalogue is filled first,
// because the size and volume tasks are picked from the entries made here; the order's grid,
// totals, formula lines and drawings are checked after the chooser has closed.
void Road::addTasks()
{
    Form4001 *order = WindowRegistry::find<Form4001>();
    QVERIFY(order);
    // The answers are queued before anything is opened, since the questions come up while the
    // dialogs are still being driven.
    MessageScript script;
    // Each catalogue entry is stored; the question whether to add another
    // is answered no.
    for (int i = 0; i < 3; ++i)
        script.answer(MessageAnswer::Cancel);
    // Set on the last line of the lambda: a check that fails in there returns from the lambda
    // alone, and this tells the step that the chooser was not worked through to its end.
    bool done = false;
    QVERIFY(whileShown<Form4002>([&] { QTest::keyClick(order->Text.at(6), Qt::Key_F6); }, [&](Form4002 *chooser) {
        QVERIFY(QTest::qWaitFor([chooser] { return chooserReady(chooser); }, 5000));
        QCOMPARE(chooser->productCode(), order->Lab_code->text());

        QVERIFY(whileShown<Form4003>([&] { QTest::mouseClick(chooser->Command1, Qt::LeftButton); },
                                     [&](Form4003 *dialog) {
                                         QTRY_VERIFY(dialog->Text1->hasFocus());
                                         QVERIFY(typeInto(dialog->Text1, Shaped));
                                         QTest::keyClick(dialog->Text1, Qt::Key_F12);
                                     }));
        // The new category has to be the chosen one before the style dialog opens, which takes it
        // over as the style's category.
        QVERIFY(chooseCategory(chooser, Shaped));
        QVERIFY(whileShown<Form4004>([&] { QTest::mouseClick(chooser->command3, Qt::LeftButton); },
                                     [&](Form4004 *dialog) {
                                         QCOMPARE(dialog->Lab_name->text(), Shaped);
                                         QTRY_VERIFY(dialog->Text1->hasFocus());
                                         QVERIFY(typeInto(dialog->Text1, Column));
                                         // In cubic centimetres, so that the checks below cover a
                                         // unit conversion: 25000 of them are 0.025 cubic metres.
                                         QVERIFY(typeInto(dialog->Text2, QStringLiteral("25000")));
                                         QVERIFY(chooseItem(dialog->Combo1, QStringLiteral("立方厘米")));
                                         saveShot(dialog, QStringLiteral("road-volume-style.png"), m_db.backend());
                                         QTest::keyClick(dialog->Combo1, Qt::Key_F12);
                                     }));
        QCOMPARE(chooser->Grid1->rows(), 2);
        QCOMPARE(chooser->Grid1->cellText(1, 1), Column);
        QVERIFY(chooseCategory(chooser, Square));
        // This category offers size styles in Grid2, where the one before offered volume styles in
        // Grid1.
        QVERIFY(chooser->showsSizeStyles());
        QVERIFY(whileShown<Form4006>([&] { QTest::mouseClick(chooser->Command8, Qt::LeftButton); },
                                     [&](Form4006 *dialog) {
                                         QCOMPARE(dialog->Lab_name->text(), Square);
                                         QTRY_VERIFY(dialog->Text1->hasFocus());
                                         QVERIFY(typeInto(dialog->Text1, SizeStyle));
                                         const char *sizes[] = {"600", "600", "20"};
                                         for (int i = 0; i < 3; ++i)
                                             QVERIFY(typeInto(dialog->Text.at(i), QString::fromLatin1(sizes[i])));
                                         QTest::keyClick(dialog->Text.at(2), Qt::Key_F12);
                                     }));
        // Kept for the double click below; rowHolding gives -1 when the style was not stored.
        const int sizeRow = rowHolding(*chooser->Grid2, SizeStyle);
        QVERIFY(sizeRow > 0);

        // The customer the tasks are for, picked by its number.
        bringToFront(chooser->Text.at(3));
        chooser->Text.at(3)->setFocus();
        QTRY_VERIFY(chooser->Text.at(3)->hasFocus());
        // The first letter typed into the customer box opens the picker, so the keys go in through
        // the trigger.
        QVERIFY(whileShown<Form001>([&] { QTest::keyClicks(chooser->Text.at(3), QStringLiteral("K")); },
                                    [&](Form001 *picker) {
                                        // The heading and the one customer the road has entered.
                                        QTRY_COMPARE(picker->Grid1->rows(), 2);
                                        QTest::keyClick(picker->Text, Qt::Key_Return);
                                        QTest::keyClick(picker->Grid1, Qt::Key_Return);
                                    }));
        QCOMPARE(chooser->Text.at(3)->text(), QStringLiteral("K001"));
        QCOMPARE(chooser->Text.at(4)->text(), Customer);

        // A slab of the typed dimensions, then the size style, then the
        // volume style.
        const char *slab[] = {"1000", "500", "20"};
        for (int i = 0; i < 3; ++i)
            QVERIFY(typeInto(chooser->Text.at(i), QString::fromLatin1(slab[i])));
        saveShot(chooser, QStringLiteral("road-style-chooser.png"), m_db.backend());
        // The slab and the size style come before the switch of category below: both are taken
        // while the square category is chosen, and the slab is filed under it.
        QVERIFY(answerQuantity([&] { QTest::keyClick(chooser->Text.at(2), Qt::Key_F6); }, QStringLiteral("3")));
        QVERIFY(answerQuantity([&] { doubleClickCell(*chooser->Grid2, sizeRow, 1); }, QStringLiteral("10")));
        QVERIFY(chooseCategory(chooser, Shaped));
        QVERIFY(answerQuantity([&] { doubleClickCell(*chooser->Grid1, 1, 1); }, QStringLiteral("4")));
        QTest::keyClick(chooser->TreeView1, Qt::Key_Escape);
        // Reached only when every check above has passed.
        done = true;
    }));
    QVERIFY(done);
    // One question for the category, one for each of the two styles; adding the tasks themselves
    // brought up no message.
    QCOMPARE(script.messages(), (QStringList{Continue, Continue, Continue}));

    const sheet::SheetGrid &tasks = *order->Grid1;
    // Two rows above the tasks, then the three tasks.
    QCOMPARE(tasks.rows(), 5);
    m_slabTask = taskCode(tasks, Custom, QStringLiteral("3"));
    m_sizeTask = taskCode(tasks, SizeStyle, QStringLiteral("10"));
    m_volumeTask = taskCode(tasks, Column, QStringLiteral("4"));
    // The length of a braced GUID: 32 hex digits, 4 hyphens and 2 braces. An empty code, meaning
    // no such task, stops here before its row is read below.
    for (const QString *code : {&m_slabTask, &m_sizeTask, &m_volumeTask})
        QCOMPARE(code->size(), 38);
    // 2500 千克 a cubic metre, as the product's standard weight says.
    QCOMPARE(taskTexts(tasks, taskRow(tasks, m_slabTask)),
             (QStringList{Square, Custom, Customer, "3", "1000", "500", "20", "0.010", "0.030", "立方米", "25.00", "75.00",
                          Kilogram}));
    // The weight follows the volume as rounded to three places: 0.6 x 0.6 x 0.02 is 0.0072, shown
    // as 0.007, and 0.007 x 2500 gives 17.50, not 18.00.
    QCOMPARE(taskTexts(tasks, taskRow(tasks, m_sizeTask)),
             (QStringList{Square, SizeStyle, Customer, "10", "600", "600", "20", "0.007", "0.070", "立方米", "17.50",
                          "175.00", Kilogram}));
    // A volume style has no dimensions, so those cells stay empty. 0.025 cubic metres weigh 62.50,
    // four pieces 250.00.
    QCOMPARE(taskTexts(tasks, taskRow(tasks, m_volumeTask)),
             (QStringList{Shaped, Column, Customer, "4", "", "", "", "25000.000", "100000.000", "立方厘米", "62.50",
                          "250.00", Kilogram}));
    // 0.030 + 0.070 + 0.100 cubic metres, and 75 + 175 + 250 千克.
    QCOMPARE(totals(order), (QStringList{"0.200", "500.00", "500.00"}));
    // The formula's shares of the 500 千克.
    const int usage = columnOf(*order->Grid2, QStringLiteral("用量"));
    QVERIFY(usage > 0);
    // 70 in a hundred of 500, with the remaining 30 for the resin below.
    QCOMPARE(order->Grid2->cellText(rowHolding(*order->Grid2, Quartz), usage), QStringLiteral("350.00"));
    QCOMPARE(order->Grid2->cellText(rowHolding(*order->Grid2, Resin), usage), QStringLiteral("150.00"));
    // Slabs are drawn, volume styles are not.
    QVERIFY(QFileInfo::exists(TaskDrawingPath(m_slabTask)));
    QVERIFY(QFileInfo::exists(TaskDrawingPath(m_sizeTask)));
    QVERIFY(!QFileInfo::exists(TaskDrawingPath(m_volumeTask)));
    saveShot(order, QStringLiteral("road-order-tasks.png"), m_db.backend());
}

// Needs the order saved, as the query finds it by its number. The list stays open at the end,
// since reviewOrder picks its task there.
void Road::findOrderTasks()
{
    QAction *query = main() ? main()->menuBar()->findChild<QAction *>(QStringLiteral("M_zldcx")) : nullptr;
    QVERIFY(query && query->isEnabled());
    query->trigger();
    Form4007 *list = WindowRegistry::find<Form4007>();
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list->Grid1, Qt::Key_F3);
    Form4008 *dialog = WindowRegistry::find<Form4008>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(chooseItem(dialog->Com_zd[0], QStringLiteral("生产单号")));
    QVERIFY(chooseItem(dialog->Com_tj[0], QStringLiteral("等于")));
    // The value box must be showing for the chosen field and condition before it is typed into.
    QVERIFY(!dialog->txt_nr1[0]->isHidden());
    QVERIFY(typeInto(dialog->txt_nr1[0], m_orderNumber));
    // No answer is queued: the query has to run without a message.
    MessageScript script;
    QTest::keyClick(dialog->txt_nr1[0], Qt::Key_F3);
    QVERIFY2(script.shown().isEmpty(), qPrintable(script.messages().join(u'|')));
    // The heading and the order's three tasks.
    QTRY_COMPARE(list->Grid1->rows(), 4);
    QStringList codes;
    for (int r = 1; r < list->Grid1->rows(); ++r)
        codes << list->Grid1->cellText(r, 1);
    // Both sides are sorted, so the check does not depend on the order in which the query gives
    // its rows.
    codes.sort();
    QStringList expected{m_slabTask, m_sizeTask, m_volumeTask};
    expected.sort();
    QCOMPARE(codes, expected);
    // Every unit converted into the boxes' cubic metres and kilograms.
    QCOMPARE(list->Text1->text(), QStringLiteral("0.200"));
    QCOMPARE(list->Text2->text(), QStringLiteral("500.00"));
    saveShot(list, QStringLiteral("road-task-query.png"), m_db.backend());
    QTest::keyClick(dialog->txt_nr1[0], Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
}

// Adds one task, deletes another and saves a new remark, with the totals checked after each change
// of tasks. One script serves the whole step, so its messages add up to three by the end. The list
// behind it drops the deleted task but does not gain the added one, going from 4 rows to 3.
void Road::reviewOrder()
{
    Form4007 *list = WindowRegistry::find<Form4007>();
    QVERIFY(list);
    // Row 0 is the heading, so 0 also stands for a task that was not found.
    int row = 0;
    for (int r = 1; r < list->Grid1->rows(); ++r) {
        if (list->Grid1->cellText(r, 1) == m_sizeTask)
            row = r;
    }
    QVERIFY(row > 0);
    bringToFront(list->Grid1);
    clickCell(*list->Grid1, row, 3);
    QTest::keyClick(list->Grid1, Qt::Key_F5);
    Form4009 *review = WindowRegistry::find<Form4009>();
    QVERIFY(review);
    QTRY_VERIFY(review->isVisible());
    QCOMPARE(review->scd_code->text(), m_orderCode);
    // The order number is spread over two boxes.
    QCOMPARE(review->Text.at(0)->text() + review->Text.at(1)->text(), m_orderNumber);
    QCOMPARE(review->Text.at(6)->text(), Remark);
    QCOMPARE(review->Grid1->rows(), 5);
    QCOMPARE(totals(review), (QStringList{"0.200", "500.00", "500.00"}));

    // A size-style task, stored at once.
    MessageScript script;
    QVERIFY(whileShown<Form4002>([&] { QTest::keyClick(review->Text.at(6), Qt::Key_F6); }, [&](Form4002 *chooser) {
        QVERIFY(QTest::qWaitFor([chooser] { return chooserReady(chooser); }, 5000));
        // Tells that the chooser works for the review and not for the order entry.
        QCOMPARE(chooser->callerTag(), OrderReviewCaller);
        QVERIFY(chooseCategory(chooser, Square));
        const int sizeRow = rowHolding(*chooser->Grid2, SizeStyle);
        QVERIFY(sizeRow > 0);
        // A quantity other than the first size task's 10, so that taskCode can tell the two apart.
        QVERIFY(answerQuantity([&] { doubleClickCell(*chooser->Grid2, sizeRow, 1); }, QStringLiteral("2")));
        QTest::keyClick(chooser->TreeView1, Qt::Key_Escape);
    }));
    QVERIFY2(script.shown().isEmpty(), qPrintable(script.messages().join(u'|')));
    QCOMPARE(review->Grid1->rows(), 6);
    m_reviewTask = taskCode(*review->Grid1, SizeStyle, QStringLiteral("2"));
    QCOMPARE(m_reviewTask.size(), 38);
    QVERIFY(QFileInfo::exists(TaskDrawingPath(m_reviewTask)));
    // Two more pieces: 0.200 + 2 x 0.007 and 500 + 2 x 17.50.
    QCOMPARE(totals(review), (QStringList{"0.214", "535.00", "535.00"}));

    // The volume-style task deleted.
    script.answer(MessageAnswer::Ok);
    // One answer confirms the deletion, the other closes the message that it succeeded.
    script.answer(MessageAnswer::Ok);
    const int volumeRow = taskRow(*review->Grid1, m_volumeTask);
    QVERIFY(volumeRow > 0);
    bringToFront(review->Grid1);
    clickCell(*review->Grid1, volumeRow, 3);
    QTest::keyClick(review->Grid1, Qt::Key_F8);
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("确定是否删除？"), QStringLiteral("删除操作成功！")}));
    QCOMPARE(review->Grid1->rows(), 5);
    QCOMPARE(taskRow(*review->Grid1, m_volumeTask), -1);
    // Less the four volume pieces: 0.214 - 0.100 and 535 - 250. The usage statistics later count
    // on these 285 千克.
    QCOMPARE(totals(review), (QStringList{"0.114", "285.00", "285.00"}));
    // The list loses the deleted task.
    QCOMPARE(list->Grid1->rows(), 3);

    // The remark changed and the order saved.
    QVERIFY(typeInto(review->Text.at(6), Remark + ReviewNote));
    saveShot(review, QStringLiteral("road-review.png"), m_db.backend());
    // Queued before F12, as the message comes up during the key press.
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(review->Text.at(6), Qt::Key_F12);
    // The two messages of the deletion and the one of this save.
    QCOMPARE(script.messages().size(), 3);
    QCOMPARE(script.messages().at(2), QStringLiteral("修改保存成功！"));
    QTest::keyClick(review->Text.at(6), Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find<Form4009>());
    QTest::keyClick(list->Grid1, Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find<Form4007>());
    // Still three: closing the two windows asked nothing.
    QVERIFY2(script.shown().size() == 3, qPrintable(script.messages().join(u'|')));
}
