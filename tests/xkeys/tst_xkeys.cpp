/*
 * Drives the program's windows with key presses and clicks sent through XInput, then checks where
 * the focus, the open lists, the grids and the stored rows end up. Each test opens a local
 * MainSession, stores the rows it needs before session.open(), and waits for the main window to be
 * active, since keys go to whatever window has the focus. Input takes effect asynchronously, so
 * results are polled with the QTRY macros, and fixed waits cover deferred loading. Dialogs are
 * handled in callbacks of whileWindowShown, where a failed check leaves only the callback.
 * MessageScript gets its answers before the key that brings the message up.
 */
#include "xinput.h"

#include "systemfixture.h"
#include "windowroutes.h"

#include "support/datafixtures.h"
#include "support/messagescript.h"

#include "app/childwindowtabs.h"
#include "app/mdimain.h"
#include "designs/keyedtree.h"
#include "designs/treelistwindow.h"
#include "formulas/form3003.h"
#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "core/programfolder.h"

namespace {

// Looks the window up anew on each call, so a QTRY condition can use it to wait for a window to
// appear or, compared with null, to go away.
QWidget *window(const char *name)
{
    return shownWindow(QString::fromLatin1(name));
}

// A menu entry chosen, as with the mouse.
void menu(MDImain *main, const char *entry)
{
    auto *action = main->findChild<QAction *>(QString::fromLatin1(entry));
    // A missing or disabled entry fails the test under the entry's name. The macro returns from
    // this helper only, so the calling test runs on.
    QVERIFY2(action && action->isEnabled(), entry);
    action->trigger();
}

sheet::SheetGrid *gridOf(QWidget *w)
{
    // Accepts null, so that a window lookup can be passed straight in.
    return w ? w->findChild<sheet::SheetGrid *>(QStringLiteral("Grid1")) : nullptr;
}

// The combo box whose dropped list has the focus; null when none has.
QComboBox *comboWithOpenList()
{
    QWidget *focus = QApplication::focusWidget();
    QWidget *popup = focus ? focus->window() : nullptr;
    // A combo box drops its list in a popup window whose parent is the box. The cast gives null
    // for a popup that belongs to something else, such as a menu.
    if (popup && popup->windowType() == Qt::Popup)
        return qobject_cast<QComboBox *>(popup->parentWidget());
    return nullptr;
}

bool inside(const QWidget *window, const QWidget *w)
{
    // isAncestorOf stops at window borders, and a dropped list is a window of its own. Focus in
    // such a list therefore counts as outside, which is why enterToAnOpenList passes the combo box
    // and not the focus widget.
    return w && window && (w == window || window->isAncestorOf(w));
}

QString focusName()
{
    // Text for failure messages. After a QTRY wait it is built when the wait has ended, so it
    // names the widget that had the focus then.
    QWidget *focus = QApplication::focusWidget();
    return focus ? QStringLiteral("%1 %2 in %3")
                       .arg(QString::fromLatin1(focus->metaObject()->className()), focus->objectName(),
                            focus->window()->objectName())
                 : QStringLiteral("nothing");
}

// Enter from field to field until a combo box of `w` has its list open.
QComboBox *enterToAnOpenList(QWidget *w)
{
    // Looks before it presses, so a list that is already open is returned without a key being
    // sent. The pause gives the last Return time to move the focus and drop a list; 25 looks take
    // at least 2.5 seconds before the walk gives up.
    for (int step = 0; step < 25; ++step) {
        QTest::qWait(100);
        if (QComboBox *combo = comboWithOpenList(); combo && inside(w, combo))
            return combo;
        // Null here means that the key could not be sent, and no warning about the focus is
        // printed.
        if (!XInput::keys({QStringLiteral("Return")}))
            return nullptr;
    }
    qWarning("no list opened; the focus is in %s", qPrintable(focusName()));
    return nullptr;
}

// The shipped sheet templates in the test's program folder.
void copyTemplates()
{
    const QDir source(qEnvironmentVariable("VORLUNE_SOURCE_DIR"));
    const QDir folder(ProgramFolder::file(QString()));
    folder.mkpath(QStringLiteral("grid"));
    for (const char *name : {"scd.cel", "scd_tx.cel"}) {
        const QString file = QStringLiteral("grid/") + QLatin1String(name);
        // QFile::copy does not overwrite and returns false for an existing target, so a template
        // already in place has to be skipped.
        if (!folder.exists(file))
            QVERIFY(QFile::copy(source.filePath(file), folder.filePath(file)));
    }
}

// Two leaf categories under one parent, 101 and 102, and a product of the
// leaf named `leafOfProduct`.
bool storeCategoriesAndAProduct(const QString &leafOfProduct)
{
    // Two rows counted on from 100 get the codes 101 and 102, and their names end in -1 and -2.
    // The product is tied to its category by that name, not by the code. It is not stored when
    // storing the categories failed.
    return storeSampleRows(QStringLiteral("cplb_table"), 2, 100,
                           {{QStringLiteral("cplb_yname"), QStringLiteral("石材")},
                            {QStringLiteral("cplb_fname"), QStringLiteral("板材")}})
           && storeSampleRows(QStringLiteral("cpsx_table"), 1, 200, {{QStringLiteral("cpsx_yllb"), leafOfProduct}});
}

// A click on the category node of that code, its branch unfolded first.
void clickCategory(TreeListWindow *browser, const QString &code)
{
    // The macros here return from this helper only. A caller has to look at
    // QTest::currentTestFailed() before it goes on.
    QTRY_VERIFY(browser->TreeView1->node(code) != nullptr);
    // An item under a folded branch has no visible rectangle, so the click would have no place to
    // go.
    browser->TreeView1->expandAll();
    QTreeWidgetItem *node = browser->TreeView1->node(code);
    QVERIFY(XInput::click(browser->TreeView1->viewport(), browser->TreeView1->visualItemRect(node).center()));
    // The click has been sent but perhaps not handled yet. Waiting here makes sure that later keys
    // start from this node.
    QTRY_COMPARE(browser->TreeView1->currentItem(), node);
}

QWidget *activeChild(MDImain *main)
{
    // Gives the widget inside the frame, not the frame, so the result can be compared with what
    // window() returns. Null when no child is active.
    QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

} // namespace

// The windows driven by real key events under a window manager: the
// program, not the test, decides where the focus goes.
class XKeysTests : public QObject
{
    Q_OBJECT

private slots:
    void formulaEditorOpenedByF6SelectsTheWeight();
    void orderSavedAndContinuedSelectsTheNextNumber();
    // QTest calls this one for the rows and then runs the function of the same name once for each
    // row.
    void windowKeysActWhileAComboListIsOpen_data();
    void windowKeysActWhileAComboListIsOpen();
    void escClosesTheOpenListFirstAndTheWindowNext();
    void comingBackToAComboKeepsItsListClosed();
    void closedPrintViewGivesTheReviewBackWithAnotherChildOpen();
    void unitRowIsTypedWithEnterAlone();
    void productNameTypedFastReachesThePickerWhole();
    void categoryChosenWithDownShowsItsProducts();
};

// Follows one product from the browser into its editor and back. The weight must be focused and
// selected after the delayed load, the typed value must reach the database, and each Esc must
// close just one window.
void XKeysTests::formulaEditorOpenedByF6SelectsTheWeight()
{
    MainSession session(Backend::Local);
    REQUIRE_DATABASE(session.database());
    QVERIFY(storeCategoriesAndAProduct(QStringLiteral("cplb_name-1")));
    QVERIFY(session.open());
    QTRY_VERIFY(session.main()->isActiveWindow());
    MessageScript script;
    menu(session.main(), "M_cppf");
    auto *browser = qobject_cast<TreeListWindow *>(window("Form3001"));
    QVERIFY(browser);
    clickCategory(browser, testCode(101));
    // A failed check in clickCategory has not ended this test, and the steps below need the chosen
    // category.
    if (QTest::currentTestFailed())
        return;
    sheet::SheetGrid *products = browser->Grid1;
    // Row 0 holds the headings and is counted, so an empty grid has 1 row and more than 1 means
    // that the product is listed.
    QTRY_VERIFY(products->rows() > 1);
    // Makes the product's row the current one and gives the grid the focus before F6 is sent.
    QVERIFY(XInput::click(products->viewport(), products->cellRect(1, 2).center()));
    QVERIFY(XInput::keys({QStringLiteral("F6")}));

    QTRY_VERIFY(window("Form3003") != nullptr);
    auto *editor = qobject_cast<Form3003 *>(window("Form3003"));
    QLineEdit *weight = editor->Text[3];
    // Its product is read half a second after it opens.
    QTRY_COMPARE(editor->Text[0]->text(), QStringLiteral("cpsx_ID-1"));
    QTRY_VERIFY2(weight->hasFocus(), qPrintable(focusName()));
    // With the whole text selected, typing 240 replaces the loaded weight. Without the selection
    // the digits would be added to it.
    QCOMPARE(weight->selectedText(), weight->text());
    QVERIFY(XInput::type(QStringLiteral("240")));
    QTRY_COMPARE(weight->text(), QStringLiteral("240"));
    script.answer(MessageAnswer::Ok);
    QVERIFY(XInput::keys({QStringLiteral("F12")}));
    QTRY_COMPARE(script.messages(), QStringList{QStringLiteral("保存成功！")});
    // Compares all rows of the table, so this also shows that saving changed the one product and
    // did not add a second.
    QCOMPARE(storedRows(QStringLiteral("cpsx_table"), {QStringLiteral("cpsx_bzzlsl")}, QStringLiteral("cpsx_code")),
             QList<QStringList>{{QStringLiteral("240")}});
    // Esc gives 产品配方 back, and the next Esc closes it, not the console.
    QVERIFY(XInput::keys({QStringLiteral("Escape")}));
    QTRY_VERIFY(window("Form3003") == nullptr);
    // The browser must be active and hold the focus before the second Esc is sent, or that key
    // would test some other window.
    QTRY_COMPARE(activeChild(session.main()), browser);
    QTRY_VERIFY2(inside(browser, QApplication::focusWidget()), qPrintable(focusName()));
    QVERIFY(XInput::keys({QStringLiteral("Escape")}));
    QTRY_VERIFY(window("Form3001") == nullptr);
    QVERIFY(window("Form100") != nullptr);
}

// Saves a new order, agrees to add another, and checks that the focus returns to the number field
// with the new number selected.
void XKeysTests::orderSavedAndContinuedSelectsTheNextNumber()
{
    MainSession session(Backend::Local);
    REQUIRE_DATABASE(session.database());
    QVERIFY(session.open());
    QTRY_VERIFY(session.main()->isActiveWindow());
    MessageScript script;
    menu(session.main(), "M_sczld");
    QTRY_VERIFY(window("Form4001") != nullptr);
    QWidget *order = window("Form4001");
    // Time for the window's deferred loading, which could otherwise still move the focus or fill
    // fields while keys arrive.
    QTest::qWait(700);
    auto *number = order->findChild<QLineEdit *>(QStringLiteral("Text(0)"));
    QVERIFY(number);
    QTRY_VERIFY2(number->hasFocus(), qPrintable(focusName()));
    QTRY_VERIFY(!number->text().isEmpty());
    // From the next field: saved, and 继续添加 answered with OK.
    QVERIFY(XInput::keys({QStringLiteral("Return")}));
    // The focus has to leave the number first. Otherwise the check after saving would pass even if
    // nothing had moved it back.
    QTRY_VERIFY(!number->hasFocus());
    script.answer(MessageAnswer::Ok);
    QVERIFY(XInput::keys({QStringLiteral("F12")}));
    QTRY_COMPARE(script.messages(), QStringList{QStringLiteral("保存成功,是否继续添加？")});
    QTRY_VERIFY2(number->hasFocus(), qPrintable(focusName()));
    // The next number is read after the reset; typing replaces it.
    QTest::qWait(700);
    // Two empty strings would also be equal, so the comparison below means something only when a
    // number is there.
    QVERIFY(!number->text().isEmpty());
    QCOMPARE(number->selectedText(), number->text());
}

// Each row names a way to a combo box, the key pressed while its list is open, and what must
// follow. For the first row, F6 in Form1015 opens Form1016, G9 is typed, Return is pressed until a
// list opens, and F12 must give one message and leave one stored supplier.
void XKeysTests::windowKeysActWhileAComboListIsOpen_data()
{
    QTest::addColumn<QString>("menuEntry");
    QTest::addColumn<QString>("list");      // the window the menu shows
    QTest::addColumn<QString>("opener");    // its key that opens the dialog; empty: none
    QTest::addColumn<QString>("dialog");    // the window whose combo list is opened
    QTest::addColumn<QString>("firstText"); // typed into the first field
    QTest::addColumn<bool>("down");         // Down in the list before the key
    QTest::addColumn<QString>("key");       // the window's key pressed on the open list
    QTest::addColumn<QString>("message");   // what the window's action says
    QTest::addColumn<int>("suppliers");     // stored afterwards; the query's two stored first
    QTest::addColumn<int>("listed");        // rows the list shows afterwards; -1: not looked at

    QTest::newRow("add dialog F12 saves")
        << "M_gysda" << "Form1015" << "F6" << "Form1016" << "G9" << false << "F12" << "添加成功！" << 1 << -1;
    // Differs from the row above only in the Down, so the box must end up with the item
    // highlighted in the list and not with the text it had before.
    QTest::newRow("add dialog F12 saves the highlighted item")
        << "M_gysda" << "Form1015" << "F6" << "Form1016" << "G9" << true << "F12" << "添加成功！" << 1 << -1;
    // The first row's field chosen and no condition: every record listed.
    QTest::newRow("query dialog F3 queries")
        << "M_gysda" << "Form1015" << "F3" << "Form1018" << "" << true << "F3" << "" << 2 << 2;
    // With no opener, the keys go to the window that the menu entry shows, and no dialog is waited
    // for.
    QTest::newRow("order window F8 acts")
        << "M_sczld" << "Form4001" << "" << "Form4001" << "" << true << "F8" << "请选择删除任务！" << 0 << -1;
    // No condition at all: the summary runs and says so.
    QTest::newRow("statistics conditions F3 sum")
        << "M_ylsyltj" << "Form4010" << "F3" << "Form4011" << "" << false << "F3" << "统计条件错误!" << 0 << -1;
}

// Runs one data row: store, open the window, open the dialog if there is one, walk to an open
// list, press the window's key. The key must act at once, close the list and leave the right text
// in the box.
void XKeysTests::windowKeysActWhileAComboListIsOpen()
{
    QFETCH(QString, menuEntry);
    QFETCH(QString, list);
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    QFETCH(QString, firstText);
    QFETCH(bool, down);
    QFETCH(QString, key);
    QFETCH(QString, message);
    QFETCH(int, suppliers);
    QFETCH(int, listed);

    MainSession session(Backend::Local);
    REQUIRE_DATABASE(session.database());
    QVERIFY(storeSampleRows(QStringLiteral("sccj_table"), 2));
    // Suppliers are stored beforehand just for rows that check a listing. In the other rows the
    // count at the end is what the window itself stored, 1 after an add and 0 otherwise.
    if (listed >= 0)
        QVERIFY(storeSampleRows(QStringLiteral("gys_table"), suppliers));
    QVERIFY(session.open());
    QTRY_VERIFY(session.main()->isActiveWindow());
    MessageScript script;
    if (!message.isEmpty())
        script.answer(MessageAnswer::Ok);
    menu(session.main(), menuEntry.toLatin1().constData());
    QTRY_VERIFY(shownWindow(list) != nullptr);
    // Whatever a deferred first load does is done.
    QTest::qWait(700);

    // A failed check inside the lambda leaves only the lambda, so this flag tells whether it ran
    // to its end.
    bool acted = false;
    const auto act = [&](QWidget *w) {
        if (!firstText.isEmpty())
            QVERIFY(XInput::type(firstText));
        QComboBox *combo = enterToAnOpenList(w);
        QVERIFY2(combo, qPrintable(focusName()));
        // Without Down the box must keep the text it has now; with Down the highlighted item's
        // text takes its place below.
        QString expected = combo->currentText();
        if (down) {
            QVERIFY(combo->count() > 0);
            QVERIFY(XInput::keys({QStringLiteral("Down")}));
            // Reads the highlight only once the key has been handled, as the expected text is
            // taken from it.
            QTRY_VERIFY(combo->view()->currentIndex().isValid());
            expected = combo->view()->currentIndex().data().toString();
            QVERIFY(!expected.isEmpty());
        }
        // A list window opens empty; only the query fills it.
        if (listed >= 0)
            QCOMPARE(gridOf(shownWindow(list))->rows(), 1);
        // Sent while the list still has the focus. With two suppliers listed, the grid must go
        // from 1 row to 3, the headings included.
        QVERIFY(XInput::keys({key}));
        if (listed >= 0)
            QTRY_COMPARE(gridOf(shownWindow(list))->rows(), 1 + listed);
        else
            QTRY_COMPARE(script.messages(), QStringList{message});
        QVERIFY(!combo->view()->isVisible());
        QCOMPARE(combo->currentText(), expected);
        acted = true;
    };
    if (opener.isEmpty()) {
        act(shownWindow(list));
    } else {
        // The opener runs inside the call, the checks run on the shown dialog, and the last
        // callback closes the dialog if a failed check or the key itself left it open.
        const bool shown = whileWindowShown(dialog, [&] { QVERIFY(XInput::keys({opener})); }, act,
                                            [](QWidget *w) {
                                                if (w->isVisible())
                                                    w->close();
                                            });
        QVERIFY2(shown, qPrintable(dialog));
    }
    QVERIFY(acted);
    // Holds for each data row: a query, a summary or a refused deletion must not have changed the
    // number of suppliers.
    QCOMPARE(rowCount(QStringLiteral("gys_table")), suppliers);
}

// Sends Esc twice to a dialog with an open list. The first may close only the list, the second
// must close the dialog.
void XKeysTests::escClosesTheOpenListFirstAndTheWindowNext()
{
    MainSession session(Backend::Local);
    REQUIRE_DATABASE(session.database());
    QVERIFY(session.open());
    QTRY_VERIFY(session.main()->isActiveWindow());
    MessageScript script;
    menu(session.main(), "M_gysda");
    QTRY_VERIFY(window("Form1015") != nullptr);
    QTest::qWait(700);
    bool closedByEsc = false;
    const bool shown = whileWindowShown(
        QStringLiteral("Form1016"), [&] { QVERIFY(XInput::keys({QStringLiteral("F6")})); },
        [&](QWidget *w) {
            QComboBox *combo = enterToAnOpenList(w);
            QVERIFY(combo);
            QVERIFY(XInput::keys({QStringLiteral("Escape")}));
            QTRY_VERIFY(!combo->view()->isVisible());
            // Gives the first Esc time to do more than it should. Checked at once, the dialog
            // could still be visible although it was about to close.
            QTest::qWait(200);
            QVERIFY(w->isVisible());
            QVERIFY(XInput::keys({QStringLiteral("Escape")}));
            QTRY_VERIFY(!w->isVisible());
            // Reached only when each check above held, so a dialog closed by the callback below
            // does not count as closed by Esc.
            closedByEsc = true;
        },
        [](QWidget *w) {
            if (w->isVisible())
                w->close();
        });
    QVERIFY(shown);
    QVERIFY(closedByEsc);
}

// Entering a combo box by Enter drops its list, but getting the focus back by a change of tabs
// must not. The test leaves the box with its list closed, goes to the console and returns.
void XKeysTests::comingBackToAComboKeepsItsListClosed()
{
    MainSession session(Backend::Local);
    REQUIRE_DATABASE(session.database());
    // Two rows, so that Down at the end has another workshop to move to.
    QVERIFY(storeSampleRows(QStringLiteral("sccj_table"), 2));
    QVERIFY(session.open());
    QTRY_VERIFY(session.main()->isActiveWindow());
    MessageScript script;
    menu(session.main(), "M_sczld");
    QTRY_VERIFY(window("Form4001") != nullptr);
    QWidget *order = window("Form4001");
    QTest::qWait(700);
    QComboBox *combo = enterToAnOpenList(order);
    QVERIFY(combo);
    QVERIFY(XInput::keys({QStringLiteral("Escape")}));
    QTRY_VERIFY(!combo->view()->isVisible());
    QVERIFY2(combo->hasFocus(), qPrintable(focusName()));
    // Away to the console by its tab, and back by the order's.
    auto *tabs = session.main()->RevMDITabsCtl1;
    // Remembered now, because the click on tab 0 changes the current index.
    const int orderTab = tabs->currentIndex();
    QVERIFY(XInput::click(tabs, tabs->tabRect(0).center()));
    QTRY_COMPARE(activeChild(session.main()), window("Form100"));
    QVERIFY(XInput::click(tabs, tabs->tabRect(orderTab).center()));
    QTRY_COMPARE(activeChild(session.main()), order);
    QTRY_VERIFY2(combo->hasFocus(), qPrintable(focusName()));
    // Leaves time for a list that would drop after the focus has arrived; without the pause the
    // next check could pass too early.
    QTest::qWait(300);
    QVERIFY(!combo->view()->isVisible());
    // The next key is the box's: Down shows the next workshop in it.
    const QString before = combo->currentText();
    QVERIFY(XInput::keys({QStringLiteral("Down")}));
    QTRY_VERIFY(combo->currentText() != before);
    // Down has to change the box's text in place. Had it gone to a dropped list, only the
    // highlight would have moved.
    QVERIFY(!combo->view()->isVisible());
}

// Opens the review from the query and the print view from the review, with Form1030 open all the
// while. Closing the print view must activate the review and not another child.
void XKeysTests::closedPrintViewGivesTheReviewBackWithAnotherChildOpen()
{
    MainSession session(Backend::Local);
    REQUIRE_DATABASE(session.database());
    copyTemplates();
    // The same number goes into both tables and ties the detail row to its order; testCode(101) is
    // the code of the one order, counted on from 100.
    const QString number = QStringLiteral("20260101001");
    QVERIFY(storeSampleRows(QStringLiteral("scd_table"), 1, 100, {{QStringLiteral("scd_dh"), number}}));
    QVERIFY(storeSampleRows(QStringLiteral("scd_mx_table"), 1, 200,
                            {{QStringLiteral("scd_mx_dh"), number}, {QStringLiteral("scd_mx_sscode"), testCode(101)}}));
    QVERIFY(session.open());
    QTRY_VERIFY(session.main()->isActiveWindow());
    MessageScript script;
    // Another child window, opened before the ones that follow.
    menu(session.main(), "M_cpsxb");
    QTRY_VERIFY(window("Form1030") != nullptr);
    menu(session.main(), "M_zldcx");
    QTRY_VERIFY(window("Form4007") != nullptr);
    QWidget *query = window("Form4007");
    QTest::qWait(700);
    QTRY_VERIFY2(inside(query, QApplication::focusWidget()), qPrintable(focusName()));
    // Every task listed: the query's first field chosen and no condition.
    QVERIFY(XInput::keys({QStringLiteral("F3")}));
    QTRY_VERIFY(window("Form4008") && window("Form4008")->isActiveWindow());
    // Form4008 drops its first list by itself, so no Return is needed to get there.
    QTRY_VERIFY(comboWithOpenList() != nullptr);
    QVERIFY(XInput::keys({QStringLiteral("Down"), QStringLiteral("F3")}));
    // The heading row and the one stored task.
    QTRY_COMPARE(gridOf(query)->rows(), 2);
    QVERIFY(XInput::keys({QStringLiteral("Escape")}));
    QTRY_VERIFY(window("Form4008") == nullptr);
    // F5 below is meant for the query window, so the main window has to be active again and the
    // query still its active child.
    QTRY_VERIFY2(session.main()->isActiveWindow(), qPrintable(focusName()));
    QCOMPARE(activeChild(session.main()), query);
    sheet::SheetGrid *tasks = gridOf(query);
    QVERIFY(XInput::click(tasks->viewport(), tasks->cellRect(1, 2).center()));
    QVERIFY(XInput::keys({QStringLiteral("F5")}));
    QTRY_VERIFY(window("Form4009") != nullptr);
    QWidget *review = window("Form4009");
    QTRY_COMPARE(activeChild(session.main()), review);
    QTest::qWait(700);
    QVERIFY(XInput::keys({QStringLiteral("F9")}));
    QTRY_VERIFY(window("form9001") != nullptr);
    QTRY_COMPARE(activeChild(session.main()), window("form9001"));
    QTest::qWait(500);
    QVERIFY(XInput::keys({QStringLiteral("Escape")}));
    QTRY_VERIFY(window("form9001") == nullptr);
    // Form1030 and the query are open too, so this fails when closing the print view activates the
    // wrong child.
    QTRY_COMPARE(activeChild(session.main()), review);
    QTRY_VERIFY2(inside(review, QApplication::focusWidget()), qPrintable(focusName()));
    // The review's own key reaches it: its graphic sheet comes up.
    QVERIFY(XInput::keys({QStringLiteral("F10")}));
    QTRY_VERIFY(window("form9001") != nullptr);
    // No answer was prepared in this test, as no step should bring up a message. If one did, its
    // text is printed.
    QVERIFY2(script.messages().isEmpty(), qPrintable(script.messages().join(u'\n')));
}

// Adds a unit by keyboard after one click into the new row: Return must move from the number to
// the name, and F12 must save both.
void XKeysTests::unitRowIsTypedWithEnterAlone()
{
    MainSession session(Backend::Local);
    REQUIRE_DATABASE(session.database());
    QVERIFY(storeRows(QStringLiteral("jldw_table"), {}));
    QVERIFY(session.open());
    QTRY_VERIFY(session.main()->isActiveWindow());
    MessageScript script;
    // 是否保存？ and 保存成功！
    script.answer(MessageAnswer::Ok);
    // One answer for each of the two messages, given before the window opens.
    script.answer(MessageAnswer::Ok);
    bool typed = false;
    const bool shown = whileWindowShown(
        QStringLiteral("Form1009"), [&] { menu(session.main(), "M_jldw"); },
        [&](QWidget *w) {
            sheet::SheetGrid *grid = gridOf(w);
            QVERIFY(grid);
            QVERIFY(XInput::keys({QStringLiteral("F6")}));
            // F6 adds one row under the headings, which makes 2. The click needs that row to
            // exist.
            QTRY_COMPARE(grid->rows(), 2);
            QVERIFY(XInput::click(grid->viewport(), grid->cellRect(1, 1).center()));
            QVERIFY(XInput::type(QStringLiteral("7")));
            QVERIFY(XInput::keys({QStringLiteral("Return")}));
            QVERIFY(XInput::type(QStringLiteral("kg")));
            // The second Return finishes the name before F12 saves, so the typed kg is no longer
            // just text in an open cell editor.
            QVERIFY(XInput::keys({QStringLiteral("Return"), QStringLiteral("F12")}));
            QTRY_VERIFY(!w->isVisible());
            typed = true;
        },
        [](QWidget *w) {
            if (w->isVisible())
                w->close();
        });
    QVERIFY(shown);
    QVERIFY(typed);
    // The complete content of the table, so an extra or half-filled row would fail here as well.
    QCOMPARE(storedRows(QStringLiteral("jldw_table"), {QStringLiteral("jldw_id"), QStringLiteral("jldw_name")},
                        QStringLiteral("jldw_id")),
             (QList<QStringList>{{QStringLiteral("7"), QStringLiteral("kg")}}));
}

// Types four letters 10 ms apart into the product name, which opens a picker. Letters that arrive
// while it is opening must all end up in its search box, in order.
void XKeysTests::productNameTypedFastReachesThePickerWhole()
{
    MainSession session(Backend::Local);
    REQUIRE_DATABASE(session.database());
    QVERIFY(session.open());
    QTRY_VERIFY(session.main()->isActiveWindow());
    MessageScript script;
    menu(session.main(), "M_sczld");
    QTRY_VERIFY(window("Form4001") != nullptr);
    QWidget *order = window("Form4001");
    QTest::qWait(700);
    // Enter from 生产单号 to 产品名称.
    auto *name = order->findChild<QLineEdit *>(QStringLiteral("Text(5)"));
    QVERIFY(name);
    // The focus is tested before each key, so the walk stops at the field and no Return is sent
    // from it. Ten steps are the limit.
    for (int step = 0; step < 10 && !name->hasFocus(); ++step) {
        QVERIFY(XInput::keys({QStringLiteral("Return")}));
        QTest::qWait(100);
    }
    QVERIFY2(name->hasFocus(), qPrintable(focusName()));
    QString search;
    const bool shown = whileWindowShown(
        QStringLiteral("Form001"), [&] { QVERIFY(XInput::type(QStringLiteral("RZSB"), 10)); },
        [&](QWidget *picker) {
            auto *box = picker->findChild<QLineEdit *>(QStringLiteral("Text"));
            QVERIFY(box);
            QTest::qWait(300);
            // Copied out here, so that the comparison after the call does not need the picker any
            // more.
            search = box->text();
        });
    QVERIFY(shown);
    QCOMPARE(search, QStringLiteral("RZSB"));
}

// Stores the product under the second category and clicks the first. Down must then move to the
// second and fill the grid without another click.
void XKeysTests::categoryChosenWithDownShowsItsProducts()
{
    MainSession session(Backend::Local);
    REQUIRE_DATABASE(session.database());
    QVERIFY(storeCategoriesAndAProduct(QStringLiteral("cplb_name-2")));
    QVERIFY(session.open());
    QTRY_VERIFY(session.main()->isActiveWindow());
    MessageScript script;
    menu(session.main(), "M_cppf");
    auto *browser = qobject_cast<TreeListWindow *>(window("Form3001"));
    QVERIFY(browser);
    clickCategory(browser, testCode(101));
    if (QTest::currentTestFailed())
        return;
    // Only the headings: category 101 has no product. This makes the 2 rows at the end the effect
    // of the Down key.
    QCOMPARE(browser->Grid1->rows(), 1);
    QVERIFY(XInput::keys({QStringLiteral("Down")}));
    QTRY_COMPARE(browser->TreeView1->currentItem(), browser->TreeView1->node(testCode(102)));
    QTRY_COMPARE(browser->Grid1->rows(), 2);
}

// main.cpp declares this function itself, so the signature must stay the same in both places. The
// object has no parent, and the caller receives it.
QObject *makeXKeysTests()
{
    return new XKeysTests;
}

#include "tst_xkeys.moc"
