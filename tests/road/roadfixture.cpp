/*
 * Drives the program through its own windows as a user would, from login through catalogues, a
 * formula, an order, a sample and a receipt to exit, then compares the database with what was
 * entered. Each step feeds later ones: categories, units and packaging must exist before materials
 * and products can choose them, and these before the formula, order and receipt. The order and the
 * sample list stay open between their steps. Codes and numbers the program generates are kept in
 * members for the final comparison. Expected messages are queued before the action that raises
 * them.
 */
#include "roadfixture.h"

#include "roadactions.h"
#include "roadsupport.h"

#include "support/messagescript.h"
#include "support/windowcleanup.h"

#include "app/consoletile.h"
#include "app/form004.h"
#include "app/form100.h"
#include "app/mdimain.h"
#include "core/runsql.h"
#include "core/session.h"
#include "designs/categorydialog.h"
#include "designs/categorywindow.h"
#include "designs/codelistwindow.h"
#include "designs/keyedtree.h"
#include "designs/listwindow.h"
#include "designs/recorddialog.h"
#include "formulas/form3001.h"
#include "formulas/form3003.h"
#include "formulas/form3004.h"
#include "grids/form001.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"
#include "printing/form9001.h"
#include "orders/form4001.h"
#include "orders/taskdrawingfile.h"
#include "platform/grid/sheetmodel.h"
#include "purchasing/form2001.h"
#include "purchasing/form2002.h"
#include "samples/form5001.h"
#include "samples/form5002.h"

#include <QDate>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

using namespace road;

// The database comes first, because its folder is where the copies go. QFile::copy never
// overwrites and its result is not looked at, so a file already beside the database stays and a
// missing shipped file is passed over here.
Road::Road(Backend backend)
    : m_db(backend)
{
    // The program folder as shipped around the road's database: settings,
    // templates, samples and the picture folders.
    const QDir shipped(qEnvironmentVariable("VORLUNE_PROGRAM_DIR"));
    const QDir folder(m_db.folder());
    for (const char *name : {"Basic_set.ini", "base_set.ini", "Sample.cel", "Sample.xml"})
        QFile::copy(shipped.filePath(QLatin1String(name)), folder.filePath(QLatin1String(name)));
    for (const char *sub : {"grid", "picture", "Temp"}) {
        const QString name = QLatin1String(sub);
        folder.mkpath(name);
        const QDir from(shipped.filePath(name));
        for (const QString &file : from.entryList(QDir::Files))
            QFile::copy(from.filePath(file), folder.filePath(name + QLatin1Char('/') + file));
    }
    // A copy takes over its source's permissions, so files shipped read-only would refuse the
    // program's writes. The loop covers what lies directly in the folder, not the files in the
    // three subfolders.
    for (const QString &file : QDir(folder).entryList(QDir::Files))
        QFile(folder.filePath(file)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

Road::~Road()
{
    // The windows go while the road's database is still there.
    closeAllWindows();
    // Cleared after the windows have gone, as they may still use the session while closing; m_db
    // is a member and is destroyed only after this body.
    Session::clear();
}

// Null before login has finished and after exit; saveReceipt uses the result unchecked and so must
// run between the two.
MDImain *Road::main() const
{
    return WindowRegistry::find<MDImain>();
}

// Null stands for both a missing and a disabled entry, so one QVERIFY in the caller covers both. A
// disabled QAction ignores trigger(), and without this the step would fail later, at the window
// that never opened.
QAction *Road::entry(const QString &name) const
{
    MDImain *window = main();
    QAction *action = window ? window->menuBar()->findChild<QAction *>(name) : nullptr;
    if (action && !action->isEnabled())
        return nullptr;
    return action;
}

// Return is sent to the window and not to a box, so Qt delivers it to whichever control has the
// focus. The three keys thus walk from the user name to the first txt box, to Command2 and through
// it, and each check of the focus guards the next key.
void Road::logIn()
{
    Form004 *login = WindowRegistry::get<Form004>();
    login->show();
    QApplication::setActiveWindow(login);
    QVERIFY(QTest::qWaitForWindowActive(login));
    MessageScript script;
    login->Combo1->setFocus();
    QTest::keyClicks(login->Combo1, QStringLiteral("Admin"));
    QTest::keyClick(login->windowHandle(), Qt::Key_Return);
    QVERIFY(login->txt[0]->hasFocus());
    QTest::keyClicks(login->txt[0], QStringLiteral("9517"));
    QTest::keyClick(login->windowHandle(), Qt::Key_Return);
    QVERIFY(login->Command2->hasFocus());
    QTest::keyClick(login->windowHandle(), Qt::Key_Return);
    QVERIFY2(script.shown().isEmpty(), qPrintable(script.messages().join(u'|')));
    QTRY_VERIFY(main() && main()->isVisible());
    QCOMPARE(Session::userName(), QStringLiteral("Admin"));
    QTRY_COMPARE(WindowRegistry::find<Form004>(), nullptr);
    main()->showNormal();
    main()->resize(1400, 900);
    QApplication::setActiveWindow(main());
    QVERIFY(QTest::qWaitForWindowActive(main()));
}

void Road::addRegion()
{
    QAction *regions = entry(QStringLiteral("M_dqsz"));
    QVERIFY(regions);
    regions->trigger();
    auto *list = qobject_cast<CategoryWindow *>(windowNamed(QStringLiteral("Form1008")));
    QVERIFY(list);
    QVERIFY(settled(list->Timer1));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    // The dialog is modal: the key press does not return until it closes, so the typing runs
    // inside the second function. F12 saves and Escape closes; without the Escape the dialog would
    // stay open and hold up the key press.
    QVERIFY(whileModal(QStringLiteral("Form10081"), [&] { QTest::keyClick(list->Grid1, Qt::Key_F6); },
                       [&](QWidget *shown) {
                           auto *dialog = static_cast<CategoryDialog *>(shown);
                           // The dialog opens in the area code; Enter runs city, province, region.
                           QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[3]));
                           QVERIFY(typeInto(dialog->Text[3], QStringLiteral("0571")));
                           QVERIFY(typeInto(dialog->Text[0], City));
                           QVERIFY(typeInto(dialog->Text[1], Province));
                           QVERIFY(typeInto(dialog->Text[2], Region));
                           press(Qt::Key_F12);
                           press(Qt::Key_Escape);
                       }));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("添加成功！")});
    // Row 0 holds the captions, so a stored row must be found above 0, here and in the other
    // steps.
    QVERIFY(rowHolding(*list->Grid1, City) > 0);
    QTest::keyClick(list->Grid1, Qt::Key_Escape);
    QTRY_VERIFY(!windowNamed(QStringLiteral("Form1008")));
}

// Here the code window itself is modal, so the whole entry runs in the second function. A failed
// check in there returns from that function alone; Qt Test still records the failure, but the code
// after the call goes on. The two answers serve the question before saving and the notice after
// it, in that order.
void Road::addUnits()
{
    QAction *units = entry(QStringLiteral("M_jldw"));
    QVERIFY(units);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    bool saved = false;
    QVERIFY(whileModal(QStringLiteral("Form1009"), [&] { units->trigger(); }, [&](QWidget *shown) {
        auto *window = static_cast<CodeListWindow *>(shown);
        QVERIFY(settled(window->Timer1));
        for (const QString &name : {Kilogram, Piece}) {
            QTest::keyClick(window->Grid1, Qt::Key_F6);
            // F6 appends a row at the end, and its index serves as the code as well: Kilogram gets
            // row 1 and code 1, Piece row 2 and code 2, which checkStoredRows expects.
            const int row = window->Grid1->rows() - 1;
            QVERIFY(typeIntoCell(*window->Grid1, row, 1, QString::number(row)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(typeIntoCell(*window->Grid1, row, 2, name));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // F12 may close and delete the window, and a raw pointer could not be asked afterwards.
        // Gone or hidden both count as closed by the save, and the variable saved carries that out
        // of the lambda.
        QPointer<QWidget> guard(window);
        press(Qt::Key_F12);
        saved = guard.isNull() || !guard->isVisible();
    }));
    QVERIFY(saved);
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("是否保存？"), QStringLiteral("保存成功！")}));
}

// Works as addUnits but by buttons: Command1 adds the row and command4 saves. Only the name in
// column 2 is typed, and checkStoredRows accordingly compares nothing but the name.
void Road::addPackaging()
{
    QAction *packaging = entry(QStringLiteral("M_bz"));
    QVERIFY(packaging);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QVERIFY(whileModal(QStringLiteral("Form1010"), [&] { packaging->trigger(); }, [&](QWidget *shown) {
        auto *window = static_cast<CodeListWindow *>(shown);
        QVERIFY(settled(window->Timer1));
        window->Command1->click();
        const int row = window->Grid1->rows() - 1;
        QVERIFY(typeIntoCell(*window->Grid1, row, 2, Bag));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        window->command4->click();
    }));
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("是否保存？"), QStringLiteral("保存成功！")}));
}

// Uses the same window class as addUnits, but not modal, so the step talks to it directly. F12 is
// pressed while the name is still in the open cell editor, so the save has to take over text that
// no Return has confirmed; checkStoredRows then looks for the workshop name.
void Road::addWorkshop()
{
    QAction *workshops = entry(QStringLiteral("M_sccj"));
    QVERIFY(workshops);
    workshops->trigger();
    auto *window = qobject_cast<CodeListWindow *>(windowNamed(QStringLiteral("Form1037")));
    QVERIFY(window);
    QVERIFY(settled(window->Timer1));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Grid1, Qt::Key_F6);
    const int row = window->Grid1->rows() - 1;
    QVERIFY(typeIntoCell(*window->Grid1, row, 1, QStringLiteral("1")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(typeIntoCell(*window->Grid1, row, 2, Workshop));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("是否保存？"), QStringLiteral("保存成功！")}));
    QTRY_VERIFY(!windowNamed(QStringLiteral("Form1037")));
}

namespace {

QWidget *textBox(RecordDialog &dialog, int i)
{
    return dialog.Text.at(std::size_t(i));
}

} // namespace

// Needs addRegion first: the region, province and city chosen here are the ones it stored.
// recordSample later finds this record by typing the K of its number K001.
void Road::addCustomer()
{
    QAction *customers = entry(QStringLiteral("M_khda"));
    QVERIFY(customers);
    customers->trigger();
    auto *list = qobject_cast<ListWindow *>(windowNamed(QStringLiteral("Form1011")));
    QVERIFY(list);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(whileModal(QStringLiteral("Form1012"), [&] { QTest::keyClick(list->Grid1, Qt::Key_F6); },
                       [&](QWidget *shown) {
                           auto *dialog = static_cast<RecordDialog *>(shown);
                           // Typing starts only once the dialog has put the focus in its first
                           // box; a later focus change would send keys elsewhere.
                           QTRY_COMPARE(QApplication::focusWidget(), textBox(*dialog, 0));
                           QVERIFY(typeInto(dialog->Text[0], QStringLiteral("K001")));
                           QVERIFY(typeInto(dialog->Text[1], Customer));
                           QVERIFY(typeInto(dialog->Combo[5], Region));
                           QVERIFY(typeInto(dialog->Combo[6], Province));
                           QVERIFY(typeInto(dialog->Combo[7], City));
                           press(Qt::Key_F12);
                           saveShot(dialog, QStringLiteral("road-customer.png"), m_db.backend());
                           press(Qt::Key_Escape);
                       }));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("添加成功！")});
    QVERIFY(rowHolding(*list->Grid1, Customer) > 0);
    QTest::keyClick(list->Grid1, Qt::Key_Escape);
    QTRY_VERIFY(!windowNamed(QStringLiteral("Form1011")));
}

// Uses the buttons where addCustomer uses keys. The 现金 chosen here is read again in saveReceipt,
// where picking this supplier must fill it in.
void Road::addSupplier()
{
    QAction *suppliers = entry(QStringLiteral("M_gysda"));
    QVERIFY(suppliers);
    suppliers->trigger();
    auto *list = qobject_cast<ListWindow *>(windowNamed(QStringLiteral("Form1015")));
    QVERIFY(list);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(whileModal(QStringLiteral("Form1016"), [&] { list->Command1->click(); }, [&](QWidget *shown) {
        auto *dialog = static_cast<RecordDialog *>(shown);
        QTRY_COMPARE(QApplication::focusWidget(), textBox(*dialog, 0));
        QVERIFY(typeInto(dialog->Text[0], QStringLiteral("G001")));
        QVERIFY(typeInto(dialog->Text[1], Supplier));
        QVERIFY(typeInto(dialog->Combo[2], QStringLiteral("现金")));
        dialog->Command1->click();
        dialog->Command2->click();
    }));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("添加成功！")});
    QVERIFY(rowHolding(*list->Grid1, Supplier) > 0);
    list->Command6->click();
    QTRY_VERIFY(!windowNamed(QStringLiteral("Form1015")));
}

// Enters the three levels from the top down: 原料, then 主料, then the leaf, which sit in boxes 2, 1
// and 0. Materials are filed under the leaf, and writeFormula later clicks it in the picker's
// tree.
void Road::addMaterialCategory()
{
    QAction *categories = entry(QStringLiteral("M_yllb"));
    QVERIFY(categories);
    categories->trigger();
    auto *window = qobject_cast<CategoryWindow *>(windowNamed(QStringLiteral("Form1005")));
    QVERIFY(window);
    QVERIFY(settled(window->Timer1));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(whileModal(QStringLiteral("Form1006"), [&] { QTest::keyClick(window->Grid1, Qt::Key_F6); },
                       [&](QWidget *shown) {
                           auto *dialog = static_cast<CategoryDialog *>(shown);
                           QVERIFY(typeInto(dialog->Text[2], QStringLiteral("原料")));
                           QVERIFY(typeInto(dialog->Text[1], QStringLiteral("主料")));
                           QVERIFY(typeInto(dialog->Text[0], MaterialLeaf));
                           press(Qt::Key_F12);
                           press(Qt::Key_Escape);
                       }));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("添加成功!")});
    // F5 starts another deferred load, so the tree is searched only after it has settled. Exactly
    // one match is asked for, as clickNode also refuses a caption found twice.
    QTest::keyClick(window->Grid1, Qt::Key_F5);
    QVERIFY(settled(window->Timer1));
    QVERIFY(window->TreeView1->findItems(MaterialLeaf, Qt::MatchExactly | Qt::MatchRecursive).size() == 1);
    QTest::keyClick(window->Grid1, Qt::Key_Escape);
    QTRY_VERIFY(!windowNamed(QStringLiteral("Form1005")));
}

// Saves two materials from one opening of the dialog. City, packaging, unit and category must
// already be stored by the earlier steps. The prices 1.2 and 8.5 travel on: checkStoredRows finds
// them in the formula and in the order's cost.
void Road::addRawMaterials()
{
    QAction *materials = entry(QStringLiteral("M_ylsxb"));
    QVERIFY(materials);
    materials->trigger();
    auto *list = qobject_cast<ListWindow *>(windowNamed(QStringLiteral("Form1001")));
    QVERIFY(list);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QVERIFY(whileModal(QStringLiteral("Form1002"), [&] { QTest::keyClick(list->Grid1, Qt::Key_F6); },
                       [&](QWidget *shown) {
                           auto *dialog = static_cast<RecordDialog *>(shown);
                           const struct { const char *id; QString name; const char *price; } entries[] = {
                               {"Y001", Quartz, "1.2"}, {"Y002", Resin, "8.5"}};
                           for (const auto &m : entries) {
                               // After F12 the dialog stays open for the next record and returns
                               // the focus to box 0; the wait keeps the second record's keys from
                               // reaching the box left before.
                               QTRY_COMPARE(QApplication::focusWidget(), textBox(*dialog, 0));
                               QVERIFY(typeInto(dialog->Text[0], QString::fromLatin1(m.id)));
                               QVERIFY(typeInto(dialog->Text[1], m.name));
                               QVERIFY(typeInto(dialog->Combo[0], City));
                               QVERIFY(typeInto(dialog->Combo[1], Bag));
                               QVERIFY(typeInto(dialog->Combo[2], Kilogram));
                               QVERIFY(typeInto(dialog->Combo[3], MaterialLeaf));
                               QVERIFY(typeInto(dialog->Text[5], QString::fromLatin1(m.price)));
                               press(Qt::Key_F12);
                           }
                           press(Qt::Key_Escape);
                       }));
    QCOMPARE(script.messages(), (QStringList{QStringLiteral("添加成功！"), QStringLiteral("添加成功！")}));
    QVERIFY(rowHolding(*list->Grid1, Quartz) > 0);
    QVERIFY(rowHolding(*list->Grid1, Resin) > 0);
    QTest::keyClick(list->Grid1, Qt::Key_Escape);
    QTRY_VERIFY(!windowNamed(QStringLiteral("Form1001")));
}

void Road::addProductCategory()
{
    QAction *categories = entry(QStringLiteral("M_cplb"));
    QVERIFY(categories);
    categories->trigger();
    auto *window = qobject_cast<CategoryWindow *>(windowNamed(QStringLiteral("Form1034")));
    QVERIFY(window);
    QVERIFY(settled(window->Timer1));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(whileModal(QStringLiteral("Form1035"), [&] { window->Command1->click(); }, [&](QWidget *shown) {
        auto *dialog = static_cast<CategoryDialog *>(shown);
        QVERIFY(typeInto(dialog->Text[2], QStringLiteral("人造石")));
        QVERIFY(typeInto(dialog->Text[1], QStringLiteral("板材")));
        QVERIFY(typeInto(dialog->Text[0], ProductLeaf));
        dialog->Command1->click();
        dialog->Command2->click();
    }));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("添加成功!")});
    QTest::keyClick(window->Grid1, Qt::Key_Escape);
    QTRY_VERIFY(!windowNamed(QStringLiteral("Form1034")));
}

// Needs the packaging, the unit Piece and the product leaf. The mass per volume and the process
// text are not entered here; writeFormula adds them to the same product.
void Road::addProduct()
{
    QAction *products = entry(QStringLiteral("M_cpsxb"));
    QVERIFY(products);
    products->trigger();
    auto *list = qobject_cast<ListWindow *>(windowNamed(QStringLiteral("Form1030")));
    QVERIFY(list);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(whileModal(QStringLiteral("Form1031"), [&] { QTest::keyClick(list->Grid1, Qt::Key_F6); },
                       [&](QWidget *shown) {
                           auto *dialog = static_cast<RecordDialog *>(shown);
                           QTRY_COMPARE(QApplication::focusWidget(), textBox(*dialog, 0));
                           QVERIFY(typeInto(dialog->Text[0], QStringLiteral("CP01")));
                           QVERIFY(typeInto(dialog->Text[1], Product));
                           QVERIFY(typeInto(dialog->Combo[0], Bag));
                           QVERIFY(typeInto(dialog->Combo[1], Piece));
                           QVERIFY(typeInto(dialog->Combo[2], ProductLeaf));
                           QVERIFY(typeInto(dialog->Text[5], QStringLiteral("300")));
                           press(Qt::Key_F12);
                           press(Qt::Key_Escape);
                       }));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("添加成功！")});
    QVERIFY(rowHolding(*list->Grid1, Product) > 0);
    QTest::keyClick(list->Grid1, Qt::Key_Escape);
    QTRY_VERIFY(!windowNamed(QStringLiteral("Form1030")));
}

// Goes through three windows: the browser picks the product, the editor holds its formula, and a
// picker supplies each material. They close from the inside out, with a wait for each before the
// next one is closed. The clicks rely on exactly one leaf node of that caption in either tree.
void Road::writeFormula()
{
    QAction *formulas = entry(QStringLiteral("M_cppf"));
    QVERIFY(formulas);
    formulas->trigger();
    auto *browser = WindowRegistry::find<Form3001>();
    QVERIFY(browser);
    QVERIFY(settled(browser->Timer1));
    QVERIFY(clickNode(*browser->TreeView1, ProductLeaf));
    const int productRow = rowHolding(*browser->Grid1, Product);
    QVERIFY(productRow > 0);
    clickCell(*browser->Grid1, productRow, 3);
    QTest::keyClick(browser->Grid1, Qt::Key_F6);
    Form3003 *editor = WindowRegistry::find<Form3003>();
    QVERIFY(editor);
    QVERIFY(settled(editor->Timer1));
    QCOMPARE(editor->Text[1]->text(), Product);

    // 2500 Kilogram per 1 立方米 is the basis of the order's weights: a slab of 0.01 立方米 weighs 0.01
    // × 2500 = 25, as checkStoredRows expects.
    QVERIFY(typeInto(editor->Text[3], QStringLiteral("2500")));
    QVERIFY(typeInto(editor->Combo1, Kilogram));
    QVERIFY(typeInto(editor->Text[4], QStringLiteral("1")));
    QVERIFY(typeInto(editor->Combo2, QStringLiteral("立方米")));
    // typeInto handles only line edits and combo boxes; here the focus is set and the keys are
    // sent directly. enterOrder expects the same text in the new order.
    bringToFront(editor->Text2);
    editor->Text2->setFocus();
    QTRY_VERIFY(editor->Text2->hasFocus());
    typeKeys(editor->Text2, QStringLiteral("先混料后浇注"));

    for (const QString &material : {Quartz, Resin}) {
        QTest::keyClick(editor->Grid1, Qt::Key_F6);
        Form3004 *picker = WindowRegistry::find<Form3004>();
        QVERIFY(picker);
        QVERIFY(settled(picker->Timer1));
        QVERIFY(clickNode(*picker->TreeView1, MaterialLeaf));
        const int row = rowHolding(*picker->Grid1, material);
        QVERIFY(row > 0);
        clickCell(*picker->Grid1, row, 3);
        // A new picker opens for each material. The loop waits until this one is deleted;
        // otherwise the next find could return it again and the second material would go to a
        // closing window.
        QPointer<Form3004> guard(picker);
        QTest::keyClick(picker->Grid1, Qt::Key_F12);
        QTRY_VERIFY(!guard);
    }
    sheet::SheetGrid &lines = *editor->Grid1;
    const int percent = columnOf(lines, Form3003::PercentCaption);
    QVERIFY(percent > 0);
    // 70 + 30 gives the 100.00 checked below. The same shares later split the order's 285 Kilogram
    // into 199.5 and 85.5.
    const struct { QString name; const char *share; } shares[] = {{Quartz, "70"}, {Resin, "30"}};
    for (const auto &s : shares) {
        const int row = rowHolding(lines, s.name);
        QVERIFY(row > 0);
        QVERIFY(typeIntoCell(lines, row, percent, QString::fromLatin1(s.share)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(editor->Text1->text(), QStringLiteral("100.00"));
    saveShot(editor, QStringLiteral("road-formula.png"), m_db.backend());
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(editor->Grid1, Qt::Key_F12);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("保存成功！")});
    QTest::keyClick(editor->Grid1, Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find<Form3003>());
    QTest::keyClick(browser->Grid1, Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find<Form3001>());
}

// Leaves the order window open for printOrderSheets and saveOrder. Needs the product with its
// formula, the workshop, and a database without an order of today: the number joins a date box and
// a counter box, as 20261001 and 001 give 20261001001, and the counter must be at its first value.
void Road::enterOrder()
{
    // From the console this time: its menu entry brings it to the front.
    QAction *console = entry(QStringLiteral("M_xtkzt"));
    QVERIFY(console);
    console->trigger();
    auto *tiles = WindowRegistry::find<Form100>();
    QVERIFY(tiles);
    QTRY_VERIFY(tiles->isVisible());
    ConsoleTile *tile = tiles->tile(QStringLiteral("Picture1"));
    QVERIFY(tile && tile->isEnabled());
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() / 2, tile->height() / 2));
    Form4001 *order = WindowRegistry::find<Form4001>();
    QVERIFY(order);
    // Timer1 is asked directly here, without settled(). The generated code appearing shows that
    // the load has filled the form, and only then are code and number read.
    QTRY_VERIFY(!order->Timer1->isActive() && !order->scd_code->text().isEmpty());
    m_orderCode = order->scd_code->text();
    m_orderNumber = order->Text.at(0)->text() + order->Text.at(1)->text();
    QCOMPARE(m_orderNumber, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001"));
    QCOMPARE(order->Text.at(2)->text(), QStringLiteral("Admin"));

    MessageScript script;
    bringToFront(order->Text.at(4));
    order->Text.at(4)->setFocus();
    QTRY_VERIFY(order->Text.at(4)->hasFocus());
    QString searched;
    // The first letter typed into the box opens the picker, which takes it over: after P0 its
    // search text must read CP0. Two rows mean the captions and one match. Return is pressed first
    // in the search box and then in the grid, which hands the product back to the order.
    QVERIFY(whileShown<Form001>([&] { QTest::keyClicks(order->Text.at(4), QStringLiteral("C")); },
                                [&](Form001 *picker) {
                                    QTest::keyClicks(picker->Text, QStringLiteral("P0"));
                                    searched = picker->Text->text();
                                    QTRY_COMPARE(picker->Grid1->rows(), 2);
                                    QTest::keyClick(picker->Text, Qt::Key_Return);
                                    QTest::keyClick(picker->Grid1, Qt::Key_Return);
                                }));
    QCOMPARE(searched, QStringLiteral("CP0"));
    QTRY_COMPARE(order->Text.at(5)->text(), Product);
    QCOMPARE(order->Text.at(4)->text(), QStringLiteral("CP01"));
    QCOMPARE(order->txt_zzgy->toPlainText(), QStringLiteral("先混料后浇注"));
    QCOMPARE(order->Grid2->rows(), 3);
    QVERIFY(typeInto(order->Combo.at(0), Workshop));
    QVERIFY(typeInto(order->Text.at(6), Remark));
    QVERIFY2(script.shown().isEmpty(), qPrintable(script.messages().join(u'|')));
    saveShot(order, QStringLiteral("road-order.png"), m_db.backend());
}

// Prints the open form9001 through its preview dialog and returns the number of pages in the PDF,
// or -1 when the view, the menu entry, the dialog or a readable PDF is missing. Callers ask for at
// least 1, so a file without pages fails as well.
int Road::printToPdf(const QString &file)
{
    form9001 *view = WindowRegistry::find<form9001>();
    if (!view)
        return -1;
    QAction *preview = view->findChild<QAction *>(QStringLiteral("mnuPrintPreview"));
    if (!preview)
        return -1;
    const QString path = QDir(m_pdfs.path()).filePath(file);
    const bool shown = whileModal(QStringLiteral("PrintPreview"), [&] { preview->trigger(); }, [&](QWidget *dialog) {
        auto *previewDialog = static_cast<QPrintPreviewDialog *>(dialog);
        QPrinter *printer = previewDialog->printer();
        // The printer must be turned to a PDF file before print(), or the job would go to whatever
        // output the dialog was set up with. accept() then ends the modal dialog, so trigger() can
        // return and the finished file can be read.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        auto *widget = previewDialog->findChild<QPrintPreviewWidget *>();
        if (widget)
            widget->print();
        previewDialog->accept();
    });
    if (!shown)
        return -1;
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = pdf.readAll();
    if (!bytes.startsWith("%PDF-"))
        return -1;
    // Counts page objects in the raw file. The last character class keeps out the page tree:
    // "/Type /Page" followed by a line break counts, "/Type /Pages" does not. Latin-1 maps each
    // byte to one character, so binary parts cannot upset the conversion.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(bytes).count(page));
}

// Prints the order that enterOrder left open, once by F9 and once by F10. The task members must be
// filled by now, since the graphic sheet is asked for their drawings by task code.
void Road::printOrderSheets()
{
    Form4001 *order = WindowRegistry::find<Form4001>();
    QVERIFY(order);
    MessageScript script;
    const struct { Qt::Key key; const char *file; } sheets[] = {{Qt::Key_F9, "plain.pdf"}, {Qt::Key_F10, "graphic.pdf"}};
    for (const auto &s : sheets) {
        QTest::keyClick(order->Text.at(6), s.key);
        form9001 *view = WindowRegistry::find<form9001>();
        QVERIFY(view);
        QTRY_VERIFY(!view->isBuilding());
        const QString text = sheetText(*view->Grid1);
        QVERIFY2(text.contains(m_orderNumber), qPrintable(text));
        QVERIFY2(text.contains(Product), qPrintable(text));
        QVERIFY2(text.contains(Quartz) && text.contains(Resin), qPrintable(text));
        if (s.key == Qt::Key_F10) {
            // The slab drawings stand on the graphic sheet; a volume style has none.
            const sheet::ImageStore &images = view->Grid1->model()->images();
            for (const QString &task : {m_slabTask, m_sizeTask}) {
                const QImage *drawing = images.image(task);
                QVERIFY2(drawing && !drawing->isNull(), qPrintable(task));
                // The drawing file is converted to the pixel format of the sheet's image first, as
                // QImage comparison treats differing formats as unequal.
                QCOMPARE(*drawing, QImage(TaskDrawingPath(task)).convertToFormat(drawing->format()));
            }
            QVERIFY(!images.image(m_volumeTask));
        }
        saveShot(view, QStringLiteral("road-%1.png").arg(QString::fromLatin1(s.file).chopped(4)), m_db.backend());
        QVERIFY(printToPdf(QString::fromLatin1(s.file)) >= 1);
        view->close();
        QTRY_VERIFY(!WindowRegistry::find<form9001>());
    }
    QVERIFY2(script.shown().isEmpty(), qPrintable(script.messages().join(u'|')));
}

// The message list must hold the question alone, so an error shown on the way fails the step.
// After this the order lives on only in the database and in m_orderCode and m_orderNumber.
void Road::saveOrder()
{
    Form4001 *order = WindowRegistry::find<Form4001>();
    QVERIFY(order);
    MessageScript script;
    // Cancel at the question: the order is done and its window closes.
    script.answer(MessageAnswer::Cancel);
    order->Text.at(6)->setFocus();
    QTest::keyClick(order->Text.at(6), Qt::Key_F12);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("保存成功,是否继续添加？")});
    QTRY_VERIFY(!WindowRegistry::find<Form4001>());
}

// Leaves Form5001 open, which printSampleReport needs. Text[1] is not filled with typeInto: its
// first letter opens the customer picker, and choosing there fills number and name together. K
// finds addCustomer's K001 as the only match, so the picker shows two rows with the captions.
void Road::recordSample()
{
    QAction *samples = entry(QStringLiteral("M_ybjl"));
    QVERIFY(samples);
    samples->trigger();
    auto *list = WindowRegistry::find<Form5001>();
    QVERIFY(list);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QVERIFY(whileShown<Form5002>([&] { QTest::keyClick(list->Grid1, Qt::Key_F6); }, [&](Form5002 *dialog) {
        QTRY_COMPARE(QApplication::focusWidget(), textBox(*dialog, 0));
        QVERIFY(typeInto(dialog->Text[0], SampleName));
        bringToFront(dialog->Text[1]);
        dialog->Text[1]->setFocus();
        QTRY_VERIFY(dialog->Text[1]->hasFocus());
        QVERIFY(whileShown<Form001>([&] { QTest::keyClicks(dialog->Text[1], QStringLiteral("K")); },
                                    [&](Form001 *picker) {
                                        QTRY_COMPARE(picker->Grid1->rows(), 2);
                                        QTest::keyClick(picker->Text, Qt::Key_Return);
                                        QTest::keyClick(picker->Grid1, Qt::Key_Return);
                                    }));
        QCOMPARE(dialog->Text[1]->text(), QStringLiteral("K001"));
        QCOMPARE(dialog->Text[2]->text(), Customer);
        QVERIFY(typeInto(dialog->Combo[0], QStringLiteral("租借")));
        QVERIFY(typeInto(dialog->Text[3], QStringLiteral("2")));
        QVERIFY(typeInto(dialog->Text[4], QStringLiteral("150")));
        QVERIFY(typeInto(dialog->Combo[1], QStringLiteral("否")));
        QVERIFY(typeInto(dialog->Text[6], QStringLiteral("展厅用")));
        press(Qt::Key_F12);
        press(Qt::Key_Escape);
    }));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("添加成功！")});
    QVERIFY(rowHolding(*list->Grid1, SampleName) > 0);
}

// Prints from the list that recordSample left open and closes it at the end. The report must carry
// the sample's name and the customer picked for it; no message is allowed on the way.
void Road::printSampleReport()
{
    auto *list = WindowRegistry::find<Form5001>();
    QVERIFY(list);
    MessageScript script;
    QTest::keyClick(list->Grid1, Qt::Key_F9);
    form9001 *view = WindowRegistry::find<form9001>();
    QVERIFY(view);
    QTRY_VERIFY(!view->isBuilding());
    const QString text = sheetText(*view->Grid1);
    QVERIFY2(text.contains(SampleName) && text.contains(Customer), qPrintable(text));
    saveShot(view, QStringLiteral("road-sample-report.png"), m_db.backend());
    QVERIFY(printToPdf(QStringLiteral("sample.pdf")) >= 1);
    view->close();
    QTRY_VERIFY(!WindowRegistry::find<form9001>());
    QTest::keyClick(list->Grid1, Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find<Form5001>());
    QVERIFY2(script.shown().isEmpty(), qPrintable(script.messages().join(u'|')));
}

// The supplier and both materials must be stored, and the main window open. Receipts count on
// their own: the number ends in 001 whether or not an order has taken the same number today.
void Road::saveReceipt()
{
    main()->OpenNewPurchaseReceipt();
    Form2001 *receipt = WindowRegistry::find<Form2001>();
    QVERIFY(receipt);
    QTRY_VERIFY(!receipt->Timer1->isActive() && !receipt->Lab_stcode->text().isEmpty());
    m_receiptCode = receipt->Lab_stcode->text();
    m_receiptNumber = receipt->Text.at(0)->text() + receipt->Text.at(1)->text();
    QCOMPARE(m_receiptNumber, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001"));

    bringToFront(receipt->Text.at(4));

    receipt->Text.at(4)->setFocus();

    QTRY_VERIFY(receipt->Text.at(4)->hasFocus());
    QVERIFY(whileShown<Form001>([&] { QTest::keyClicks(receipt->Text.at(4), QStringLiteral("G")); },
                                [&](Form001 *picker) {
                                    QTRY_COMPARE(picker->Grid1->rows(), 2);
                                    QTest::keyClick(picker->Text, Qt::Key_Return);
                                    QTest::keyClick(picker->Grid1, Qt::Key_Return);
                                }));
    QCOMPARE(receipt->Text.at(5)->text(), Supplier);
    QCOMPARE(receipt->Combo.at(0)->currentText(), QStringLiteral("现金"));
    QVERIFY(typeInto(receipt->Text.at(2), QStringLiteral("王五")));

    MessageScript script;
    // 400 × 1.25 = 500 and 20 × 8.4 = 168 make the 668.00 checked below. The prices differ from
    // the materials' own 1.2 and 8.5, so the sum also shows that the typed price wins over the
    // stored one.
    const struct { const char *typed; const char *id; const char *quantity; const char *price; } lines[] = {
        {"Y001", "Y001", "400", "1.25"}, {"Y002", "Y002", "20", "8.4"}};
    for (const auto &l : lines) {
        script.answer(MessageAnswer::Ok);
        QVERIFY(whileShown<Form2002>([&] { receipt->Command8->click(); }, [&](Form2002 *dialog) {
            QTRY_COMPARE(QApplication::focusWidget(), textBox(*dialog, 0));
            const QString typed = QString::fromLatin1(l.typed);
            // Y alone would match both materials, so the remaining characters go into the picker's
            // search box: Y001 leaves one match, and only then is Return pressed.
            QVERIFY(whileShown<Form001>([&] { QTest::keyClicks(dialog->Text[0], typed.left(1)); },
                                        [&](Form001 *picker) {
                                            QTest::keyClicks(picker->Text, typed.mid(1));
                                            QTRY_COMPARE(picker->Grid1->rows(), 2);
                                            QTest::keyClick(picker->Text, Qt::Key_Return);
                                            QTest::keyClick(picker->Grid1, Qt::Key_Return);
                                        }));
            QCOMPARE(dialog->Text[0]->text(), QString::fromLatin1(l.id));
            QVERIFY(typeInto(dialog->Text[6], QString::fromLatin1(l.quantity)));
            QVERIFY(typeInto(dialog->Text[7], QString::fromLatin1(l.price)));
            QTest::keyClick(dialog->Text[7], Qt::Key_Return);
            dialog->Command1->click();
            dialog->close();
        }));
    }
    QCOMPARE(receipt->Grid1->rows(), 3);
    QCOMPARE(receipt->Text1->text(), QStringLiteral("668.00"));
    saveShot(receipt, QStringLiteral("road-receipt.png"), m_db.backend());
    script.answer(MessageAnswer::Ok);
    receipt->Command1->click();
    QCOMPARE(script.messages(),
             (QStringList{QStringLiteral("添加成功！"), QStringLiteral("添加成功！"), QStringLiteral("保存成功!")}));
    // The next receipt is under way; its number stays free until it is saved.
    QTRY_VERIFY(!receipt->Lab_stcode->text().isEmpty() && receipt->Lab_stcode->text() != m_receiptCode);
}

// The action is sought directly, and a main window that is already gone gives null and fails at
// QVERIFY. The Ok is queued before trigger(), which raises the question. The step is done only
// when no window is registered any more, a state checkStoredRows counts on.
void Road::exitProgram()
{
    QAction *exit = main() ? main()->menuBar()->findChild<QAction *>(QStringLiteral("M_exit")) : nullptr;
    QVERIFY(exit);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    exit->trigger();
    QCOMPARE(script.messages(), QStringList{QStringLiteral("确定是否退出？")});
    QTRY_VERIFY(WindowRegistry::windows().isEmpty());
}

// Compares whole tables, not single rows, so a leftover or doubled record fails too. Run it after
// exitProgram: the open receipt window holds a placeholder row that goes with it. Column lists and
// expected values are matched by position, and everything is compared as text, so 668.00 on screen
// is 668 here.
void Road::checkStoredRows()
{
    using Rows = QList<QStringList>;
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(stored(QStringLiteral("dq_table"), {"dq_id", "dq_dname", "dq_sname", "dq_cname"}, "dq_id"),
             (Rows{{"0571", Region, Province, City}}));
    QCOMPARE(stored(QStringLiteral("jldw_table"), {"jldw_id", "jldw_name"}, "jldw_name"),
             (Rows{{"1", Kilogram}, {"2", Piece}}));
    QCOMPARE(stored(QStringLiteral("bz_table"), {"bz_name"}, "bz_name"), (Rows{{Bag}}));
    QCOMPARE(stored(QStringLiteral("sccj_table"), {"sccj_id", "sccj_name"}, "sccj_name"), (Rows{{"1", Workshop}}));
    const Rows customers = stored(QStringLiteral("kh_table"),
                                  {"kh_code", "kh_id", "kh_name", "kh_dq", "kh_sf", "kh_cs", "kh_pym"}, "kh_id");
    QCOMPARE(customers.size(), 1);
    // The program generates the code, so its value cannot be predicted; it is read here, checked
    // for length, and expected again in the sample's ybjl_khcode.
    const QString customerCode = customers.at(0).at(0);
    QCOMPARE(customerCode.size(), 38);
    QCOMPARE(customers.at(0).mid(1), (QStringList{"K001", Customer, Region, Province, City, "ADSC"}));
    QCOMPARE(stored(QStringLiteral("gys_table"), {"gys_id", "gys_name", "gys_jsfs"}, "gys_id"),
             (Rows{{"G001", Supplier, "现金"}}));
    QCOMPARE(stored(QStringLiteral("yllb_table"), {"yllb_yname", "yllb_fname", "yllb_name"}, "yllb_name"),
             (Rows{{"原料", "主料", MaterialLeaf}}));
    QCOMPARE(stored(QStringLiteral("ylsx_table"),
                    {"ylsx_id", "ylsx_name", "ylsx_cd", "ylsx_bz", "ylsx_jldw", "ylsx_yllb", "ylsx_jhdj", "ylsx_pym"},
                    "ylsx_id"),
             (Rows{{"Y001", Quartz, City, Bag, Kilogram, MaterialLeaf, "1.2", "SYS"},
                   {"Y002", Resin, City, Bag, Kilogram, MaterialLeaf, "8.5", "SZ"}}));
    QCOMPARE(stored(QStringLiteral("cplb_table"), {"cplb_yname", "cplb_fname", "cplb_name"}, "cplb_name"),
             (Rows{{"人造石", "板材", ProductLeaf}}));
    const Rows products = stored(QStringLiteral("cpsx_table"),
                                 {"cpsx_code", "cpsx_ID", "cpsx_name", "cpsx_bz", "cpsx_jldw", "cpsx_yllb", "cpsx_jhdj",
                                  "cpsx_bzzlsl", "cpsx_bzzldw", "cpsx_bztjsl", "cpsx_bztjdw", "cpsx_zzgy"},
                                 "cpsx_ID");
    QCOMPARE(products.size(), 1);
    const QString productCode = products.at(0).at(0);
    QCOMPARE(productCode.size(), 38);
    // The values from 2500 onward were typed in the formula editor, not in addProduct, so this
    // proves that saving a formula also updates the product.
    QCOMPARE(products.at(0).mid(1), (QStringList{"CP01", Product, Bag, Piece, ProductLeaf, "300", "2500", Kilogram,
                                                 "1", "立方米", "先混料后浇注"}));
    // Lines are numbered in the order the materials were picked. The prices come from the material
    // records, and cppf_sscp ties each line to the product's generated code.
    QCOMPARE(stored(QStringLiteral("cppf_table"), {"cppf_num", "cppf_ID", "cppf_name", "cppf_ylyl", "cppf_jldw",
                                                   "cppf_cbdj", "cppf_sscp"},
                    "cppf_num"),
             (Rows{{"01", "Y001", Quartz, "70", Kilogram, "1.2", productCode},
                   {"02", "Y002", Resin, "30", Kilogram, "8.5", productCode}}));

    // The style catalogue the chooser's dialogs entered.
    const Rows categories = stored(QStringLiteral("sc_yslb_table"), {"sc_yslb_code", "sc_yslb_name"}, "sc_yslb_name");
    QCOMPARE(categories.size(), 1);
    QCOMPARE(categories.at(0).at(0).size(), 38);
    QCOMPARE(categories.at(0).at(1), Shaped);
    Rows styles = stored(QStringLiteral("sc_ysmc_table"),
                         {"sc_ysmc_code", "sc_ysmc_name", "sc_ysmc_l", "sc_ysmc_w", "sc_ysmc_h", "sc_ysmc_tj",
                          "sc_ysmc_dw", "sc_ysmc_path", "sc_ysmc_sslb"},
                         "sc_ysmc_name");
    QCOMPARE(styles.size(), 2);
    // The codes are unpredictable, so after the length check they are removed and the rows compare
    // without them. The sized style stores its three sizes and no volume, the volume style the
    // reverse.
    for (QStringList &style : styles) {
        QCOMPARE(style.at(0).size(), 38);
        style.removeFirst();
    }
    QCOMPARE(styles, (Rows{{SizeStyle, "600", "600", "20", "", "", "", Square},
                           {Column, "", "", "", "25000", "立方厘米", "", Shaped}}));

    // The order: one saved header (each of the review's writes counted), no placeholder left; its
    // tasks as the review left them; its material lines for their weight.
    const QString remark = Remark + ReviewNote;
    // The totals add up the three tasks that are left: 0.03 + 0.07 + 0.014 = 0.114 and 75 + 175 +
    // 35 = 285.
    QCOMPARE(stored(QStringLiteral("scd_table"),
                    {"scd_code", "scd_dh", "scd_scrq", "scd_zdr", "scd_zdrq", "scd_cpid", "scd_cpmc", "scd_cpcode",
                     "scd_sccj", "scd_sm", "scd_tjhj", "scd_tjdw", "scd_zlhj", "scd_zldw", "scd_ylzlhj", "scd_ylzldw",
                     "scd_zzgy", "scd_zt", "scd_ver"},
                    "scd_dh"),
             (Rows{{m_orderCode, m_orderNumber, today, "Admin", today, "CP01", Product, productCode, Workshop, remark,
                    "0.114", "立方米", "285", Kilogram, "285", Kilogram, "先混料后浇注", "1", "3"}}));
    // These nine values repeat the header in each task row and must follow the order of
    // taskColumns, right after the code.
    const QStringList orderColumns{m_orderNumber, today, "Admin", today, "CP01", Product, productCode, Workshop, remark};
    const QStringList taskColumns{"scd_mx_code", "scd_mx_dh", "scd_mx_scrq", "scd_mx_zdr", "scd_mx_zdrq", "scd_mx_cpid",
                                  "scd_mx_cpmc", "scd_mx_cpcode", "scd_mx_sccj", "scd_mx_sm", "scd_mx_yslb",
                                  "scd_mx_ysmc", "scd_mx_khmc", "scd_mx_sl", "scd_mx_cd", "scd_mx_kd", "scd_mx_gd",
                                  "scd_mx_tj", "scd_mx_tjhj", "scd_mx_tjdw", "scd_mx_zl", "scd_mx_zlhj", "scd_mx_zldw",
                                  "scd_mx_sscode"};
    const auto task = [&](const QString &code, const QStringList &values) {
        return QStringList{code} + orderColumns + values + QStringList{m_orderCode};
    };
    // With sizes in millimetres, 1000 × 500 × 20 is 0.01 立方米, which times 2500 gives 25 per piece
    // and 75 for 3. 600 × 600 × 20 is 0.0072, stored as 0.007, and what follows uses the rounded
    // value: 0.007 × 10 = 0.07 and 0.007 × 2500 = 17.5, not 18.
    Rows tasks{task(m_slabTask, {Square, Custom, Customer, "3", "1000", "500", "20", "0.01", "0.03", "立方米", "25", "75",
                                 Kilogram}),
               task(m_sizeTask, {Square, SizeStyle, Customer, "10", "600", "600", "20", "0.007", "0.07", "立方米", "17.5",
                                 "175", Kilogram}),
               task(m_reviewTask, {Square, SizeStyle, "", "2", "600", "600", "20", "0.007", "0.014", "立方米", "17.5",
                                   "35", Kilogram})};
    // Task codes are generated, so their order is unknown beforehand. Each row begins with its
    // code, and sorting the rows therefore matches the query's order by scd_mx_code.
    std::sort(tasks.begin(), tasks.end());
    QCOMPARE(stored(QStringLiteral("scd_mx_table"), taskColumns, "scd_mx_code"), tasks);
    // The 285 Kilogram are split by the formula: 70 % is 199.5 and 30 % is 85.5. Cost is weight
    // times the stored price: 199.5 × 1.2 = 239.4 and 85.5 × 8.5 = 726.75.
    QCOMPARE(stored(QStringLiteral("scd_pf_table"),
                    {"scd_pf_dh", "scd_pf_scrq", "scd_pf_zdr", "scd_pf_zdrq", "scd_pf_cpid", "scd_pf_cpmc",
                     "scd_pf_sccj", "scd_pf_sm", "scd_pf_xuhao", "scd_pf_ylid", "scd_pf_ylmc", "scd_pf_bfb",
                     "scd_pf_yl", "scd_pf_jldw", "scd_pf_sscode", "scd_pf_bzyl", "scd_pf_bzjldw", "scd_pf_yldj",
                     "scd_pf_cbje"},
                    "scd_pf_xuhao"),
             (Rows{{m_orderNumber, today, "Admin", today, "CP01", Product, Workshop, remark, "01", "Y001", Quartz,
                    "70", "199.5", Kilogram, m_orderCode, "199.5", Kilogram, "1.2", "239.4"},
                   {m_orderNumber, today, "Admin", today, "CP01", Product, Workshop, remark, "02", "Y002", Resin, "30",
                    "85.5", Kilogram, m_orderCode, "85.5", Kilogram, "8.5", "726.75"}}));
    // The slab drawings of the tasks that stay; none for the volume style.
    for (const QString &code : {m_slabTask, m_sizeTask, m_reviewTask})
        QVERIFY2(QFileInfo::exists(TaskDrawingPath(code)), qPrintable(code));
    QVERIFY(!QFileInfo::exists(TaskDrawingPath(m_volumeTask)));

    QCOMPARE(stored(QStringLiteral("ybjl_table"),
                    {"ybjl_ybmc", "ybjl_khcode", "ybjl_khid", "ybjl_khmc", "ybjl_fcfs", "ybjl_sl", "ybjl_yjjg",
                     "ybjl_sffh", "ybjl_sm"},
                    "ybjl_ybmc"),
             (Rows{{SampleName, customerCode, "K001", Customer, "租借", "2", "150", "否", "展厅用"}}));

    // The receipt: its header and two lines; the next receipt's placeholder
    // went with its window, the working rows with the save.
    QCOMPARE(stored(QStringLiteral("cgrk_table"), {"cgrk_code", "cgrk_id", "cgrk_gysid", "cgrk_gysmc", "cgrk_cgy", "cgrk_jsfs",
                                                   "cgrk_je", "cgrk_sfqd"},
                    "cgrk_id"),
             (Rows{{m_receiptCode, m_receiptNumber, "G001", Supplier, "王五", "现金", "668", "1"}}));
    QCOMPARE(stored(QStringLiteral("cgrk_mx_table"),
                    {"cgrk_mx_id", "cgrk_mx_ylid", "cgrk_mx_ylmc", "cgrk_mx_jldw", "cgrk_mx_sl", "cgrk_mx_grdj",
                     "cgrk_mx_je"},
                    "cgrk_mx_ylid"),
             (Rows{{m_receiptNumber, "Y001", Quartz, Kilogram, "400", "1.25", "500"},
                   {m_receiptNumber, "Y002", Resin, Kilogram, "20", "8.4", "168"}}));
    QCOMPARE(stored(QStringLiteral("ls_cgrk_table"), {"ls_cgrk_id"}, "ls_cgrk_id"), Rows{});
}
