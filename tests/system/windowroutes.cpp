/*
 * Builds the table of steps by which a test brings up the application's windows, using mouse
 * clicks, key presses and menu actions on the real widgets. Many rows are put together by small
 * factories, which take names and return a function that runs later, when the caller passes in the
 * main window. A row's `before` may store records, open the owning window and choose a row; its
 * `last` then brings up the target. Windows, buttons and menu entries are found by name, so
 * renaming one breaks its routes.
 */
#include "windowroutes.h"
#include "systemfixture.h"

#include "support/datafixtures.h"
#include "support/messagescript.h"

#include "app/consoletile.h"
#include "app/form1.h"
#include "app/form100.h"
#include "app/mdimain.h"
#include "app/windowopeners.h"
#include "designs/keyedtree.h"
#include "designs/treelistwindow.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "tasks/form4002.h"
#include "review/form4008.h"
#include "statistics/form4011.h"
#include "platform/windowregistry.h"
#include "core/programfolder.h"

#include <QDateEdit>
#include <QCheckBox>
#include <QDir>
#include <QFile>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Null while no such window is shown. The waits below rely on that: they poll until the result is
// no longer null.
QWidget *window(const char *name)
{
    return shownWindow(QString::fromLatin1(name));
}

// Sends a real mouse event to the button. A disabled button would ignore it and the route would
// fail later with no hint of the cause, so isEnabled() is checked first. A failed check returns
// from this helper only; the caller goes on with its next statement.
void click(const char *windowName, const char *button)
{
    QWidget *w = window(windowName);
    QVERIFY2(w, windowName);
    auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(button));
    QVERIFY2(b && b->isEnabled(), button);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Triggers the entry's action without opening the menu on screen. A disabled action ignores
// trigger() silently, hence the check. Slots connected directly have run by the time trigger()
// returns.
void menu(MDImain *main, const char *entry)
{
    auto *action = main->findChild<QAction *>(QString::fromLatin1(entry));
    QVERIFY2(action && action->isEnabled(), entry);
    action->trigger();
}

// The console must already be in the window registry: it is only looked up here, and a null result
// fails the step. The click lands in the middle of the tile.
void tile(const char *picture)
{
    auto *console = WindowRegistry::find<Form100>();
    QVERIFY(console);
    ConsoleTile *t = console->tile(QString::fromLatin1(picture));
    QVERIFY2(t && t->isEnabled(), picture);
    QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(t->width() / 2, t->height() / 2));
}

// Null when the window is not shown and also when it has no child named Grid1, so a wait can call
// this before the window exists.
sheet::SheetGrid *gridOf(const char *windowName)
{
    QWidget *w = window(windowName);
    return w ? w->findChild<sheet::SheetGrid *>(QStringLiteral("Grid1")) : nullptr;
}

// A click on the first data row of the window's list, once it has one.
void chooseFirstRow(const char *windowName)
{
    // rows() counts the caption row, so more than 1 means at least one data row. The grid is
    // looked up anew at each poll because the window may not be up yet. After 3000 ms without a
    // row the function returns and nothing is clicked.
    QVERIFY(QTest::qWaitFor([&] { return gridOf(windowName) && gridOf(windowName)->rows() > 1; }, 3000));
    sheet::SheetGrid *grid = gridOf(windowName);
    // A scroll area gets its mouse events through the viewport, so the click goes there. Row 1 is
    // the first below the captions; column 2 is taken because column 1 holds the record's code.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 2).center());
}

// Fills a record list as a query leaves it: the stored records' codes in
// column 1, one row each.
void fillList(const char *list, int count)
{
    // Waits for the grid alone, not for rows, since the rows are added here.
    QVERIFY(QTest::qWaitFor([&] { return gridOf(list) != nullptr; }, 3000));
    sheet::SheetGrid *grid = gridOf(list);
    // These codes have to be the ones storeSampleRows() gives its records. For a count of 2 they
    // are testCode(101) and testCode(102), so the window can find the stored record behind a
    // chosen row.
    for (int n = 1; n <= count; ++n)
        grid->addItem(testCode(100 + n));
}

// Types through key events instead of setText(), so the box reacts to each character as it does
// for a user; a single letter is what opens the pickers in the routes below. Nothing is cleared
// first.
void typeInto(const char *windowName, const char *box, const QString &text)
{
    QWidget *w = window(windowName);
    QVERIFY2(w, windowName);
    auto *edit = w->findChild<QLineEdit *>(QString::fromLatin1(box));
    QVERIFY2(edit, box);
    edit->setFocus();
    QTest::keyClicks(edit, text);
}


// The closure keeps the bare pointer, not a copy of the text, so the name must live as long as the
// route table. String literals do. The same holds for the factories below that take names.
auto viaMenu(const char *entry)
{
    return [entry](MDImain *main) { menu(main, entry); };
}

// Ignores the main window it is given, since tile() finds the console through the registry.
auto viaTile(const char *picture)
{
    return [picture](MDImain *) { tile(picture); };
}

// `owner` has to be shown when this step runs, which is the work of the route's `before`.
auto viaButton(const char *owner, const char *button)
{
    return [owner, button](MDImain *) { click(owner, button); };
}

// Does the same as viaMenu(), but reads as a preparing step: it opens the owning window and stores
// nothing for it.
auto opened(const char *entry)
{
    return [entry](MDImain *main) { menu(main, entry); };
}

// The order counts. Two records are stored, the window is opened, its list is filled by hand with
// the same two codes, and the first one, testCode(101), is left chosen for the step that follows.
auto openedAndFilled(const char *entry, const char *list, const char *table)
{
    return [=](MDImain *main) {
        QVERIFY(storeSampleRows(QString::fromLatin1(table), 2));
        menu(main, entry);
        fillList(list, 2);
        chooseFirstRow(list);
    };
}

// For lists that load their table by themselves. There is no fillList() here, so chooseFirstRow()
// waits for the window's own loading, and the records must be stored before the menu entry is
// triggered.
auto openedWithRows(const char *entry, const char *list, const char *table)
{
    return [=](MDImain *main) {
        QVERIFY(storeSampleRows(QString::fromLatin1(table), 2));
        menu(main, entry);
        chooseFirstRow(list);
    };
}

// The shipped sheet templates in the test's program folder first.
std::function<void(MDImain *)> withTemplates(std::function<void(MDImain *)> then)
{
    // `then` is copied into the closure, because the parameter is gone by the time the route runs.
    return [then](MDImain *main) {
        const QDir source(qEnvironmentVariable("VORLUNE_SOURCE_DIR"));
        const QDir folder(ProgramFolder::file(QString()));
        folder.mkpath(QStringLiteral("grid"));
        // A template that the source folder lacks is skipped, but one that is there must copy.
        // QFile::copy() does not overwrite, so the step fails if the program folder already holds
        // the file.
        for (const char *name : {"scd.cel", "scd_tx.cel", "ylhztj.cel"}) {
            const QString file = QStringLiteral("grid/") + QLatin1String(name);
            if (source.exists(file))
                QVERIFY(QFile::copy(source.filePath(file), folder.filePath(file)));
        }
        // Runs last, so that the window it opens finds the templates in place.
        then(main);
    };
}

// Has the signature of a route's `close`: it gets the shown lock window and ends it as a user
// would, with the password typed and Return pressed, instead of calling close().
void unlock(QWidget *lock)
{
    auto *password = lock->findChild<QLineEdit *>(QStringLiteral("Text1"));
    QTest::keyClicks(password, QStringLiteral("9517"));
    QTest::keyClick(password, Qt::Key_Return);
}

// A formula browser showing one product of one leaf, the product chosen.
void browserWithAProduct(MDImain *main)
{
    // The product's cpsx_yllb holds cplb_name-1, the name of the category stored here, which puts
    // it under that leaf. Products are numbered from 200, so the product is testCode(201) and the
    // category testCode(101).
    QVERIFY(storeSampleRows(QStringLiteral("cplb_table"), 1));
    QVERIFY(storeSampleRows(QStringLiteral("cpsx_table"), 1, 200, {{QStringLiteral("cpsx_yllb"), QStringLiteral("cplb_name-1")}}));
    menu(main, "M_cppf");
    // qobject_cast passes null through, so the one check below covers both a window that is not
    // shown and one of another type.
    auto *browser = qobject_cast<TreeListWindow *>(window("Form3001"));
    QVERIFY(browser);
    // The tree is filled some time after the window opens, so the node, keyed by the category's
    // code, is awaited before it is used. Its click handler is then called directly, and
    // chooseFirstRow() waits for the products it lists.
    QVERIFY(QTest::qWaitFor([&] { return browser->TreeView1->node(testCode(101)) != nullptr; }, 3000));
    browser->TreeView1_NodeClick(browser->TreeView1->node(testCode(101)));
    chooseFirstRow("Form3001");
}

// A new order whose product the user picked through its product box.
void orderWithAProduct(MDImain *main)
{
    // Stored before the order window opens, so that the picker has exactly this product to offer.
    QVERIFY(storeSampleRows(QStringLiteral("cpsx_table"), 1));
    menu(main, "M_sczld");
    QVERIFY(QTest::qWaitFor([] { return window("Form4001") != nullptr; }, 3000));
    QTest::qWait(300);
    // The picker is worked in the second function, because the typing that opens it may not return
    // until the picker is closed again.
    const bool picked = whileWindowShown(
        QStringLiteral("Form001"), [] { typeInto("Form4001", "Text(5)", QStringLiteral("c")); },
        [](QWidget *picker) {
            auto *grid = picker->findChild<sheet::SheetGrid *>(QStringLiteral("Grid1"));
            QVERIFY(grid && QTest::qWaitFor([grid] { return grid->rows() > 1; }, 3000));
            // Two Returns are needed: one in the search box, then one on the grid, which takes the
            // row.
            QTest::keyClick(picker->findChild<QLineEdit *>(QStringLiteral("Text")), Qt::Key_Return);
            QTest::keyClick(grid, Qt::Key_Return);
        });
    QVERIFY(picked);
    // Proves that the pick reached the order: Lab_code must hold testCode(101), the code of the
    // product stored above. The routes that press F6 in the order start from this state.
    auto *product = window("Form4001")->findChild<ParameterLabel *>(QStringLiteral("Lab_code"));
    QVERIFY(product && product->text() == testCode(101));
}

// A window's key pressed where the focus is, as the user presses it.
auto viaKey(Qt::Key key)
{
    // The focus widget is looked up when the step runs, not when the table is built. It is null
    // when no widget of the application has the focus, and that fails here instead of passing null
    // to keyClick().
    return [key](MDImain *) {
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), key);
    };
}

// A new order saved by F12 from its second field, 继续添加 answered with OK:
// the order window starts the next order.
void orderSavedAndContinued(MDImain *)
{
    QWidget *order = window("Form4001");
    QVERIFY(order);
    // Return moves the focus from the first field to the second, so the focus widget is asked for
    // again before F12.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The answer must be ready before F12, because the question comes up during that key press.
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    // Compares the whole list, so an additional message fails the step just as a missing question
    // does.
    QCOMPARE(script.messages(), QStringList{QStringLiteral("保存成功,是否继续添加？")});
}

void pressF6InTheOrder(MDImain *)
{
    // Sent straight to the order's Grid1, so the step does not depend on where the focus is.
    QTest::keyClick(gridOf("Form4001"), Qt::Key_F6);
}

// A user's click on the chooser's category node of that text.
void chooseCategory(Form4002 *chooser, const QString &text)
{
    // Compares top-level nodes only, by their exact text in column 0. The click goes to the middle
    // of the node's rectangle, so the tree's own mouse handling selects it.
    for (int i = 0; i < chooser->TreeView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = chooser->TreeView1->topLevelItem(i);
        if (item->text(0) == text) {
            QTest::mouseClick(chooser->TreeView1->viewport(), Qt::LeftButton, {},
                              chooser->TreeView1->visualItemRect(item).center());
            return;
        }
    }
    // Reached only when no node matched; the wanted text becomes the failure message.
    QFAIL(qPrintable(text));
}

// The last step taken in the style chooser that F6 of the order opens, once
// its category tree is built.
auto inTheChooser(std::function<void(Form4002 *)> step)
{
    return [step](MDImain *main) {
        // F6 is the opening step, and the chooser is worked while it is shown. The inner function
        // refers to the `step` held by this closure, which lives as long as the route does.
        const bool shown = whileWindowShown(QStringLiteral("Form4002"), [main] { pressF6InTheOrder(main); },
                                            [&](QWidget *w) {
            auto *chooser = qobject_cast<Form4002 *>(w);
            QVERIFY(chooser && QTest::qWaitFor([chooser] { return chooser->TreeView1->topLevelItemCount() > 0; }, 5000));
            step(chooser);
        });
        QVERIFY(shown);
    };
}

// The order above with a category of volume styles stored first.
void orderWithAVolumeCategory(MDImain *main)
{
    // Without this row the tree would have no 异形 node, and chooseCategory() would fail the route
    // that asks for it.
    QVERIFY(storeRows(QStringLiteral("sc_yslb_table"), {{testCode(701), QStringLiteral("异形")}}));
    orderWithAProduct(main);
}

// The task list holding one stored task of one stored order, found through
// the query dialog, the task chosen.
void listedTask(MDImain *main)
{
    // The number ties the task to its order in both tables. The task also names the order's code,
    // testCode(101), in scd_mx_sscode, and carries the product number CP01 that the query below
    // looks for.
    const QString number = QStringLiteral("20260101001");
    QVERIFY(storeSampleRows(QStringLiteral("scd_table"), 1, 100, {{QStringLiteral("scd_dh"), number}}));
    QVERIFY(storeSampleRows(QStringLiteral("scd_mx_table"), 1, 200,
                            {{QStringLiteral("scd_mx_dh"), number}, {QStringLiteral("scd_mx_cpid"), QStringLiteral("CP01")},
                             {QStringLiteral("scd_mx_sscode"), testCode(101)}}));
    menu(main, "M_zldcx");
    const bool queried = whileWindowShown(QStringLiteral("Form4008"), [] { click("Form4007", "Command1"); },
                                          [](QWidget *w) {
        auto *dialog = qobject_cast<Form4008 *>(w);
        QVERIFY(dialog);
        const int index = dialog->Com_zd[0]->findText(QStringLiteral("产品编号"));
        QVERIFY(index >= 0);
        // Setting the index from code does not emit activated(), so the field's handler is called
        // by hand. It runs before the operator and the value are entered, so it cannot undo them.
        dialog->Com_zd[0]->setCurrentIndex(index);
        dialog->Com_zd_Click(0);
        // The condition reads 产品编号 等于 CP01, which the one stored task meets.
        dialog->Com_tj[0]->setEditText(QStringLiteral("等于"));
        dialog->txt_nr1[0]->setText(QStringLiteral("CP01"));
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    });
    QVERIFY(queried);
    // The query dialog stays beside the list until its close box.
    QWidget *dialog = window("Form4008");
    QVERIFY(dialog);
    dialog->close();
    chooseFirstRow("Form4007");
}

// The usage summary run over one stored material line, its row chosen.
void summedUsage(MDImain *main)
{
    QVERIFY(storeSampleRows(QStringLiteral("scd_pf_table"), 1));
    menu(main, "M_ylsyltj");
    const bool ran = whileWindowShown(QStringLiteral("Form4011"), [] { click("Form4010", "Command1"); },
                                      [](QWidget *w) {
        // The production days of the stored line.
        auto *dialog = qobject_cast<Form4011 *>(w);
        QVERIFY(dialog);
        // click() toggles the box, so it is pressed only when unchecked; otherwise a box already
        // set would be turned off.
        if (!dialog->Check1->isChecked())
            dialog->Check1->click();
        dialog->DT_sc[0]->setDate(QDate(2026, 1, 1));
        dialog->DT_sc[1]->setDate(QDate(2026, 1, 31));
        // F3 pressed in one of the dialog's boxes starts the summary, once the dates are in.
        QTest::keyClick(dialog->TXT_cpmc, Qt::Key_F3);
    });
    QVERIFY(ran);
    chooseFirstRow("Form4010");
}

// The detail of the chosen summary row, shown.
void usageDetail(MDImain *main)
{
    // summedUsage() leaves the first summary row chosen, and that is the row whose detail Command2
    // shows.
    summedUsage(main);
    click("Form4010", "Command2");
    QVERIFY(QTest::qWaitFor([] { return window("Form4012") != nullptr; }, 3000));
    QTest::qWait(300);
}

} // namespace

// The list is built on the first call and kept until the program ends, so pointers into it stay
// valid, as windowRoute() needs. Building it runs none of the steps. Row names act as keys and
// must differ, while several rows may show the same window, as those for Form002 do. Where
// `before` is `{}` the function is empty, and calling an empty std::function throws, so it has to
// be tested first.
const QList<Route> &windowRoutes()
{
    static const QList<Route> all{
        // Menu entries.
        {"menu 打印设置", "Form003", {}, viaMenu("M_dysz")},
        {"menu 用户添加", "Form005", {}, viaMenu("m_yhtj")},
        {"menu 密码修改", "Form006", {}, viaMenu("M_mmxg")},
        {"menu 系统控制台", "Form100", {}, viaMenu("M_xtkzt")},
        {"menu 原料属性表", "Form1001", {}, viaMenu("M_ylsxb")},
        {"menu 原料类别", "Form1005", {}, viaMenu("M_yllb")},
        {"menu 产品属性表", "Form1030", {}, viaMenu("M_cpsxb")},
        {"menu 产品类别", "Form1034", {}, viaMenu("M_cplb")},
        {"menu 地区设置", "Form1008", {}, viaMenu("M_dqsz")},
        {"menu 计量单位", "Form1009", {}, viaMenu("M_jldw")},
        {"menu 包装管理", "Form1010", {}, viaMenu("M_bz")},
        {"menu 客户档案", "Form1011", {}, viaMenu("M_khda")},
        {"menu 供应商档案", "Form1015", {}, viaMenu("M_gysda")},
        {"menu 仓库仓位设置", "Form1019", {}, viaMenu("M_ckcwsz")},
        {"menu 生产车间", "Form1037", {}, viaMenu("M_sccj")},
        {"menu 产品配方", "Form3001", {}, viaMenu("M_cppf")},
        {"menu 生产指令单", "Form4001", {}, viaMenu("M_sczld")},
        {"menu 样板记录", "Form5001", {}, viaMenu("M_ybjl")},
        // Console tiles.
        {"tile 原料属性表", "Form1001", {}, viaTile("Picture3")},
        {"tile 生产指令单", "Form4001", {}, viaTile("Picture1")},
        {"tile 锁定软件", "Form007", {}, viaTile("Picture17"), unlock},
        {"tile 产品属性表", "Form1030", {}, viaTile("Picture7")},
        {"tile 客户档案", "Form1011", {}, viaTile("Picture11")},
        {"tile 产品配方", "Form3001", {}, viaTile("Picture15")},
        {"tile 样板记录", "Form5001", {}, viaTile("Picture13")},
        // Raw materials.
        {"原料属性添加", "Form1002", opened("M_ylsxb"), viaButton("Form1001", "Command1")},
        {"原料属性修改", "Form1003", openedAndFilled("M_ylsxb", "Form1001", "ylsx_table"), viaButton("Form1001", "Command2")},
        {"原料属性查询", "Form1004", opened("M_ylsxb"), viaButton("Form1001", "command4")},
        {"原料属性添加 F6", "Form1002", opened("M_ylsxb"), viaKey(Qt::Key_F6)},
        {"原料属性修改 F7", "Form1003", openedAndFilled("M_ylsxb", "Form1001", "ylsx_table"), viaKey(Qt::Key_F7)},
        {"原料属性查询 F3", "Form1004", opened("M_ylsxb"), viaKey(Qt::Key_F3)},
        {"原料表格设置", "Form002", opened("M_ylsxb"), viaButton("Form1001", "Command5")},
        {"原料类别添加", "Form1006", opened("M_yllb"), viaButton("Form1005", "Command1")},
        {"原料类别修改", "Form1007", openedWithRows("M_yllb", "Form1005", "yllb_table"), viaButton("Form1005", "Command2")},
        // Products.
        {"产品属性添加", "Form1031", opened("M_cpsxb"), viaButton("Form1030", "Command1")},
        {"产品属性修改", "Form1032", openedAndFilled("M_cpsxb", "Form1030", "cpsx_table"), viaButton("Form1030", "Command2")},
        {"产品属性查询", "Form1033", opened("M_cpsxb"), viaButton("Form1030", "command4")},
        {"产品表格设置", "Form002", opened("M_cpsxb"), viaButton("Form1030", "Command5")},
        {"产品类别添加", "Form1035", opened("M_cplb"), viaButton("Form1034", "Command1")},
        {"产品类别修改", "Form1036", openedWithRows("M_cplb", "Form1034", "cplb_table"), viaButton("Form1034", "Command2")},
        // Reference lists.
        {"地区添加", "Form10081", opened("M_dqsz"), viaButton("Form1008", "Command1")},
        {"地区修改", "Form10082", openedWithRows("M_dqsz", "Form1008", "dq_table"), viaButton("Form1008", "Command2")},
        {"仓位添加", "Form1020", opened("M_ckcwsz"), viaButton("Form1019", "Command1")},
        {"仓位修改", "Form1021", openedWithRows("M_ckcwsz", "Form1019", "ckcw_table"), viaButton("Form1019", "Command2")},
        // Customers and suppliers.
        {"客户添加", "Form1012", opened("M_khda"), viaButton("Form1011", "Command1")},
        {"客户修改", "Form1013", openedAndFilled("M_khda", "Form1011", "kh_table"), viaButton("Form1011", "Command2")},
        {"客户查询", "Form1014", opened("M_khda"), viaButton("Form1011", "command4")},
        {"客户表格设置", "Form002", opened("M_khda"), viaButton("Form1011", "Command5")},
        {"供应商添加", "Form1016", opened("M_gysda"), viaButton("Form1015", "Command1")},
        {"供应商修改", "Form1017", openedAndFilled("M_gysda", "Form1015", "gys_table"), viaButton("Form1015", "Command2")},
        {"供应商查询", "Form1018", opened("M_gysda"), viaButton("Form1015", "command4")},
        {"供应商表格设置", "Form002", opened("M_gysda"), viaButton("Form1015", "Command5")},
        // Formulas.
        {"配方产品查询", "Form3002", opened("M_cppf"), viaButton("Form3001", "Command2")},
        {"配方修改", "Form3003", browserWithAProduct, viaButton("Form3001", "Command1")},
        {"配方修改 F6", "Form3003", browserWithAProduct, viaKey(Qt::Key_F6)},
        {"配方原料选择", "Form3004",
         [](MDImain *main) {
             // The editor opens for the product chosen in the browser, so the browser has to be
             // set up before its button is clicked.
             browserWithAProduct(main);
             click("Form3001", "Command1");
             QVERIFY(QTest::qWaitFor([] { return window("Form3003") != nullptr; }, 3000));
             // The editor reads its product 500 ms after it opens.
             QTest::qWait(900);
         },
         viaButton("Form3003", "Command2")},
        // Production orders.
        {"指令单产品选择", "Form001", opened("M_sczld"),
         [](MDImain *) {
             QTest::qWait(300);
             typeInto("Form4001", "Text(5)", QStringLiteral("c"));
         }},
        {"生产指令单 保存继续", "Form4001",
         [](MDImain *main) {
             // Form4001 is already shown before the last step of this route; what the last step
             // adds is the saved order and the window's start on the next one.
             menu(main, "M_sczld");
             QVERIFY(QTest::qWaitFor([] { return window("Form4001") != nullptr; }, 3000));
             QTest::qWait(300);
         },
         orderSavedAndContinued},
        {"普通单据查看", "form9001", withTemplates(opened("M_sczld")), viaButton("Form4001", "Command10")},
        {"图形单据查看", "form9001", withTemplates(opened("M_sczld")), viaButton("Form4001", "Command12")},
        // Samples.
        {"样板记录添加", "Form5002", opened("M_ybjl"), viaButton("Form5001", "Command1")},
        {"样板记录修改", "Form5003", openedAndFilled("M_ybjl", "Form5001", "ybjl_table"), viaButton("Form5001", "Command2")},
        {"样板记录查询", "Form5004", opened("M_ybjl"), viaButton("Form5001", "command4")},
        {"样板表格设置", "Form002", opened("M_ybjl"), viaButton("Form5001", "Command5")},
        {"样板报表", "form9001", opened("M_ybjl"), viaButton("Form5001", "Command7")},
        {"样板客户选择", "Form001",
         [](MDImain *main) {
             QVERIFY(storeSampleRows(QStringLiteral("kh_table"), 2));
             menu(main, "M_ybjl");
         },
         [](MDImain *) {
             // The picker opens from the add dialog's customer number box.
             const bool shown = whileWindowShown(QStringLiteral("Form5002"), [] { click("Form5001", "Command1"); },
                                                 [](QWidget *) { typeInto("Form5002", "Text(1)", QStringLiteral("k")); });
             QVERIFY(shown);
         }},
        // Purchase receipts, reached through the main window's opener only.
        {"采购入库", "Form2001", {}, [](MDImain *main) { main->OpenNewPurchaseReceipt(); }},
        {"入库原料添加", "Form2002", [](MDImain *main) { main->OpenNewPurchaseReceipt(); QTest::qWait(300); },
         viaButton("Form2001", "Command8")},
        {"入库原料修改", "Form2003",
         [](MDImain *main) {
             main->OpenNewPurchaseReceipt();
             QTest::qWait(300);
             // The new receipt needs a line first, or chooseFirstRow() would have no row to
             // choose.
             QVERIFY(addReceiptLine());
             chooseFirstRow("Form2001");
         },
         viaButton("Form2001", "Command9")},
        // Start-up: the splash hands over to the login window.
        {"启动画面", "Form1", {}, [](MDImain *) { WindowRegistry::get<Form1>()->show(); }},
        {"登录", "Form004", {}, [](MDImain *) { WindowRegistry::get<Form1>()->show(); }},
        {"入库表格设置", "Form002", [](MDImain *main) { main->OpenNewPurchaseReceipt(); QTest::qWait(300); },
         viaButton("Form2001", "Command12")},
        // Task query and usage statistics.
        {"menu 指令单查询", "Form4007", {}, viaMenu("M_zldcx")},
        {"menu 原料使用量统计", "Form4010", {}, viaMenu("M_ylsyltj")},
        {"tile 指令单查询", "Form4007", {}, viaTile("Picture19")},
        {"tile 原料使用统计", "Form4010", {}, viaTile("Picture21")},
        {"指令单查询条件", "Form4008", opened("M_zldcx"), viaButton("Form4007", "Command1")},
        {"指令单查询表格设置", "Form002", opened("M_zldcx"), viaButton("Form4007", "Command5")},
        {"指令单查看", "Form4009", listedTask, [](MDImain *) { QTest::keyClick(gridOf("Form4007"), Qt::Key_F5); }},
        {"汇总统计条件", "Form4011", opened("M_ylsyltj"), viaButton("Form4010", "Command1")},
        {"汇总统计表格设置", "Form002", opened("M_ylsyltj"), viaButton("Form4010", "Command5")},
        {"使用量明细", "Form4012", summedUsage, viaButton("Form4010", "Command2")},
        {"使用量明细表格设置", "Form002", usageDetail, viaButton("Form4012", "Command5")},
        {"汇总统计报表", "form9001", withTemplates(summedUsage), viaButton("Form4010", "command4")},
        {"使用量明细报表", "form9001", withTemplates(usageDetail), viaButton("Form4012", "command4")},
        // The style chooser and the windows it opens.
        {"选取样式", "Form4002", orderWithAProduct, pressF6InTheOrder},
        {"样式类别添加", "Form4003", orderWithAProduct, inTheChooser([](Form4002 *chooser) {
             // The route stores no category of this name itself; if the tree lacks it,
             // chooseCategory() fails.
             chooseCategory(chooser, QStringLiteral("方形"));
             QTest::mouseClick(chooser->Command1, Qt::LeftButton);
         })},
        {"体积样式添加", "Form4004", orderWithAVolumeCategory, inTheChooser([](Form4002 *chooser) {
             chooseCategory(chooser, QStringLiteral("异形"));
             QTest::mouseClick(chooser->command3, Qt::LeftButton);
         })},
        {"尺寸样式添加", "Form4006", orderWithAProduct, inTheChooser([](Form4002 *chooser) {
             chooseCategory(chooser, QStringLiteral("方形"));
             QTest::mouseClick(chooser->Command8, Qt::LeftButton);
         })},
        {"任务数量", "Form4005", orderWithAProduct, inTheChooser([](Form4002 *chooser) {
             chooseCategory(chooser, QStringLiteral("方形"));
             const QStringList sizes{QStringLiteral("1000"), QStringLiteral("500"), QStringLiteral("20")};
             for (int i = 0; i < 3; ++i) {
                 // Focus and selectAll() come before the typing so that 1000, 500 and 20 replace
                 // what the three boxes hold instead of being added to it.
                 chooser->Text.at(i)->setFocus();
                 chooser->Text.at(i)->selectAll();
                 QTest::keyClicks(chooser->Text.at(i), sizes.at(i));
             }
             // Pressed in the third box, when all three sizes are in; it opens the quantity
             // window.
             QTest::keyClick(chooser->Text.at(2), Qt::Key_F6);
         })},
    };
    return all;
}

// Matches the whole name, case included, and returns the first hit. The pointer leads into the
// static list, so the caller must not delete it.
const Route *windowRoute(const char *name)
{
    for (const Route &r : windowRoutes()) {
        if (qstrcmp(r.name, name) == 0)
            return &r;
    }
    return nullptr;
}

// Makes the tile click reachable from other test files, since tile() has internal linkage. The
// conditions are the same: the console registered and the tile enabled.
void clickConsoleTile(const char *picture)
{
    tile(picture);
}
