/*
 * Runs the shared list window through its life for each configured list: opening, adding,
 * modifying, deleting, resizing, rearranging columns and closing. A ListRef supplies what differs
 * between the lists, such as table, captions, dialogs and settings, so one test body serves them
 * all. The usual path is to create the database, store rows, open the window, fill its grid with
 * fillList and choose a row, because opening loads no records by itself. A MessageScript has to be
 * set up before the key or click that raises a message. Results are then compared in three places:
 * the grid, the count in Text1 and the stored codes.
 */
#include "listfixtures.h"

#include "support/messagescript.h"
#include "support/sheetinspection.h"
#include "support/windowcleanup.h"

#include "app/mdimain.h"
#include "core/displayformats.h"
#include "core/session.h"
#include "grids/form002.h"
#include "platform/parameterlabel.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>

#include <memory>

namespace {

const QString Title = QStringLiteral("系统提示");

void choose(ListWindow *window, int row)
{
    // Column 2 is the first one a click can hit for certain, since column 1 has width 0. The real
    // click matters: it makes the window itself update CurrentRow, as a user's choice would.
    clickCell(*window->Grid1, row, 2);
}

// Sets the shared decimal places for one test and puts the old ones back.
class NumberPlaces
{
public:
    // The old globals are copied in the initialiser list, before the body can change them. The
    // body then writes the new places to dot_set and loads the formats from there, so the test
    // runs through the stored setting. Percent and volume are kept too, as the load may set them
    // as well.
    NumberPlaces(int quantity, int money)
        : m_old{DecQuantity, DecMoney, DecPercent, DecVolume}
        , m_fmt{FmtQuantity, FmtMoney, FmtPercent, FmtVolume}
    {
        DbScope scope;
        m_ok = !RunSql(scope, QStringLiteral("update dot_set set dot_sl=?, dot_je=?"), {quantity, money}).failed()
               && loadNumberFormats(scope);
    }
    // Puts back the eight globals and leaves the dot_set row as it is. It needs no connection, so
    // it works whether or not the database can still be reached.
    ~NumberPlaces()
    {
        DecQuantity = m_old[0]; DecMoney = m_old[1]; DecPercent = m_old[2]; DecVolume = m_old[3];
        FmtQuantity = m_fmt[0]; FmtMoney = m_fmt[1]; FmtPercent = m_fmt[2]; FmtVolume = m_fmt[3];
    }
    // A constructor cannot report failure by a return value, so the test has to ask here before
    // relying on the new places. False means that the update or the load failed.
    bool ok() const { return m_ok; }

private:
    qint16 m_old[4];
    QString m_fmt[4];
    bool m_ok = false;
};

} // namespace

class ListWindowTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every data row, whatever its outcome, so windows and login of one
    // row do not carry over to the next.
    void cleanup();

    void opensWithHeadersOnlyAndTheGridFocused_data() { addListRows(); }
    void opensWithHeadersOnlyAndTheGridFocused();
    void menuBringsTheOpenWindowBackWithItsRows_data() { addListRows(); }
    void menuBringsTheOpenWindowBackWithItsRows();

    void modifyAndDeleteWithNothingChosenDoNothing_data();
    void modifyAndDeleteWithNothingChosenDoNothing();

    void addKeyOpensTheAddDialogFromTheGrid_data() { addListRows(); }
    void addKeyOpensTheAddDialogFromTheGrid();
    void modifyCopiesTheStoredRecordIntoTheDialog_data();
    void modifyCopiesTheStoredRecordIntoTheDialog();
    void modifyOfARecordGoneMeanwhileDoesNothing_data() { addListRows(); }
    void modifyOfARecordGoneMeanwhileDoesNothing();

    void deleteAsksBeforeRemoving_data();
    void deleteAsksBeforeRemoving();
    void deleteOfARecordGoneMeanwhileKeepsTheList_data() { addListRows(); }
    void deleteOfARecordGoneMeanwhileKeepsTheList();
    void deleteThatFailsKeepsTheList_data() { addListRows(); }
    void deleteThatFailsKeepsTheList();

    void resizeFollowsTheWindowSize_data();
    void resizeFollowsTheWindowSize();

    void columnMoveIsStoredAndWidthDragAsConfigured_data() { addListRows(); }
    void columnMoveIsStoredAndWidthDragAsConfigured();
    void columnSettingsSaveEmptiesTheListWithNewCaptions_data() { addListRows(); }
    void columnSettingsSaveEmptiesTheListWithNewCaptions();

    void escapeClosesAndReopeningStartsEmpty_data() { addListRows(); }
    void escapeClosesAndReopeningStartsEmpty();
    void aLongNameShowsCutWithItsWholeTextAsATooltip_data() { addListRows(); }
    void aLongNameShowsCutWithItsWholeTextAsATooltip();
};

void ListWindowTests::cleanup()
{
    // Windows are closed while the login is still in place, and the session is emptied afterwards.
    closeAllWindows();
    Session::clear();
}

// Three records are stored before the window opens, and the grid must still have its header alone:
// a list stays empty until something fills it. The stored codes read at the end show that neither
// opening nor the two keys touched the table.
void ListWindowTests::opensWithHeadersOnlyAndTheGridFocused()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(list->table(), threeRecords(*list)));
    ListWindow *window = openList(*list);
    QVERIFY(window);

    QCOMPARE(window->windowTitle(), list->title);
    QCOMPARE(window->Grid1->rows(), 1);
    // Twenty columns are column 0, the hidden column 1 and the 18 captions in columns 2 to 19.
    // Column 1 has width 0 yet must exist, because it holds the record's code.
    QCOMPARE(window->Grid1->cols(), 20);
    QCOMPARE(window->Grid1->columnWidth(1), 0);
    QStringList headers;
    for (int c = 2; c < window->Grid1->cols(); ++c)
        headers.append(window->Grid1->cellText(0, c));
    QCOMPARE(headers, list->captions);
    QCOMPARE(window->Text1->text(), QStringLiteral("0"));
    QCOMPARE(window->CurrentRow, 0);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->Grid1));
    QVERIFY(window->picLOAD->isHidden());
    QCOMPARE(window->Label1->text(), list->note);

    // Captions and object names are matched by position. The mixed case of the names is needed,
    // since findChild compares them case-sensitively.
    const QStringList captions{"新增(F6)", "修改(F7)", "删除(F8)", "查询(F3)", "表格(F2)", "关闭(Esc)"};
    const QStringList names{"Command1", "Command2", "command3", "command4", "Command5", "Command6"};
    for (int i = 0; i < names.size(); ++i) {
        auto *b = window->findChild<QPushButton *>(names.at(i));
        QVERIFY2(b, qPrintable(names.at(i)));
        QCOMPARE(b->text(), captions.at(i));
        // The caption must be narrower than its button in the font actually used, or the text
        // would be cut.
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width(), qPrintable(b->text()));
    }

    // Nothing chosen yet: modify and delete neither ask nor open anything.
    MessageScript script;
    // No answer is queued, so a question raised by either key would show up in the script.
    QTest::keyClick(window->Grid1, Qt::Key_F7);
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(storedCodes(*list), (QStringList{sampleCode(1), sampleCode(2), sampleCode(3)}));
}

// Triggers the same menu entry twice. The second time must bring back the first window, with its
// rows, its count and its one MDI subwindow, instead of building another or clearing the grid. A
// login comes first, and the entry is then checked to be enabled.
void ListWindowTests::menuBringsTheOpenWindowBackWithItsRows()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Session::logIn(QStringLiteral("Admin"));
    MDImain *main = WindowRegistry::get<MDImain>();
    // Leaving a possible maximised state first lets the resize take effect.
    main->showNormal();
    main->resize(1100, 760);
    auto *entry = main->menuBar()->findChild<QAction *>(list->menuEntry);
    QVERIFY(entry);
    QVERIFY(entry->isEnabled());

    entry->trigger();
    ListWindow *window = list->list.find();
    QVERIFY(window);
    fillList(window, threeRecords(*list));
    choose(window, 2);
    const QList<QStringList> before = listRows(*window->Grid1);

    entry->trigger();
    QCOMPARE(list->list.find(), window);
    QCOMPARE(listRows(*window->Grid1), before);
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
    int shown = 0;
    // Counts the subwindows that hold this window; a second wrapper around the same list would
    // make the sum 2 and a lost one 0.
    for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
        shown += sub->widget() == window ? 1 : 0;
    QCOMPARE(shown, 1);
    // Inside an MDI area the maximised state may be held by the subwindow wrapped around the list,
    // so either of the two counts.
    QVERIFY(window->isMaximized() || window->parentWidget()->isMaximized());
}

void ListWindowTests::modifyAndDeleteWithNothingChosenDoNothing_data()
{
    addListColumns();
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");

    // Row 0 is the header; row 4 was the last row of a longer list.
    for (ListRef list : configuredLists()) {
        // With three records the grid has rows 0 to 3, which makes 4 the first row number that no
        // longer exists.
        addListCase(*list, "F7 header row", int(Qt::Key_F7), 0);
        addListCase(*list, "F8 header row", int(Qt::Key_F8), 0);
        addListCase(*list, "F7 row past the last", int(Qt::Key_F7), 4);
        addListCase(*list, "F8 row past the last", int(Qt::Key_F8), 4);
    }
}

// Modify and delete must check the remembered row before using it. Without a lower bound the
// header would be taken for a record, and without an upper bound a row that is gone would be read.
// Both keys have to end without a message, a dialog or a change.
void ListWindowTests::modifyAndDeleteWithNothingChosenDoNothing()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    QFETCH(int, key);
    QFETCH(int, row);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QList<QVariantList> three = threeRecords(*list);
    QVERIFY(storeRows(list->table(), three));
    ListWindow *window = openList(*list);
    QVERIFY(window);
    fillList(window, three);
    // The header case goes through row 2 first, so that CurrentRow is seen to fall from 2 back to
    // 0 when the current cell moves. Row 4 has no cell to go to, so that number is written into
    // CurrentRow directly.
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
    // Gives the event loop a moment, so that a dialog or message that was merely posted would have
    // appeared before the checks.
    QTest::qWait(20);
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(listRows(*window->Grid1), before);
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
    QCOMPARE(storedCodes(*list), (QStringList{sampleCode(1), sampleCode(2), sampleCode(3)}));
}

void ListWindowTests::addKeyOpensTheAddDialogFromTheGrid()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ListWindow *window = openList(*list);
    QVERIFY(window);
    // F6 is sent to the grid, so the test first waits until the grid has the focus a user would
    // find there.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->Grid1));
    int opened = 0;
    const bool shown = whileShown<RecordDialog>(list->add.find, [&] { QTest::keyClick(window->Grid1, Qt::Key_F6); },
                                                [&](RecordDialog *) { ++opened; });
    QVERIFY(shown);
    // The key opens the dialog once and the list is left as it was.
    QCOMPARE(opened, 1);
    QCOMPARE(window->Grid1->rows(), 1);
}

void ListWindowTests::modifyCopiesTheStoredRecordIntoTheDialog_data()
{
    addListColumns();
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("combos");

    // With three places for quantities and two for money; the raw materials
    // show the numbers in those formats, the products as stored.
    const auto s = [](const char *text) { return QVariant(QString::fromUtf8(text)); };
    // With 3 and 2 places, 12.5 must read "12.50" and 100.0 "100.000", while the null number gives
    // an empty field. The 19 stored values are the code, 14 texts and 4 combo entries. The texts
    // are listed in dialog order, so the numbers follow 25kg directly although four combo values
    // lie between them in the record.
    addListCase(rawMaterialList(), "every field",
                QVariantList{sampleCode(7), s("YL7"), s("氧化铁红"), s("铁红"), s("H-130"), s("25kg"),
                             s("已撤销的产地"), s("编织袋"), s("千克"), s("已停用的类别"), 12.5, 100.0, QVariant(),
                             s("说明"), s("z1"), s("z2"), s("z3"), s("z4"), s("z5")},
                QStringList{"YL7", "氧化铁红", "铁红", "H-130", "25kg", "12.50", "100.000", "", "说明", "z1", "z2",
                            "z3", "z4", "z5"},
                QStringList{"已撤销的产地", "编织袋", "千克", "已停用的类别"});
    // The same numbers stay "12.5" and "100" for products. This record has one more text and one
    // combo entry less than the raw material: 15 and 3, again 18 fields beside the code.
    addListCase(productList(), "every field",
                QVariantList{sampleCode(7), s("CP7"), s("石英石板"), s("石板"), s("H-130"), s("3000*1400"),
                             s("已停用的包装"), s("块"), s("已停用的类别"), 12.5, 100.0, QVariant(), s("说明"),
                             s("z1"), s("z2"), s("z3"), s("z4"), s("z5"), s("z6")},
                QStringList{"CP7", "石英石板", "石板", "H-130", "3000*1400", "12.5", "100", "", "说明", "z1", "z2",
                            "z3", "z4", "z5", "z6"},
                QStringList{"已停用的包装", "块", "已停用的类别"});
}

// Shows that modify fills the dialog from the database and not from the grid. The grid row is
// deliberately out of date: its code is right, its name is old and its other columns are left out,
// so correct field contents can come just from reading the record again by its code.
void ListWindowTests::modifyCopiesTheStoredRecordIntoTheDialog()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    QFETCH(QVariantList, stored);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, combos);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Declared after the database, because its constructor writes to dot_set, and before the
    // window opens. It is also destroyed first, which puts the formats back while the database
    // object still exists.
    NumberPlaces places(3, 2);
    QVERIFY(places.ok());
    const QVariantList first = list->record(1, QStringLiteral("钛白粉"));
    QVERIFY(storeRows(list->table(), {first, stored}));
    ListWindow *window = openList(*list);
    QVERIFY(window);
    // The list row holds only the code and an old name: modify reads the record again.
    fillList(window, {first, {sampleCode(7), QStringLiteral("old"), QStringLiteral("旧名")}});
    choose(window, 2);

    QStringList shownTexts;
    QStringList shownCombos;
    QString row;
    QString labCode;
    const bool shown = whileShown<RecordDialog>(
        list->modify.find, [&] { QTest::keyClick(window->Grid1, Qt::Key_F7); },
        [&](RecordDialog *dialog) {
            // The fields are found by object names such as "Text(0)", counted from 0. Their
            // contents are copied out now, since the dialog is not to be used once whileShown has
            // returned.
            for (int i = 0; i < texts.size(); ++i)
                shownTexts.append(dialog->findChild<QLineEdit *>(QStringLiteral("Text(%1)").arg(i))->text());
            for (int i = 0; i < combos.size(); ++i)
                shownCombos.append(dialog->findChild<QComboBox *>(QStringLiteral("Combo(%1)").arg(i))->currentText());
            row = dialog->findChild<ParameterLabel *>(QStringLiteral("Lab_row"))->text();
            labCode = dialog->findChild<ParameterLabel *>(QStringLiteral("Lab_code"))->text();
            // The loops above stop at the expected number of fields, so an extra field in the
            // dialog would escape them; comparing the sizes catches it.
            QCOMPARE(dialog->Text.size(), size_t(texts.size()));
            QCOMPARE(dialog->Combo.size(), size_t(combos.size()));
        });
    QVERIFY(shown);
    QCOMPARE(shownTexts, texts);
    QCOMPARE(shownCombos, combos);
    // The dialog carries the grid row and the code along in two labels. Row 2 is the second
    // record, whose code is sampleCode(7).
    QCOMPARE(row, QStringLiteral("2"));
    QCOMPARE(labCode, sampleCode(7));
    // Closing the dialog without saving leaves the list row alone.
    QCOMPARE(window->Grid1->cellText(2, 3), QStringLiteral("旧名"));
}

// The record disappears between filling the list and pressing F7. Modify reads it again, finds
// nothing and must end quietly: no message, no dialog, and the grid keeps its four rows, header
// included, with the outdated one among them.
void ListWindowTests::modifyOfARecordGoneMeanwhileDoesNothing()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QList<QVariantList> three = threeRecords(*list);
    QVERIFY(storeRows(list->table(), three));
    ListWindow *window = openList(*list);
    QVERIFY(window);
    fillList(window, three);
    choose(window, 3);
    {
        // The record is removed behind the window's back, by SQL on a separate scope that closes
        // before the key is sent.
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("delete from %1 where %2=?").arg(list->table(), list->keyColumn()),
                        {sampleCode(3)})
                     .failed());
    }
    MessageScript script;
    QTest::keyClick(window->Grid1, Qt::Key_F7);
    QTest::qWait(20);
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(list->modify.find(), nullptr);
    QCOMPARE(window->Grid1->rows(), 4);
}

void ListWindowTests::deleteAsksBeforeRemoving_data()
{
    addListColumns();
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("confirm");

    for (ListRef list : configuredLists()) {
        // Stored is the number of records, row the grid row to delete, counted from 1 below the
        // header. The rows cover a middle, a last, a first and a sole record.
        addListCase(*list, "cancel keeps everything", 3, 2, int(Qt::NoModifier), false);
        addListCase(*list, "ok removes the middle row", 3, 2, int(Qt::NoModifier), true);
        // A held modifier must not change what F8 does, so these cases expect the same question
        // and the same removal as the plain key.
        addListCase(*list, "shift held acts as F8", 3, 3, int(Qt::ShiftModifier), true);
        addListCase(*list, "ctrl held acts as F8", 3, 1, int(Qt::ControlModifier), true);
        addListCase(*list, "the only row leaves the header", 1, 1, int(Qt::NoModifier), true);
    }
}

// One body covers both answers. The expected state is worked out before the key is pressed, from
// what the grid and the table really hold, and is changed just when the question is to be
// confirmed. Cancelling therefore has to leave grid, table and count as they were.
void ListWindowTests::deleteAsksBeforeRemoving()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    QFETCH(int, stored);
    QFETCH(int, row);
    QFETCH(int, modifiers);
    QFETCH(bool, confirm);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Takes the first records of the three, so a stored value of 1 leaves a list with a single
    // row.
    const QList<QVariantList> rows = threeRecords(*list).mid(0, stored);
    QVERIFY(storeRows(list->table(), rows));
    ListWindow *window = openList(*list);
    QVERIFY(window);
    fillList(window, rows);
    choose(window, row);
    QCOMPARE(window->CurrentRow, row);

    QList<QStringList> expectedList = listRows(*window->Grid1);
    QStringList expectedCodes = storedCodes(*list);
    QString expectedCount = QString::number(stored);
    if (confirm) {
        // Grid row 2 is entry 1 of listRows, which leaves the header out, hence row - 1. The
        // entry's first text is the code; taking the entry out of the expected list also tells
        // which code must vanish from the table.
        expectedCodes.removeOne(expectedList.takeAt(row - 1).at(0));
        expectedCount = QString::number(stored - 1);
    }

    MessageScript script;
    // Answers are used up in order. Confirming needs a second one for the success message that
    // follows the question; cancelling must raise no further message.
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
    // The header has to survive, also when the sole record was removed and nothing else is left in
    // the grid.
    QCOMPARE(window->Grid1->cellText(0, 3), list->nameCaption());
    QCOMPARE(storedCodes(*list), expectedCodes);
    QCOMPARE(window->Text1->text(), expectedCount);
    // The remembered row stays where a row is left there: it names the
    // record that moved up.
    if (!confirm || row < stored)
        QCOMPARE(window->CurrentRow, row);
}

// Delete asks first and discovers afterwards that the record is gone. It must then say so instead
// of reporting success. The grid keeps all three rows and the count 3, although the table now
// holds just the first and third record.
void ListWindowTests::deleteOfARecordGoneMeanwhileKeepsTheList()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QList<QVariantList> three = threeRecords(*list);
    QVERIFY(storeRows(list->table(), three));
    ListWindow *window = openList(*list);
    QVERIFY(window);
    fillList(window, three);
    choose(window, 2);
    {
        // Another user deletes the record after the list was filled.
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("delete from %1 where %2=?").arg(list->table(), list->keyColumn()),
                        {sampleCode(2)})
                     .failed());
    }
    const QList<QStringList> before = listRows(*window->Grid1);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    // This test uses the button, where the other delete tests press F8, so both ways into the
    // delete are covered.
    window->command3->click();

    QCOMPARE(script.messages(), (QStringList{"确认是否删除？", "该记录已不存在，请重新操作！"}));
    QCOMPARE(script.shown().at(1).title, Title);
    QCOMPARE(listRows(*window->Grid1), before);
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
    QCOMPARE(storedCodes(*list), (QStringList{sampleCode(1), sampleCode(3)}));
}

// The rows are stored, shown and noted while the database still answers, and the connection is
// broken just before F8. The question comes first all the same, then the backend's own error text.
// Stored codes are not compared at the end, since reading them would need the lost database.
void ListWindowTests::deleteThatFailsKeepsTheList()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QList<QVariantList> three = threeRecords(*list);
    QVERIFY(storeRows(list->table(), three));
    ListWindow *window = openList(*list);
    QVERIFY(window);
    fillList(window, three);
    choose(window, 1);
    const QList<QStringList> before = listRows(*window->Grid1);
    // Must come after the last step that reads or writes the database, or the preparation itself
    // would fail.
    QVERIFY(makeDatabaseUnreachable(backend));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(window->Grid1, Qt::Key_F8);

    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.shown().at(0).text, QStringLiteral("确认是否删除？"));
    QCOMPARE(script.shown().at(1).text, unreachableDatabaseMessage(backend));
    QCOMPARE(script.shown().at(1).title, Title);
    QCOMPARE(listRows(*window->Grid1), before);
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
}

void ListWindowTests::resizeFollowsTheWindowSize_data()
{
    // There is no backend column, since the layout is tested without a database. gridFollows says
    // whether the grid is expected to take the second size.
    QTest::addColumn<ListRef>("list");
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("second");
    QTest::addColumn<bool>("gridFollows");

    for (ListRef list : configuredLists()) {
        const QByteArray name = list->name + ' ';
        // The list name goes in front so that the rows of different lists have different tags.
        QTest::newRow(name + "default then larger") << list << QSize(1024, 768) << QSize(1200, 900) << true;
        QTest::newRow(name + "larger then smaller") << list << QSize(1200, 900) << QSize(800, 400) << true;
        // 3190 twips is about 213 pixels: below it the grid keeps its size.
        QTest::newRow(name + "height too small") << list << QSize(1024, 768) << QSize(900, 200) << false;
    }
}

// The layout is written in twips and measured from the outer frame of the window. With no window
// frame, 1200 by 900 pixels is 18000 by 13500 twips at 15 to the pixel, so the grid must become
// 17780 wide and 10310 high. The waits are needed because a window system may apply a new size
// later.
void ListWindowTests::resizeFollowsTheWindowSize()
{
    QFETCH(ListRef, list);
    QFETCH(QSize, first);
    QFETCH(QSize, second);
    QFETCH(bool, gridFollows);
    // Built without its load: the layout needs no database.
    const std::unique_ptr<ListWindow> window = list->list.build();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->resize(first);
    QTRY_COMPARE(window->size(), first);
    const QRect firstGrid = window->Grid1->geometry();
    window->resize(second);
    QTRY_COMPARE(window->size(), second);

    const QSize outer = window->frameGeometry().size();
    const double w = Twips::fromPixels(outer.width());
    const double h = Twips::fromPixels(outer.height());
    QCOMPARE(window->Frame1->geometry(), Twips::rect(60, -30, w - 220, 645));
    const QRect grid = window->Grid1->geometry();
    // A height of 200 pixels is 3000 twips, and 3000 - 3190 would be negative. In that case the
    // grid keeps its whole former rectangle, width included, while the frame above it still
    // follows the new width.
    if (gridFollows)
        QCOMPARE(grid, Twips::rect(60, 630, w - 220, h - 3190));
    else
        QCOMPARE(grid, firstGrid);
    const QRect gridTwips = Twips::geometry(window->Grid1);
    // The lower parts hang on the grid's real position, read back from the widget, so the same
    // check holds whether the grid followed or stayed. The strip overlaps the grid by 50 twips and
    // the picture starts where the strip ends. When the grid follows, the picture ends at h - 565,
    // rounding aside.
    QCOMPARE(window->Frame2->geometry(),
             Twips::rect(60, gridTwips.top() + gridTwips.height() - 50, w - 220, 645));
    const QRect strip = Twips::geometry(window->Frame2);
    QCOMPARE(window->Picture1->geometry(), Twips::rect(60, strip.top() + strip.height(), w - 220, 1400));
    // Centred on the window: half of the width 4935 and half of the height 660 are taken off the
    // middle. It is placed even while hidden.
    QCOMPARE(window->picLOAD->geometry(), Twips::rect(w / 2 - 4935 / 2.0, h / 2 - 330, 4935, 660));
    QVERIFY(window->picLOAD->isHidden());
}

// Two ways of dragging, with different rules. A moved column is stored for every list, while a new
// width is stored just where storesWidth is set. The record added at the end shows that the window
// fills its row by the changed order and not by fixed column numbers.
void ListWindowTests::columnMoveIsStoredAndWidthDragAsConfigured()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ListWindow *window = openList(*list);
    QVERIFY(window);
    sheet::SheetGrid *grid = window->Grid1;
    QCOMPARE(grid->cellText(0, 5), QStringLiteral("型号"));

    QSignalSpy moves(grid, &sheet::SheetGrid::columnOrderChanged);
    // Moving column 5 to 3 puts 型号 in 3 and pushes the name from 3 to 4, and the column from 4 to
    // 5. One drag must give one signal.
    dragColumn(*grid, 5, 3);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(grid->cellText(0, 3), QStringLiteral("型号"));
    const QMap<QString, QString> ids = settingsByCaption(list->settingsTable(), list->prefix + "_grid_id");
    QCOMPARE(ids.size(), 18);
    // The stored id is the column number plus 10. Columns 2 to 19 thus get 12 to 29, two digits
    // throughout, so sorting them as text or as numbers gives the same order.
    for (int c = 2; c < grid->cols(); ++c)
        QCOMPARE(ids.value(grid->cellText(0, c)), QString::number(c + 10));
    QCOMPARE(ids.value(QStringLiteral("型号")), QStringLiteral("13"));
    QCOMPARE(ids.value(list->nameCaption()), QStringLiteral("14"));

    const QString widthColumn = list->prefix + "_grid_width";
    // Read after the move, so that the comparison below shows the effect of the width drag alone.
    QMap<QString, QString> widths = settingsByCaption(list->settingsTable(), widthColumn);
    const int oldWidth = grid->columnWidth(4);
    QSignalSpy drags(grid, &sheet::SheetGrid::columnWidthChanged);
    dragBorder(*grid, 4, 40);
    QCOMPARE(drags.count(), 1);
    // The column must grow on screen for both lists; whether the width is remembered is a separate
    // matter, checked next.
    QVERIFY(grid->columnWidth(4) > oldWidth);
    // Changes one entry of the expected map. Where the width is not stored the map stays as read,
    // and comparing the whole map also shows that no other column was touched.
    if (list->storesWidth)
        widths[grid->cellText(0, 4)] = QString::number(grid->columnWidth(4));
    QCOMPARE(settingsByCaption(list->settingsTable(), widthColumn), widths);

    // A record added after the move lands each value under its own caption.
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    const bool shown = whileShown<RecordDialog>(list->add.find, [&] { window->Command1->click(); },
                                                [&](RecordDialog *dialog) {
        // Text[1] is the name and Text[3] the model. The list was empty, so the new record becomes
        // row 1, with the model in column 3 and the name in column 4.
        dialog->Text[1]->setText(QStringLiteral("亚克力台面"));
        dialog->Text[3]->setText(QStringLiteral("XH-9"));
        dialog->Command1_Click();
    });
    QVERIFY(shown);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("添加成功！")});
    QCOMPARE(grid->cellText(1, 3), QStringLiteral("XH-9"));
    QCOMPARE(grid->cellText(1, 4), QStringLiteral("亚克力台面"));
}

// F2 opens the column settings, a caption is changed there and saved. The list must stay the same
// window but start over: new caption, no rows, count 0. Emptying the grid must not touch the
// records, which the last comparison of stored codes confirms.
void ListWindowTests::columnSettingsSaveEmptiesTheListWithNewCaptions()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QList<QVariantList> three = threeRecords(*list);
    QVERIFY(storeRows(list->table(), three));
    ListWindow *window = openList(*list);
    QVERIFY(window);
    fillList(window, three);
    // 自定义1 heads the column its settings row names.
    const int spareColumn = 2 + int(list->captions.indexOf(QStringLiteral("自定义1")));
    QCOMPARE(window->Grid1->cellText(0, spareColumn), QStringLiteral("自定义1"));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QStringList labels;
    const bool shown = whileShown<Form002>(
        [&] { QTest::keyClick(window->Grid1, Qt::Key_F2); },
        [&](Form002 *dialog) {
            // These labels carry the statements and the key handed to the dialog. They are copied
            // before the save, as the dialog may be gone afterwards.
            labels = {dialog->Lab_SQL1->text(), dialog->Lab_SQL2->text(), dialog->Lab_Form->text()};
            sheet::SheetGrid &grid = *dialog->Grid1;
            // Nineteen rows are the header and the 18 captions. The retry allows for settings that
            // arrive after the dialog has appeared.
            QTRY_COMPARE(grid.rows(), 19);
            int spare = -1;
            for (int r = 1; r < grid.rows(); ++r) {
                if (grid.cellText(r, 1) == QStringLiteral("自定义1"))
                    spare = r;
            }
            // Row 0 is the header, so a found row is at least 1; the starting value -1 means that
            // the caption is missing.
            QVERIFY(spare > 0);
            // Column 1 keeps the name the search relied on, and column 2 holds the caption that
            // the list will show.
            grid.setCellText(spare, 2, QStringLiteral("产地代码"));
            dialog->Command1_Click();
        });
    QVERIFY(shown);
    const QString p = list->prefix;
    // The first statement reads all settings in column order. The second stops right after an
    // opening quote and is complete once an id and a closing quote are added.
    QCOMPARE(labels,
             (QStringList{QStringLiteral("select %1_grid_id,%1_grid_name1,%1_grid_name2,%1_grid_alignment,"
                                         "%1_grid_visible from %1_grid_set order by %1_grid_id").arg(p),
                          QStringLiteral("select %1_grid_id,%1_grid_name2,%1_grid_alignment,%1_grid_visible "
                                         "from %1_grid_set where %1_grid_id='").arg(p),
                          list->columnSettingsKey}));
    QCOMPARE(script.messages(), QStringList{QStringLiteral("表格设置成功！")});
    QCOMPARE(list->list.find(), window);
    QCOMPARE(window->Grid1->rows(), 1);
    QCOMPARE(window->Grid1->cellText(0, spareColumn), QStringLiteral("产地代码"));
    QCOMPARE(window->Grid1->cellText(0, 3), list->nameCaption());
    QCOMPARE(window->Text1->text(), QStringLiteral("0"));

    // Modify and delete find nothing chosen in the emptied list.
    MessageScript after;
    QTest::keyClick(window->Grid1, Qt::Key_F8);
    QVERIFY(after.shown().isEmpty());
    QCOMPARE(storedCodes(*list), (QStringList{sampleCode(1), sampleCode(2), sampleCode(3)}));
}

// Escape must destroy the window and not merely hide it. Opening it again then builds a new one,
// with no rows, count 0 and no remembered row from before.
void ListWindowTests::escapeClosesAndReopeningStartsEmpty()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QList<QVariantList> three = threeRecords(*list);
    QVERIFY(storeRows(list->table(), three));
    ListWindow *window = openList(*list);
    QVERIFY(window);
    fillList(window, three);
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    // Pictures are saved just when the variable names a directory, and for one backend, so a
    // second run of the same test does not overwrite them.
    if (!shots.isEmpty() && backend == Backend::Local)
        QVERIFY(window->grab().save(QDir(shots).filePath(list->listShot)));

    QPointer<ListWindow> guard(window);
    QTest::keyClick(window->Grid1, Qt::Key_Escape);
    // The pointer turns null when the window is deleted, which may happen a little after the key,
    // hence the retry. The registry must have forgotten the window by then.
    QTRY_VERIFY(!guard);
    QCOMPARE(list->list.find(), nullptr);

    window = openList(*list);
    QVERIFY(window);
    QCOMPARE(window->Grid1->rows(), 1);
    QCOMPARE(window->Text1->text(), QStringLiteral("0"));
    QCOMPARE(window->CurrentRow, 0);
}

// A name of 40 characters in the list: its cell shows the start of it and
// "…", and resting the mouse on the cell shows the whole name.
void ListWindowTests::aLongNameShowsCutWithItsWholeTextAsATooltip()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QString longName = QStringLiteral("不饱和聚酯树脂型号高强度耐候透明级别产品用于人造石英石台面板材的生产加工专用材料");
    QCOMPARE(longName.size(), 40);
    const QList<QVariantList> records{list->record(1, longName), list->record(2, QStringLiteral("石英砂"))};
    QVERIFY(storeRows(list->table(), records));
    ListWindow *window = openList(*list);
    QVERIFY(window);
    fillList(window, records);
    sheet::SheetGrid &grid = *window->Grid1;
    QCOMPARE(grid.cellText(1, 3), longName);
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local)
        QVERIFY(window->grab().save(QDir(shots).filePath(QStringLiteral("long-name-") + list->listShot)));

    // Row 1 holds the long name and row 2 a short one. The second pass is the counterpart: text
    // that fits must be painted whole and must not raise a tooltip.
    for (int r : {1, 2}) {
        QString shown;
        // The rectangle counts in cells, not pixels: x is column 3, y is row r, one cell in size.
        // A cell may be painted in several runs, so their texts are joined.
        for (const sheetinspection::Run &run : sheetinspection::paintedRuns(*grid.model(), QRect(3, r, 1, 1)))
            shown += run.text;
        // Hiding can take a moment. The wait makes sure that a tooltip seen later belongs to this
        // cell and not to the one before.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QRect cell = grid.cellRect(r, 3);
        // The event is sent straight to the viewport, so the test does not depend on a real mouse
        // or on the hover delay. It carries the position both in the viewport and on the screen.
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.viewport(), &help);
        if (r == 1) {
            // The painted text must end in the ellipsis character, and without it be the beginning
            // of the full name. The grid's own cell text stays uncut, as compared above.
            QVERIFY2(shown.endsWith(QChar(0x2026)) && longName.startsWith(shown.chopped(1)), qPrintable(shown));
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), longName);
        } else {
            QCOMPARE(shown, QStringLiteral("石英砂"));
            QVERIFY(!QToolTip::isVisible());
        }
    }
    // A tooltip belongs to the application and not to the window, so it is taken down before the
    // next test begins.
    QToolTip::hideText();
}

// The class is private to this source file and is handed out as a QObject without a parent;
// whoever calls this takes over the object.
QObject *makeListWindowTests()
{
    return new ListWindowTests;
}

#include "tst_listwindow.moc"
