/*
 * Covers the raw material list of Form1001: the dialogs it opens with F2, F6 and F7, deletion with
 * F8, its layout, and how it is opened and closed. The window starts with captions only, even when
 * ylsx_table has records, so a typical test stores records with storeMaterials, shows the window
 * with openList, puts rows in the grid with fillList and picks one with choose. Table and grid are
 * filled separately, which lets a test make them disagree on purpose. Message boxes are answered
 * from a MessageScript queued beforehand.
 */
#include "support/datafixtures.h"
#include "support/guiactions.h"

#include "app/mdimain.h"
#include "core/session.h"
#include "core/displayformats.h"
#include "grids/form002.h"
#include "materials/form1001.h"
#include "materials/form1002.h"
#include "materials/form1003.h"
#include "platform/grid/sheetgrid.h"
#include "support/messagescript.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString Title = QStringLiteral("系统提示");

// Pads n with zeros to 12 digits, so code(7) ends in 000000000007 and text order is number order.
QString code(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// A stored raw material: code, id, name, then the remaining columns null.
QVariantList material(int n, const QString &name)
{
    return {code(n), QStringLiteral("YL%1").arg(n), name};
}

bool storeMaterials(const QList<QVariantList> &rows)
{
    QString error;
    if (!replaceRows(QStringLiteral("ylsx_table"), rows, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return true;
}

// Sorted because the query names no order; a query that fails gives an empty list.
QStringList storedCodes()
{
    DbScope scope;
    QStringList codes;
    DbResult rs = RunSql(scope, QStringLiteral("select ylsx_code from ylsx_table"));
    for (; rs && !rs->eof(); rs->moveNext())
        codes.append(rs->text("ylsx_code"));
    codes.sort();
    return codes;
}

// The list's rows as its dialogs leave them: code, id and name.
QList<QStringList> listRows(const sheet::SheetGrid &grid)
{
    // Cell 0 is left out: in this grid the record code is in column 1.
    QList<QStringList> rows;
    for (int r = 1; r < grid.rows(); ++r)
        rows.append({grid.cellText(r, 1), grid.cellText(r, 2), grid.cellText(r, 3)});
    return rows;
}

// Fills the list the way the query dialog does: one row per record and the count.
void fillList(Form1001 *window, const QList<QVariantList> &rows)
{
    // addItem gets the cells joined by tabs; the first value, the code, lands in column 1. The
    // count is taken from the grid without its caption row, so rows that were already there are
    // counted too.
    for (const QVariantList &row : rows) {
        QStringList cells;
        for (const QVariant &value : row)
            cells.append(value.toString());
        window->Grid1->addItem(cells.join(QLatin1Char('\t')));
    }
    window->Text1->setText(QString::number(window->Grid1->rows() - 1));
}

// Shows the window and makes it active, since key presses and focus checks depend on that. There
// is no load to wait for: the list opens with its captions and no rows.
Form1001 *openList()
{
    Form1001 *window = WindowRegistry::get<Form1001>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// Column 2 is clicked because column 1, the code, has no width. Rows count from 1.
void choose(Form1001 *window, int row)
{
    sheet::SheetGrid *grid = window->Grid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, 2).center());
}

// Record n stands in grid row n once fillList has run, so tests use one number for the row and the
// code.
const QList<QVariantList> Three{material(1, QStringLiteral("钛白粉")), material(2, QStringLiteral("石英砂")),
                                material(3, QStringLiteral("不饱和树脂"))};

} // namespace

// Qt Test runs cleanup after each data row. resizeFollowsTheWindowSize has no backend column, as
// it uses no database.
class ListWindowTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void opensWithHeadersOnlyAndTheGridFocused_data() { addBackendColumn(); addBackendRows(); }
    void opensWithHeadersOnlyAndTheGridFocused();
    void menuBringsTheOpenWindowBackWithItsRows_data() { addBackendColumn(); addBackendRows(); }
    void menuBringsTheOpenWindowBackWithItsRows();

    void modifyAndDeleteWithNothingChosenDoNothing_data();
    void modifyAndDeleteWithNothingChosenDoNothing();

    void addKeyOpensTheAddDialogFromTheGrid_data() { addBackendColumn(); addBackendRows(); }
    void addKeyOpensTheAddDialogFromTheGrid();
    void modifyCopiesTheStoredRecordIntoTheDialog_data() { addBackendColumn(); addBackendRows(); }
    void modifyCopiesTheStoredRecordIntoTheDialog();
    void modifyOfARecordGoneMeanwhileDoesNothing_data() { addBackendColumn(); addBackendRows(); }
    void modifyOfARecordGoneMeanwhileDoesNothing();

    void deleteAsksBeforeRemoving_data();
    void deleteAsksBeforeRemoving();
    void deleteOfARecordGoneMeanwhileKeepsTheList_data() { addBackendColumn(); addBackendRows(); }
    void deleteOfARecordGoneMeanwhileKeepsTheList();
    void deleteThatFailsKeepsTheList_data() { addBackendColumn(); addBackendRows(); }
    void deleteThatFailsKeepsTheList();

    void resizeFollowsTheWindowSize_data();
    void resizeFollowsTheWindowSize();

    void columnSettingsSaveEmptiesTheListWithNewCaptions_data() { addBackendColumn(); addBackendRows(); }
    void columnSettingsSaveEmptiesTheListWithNewCaptions();

    void escapeClosesAndReopeningStartsEmpty_data() { addBackendColumn(); addBackendRows(); }
    void escapeClosesAndReopeningStartsEmpty();
};

// The main window goes first, as it can hold the list as a child, and the queued Ok answers the
// question it may ask on closing. The session is cleared last because a test may have logged in.
void ListWindowTests::cleanup()
{
    if (MDImain *main = WindowRegistry::find<MDImain>()) {
        MessageScript script;
        script.answer(MessageAnswer::Ok);
        main->close();
    }
    // Closing one window can delete others and changes the registry, so the windows are first
    // copied into guarded pointers, which turn null instead of dangling.
    QList<QPointer<QWidget>> left;
    for (QWidget *window : WindowRegistry::windows())
        left.append(window);
    for (const QPointer<QWidget> &window : std::as_const(left)) {
        if (window)
            window->close();
    }
    QTRY_VERIFY(WindowRegistry::windows().isEmpty());
    Session::clear();
}

void ListWindowTests::opensWithHeadersOnlyAndTheGridFocused()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Three records are stored, yet the list must open with its captions alone: opening does not
    // fill it from the table.
    QVERIFY(storeMaterials(Three));
    Form1001 *window = openList();
    QVERIFY(window);

    QCOMPARE(window->windowTitle(), QStringLiteral("   原料属性表     "));
    QCOMPARE(window->Grid1->rows(), 1);
    QCOMPARE(window->Grid1->cols(), 20);
    QCOMPARE(window->Grid1->columnWidth(1), 0);
    QCOMPARE(window->Grid1->cellText(0, 2), QStringLiteral("编号"));
    QCOMPARE(window->Grid1->cellText(0, 3), QStringLiteral("原料名称"));
    QCOMPARE(window->Text1->text(), QStringLiteral("0"));
    QCOMPARE(window->CurrentRow, 0);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->Grid1));
    QVERIFY(window->picLOAD->isHidden());
    QCOMPARE(window->Label1->text(), QStringLiteral("注释：对原料信息进行管理，在产品配方中会使用到原料信息。"));

    const QStringList captions{"新增(F6)", "修改(F7)", "删除(F8)", "查询(F3)", "表格(F2)", "关闭(Esc)"};
    // The object names pair up with the captions by position. The lower-case command3 and command4
    // are as the window has them; findChild tells case apart.
    const QStringList names{"Command1", "Command2", "command3", "command4", "Command5", "Command6"};
    for (int i = 0; i < names.size(); ++i) {
        auto *b = window->findChild<QPushButton *>(names.at(i));
        QVERIFY2(b, qPrintable(names.at(i)));
        QCOMPARE(b->text(), captions.at(i));
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width(), qPrintable(b->text()));
    }
}

// Rows and choice live in the window object, so the second trigger must bring back the same one. A
// newly built window would be empty.
void ListWindowTests::menuBringsTheOpenWindowBackWithItsRows()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Session::logIn(QStringLiteral("Admin"));
    MDImain *main = WindowRegistry::get<MDImain>();
    main->showNormal();
    main->resize(1100, 760);
    auto *entry = main->menuBar()->findChild<QAction *>(QStringLiteral("M_ylsxb"));
    QVERIFY(entry);
    QVERIFY(entry->isEnabled());

    entry->trigger();
    Form1001 *window = WindowRegistry::find<Form1001>();
    QVERIFY(window);
    fillList(window, Three);
    choose(window, 2);
    const QList<QStringList> before = listRows(*window->Grid1);

    entry->trigger();
    QCOMPARE(WindowRegistry::find<Form1001>(), window);
    QCOMPARE(listRows(*window->Grid1), before);
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
    // Counts the sub windows that hold this list: a second trigger must not wrap it again.
    int shown = 0;
    for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
        shown += sub->widget() == window ? 1 : 0;
    QCOMPARE(shown, 1);
    QVERIFY(window->isMaximized() || window->parentWidget()->isMaximized());
}

void ListWindowTests::modifyAndDeleteWithNothingChosenDoNothing_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");

    // Row 0 is the header; row 4 was the last row of a longer list.
    addBackendCase("F7 header row", int(Qt::Key_F7), 0);
    addBackendCase("F8 header row", int(Qt::Key_F8), 0);
    addBackendCase("F7 row past the last", int(Qt::Key_F7), 4);
    addBackendCase("F8 row past the last", int(Qt::Key_F8), 4);
}

// Tries F7 and F8 with a row number that names no record. Three rows are listed, so 1 to 3 are
// valid: 0 is the captions and 4 the first number past the end.
void ListWindowTests::modifyAndDeleteWithNothingChosenDoNothing()
{
    QFETCH(Backend, backend);
    QFETCH(int, key);
    QFETCH(int, row);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeMaterials(Three));
    Form1001 *window = openList();
    QVERIFY(window);
    fillList(window, Three);
    // A real row is chosen first, so CurrentRow has to follow the grid back to 0. No click can
    // reach a row past the end, so 4 is set directly.
    if (row == 0) {
        choose(window, 2);
        QCOMPARE(window->CurrentRow, 2);
        window->Grid1->setCurrentCell(0, 2);
    } else {
        window->CurrentRow = row;
    }
    QCOMPARE(window->CurrentRow, row);
    const QList<QStringList> before = listRows(*window->Grid1);

    MessageScript script;
    QTest::keyClick(window->Grid1, Qt::Key(key));
    // Gives a dialog that would open late the time to appear before its absence is checked.
    QTest::qWait(20);
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(listRows(*window->Grid1), before);
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
    QCOMPARE(storedCodes(), (QStringList{code(1), code(2), code(3)}));
}

void ListWindowTests::addKeyOpensTheAddDialogFromTheGrid()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1001 *window = openList();
    QVERIFY(window);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->Grid1));
    int opened = 0;
    const bool shown = whileShown<Form1002>([&] { QTest::keyClick(window->Grid1, Qt::Key_F6); },
                                            [&](Form1002 *) { ++opened; });
    QVERIFY(shown);
    // The key opens the dialog once and the list is left as it was.
    QCOMPARE(opened, 1);
    QCOMPARE(window->Grid1->rows(), 1);
}

namespace {

// Sets the shared decimal places for one test and puts the old ones back.
class NumberPlaces
{
public:
    // The old values are copied in the initialiser list, before the body changes them. The places
    // are written to dot_set and then read back by loadNumberFormats, which sets the shared
    // variables; if the update fails, nothing is loaded. It needs an open test database.
    NumberPlaces(int quantity, int money)
        : m_old{DecQuantity, DecMoney, DecPercent, DecVolume}
        , m_fmt{FmtQuantity, FmtMoney, FmtPercent, FmtVolume}
    {
        DbScope scope;
        m_ok = !RunSql(scope, QStringLiteral("update dot_set set dot_sl=?, dot_je=?"), {quantity, money}).failed()
               && loadNumberFormats(scope);
    }
    // Puts back the variables, which outlive the test; dot_set stays changed, as it belongs to the
    // test's database.
    ~NumberPlaces()
    {
        DecQuantity = m_old[0]; DecMoney = m_old[1]; DecPercent = m_old[2]; DecVolume = m_old[3];
        FmtQuantity = m_fmt[0]; FmtMoney = m_fmt[1]; FmtPercent = m_fmt[2]; FmtVolume = m_fmt[3];
    }
    bool ok() const { return m_ok; }

private:
    // Both arrays run quantity, money, percent, volume; the destructor relies on that order.
    qint16 m_old[4];
    QString m_fmt[4];
    bool m_ok = false;
};

} // namespace

// Two places for money and three for quantities tell the formats apart: 12.5 is shown as 12.50 and
// 100 as 100.000, while a null number leaves its box empty.
void ListWindowTests::modifyCopiesTheStoredRecordIntoTheDialog()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    NumberPlaces places(3, 2);
    QVERIFY(places.ok());
    // Values 6 to 9, counted from 0, go to the four combo boxes and the rest to the text boxes;
    // the code goes to Lab_code.
    QVariantList stored{code(7), QStringLiteral("YL7"), QStringLiteral("氧化铁红"), QStringLiteral("铁红"),
                        QStringLiteral("H-130"), QStringLiteral("25kg"), QStringLiteral("已撤销的产地"),
                        QStringLiteral("编织袋"), QStringLiteral("千克"), QStringLiteral("已停用的类别"),
                        12.5, 100.0, QVariant(), QStringLiteral("说明"), QStringLiteral("z1"),
                        QStringLiteral("z2"), QStringLiteral("z3"), QStringLiteral("z4"), QStringLiteral("z5")};
    QVERIFY(storeMaterials({material(1, QStringLiteral("钛白粉")), stored}));
    Form1001 *window = openList();
    QVERIFY(window);
    // The list row holds only the code and an old name: modify reads the record again.
    fillList(window, {material(1, QStringLiteral("钛白粉")), {code(7), QStringLiteral("old"), QStringLiteral("旧名")}});
    choose(window, 2);

    QStringList texts;
    QStringList combos;
    QString row;
    QString labCode;
    // The texts are read while the dialog is open, because its widgets may be gone once whileShown
    // returns.
    const bool shown = whileShown<Form1003>(
        [&] { QTest::keyClick(window->Grid1, Qt::Key_F7); },
        [&](Form1003 *dialog) {
            for (int i = 0; i < 14; ++i)
                texts.append(dialog->findChild<QLineEdit *>(QStringLiteral("Text(%1)").arg(i))->text());
            for (int i = 0; i < 4; ++i)
                combos.append(dialog->findChild<QComboBox *>(QStringLiteral("Combo(%1)").arg(i))->currentText());
            row = dialog->findChild<ParameterLabel *>(QStringLiteral("Lab_row"))->text();
            labCode = dialog->findChild<ParameterLabel *>(QStringLiteral("Lab_code"))->text();
        });
    QVERIFY(shown);
    QCOMPARE(texts, (QStringList{"YL7", "氧化铁红", "铁红", "H-130", "25kg", "12.50", "100.000", "", "说明",
                                 "z1", "z2", "z3", "z4", "z5"}));
    QCOMPARE(combos, (QStringList{"已撤销的产地", "编织袋", "千克", "已停用的类别"}));
    QCOMPARE(row, QStringLiteral("2"));
    QCOMPARE(labCode, code(7));
    // Closing the dialog without saving leaves the list row alone.
    QCOMPARE(window->Grid1->cellText(2, 3), QStringLiteral("旧名"));
}

// F7 reads the record again, finds it gone and ends without a dialog or a message. The list keeps
// the row, so there are still 4 rows with the captions.
void ListWindowTests::modifyOfARecordGoneMeanwhileDoesNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeMaterials(Three));
    Form1001 *window = openList();
    QVERIFY(window);
    fillList(window, Three);
    choose(window, 3);
    {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("delete from ylsx_table where ylsx_code=?"), {code(3)}).failed());
    }
    MessageScript script;
    QTest::keyClick(window->Grid1, Qt::Key_F7);
    QTest::qWait(20);
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(WindowRegistry::find<Form1003>(), nullptr);
    QCOMPARE(window->Grid1->rows(), 4);
}

// The confirmed cases remove a middle, a last, a first and an only row, so a mix-up of row numbers
// would show in one of them. Held Shift or Ctrl must not stop F8.
void ListWindowTests::deleteAsksBeforeRemoving_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("confirm");

    addBackendCase("cancel keeps everything", 3, 2, int(Qt::NoModifier), false);
    addBackendCase("ok removes the middle row", 3, 2, int(Qt::NoModifier), true);
    addBackendCase("shift held acts as F8", 3, 3, int(Qt::ShiftModifier), true);
    addBackendCase("ctrl held acts as F8", 3, 1, int(Qt::ControlModifier), true);
    addBackendCase("the only row leaves the header", 1, 1, int(Qt::NoModifier), true);
}

void ListWindowTests::deleteAsksBeforeRemoving()
{
    QFETCH(Backend, backend);
    QFETCH(int, stored);
    QFETCH(int, row);
    QFETCH(int, modifiers);
    QFETCH(bool, confirm);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QList<QVariantList> rows = Three.mid(0, stored);
    QVERIFY(storeMaterials(rows));
    Form1001 *window = openList();
    QVERIFY(window);
    fillList(window, rows);
    choose(window, row);
    QCOMPARE(window->CurrentRow, row);

    // The expectation is taken from the list before the key press. For row 2, entry 1 is taken
    // out; its first cell, code(2), also leaves the codes, and the count goes from 3 to 2.
    QList<QStringList> expectedList = listRows(*window->Grid1);
    QStringList expectedCodes = storedCodes();
    QString expectedCount = QString::number(stored);
    if (confirm) {
        expectedCodes.removeOne(expectedList.takeAt(row - 1).at(0));
        expectedCount = QString::number(stored - 1);
    }

    MessageScript script;
    script.answer(confirm ? MessageAnswer::Ok : MessageAnswer::Cancel);
    if (confirm)
        script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Grid1, Qt::Key_F8, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(script.shown().size(), confirm ? 2 : 1);
    const MessageScript::Shown &question = script.shown().at(0);
    QCOMPARE(question.text, QStringLiteral("确认是否删除？"));
    QCOMPARE(question.title, Title);
    QCOMPARE(question.buttons, MessageButtons::OkCancel);
    QCOMPARE(question.icon, MessageIcon::Question);
    if (confirm) {
        const MessageScript::Shown &done = script.shown().at(1);
        QCOMPARE(done.text, QStringLiteral("删除成功！"));
        QCOMPARE(done.title, Title);
        QCOMPARE(done.icon, MessageIcon::Information);
    }
    QCOMPARE(listRows(*window->Grid1), expectedList);
    QCOMPARE(window->Grid1->cellText(0, 3), QStringLiteral("原料名称"));
    QCOMPARE(storedCodes(), expectedCodes);
    QCOMPARE(window->Text1->text(), expectedCount);
}

// Unlike F7, a deletion that finds no record says so. List and count stay as they were, since the
// window removed nothing itself.
void ListWindowTests::deleteOfARecordGoneMeanwhileKeepsTheList()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeMaterials(Three));
    Form1001 *window = openList();
    QVERIFY(window);
    fillList(window, Three);
    choose(window, 2);
    {
        // Another user deletes the record after the list was filled.
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("delete from ylsx_table where ylsx_code=?"), {code(2)}).failed());
    }
    const QList<QStringList> before = listRows(*window->Grid1);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    window->command3->click();

    QCOMPARE(script.messages(), (QStringList{"确认是否删除？", "该记录已不存在，请重新操作！"}));
    QCOMPARE(script.shown().at(1).title, Title);
    QCOMPARE(listRows(*window->Grid1), before);
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
    QCOMPARE(storedCodes(), (QStringList{code(1), code(3)}));
}

// The database is made unreachable after the list is filled and the row chosen, so the failure
// falls into the deletion. The table is not read after that; the checks cover the messages, the
// list and the count.
void ListWindowTests::deleteThatFailsKeepsTheList()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeMaterials(Three));
    Form1001 *window = openList();
    QVERIFY(window);
    fillList(window, Three);
    choose(window, 1);
    const QList<QStringList> before = listRows(*window->Grid1);
    QVERIFY(makeDatabaseUnreachable(backend));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Grid1, Qt::Key_F8);

    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.shown().at(0).text, QStringLiteral("确认是否删除？"));
    // Just the end of the message is fixed; the reason in front of it may differ between backends.
    QVERIFY2(script.shown().at(1).text.endsWith(QStringLiteral("，请重新操作！")),
             qPrintable(script.shown().at(1).text));
    QCOMPARE(script.shown().at(1).title, Title);
    QCOMPARE(listRows(*window->Grid1), before);
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
}

void ListWindowTests::resizeFollowsTheWindowSize_data()
{
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("second");
    QTest::addColumn<bool>("gridFollows");

    QTest::newRow("default then larger") << QSize(1024, 768) << QSize(1200, 900) << true;
    QTest::newRow("larger then smaller") << QSize(1200, 900) << QSize(800, 400) << true;
    // 3190 twips is about 213 pixels: below it the grid keeps its size.
    QTest::newRow("height too small") << QSize(1024, 768) << QSize(900, 200) << false;
}

// Works in twips, at 15 to the pixel. At 800 by 400 without a frame the window is 12000 by 6000,
// so the grid gets 12000 - 220 = 11780 by 6000 - 3190 = 2810.
void ListWindowTests::resizeFollowsTheWindowSize()
{
    QFETCH(QSize, first);
    QFETCH(QSize, second);
    QFETCH(bool, gridFollows);
    // Built without its load: the layout needs no database.
    const std::unique_ptr<Form1001> window = std::make_unique<Form1001>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->resize(first);
    // A resize can take effect later, so the test waits for the new size before it reads the
    // layout.
    QTRY_COMPARE(window->size(), first);
    // Kept for the case where the window is too low: the grid must then still have this geometry.
    const QRect firstGrid = window->Grid1->geometry();
    window->resize(second);
    QTRY_COMPARE(window->size(), second);

    // The layout is worked out from the outer size, frame included.
    const QSize outer = window->frameGeometry().size();
    const double w = Twips::fromPixels(outer.width());
    const double h = Twips::fromPixels(outer.height());
    QCOMPARE(window->Frame1->geometry(), Twips::rect(60, -30, w - 220, 645));
    const QRect grid = window->Grid1->geometry();
    if (gridFollows)
        QCOMPARE(grid, Twips::rect(60, 630, w - 220, h - 3190));
    else
        QCOMPARE(grid, firstGrid);
    // The strip below is placed from where the grid really is, so it follows the old grid when the
    // grid did not change. Picture1 in turn hangs below the strip.
    const QRect gridTwips = Twips::geometry(window->Grid1);
    QCOMPARE(window->Frame2->geometry(),
             Twips::rect(60, gridTwips.top() + gridTwips.height() - 50, w - 220, 645));
    const QRect strip = Twips::geometry(window->Frame2);
    QCOMPARE(window->Picture1->geometry(), Twips::rect(60, strip.top() + strip.height(), w - 220, 1400));
    // Centred by taking off half of its own size: 4935 / 2 across and 660 / 2 = 330 down. It is
    // placed although it is hidden.
    QCOMPARE(window->picLOAD->geometry(), Twips::rect(w / 2 - 4935 / 2.0, h / 2 - 330, 4935, 660));
    QVERIFY(window->picLOAD->isHidden());
}

// Renames a spare column in the settings dialog and saves. The list window must stay the same
// object but be set up again: new caption, no rows and a count of 0, with the records in the table
// untouched.
void ListWindowTests::columnSettingsSaveEmptiesTheListWithNewCaptions()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeMaterials(Three));
    Form1001 *window = openList();
    QVERIFY(window);
    fillList(window, Three);
    // 自定义1 is settings row 25, so it heads grid column 15.
    QCOMPARE(window->Grid1->cellText(0, 15), QStringLiteral("自定义1"));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QStringList labels;
    const bool shown = whileShown<Form002>(
        [&] { QTest::keyClick(window->Grid1, Qt::Key_F2); },
        [&](Form002 *dialog) {
            // The labels tell the settings dialog which table to read and which form it was opened
            // for. The second text stops after an opening quote, so an id and the closing quote
            // must follow.
            labels = {dialog->Lab_SQL1->text(), dialog->Lab_SQL2->text(), dialog->Lab_Form->text()};
            sheet::SheetGrid &grid = *dialog->Grid1;
            // Waits for the dialog to fill its grid: 18 settings and the captions.
            QTRY_COMPARE(grid.rows(), 19);
            int spare = -1;
            for (int r = 1; r < grid.rows(); ++r) {
                if (grid.cellText(r, 1) == QStringLiteral("自定义1"))
                    spare = r;
            }
            QVERIFY(spare > 0);
            grid.setCellText(spare, 2, QStringLiteral("产地代码"));
            dialog->Command1_Click();
        });
    QVERIFY(shown);
    QCOMPARE(labels,
             (QStringList{"select ylsx_grid_id,ylsx_grid_name1,ylsx_grid_name2,ylsx_grid_alignment,"
                          "ylsx_grid_visible from ylsx_grid_set order by ylsx_grid_id",
                          "select ylsx_grid_id,ylsx_grid_name2,ylsx_grid_alignment,ylsx_grid_visible "
                          "from ylsx_grid_set where ylsx_grid_id='",
                          "form1001"}));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("表格设置成功！")});
    QCOMPARE(WindowRegistry::find<Form1001>(), window);
    QCOMPARE(window->Grid1->rows(), 1);
    QCOMPARE(window->Grid1->cellText(0, 15), QStringLiteral("产地代码"));
    QCOMPARE(window->Grid1->cellText(0, 3), QStringLiteral("原料名称"));
    QCOMPARE(window->Text1->text(), QStringLiteral("0"));

    // Modify and delete find nothing chosen in the emptied list.
    MessageScript after;
    // A fresh script with no answers and no history: the old one still holds the message of the
    // save.
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    QVERIFY(after.shown().isEmpty());
    QCOMPARE(storedCodes(), (QStringList{code(1), code(2), code(3)}));
}

// Escape must destroy the window and not just hide it, so that opening it again gives a new object
// without the earlier rows and choice.
void ListWindowTests::escapeClosesAndReopeningStartsEmpty()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeMaterials(Three));
    Form1001 *window = openList();
    QVERIFY(window);
    fillList(window, Three);
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local)
        QVERIFY(window->grab().save(QDir(shots).filePath(QStringLiteral("raw-material-list.png"))));

    QPointer<Form1001> guard(window);
    QTest::keyClick(window->Grid1, Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    QCOMPARE(WindowRegistry::find<Form1001>(), nullptr);

    window = openList();
    QVERIFY(window);
    QCOMPARE(window->Grid1->rows(), 1);
    QCOMPARE(window->Text1->text(), QStringLiteral("0"));
    QCOMPARE(window->CurrentRow, 0);
}

// main.cpp knows this function and not the class, which exists in this source file alone.
QObject *makeListWindowTests()
{
    return new ListWindowTests;
}

#include "tst_listwindow.moc"
