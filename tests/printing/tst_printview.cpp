// The print view window: its load, menus, toolbar, keys, sheet commands and
// file commands with their messages.

#include "printfolder.h"

#include "platform/grid/range.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "support/messagescript.h"
#include "platform/waitpicture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

using namespace sheet;

namespace {

// Shows the window at a fixed size and hands out a borrowed pointer. The window comes from
// WindowRegistry, so a call while one is open gives that same window again, as
// oneInstanceFreshAfterClose() checks. Activation is only requested here; tests that send
// shortcuts still have to wait until the window is active.
form9001 *openView()
{
    form9001 *view = WindowRegistry::get<form9001>();
    view->resize(900, 600);
    view->show();
    view->activateWindow();
    return view;
}

// Looks the entry up by its object name among all descendants of the window, so menu entries and
// toolbar buttons are found alike. An unknown name gives null, which trigger() turns into a test
// failure.
QAction *action(form9001 *view, const QString &name)
{
    return view->findChild<QAction *>(name);
}

// Fires the entry as a click would and runs its handler before returning, so the state can be
// compared right after the call. A failed QVERIFY2 leaves only this helper: the failure is
// recorded, but the calling test goes on with its next line.
void trigger(form9001 *view, const QString &name)
{
    QAction *a = action(view, name);
    QVERIFY2(a, qPrintable(name));
    a->trigger();
}

// The captions of a menu's entries, separators as "-".
QStringList captions(const QMenu *menu)
{
    // The texts keep their "&" mnemonics and trailing dots, so the expected lists have to spell
    // them too.
    QStringList out;
    for (const QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

// Every test builds its PrintFolder before it opens the window, because the window takes its
// application folder and sample paths while loading. Tests with a _data() partner run once per
// row, and each run opens the window anew through openView().
class PrintViewTests : public QObject
{
    Q_OBJECT

private slots:
    void loadGivesNewSheetDefaults();
    void toolbarAndMenus();
    void shortcuts_data();
    void shortcuts();
    void windowKeysOnlyWithWindowFocus();
    void newFileKeepsFontBoxes();
    void boldTakesOppositeOfActiveCell();
    void borderEntries_data();
    void borderEntries();
    void fontSizeBox();
    void countPrompt_data();
    void countPrompt();
    void wholeColumnOfHugeSheet();
    void fileCommands_data();
    void fileCommands();
    void samples_data();
    void samples();
    void directPrintWithoutPrinterIsReported();
    void resizeKeepsSheetBelowBoxes();
    void oneInstanceFreshAfterClose();
};

// Checks the state right after loading, before any command has run. newFileKeepsFontBoxes() later
// expects the same paper size and footer again, so a changed default has to be changed in both
// tests.
void PrintViewTests::loadGivesNewSheetDefaults()
{
    PrintFolder folder;
    form9001 *view = openView();
    QCOMPARE(view->windowTitle(), QStringLiteral("    打印查看    "));
    // Every installed font, the first one included.
    const QStringList families = QFontDatabase::families();
    // The expected count comes from the font database of the running machine, so the test doesn't
    // depend on which fonts are installed there.
    QCOMPARE(view->Combo1->count(), families.size());
    QCOMPARE(view->Combo1->itemText(0), families.first());
    // The sizes run from 1 to 40, so index n - 1 holds size n: index 39 is "40". fontSizeBox()
    // relies on this when it picks index 13 for size 14.
    QCOMPARE(view->Combo2->count(), 40);
    QCOMPARE(view->Combo2->itemText(39), QStringLiteral("40"));
    QCOMPARE(view->Combo2->currentText(), QStringLiteral("9"));
    QCOMPARE(view->Combo1->currentText(), QStringLiteral("宋体"));
    const SheetModel *m = view->Grid1->model();
    QCOMPARE(m->defaultFont().family(), QStringLiteral("宋体"));
    QCOMPARE(m->defaultFont().pointSizeF(), 9.0);
    QCOMPARE(m->sheetOption(1), 1);
    QCOMPARE(m->sheetOption(2), 1);
    const PageSetup &ps = m->pageSetup();
    QCOMPARE(ps.paperSize(), 9);
    QCOMPARE(ps.margin(Margin::Left), 2.0);
    QCOMPARE(ps.margin(Margin::Top), 3.0);
    QCOMPARE(ps.margin(Margin::Right), 2.0);
    QCOMPARE(ps.margin(Margin::Bottom), 3.0);
    QCOMPARE(ps.margin(Margin::Header), 2.0);
    QCOMPARE(ps.margin(Margin::Footer), 2.0);
    // The footer is kept with its & codes; they are not replaced by numbers in the page setup.
    QCOMPARE(ps.footer, QStringLiteral("Page &P Of &N"));
    QCOMPARE(ps.footerAlignment(), 2);
    QCOMPARE(ps.footerFont.family(), QStringLiteral("Courier New"));
    QCOMPARE(ps.footerFont.pointSizeF(), 8.0);
    // The sample paths below are built by plain concatenation, which gives a valid path only if
    // the folder already ends with a separator.
    QVERIFY(view->AppFolder.endsWith(QDir::separator()));
    QCOMPARE(view->mnuSample1->text(), view->AppFolder + QStringLiteral("Sample.cel"));
    QCOMPARE(view->mnuSample2->text(), view->AppFolder + QStringLiteral("Sample.xml"));
    // isHidden() asks for the widget's own hidden state, so it tells that the picture itself was
    // hidden, not merely that a parent isn't on screen.
    QVERIFY(view->picLOAD->isHidden());
}

// Compares whole lists, so an entry that is missing, added, renamed or moved fails the test. The
// object names are part of the check for the toolbar because the other tests reach its buttons by
// them.
void PrintViewTests::toolbarAndMenus()
{
    PrintFolder folder;
    form9001 *view = openView();
    QStringList buttons;
    for (const QAction *a : view->Toolbar1->actions())
        buttons << a->objectName() + u'=' + a->text();
    QCOMPARE(buttons, QStringList({
                          QStringLiteral("T_new=新建(F6)"), QStringLiteral("T_open=打开(F7)"), QStringLiteral("T_save=保存(F4)"),
                          QStringLiteral("T_print=打印(F10)"), QStringLiteral("T_yl=打印预览(F9)"),
                          QStringLiteral("T_hbdyg=合并单元格"), QStringLiteral("T_cfdyg=取消合并单元格"),
                          QStringLiteral("T_delerow=删除行"), QStringLiteral("T_insertrow=插入行"),
                          QStringLiteral("T_delecol=删除列"), QStringLiteral("T_insertcol=插入列"),
                          QStringLiteral("T_printset=打印设置"), QStringLiteral("T_close=关闭"),
                      }));
    for (const QAction *a : view->Toolbar1->actions())
        QVERIFY(!a->icon().isNull());
    QCOMPARE(view->menuBar->actions().at(0)->text(), QStringLiteral("文件(&F)"));
    QCOMPARE(view->menuBar->actions().at(1)->text(), QStringLiteral("表格设置(&A)"));
    QStringList file = captions(view->mnuFile);
    // Entries 14 and 15 show full paths that depend on the test folder. They are replaced by fixed
    // words to let the whole menu be compared at once; loadGivesNewSheetDefaults() checks the real
    // texts.
    file[14] = QStringLiteral("sample 1");
    file[15] = QStringLiteral("sample 2");
    QCOMPARE(file, QStringList({
                       QStringLiteral("新建(&N)"), QStringLiteral("打开(&O) ..."), QStringLiteral("保存(&S) ..."), QStringLiteral("-"),
                       QStringLiteral("输出到Excel ..."), QStringLiteral("输出到CSV..."), QStringLiteral("输出到HTML ..."),
                       QStringLiteral("输出到XML ..."), QStringLiteral("导入XML文件 ..."), QStringLiteral("-"),
                       QStringLiteral("页面设置 ..."), QStringLiteral("打印预览(&V)"), QStringLiteral("打印(&P)"), QStringLiteral("-"),
                       QStringLiteral("sample 1"), QStringLiteral("sample 2"), QStringLiteral("-"), QStringLiteral("退出(&X)"),
                   }));
    QCOMPARE(captions(view->mnuAction), QStringList({
                                            QStringLiteral("设置文字颜色"), QStringLiteral("设置背景颜色"), QStringLiteral("设置对齐方式"),
                                            QStringLiteral("设置字体"), QStringLiteral("-"), QStringLiteral("设置自动换行"),
                                            QStringLiteral("取消自动换行"), QStringLiteral("-"), QStringLiteral("设置单元格边框"),
                                            QStringLiteral("取消单元格边框"), QStringLiteral("-"), QStringLiteral("合并单元格"),
                                            QStringLiteral("取消合并单元格"), QStringLiteral("-"), QStringLiteral("锁定单元格"),
                                            QStringLiteral("取消锁定单元格"), QStringLiteral("-"), QStringLiteral("清除全部"),
                                            QStringLiteral("清除格式"), QStringLiteral("清除文字"), QStringLiteral("-"),
                                            QStringLiteral("整行删除单元格"), QStringLiteral("整列删除单元格"), QStringLiteral("-"),
                                            QStringLiteral("插入行"), QStringLiteral("插入列"), QStringLiteral("-"),
                                            QStringLiteral("设置行数"), QStringLiteral("设置列数"),
                                        }));
    QCOMPARE(captions(view->findChild<QMenu *>(QStringLiteral("mnuSetFont_Size"))),
             QStringList({"8", "9", "10", "12", "14", "16", "18", "24", "36"}));
    // The font menu is compared by its number of entries only, since the names depend on the
    // machine.
    QCOMPARE(view->findChild<QMenu *>(QStringLiteral("mnuSetFont_Name"))->actions().size(), QFontDatabase::families().size());
    QCOMPARE(captions(view->findChild<QMenu *>(QStringLiteral("mnuSetAlignment"))),
             QStringList({"LeftTop", "LeftCenter", "LeftBottom", "CenterTop", "CenterCenter", "CenterBottom", "RightTop",
                          "RightCenter", "RightBottom"}));
}

// Each row names an entry by its object name. The border entries carry an index in theirs, such as
// mnuSetBorder(6), and have to be written exactly like that to be found.
void PrintViewTests::shortcuts_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("new") << QStringLiteral("mnuNewFile") << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("open") << QStringLiteral("mnuOpen") << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("save") << QStringLiteral("mnuSave") << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("print") << QStringLiteral("mnuDirectPrint") << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("merge") << QStringLiteral("mnuMergeCell") << QKeySequence(Qt::CTRL | Qt::Key_M);
    QTest::newRow("lock") << QStringLiteral("mnuLockCell") << QKeySequence(Qt::CTRL | Qt::Key_L);
    QTest::newRow("inside lines") << QStringLiteral("mnuSetBorder(6)") << QKeySequence(Qt::CTRL | Qt::Key_I);
    QTest::newRow("thick outline") << QStringLiteral("mnuSetBorder(8)") << QKeySequence(Qt::CTRL | Qt::Key_B);
}

void PrintViewTests::shortcuts()
{
    QFETCH(QString, entry);
    QFETCH(QKeySequence, keys);
    PrintFolder folder;
    form9001 *view = openView();
    // Qt delivers shortcuts only to the active window, so keys sent earlier could get lost.
    QVERIFY(QTest::qWaitForWindowActive(view));
    QAction *a = action(view, entry);
    QCOMPARE(a->shortcut(), keys);
    // The counter is captured by reference and is expected to go to 1 and then 2, which also shows
    // that one key press doesn't fire the entry twice.
    int fired = 0;
    // Count the entry instead of letting it do its work (no dialogs).
    disconnect(a, &QAction::triggered, view, nullptr);
    connect(a, &QAction::triggered, this, [&fired] { ++fired; });
    // From the sheet, and from the sheet's editor while typing.
    view->Grid1->setFocus();
    view->Grid1->setCurrentCell(2, 2);
    // Each sequence in the table has a single chord, so keys[0] is the whole shortcut.
    QTest::keyClick(view->Grid1, keys[0].key(), keys[0].keyboardModifiers());
    QCOMPARE(fired, 1);
    // Typing a letter opens the cell editor, which then holds the focus. The next key therefore
    // goes to the focus widget and not to the grid.
    QTest::keyClick(view->Grid1, Qt::Key_A);
    QVERIFY(view->Grid1->isEditing());
    QTest::keyClick(QApplication::focusWidget(), keys[0].key(), keys[0].keyboardModifiers());
    QCOMPARE(fired, 2);
}

// The same key does different things depending on the focus: F6 in the sheet leaves the content
// alone, while F6 on the window itself starts a new sheet. The text in cell (1, 1) tells the two
// apart.
void PrintViewTests::windowKeysOnlyWithWindowFocus()
{
    PrintFolder folder;
    form9001 *view = openView();
    QVERIFY(QTest::qWaitForWindowActive(view));
    view->Grid1->setCellText(1, 1, QStringLiteral("保留"));
    view->Grid1->setFocus();
    QTest::keyClick(view->Grid1, Qt::Key_F6);
    QCOMPARE(view->Grid1->cellText(1, 1), QStringLiteral("保留"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F4);   // the caption's key saves nothing
    QCOMPARE(view->Grid1->cellText(1, 1), QStringLiteral("保留"));
    QTest::keyClick(view, Qt::Key_F6);
    QCOMPARE(view->Grid1->cellText(1, 1), QString());
    // The window is deleted after Escape, possibly only in a later pass of the event loop. The
    // guard turns null at that moment, and QTRY_VERIFY keeps events running until then; view must
    // not be used afterwards.
    QPointer<form9001> guard(view);
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!guard);
}

// A new file resets the cells, the sheet size and the page setup, but leaves the size box as the
// user set it. Each value is moved away from its default first, so that a reset can be told from a
// value that never changed.
void PrintViewTests::newFileKeepsFontBoxes()
{
    PrintFolder folder;
    form9001 *view = openView();
    view->Grid1->setCellText(3, 3, QStringLiteral("x"));
    view->Grid1->model()->pageSetup().setPaperSize(1);
    view->Combo2->setCurrentText(QStringLiteral("14"));
    trigger(view, QStringLiteral("T_new"));
    // The counts include row 0 and column 0, so 51 and 11 mean 50 rows and 10 columns besides
    // them.
    QCOMPARE(view->Grid1->rows(), 51);
    QCOMPARE(view->Grid1->cols(), 11);
    QCOMPARE(view->Grid1->cellText(3, 3), QString());
    QCOMPARE(view->Grid1->model()->pageSetup().paperSize(), 9);
    QCOMPARE(view->Grid1->model()->pageSetup().footer, QStringLiteral("Page &P Of &N"));
    QCOMPARE(view->Combo2->currentText(), QStringLiteral("14"));
}

// The new state is taken from the active cell and given to the whole selection; cells are not
// flipped one by one. With (2, 2) bold and (3, 3) not, the first run makes all four cells plain,
// where flipping would have made (3, 3) bold. The second run finds (2, 2) plain and makes the
// block bold.
void PrintViewTests::boldTakesOppositeOfActiveCell()
{
    PrintFolder folder;
    form9001 *view = openView();
    SheetModel *m = view->Grid1->model();
    m->setCellBold(2, 2, true);
    m->setCellBold(3, 3, false);
    // The active cell is set before the selection because the command reads its present state from
    // there.
    view->Grid1->setCurrentCell(2, 2);
    view->Grid1->selectRange(2, 2, 3, 3);
    trigger(view, QStringLiteral("mnuSetFont_B"));
    for (int r = 2; r <= 3; ++r)
        for (int c = 2; c <= 3; ++c)
            QVERIFY(!m->cellFont(r, c).bold());
    trigger(view, QStringLiteral("mnuSetFont_B"));
    QVERIFY(m->cellFont(3, 3).bold());
}

// The numbers are line styles: 0 is no line, 1 thin and 2 thick. borderEntries() starts with thick
// lines everywhere, so a 2 means the entry left that line alone or drew it thick, and a 1 or 0
// means it changed it. The "left" row, for example, expects 1, 2, 2: only the outer edge turns
// thin.
void PrintViewTests::borderEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("outer");   // style of the block's left edge
    QTest::addColumn<int>("inner");   // style of an inside vertical line
    QTest::addColumn<int>("innerH");  // style of an inside horizontal line
    QTest::newRow("left") << QStringLiteral("mnuSetBorder(2)") << 1 << 2 << 2;
    QTest::newRow("inside vertical") << QStringLiteral("mnuSetBorder(5)") << 2 << 1 << 2;
    QTest::newRow("inside lines") << QStringLiteral("mnuSetBorder(6)") << 2 << 1 << 1;
    QTest::newRow("thin outline") << QStringLiteral("mnuSetBorder(7)") << 1 << 2 << 2;
    QTest::newRow("thick outline") << QStringLiteral("mnuSetBorder(8)") << 2 << 2 << 2;
    QTest::newRow("no borders") << QStringLiteral("mnuCancelBorder") << 0 << 0 << 0;
}

void PrintViewTests::borderEntries()
{
    QFETCH(QString, entry);
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, innerH);
    PrintFolder folder;
    form9001 *view = openView();
    SheetModel *m = view->Grid1->model();
    // Every line thick first, so each entry shows what it changes.
    Range all(m, 2, 2, 4, 4);
    // Four outer edges and two inside directions together cover all the lines of the block.
    for (Edge e : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom, Edge::InsideVertical, Edge::InsideHorizontal})
        all.setBorder(e, Line::Thick);
    view->Grid1->selectRange(2, 2, 4, 4);
    trigger(view, entry);
    // In the block from (2, 2) to (4, 4) the left border of (3, 2) lies on the outline, while the
    // left and top borders of (3, 3) are inside lines. Both cells are in the middle row, away from
    // the top and bottom outline.
    QCOMPARE(int(m->leftBorder(3, 2)), outer);
    QCOMPARE(int(m->leftBorder(3, 3)), inner);
    QCOMPARE(int(m->topBorder(3, 3)), innerH);
}

// Works in both directions: choosing a size formats the selection, and moving to a cell shows that
// cell's size in the box.
void PrintViewTests::fontSizeBox()
{
    PrintFolder folder;
    form9001 *view = openView();
    view->Grid1->model()->setCellFontSize(5, 5, 10.5);
    view->Grid1->setCurrentCell(2, 2);
    view->Grid1->selectRange(2, 2, 3, 3);
    // Setting the index from code doesn't emit activated(), which QComboBox sends only for a
    // choice by the user, so the signal is emitted by hand. Index 13 is size 14.
    view->Combo2->setCurrentIndex(13);
    emit view->Combo2->activated(13);
    QCOMPARE(view->Grid1->model()->cellFont(3, 3).pointSizeF(), 14.0);
    view->Grid1->setCurrentCell(5, 5);
    // The box lists whole sizes only, so the 10.5 of this cell appears as 10.
    QCOMPARE(view->Combo2->currentText(), QStringLiteral("10"));
    view->Grid1->setCurrentCell(2, 2);
    QCOMPARE(view->Combo2->currentText(), QStringLiteral("14"));
}

// An answer is read as the number at its start, so "20abc" gives 20 and "abc" gives nothing
// usable. Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. Accepted counts
// run from 1 to 10,000,000 with both ends included; an answer outside that range leaves the sheet
// as it was.
void PrintViewTests::countPrompt_data()
{
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QString>("answer");   // "cancel" cancels
    QTest::addColumn<int>("expected");     // -1: unchanged
    QTest::newRow("12.5 rows") << true << QStringLiteral("12.5") << 12;
    QTest::newRow("13.5 rows") << true << QStringLiteral("13.5") << 14;
    QTest::newRow("ten million") << true << QStringLiteral("10000000") << 10'000'000;
    QTest::newRow("too many") << true << QStringLiteral("10000001") << -1;
    QTest::newRow("zero") << true << QStringLiteral("0") << -1;
    QTest::newRow("no digits") << true << QStringLiteral("abc") << -1;
    QTest::newRow("empty") << true << QString() << -1;
    QTest::newRow("cancel") << true << QStringLiteral("cancel") << -1;
    QTest::newRow("columns") << false << QStringLiteral("20abc") << 20;
}

void PrintViewTests::countPrompt()
{
    QFETCH(bool, rows);
    QFETCH(QString, answer);
    QFETCH(int, expected);
    PrintFolder folder;
    form9001 *view = openView();
    const int before = rows ? view->Grid1->rows() : view->Grid1->cols();
    // The answer has to be queued before the command runs, because the prompt opens and is
    // answered inside trigger().
    MessageScript script;
    if (answer == u"cancel")
        script.cancelInput();
    else
        script.answerInput(answer);
    trigger(view, rows ? QStringLiteral("mnuSetRows") : QStringLiteral("mnuSetCols"));
    // One entry means the prompt alone: a refused or cancelled answer brings no second message and
    // no repeated question.
    QCOMPARE(script.shown().size(), 1);
    const MessageScript::Shown &prompt = script.shown().at(0);
    QCOMPARE(prompt.text, rows ? QStringLiteral("请输入行数（范围1~10,000,000）：") : QStringLiteral("请输入列数（范围1~10,000,000）："));
    QCOMPARE(prompt.title, QCoreApplication::applicationName());
    // The prompt proposes the present count, so accepting it unchanged keeps the size.
    QCOMPARE(prompt.proposed, QString::number(before));
    QCOMPARE(rows ? view->Grid1->rows() : view->Grid1->cols(), expected < 0 ? before : expected);
}

// Guards against work or memory that grows with the selection instead of with the used cells. A
// loop over ten million rows would make the commands very slow, and storing a format for each
// would break the storedRows() limit.
void PrintViewTests::wholeColumnOfHugeSheet()
{
    PrintFolder folder;
    form9001 *view = openView();
    SheetModel *m = view->Grid1->model();
    QVERIFY(view->Grid1->setRows(10'000'000));
    // One cell with content, so that the format can be checked on a used cell as well as on the
    // empty first row of the selection.
    m->setText(3, 2, QStringLiteral("内容"));
    view->Grid1->setCurrentCell(1, 2);
    view->Grid1->selectRange(1, 2, 9'999'999, 2);
    trigger(view, QStringLiteral("mnuSetFont_B"));
    trigger(view, QStringLiteral("mnuSetBackColor_Grey"));
    // What is used or shown is formatted; the empty rest costs nothing.
    QVERIFY(m->cellFont(3, 2).bold());
    QVERIFY(m->cellFont(1, 2).bold());
    QCOMPARE(m->cellBackColor(3, 2), QColor(224, 224, 224));
    QVERIFY(m->storedRows() < 1000);
    // Inserting as many rows again would pass the largest sheet: refused.
    MessageScript script;
    // The selection covers 9,999,999 rows and the sheet already has the full 10,000,000, so the
    // command ends with a message, which needs an answer queued beforehand.
    script.answer(MessageAnswer::Ok);
    trigger(view, QStringLiteral("T_insertrow"));
    QCOMPARE(view->Grid1->rows(), 10'000'000);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("行数不能超过10,000,000。")});
    // Deleting the huge selection shortens the sheet the same way.
    view->Grid1->selectRange(2, 1, 9'999'998, 10);
    trigger(view, QStringLiteral("mnuDeleteByRow"));
    // Rows count from 0 to 9,999,999. Deleting rows 2 to 9,999,998 removes 9,999,997 of them and
    // leaves 0, 1 and the last one, which makes 3.
    QCOMPARE(view->Grid1->rows(), 3);
    QVERIFY(m->storedRows() < 1000);
}

// Cancelling the file dialog is silent for saving, CSV and opening, but the XML export reports a
// failure even then; the "xml cancelled" row fixes this difference.
void PrintViewTests::fileCommands_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("file");       // "" cancels the dialog, "bad" a folder that does not exist
    QTest::addColumn<QString>("message");    // "" none; "error" the grid's lastError
    QTest::addColumn<QString>("title");
    const QString xmlOut = QStringLiteral("不能输出XML文件，请检查文件名是否正确，系统中是否注册了msxml3.dll。");
    const QString xmlIn = QStringLiteral("不能导入XML文件，请检查文件名是否正确，系统中是否注册了msxml3.dll。");
    // "app" is a marker that fileCommands() replaces with the application name when it compares
    // the title.
    const QString app = QStringLiteral("app");
    QTest::newRow("save") << "mnuSave" << "a.cel" << "保存成功。" << "提示";
    QTest::newRow("save cancelled") << "mnuSave" << "" << "" << "";
    QTest::newRow("save fails") << "mnuSave" << "bad" << "error" << app;
    QTest::newRow("excel") << "mnuExportToExcel" << "a.xlsx" << "输出成功。" << "提示";
    QTest::newRow("excel fails") << "mnuExportToExcel" << "bad" << "error" << app;
    QTest::newRow("csv") << "mnuExportToCSV" << "a.csv" << "输出成功。" << "提示";
    QTest::newRow("csv cancelled") << "mnuExportToCSV" << "" << "" << "";
    QTest::newRow("html fails") << "mnuExportHtml" << "bad" << "error" << app;
    QTest::newRow("xml") << "mnuExportToXML" << "a.xml" << "输出成功。" << "提示";
    QTest::newRow("xml cancelled") << "mnuExportToXML" << "" << xmlOut << "提示";
    QTest::newRow("import") << "mnuLoadFromXML" << "Sample.xml" << "导入成功。" << "提示";
    QTest::newRow("import bad") << "mnuLoadFromXML" << "Basic_set.ini" << xmlIn << "提示";
    QTest::newRow("open") << "mnuOpen" << "grid/scd.cel" << "" << "";
    QTest::newRow("open cancelled") << "mnuOpen" << "" << "" << "";
    QTest::newRow("open fails") << "mnuOpen" << "Basic_set.ini" << "不能打开文件。" << "错误";
}

// Runs one file command from the menu with a scripted file dialog and checks the single message
// that follows, or that there is none.
void PrintViewTests::fileCommands()
{
    QFETCH(QString, entry);
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(QString, title);
    PrintFolder folder;
    form9001 *view = openView();
    view->Grid1->setCellText(1, 1, QStringLiteral("内容"));
    MessageScript script;
    // The dialog's result is scripted before the command, and an answer for the message box is
    // queued only in rows that expect one.
    if (file.isEmpty())
        script.cancelFile();
    else
        script.chooseFile(file == u"bad" ? folder.file(QStringLiteral("none/out")) : folder.file(file));
    if (!message.isEmpty())
        script.answer(MessageAnswer::Ok);
    trigger(view, entry);
    const QStringList shown = script.messages();
    if (message.isEmpty()) {
        QCOMPARE(shown, QStringList());
        return;
    }
    QCOMPARE(shown.size(), 1);
    const MessageScript::Shown &box = script.shown().last();
    // The expected text is read from the grid after the command has failed, so the message must
    // pass on the grid's own error and not a fixed text.
    if (message == u"error")
        QCOMPARE(box.text, view->Grid1->lastError());
    else
        QVERIFY2(box.text.startsWith(message), qPrintable(box.text));
    QCOMPARE(box.title, title == u"app" ? QCoreApplication::applicationName() : title);
    QCOMPARE(box.icon, MessageIcon::Exclamation);
    // A success message alone doesn't prove that anything was written, so the plain save is also
    // checked on disk.
    if (entry == u"mnuSave" && file == u"a.cel")
        QVERIFY(QFile::exists(folder.file(QStringLiteral("a.cel"))));
}

void PrintViewTests::samples_data()
{
    QTest::addColumn<bool>("xml");
    QTest::addColumn<QByteArray>("content");   // empty: the shipped file; "-": no file
    QTest::addColumn<QString>("message");
    QTest::newRow("cel") << false << QByteArray() << QString();
    QTest::newRow("xml") << true << QByteArray() << QString();
    QTest::newRow("cel missing") << false << QByteArray("-") << QStringLiteral("文件不存在。");
    QTest::newRow("xml missing") << true << QByteArray("-") << QStringLiteral("文件不存在。");
    QTest::newRow("xml broken") << true << QByteArray("<sheet") << QStringLiteral("不能打开文件。");
}

// The sample file is removed or overwritten before the menu entry runs, as the entry reads it at
// that moment.
void PrintViewTests::samples()
{
    QFETCH(bool, xml);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    PrintFolder folder;
    const QString name = xml ? QStringLiteral("Sample.xml") : QStringLiteral("Sample.cel");
    if (content == "-")
        QFile::remove(folder.file(name));
    else if (!content.isEmpty())
        folder.write(name, content);
    form9001 *view = openView();
    // This text shows whether the sheet was replaced: it has to be gone after a good load and
    // still there after a failed one.
    view->Grid1->setCellText(1, 1, QStringLiteral("原来的"));
    MessageScript script;
    if (!message.isEmpty())
        script.answer(MessageAnswer::Ok);
    (xml ? view->mnuSample2 : view->mnuSample1)->trigger();
    if (message.isEmpty()) {
        QCOMPARE(script.messages(), QStringList());
        QCOMPARE(view->Grid1->cellText(1, 1), QStringLiteral("示例表格"));
        // A picture is expected as well as the text, so a load that reads only the cells would
        // fail here.
        QVERIFY(!view->Grid1->model()->images().keys().isEmpty());
        return;
    }
    QCOMPARE(script.messages(), QStringList{message});
    QCOMPARE(script.shown().at(0).title, QStringLiteral("错误"));
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Exclamation);
    // Holds for the broken XML too: "<sheet" can be opened but not parsed, and the old sheet must
    // survive that.
    QCOMPARE(view->Grid1->cellText(1, 1), QStringLiteral("原来的"));
}

// The expected message depends on the program finding no printer when the test runs.
void PrintViewTests::directPrintWithoutPrinterIsReported()
{
    PrintFolder folder;
    form9001 *view = openView();
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    trigger(view, QStringLiteral("T_print"));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("没有可用的打印机。")});
    QCOMPARE(script.shown().at(0).title, QCoreApplication::applicationName());
}

void PrintViewTests::resizeKeepsSheetBelowBoxes()
{
    PrintFolder folder;
    form9001 *view = openView();
    view->resize(1000, 700);
    // The sheet starts 73 pixels below the menu bar and takes all the rest. With a menu bar of 25
    // pixels it would start at 98 and be 602 high in this window.
    const int sheetTop = view->menuBar->height() + 73;
    QCOMPARE(view->Grid1->geometry(), QRect(0, sheetTop, 1000, 700 - sheetTop));
    // The box doesn't have to be a direct child of the window, so its position is mapped to window
    // coordinates before the comparison.
    QVERIFY(view->Combo1->mapTo(view, QPoint(0, 0)).y() + view->Combo1->height() <= sheetTop);
    // QRect::bottom() is the last row inside the rectangle, so "less than" allows the two to touch
    // but not to overlap.
    QVERIFY(view->Toolbar1->geometry().bottom() < view->Picture15->geometry().top());
    // Centres are whole pixels and get rounded, so a difference of up to 2 is accepted.
    QVERIFY((view->picLOAD->geometry().center() - view->rect().center()).manhattanLength() <= 2);
    QCOMPARE(view->picLOAD->size(), QSize(329, 44));
}

// While the window is open the registry returns the same object. After closing, the next request
// has to give a new one with default settings. The changed paper size proves this; comparing
// addresses would not, since a new object may get the old address.
void PrintViewTests::oneInstanceFreshAfterClose()
{
    PrintFolder folder;
    form9001 *view = openView();
    QCOMPARE(WindowRegistry::get<form9001>(), view);
    view->Grid1->model()->pageSetup().setPaperSize(1);
    QPointer<form9001> guard(view);
    trigger(view, QStringLiteral("T_close"));
    QTRY_VERIFY(!guard);
    form9001 *fresh = openView();
    QCOMPARE(fresh->Grid1->model()->pageSetup().paperSize(), 9);
}

// Lets the test program create the object without seeing its class, which is defined only in this
// source file.
QObject *makePrintViewTests()
{
    return new PrintViewTests;
}

#include "tst_printview.moc"
