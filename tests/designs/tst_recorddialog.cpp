/*
 * Drives the add and modify dialogs of the configured lists with key and focus events, then checks
 * the stored records, the list window's grid and the messages shown. The saving tests open a
 * TestDatabase, queue answers in a MessageScript, enter values through type() and fill(), and save
 * with F12. What they expect comes from storedFrom(), and verifyRow() finds the grid column of
 * each field through the settings table. The tests of number boxes, focus order, Escape and layout
 * build a dialog without a database. The number formats are shared globals, set by init() and put
 * back by cleanup(), so no test inherits another's.
 */
#include "listfixtures.h"

#include "support/messagescript.h"
#include "support/windowcleanup.h"

#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/pinyincode.h"
#include "core/session.h"
#include "designs/filllistrow.h"
#include "grids/gridsettingstable.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QString Title = QStringLiteral("系统提示");
const QString Added = QStringLiteral("添加成功！");
const QString Modified = QStringLiteral("修改成功！");
// Typed as is: quotes and a percent sign must reach the record untouched.
const QString AwkwardName = QStringLiteral("钛白粉'50% \"A\"");

// Runs one statement in a scope of its own. The error text goes to the test log, so a caller's
// QVERIFY needs to report no more than the false result.
bool run(const QString &sql, const QVariantList &params = {})
{
    DbScope scope;
    const DbResult result = RunSql(scope, sql, params);
    if (result.failed())
        qWarning("%s", qPrintable(result.errorText()));
    return !result.failed();
}

// Every stored record of the list, as text by ordinal, ordered by code.
QList<QStringList> storedRecords(const ConfiguredList &list)
{
    DbScope scope;
    QList<QStringList> rows;
    // A failed query leaves the loop below unentered and gives an empty list, which looks the same
    // as an empty table. Callers therefore compare sizes or whole records.
    DbResult rs = RunSql(scope, QStringLiteral("select * from %1 order by %2").arg(list.table(), list.keyColumn()));
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (int c = 0; c < rs->fieldCount(); ++c) {
            const QVariant v = rs->field(c);
            // Doubles are written with 15 significant digits, so 12.5 reads "12.5" and 300 reads
            // "300". The expected lists can then hold plain strings.
            row.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                                       : v.toString());
        }
        rows.append(row);
    }
    return rows;
}

// Where each field of the list's table shows in the list: ordinal -> column,
// straight from the settings.
QHash<int, int> columnsByOrdinal(const ConfiguredList &list)
{
    DbScope scope;
    QHash<int, int> columns;
    DbResult rs = RunSql(scope, QStringLiteral("select %1_grid_id, %1_grid_code from %2")
                                    .arg(list.prefix, list.settingsTable()));
    // The settings count list columns from 10, so a grid id of 12 means column 2. If two rows
    // carried the same code, the later one would replace the earlier, and the size check in
    // verifyRow() would notice.
    for (; rs && !rs->eof(); rs->moveNext())
        columns.insert(rs->text(list.prefix + "_grid_code").toInt(), rs->text(list.prefix + "_grid_id").toInt() - 10);
    return columns;
}

// Shows and activates a dialog and passes the same pointer back, or null when the window is never
// exposed. Callers check the result before using it, because the typing helpers need a window that
// can take the focus. Ownership does not change here.
template<class D>
D *showDialog(D *dialog)
{
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

// The boxes of a record dialog in their Enter order: five texts, the choice
// boxes, the remaining texts. It is also the order of the stored columns.
QList<QWidget *> fieldOrder(const RecordDialog &dialog)
{
    QList<QWidget *> order;
    // Needs a dialog with at least five text boxes. Text(5), the price, comes after the choice
    // boxes, so a text box's index matches its place in this order only up to 4.
    for (int i = 0; i <= 4; ++i)
        order.append(dialog.Text[i]);
    for (QComboBox *combo : dialog.Combo)
        order.append(combo);
    for (size_t i = 5; i < dialog.Text.size(); ++i)
        order.append(dialog.Text[i]);
    return order;
}

// Enters a box and types over its text; a combo's list, which opens on
// entry, is closed first.
// False when the box never got the focus.
[[nodiscard]] bool type(QWidget *box, const QString &text)
{
    box->setFocus();
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        // An empty list has no popup to wait for. With entries, the popup has to be seen open
        // before it is hidden; otherwise it could open later and take the keys meant for the box.
        if (combo->count() > 0 && QTest::qWaitFor([combo] { return combo->view()->isVisible(); }))
            combo->hidePopup();
    }
    if (!QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }))
        return false;
    // With the old text selected, the first character typed replaces it. A box that is not a combo
    // must be a QLineEdit, since the cast below does not check.
    if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->lineEdit()->selectAll();
    else
        static_cast<QLineEdit *>(box)->selectAll();
    // No character follows to replace the selection when the new text is empty, so Delete clears
    // it.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    // One key event per character, as an input method delivers Chinese.
    for (const QChar ch : text) {
        // The event carries no key code, just the character as its text, which is what a line edit
        // inserts.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
    return true;
}

// The values the add and modify tests type: texts and combos, the numbers
// as they are typed.
struct Typed
{
    QStringList texts;   // Text(0) on
    QStringList combos;  // Combo(0) on
};

// Builds values for a dialog of any of the configured lists. Nine texts are fixed and the spare
// boxes get z1, z2 and so on: with 14 text boxes, Text(9) to Text(13) hold z1 to z5. The trailing
// blank in the remarks has to survive saving.
Typed typedValues(const RecordDialog &dialog, const QString &name)
{
    Typed t;
    t.texts = QStringList{"YL-9", name, "别名9", "型号9", "规格9", "12.5", "300", "20", "说明 9 "};
    for (int spare = 1; t.texts.size() < int(dialog.Text.size()); ++spare)
        t.texts.append(QStringLiteral("z%1").arg(spare));
    // 产地 typed, not in its list.
    const QStringList combos{"大连", "袋装", "千克", "填料"};
    // Lists differ in how many choice boxes they have, and the shorter ones lack the leading
    // entries. With three boxes the start index is 4 - 3 = 1, so 大连 is dropped and 袋装 goes into
    // Combo(0).
    t.combos = combos.mid(combos.size() - int(dialog.Combo.size()));
    return t;
}

// Types the texts first and the combos after them, so with combos present each number box has been
// left by the end. The price typed as "12.5" then stands in its box as "12.50", while the stored
// value still compares as 12.5.
[[nodiscard]] bool fill(RecordDialog *dialog, const Typed &t)
{
    for (int i = 0; i < int(t.texts.size()); ++i) {
        if (!type(dialog->Text[i], t.texts.at(i)))
            return false;
    }
    for (int i = 0; i < int(t.combos.size()); ++i) {
        if (!type(dialog->Combo[i], t.combos.at(i)))
            return false;
    }
    return true;
}

// The record as the typed values store it, by ordinal from the id through
// the pinyin code.
QStringList storedFrom(const Typed &t)
{
    const QStringList &x = t.texts;
    // The columns run in field order: five texts, the choices, the other texts. For 18 fields this
    // gives 19 values, ordinals 1 to 19, with the code derived from the name, Text(1), at the end.
    // Ordinal 0, the record's key, is left to the caller.
    return x.mid(0, 5) + t.combos + x.mid(5) + QStringList{PinyinCode(x.at(1))};
}

// Checks that list row `row` shows record `stored` (all columns by ordinal)
// under the columns the settings give.
void verifyRow(const ConfiguredList &list, const sheet::SheetGrid &grid, int row, const QStringList &stored)
{
    const QHash<int, int> columns = columnsByOrdinal(list);
    // Eighteen fields show in the list, one settings row for each. Fewer entries would mean that a
    // row is missing or that two share a code. A failing check leaves only this helper; the
    // calling test runs on but is still counted as failed.
    QCOMPARE(columns.size(), 18);
    // Column 1 holds the record's key. It has no settings row among the eighteen, so it is
    // compared by itself.
    QCOMPARE(grid.cellText(row, 1), stored.at(0));
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        // Row 0 holds the headers. An empty one means that the settings point at a column the grid
        // never laid out.
        QVERIFY2(grid.cellText(0, it.value()) != QString(), qPrintable(QString::number(it.value())));
        QCOMPARE(grid.cellText(row, it.value()), stored.at(it.key()));
    }
}

} // namespace

// Qt Test calls init() before and cleanup() after each data row, and takes a test's rows from the
// slot of the same name ending in _data. Tests that need nothing beyond a backend and a list get
// their rows from addListRows().
class RecordDialogTests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadTakesCaptionsAndChoiceLists_data() { addListRows(); }
    void loadTakesCaptionsAndChoiceLists();

    void addStoresTheRecordAndAppendsItUnderItsHeaders_data();
    void addStoresTheRecordAndAppendsItUnderItsHeaders();
    void addAtOnceTwiceStoresTwoEmptyRecords_data() { addListRows(); }
    void addAtOnceTwiceStoresTwoEmptyRecords();
    void saveWithANonNumberStoresNothing_data();
    void saveWithANonNumberStoresNothing();

    void modifyRewritesTheRecordAndItsRow_data();
    void modifyRewritesTheRecordAndItsRow();
    void modifyOfARecordGoneMeanwhileChangesNothing_data() { addListRows(); }
    void modifyOfARecordGoneMeanwhileChangesNothing();

    void fillListRowPlacesFieldsThroughTheSettings_data();
    void fillListRowPlacesFieldsThroughTheSettings();

    void numberBoxesNormaliseWhenLeft_data();
    void numberBoxesNormaliseWhenLeft();
    void enterMovesAlongTheFieldOrderWithoutSaving_data();
    void enterMovesAlongTheFieldOrderWithoutSaving();
    void escapeClosesWithoutAQuestion_data();
    void escapeClosesWithoutAQuestion();
    void layoutShowsEveryCaptionUnclipped_data();
    void layoutShowsEveryCaptionUnclipped();

private:
    // The formats found by init(), kept here so that cleanup() can put them back.
    QString m_money;
    QString m_quantity;
};

namespace {

// One row per configured list, for the cases that need no database.
void addListOnlyRows()
{
    QTest::addColumn<ListRef>("list");
    // The list's own name labels the row, so a failure tells which configuration it belongs to.
    for (ListRef list : configuredLists())
        QTest::newRow(list->name.constData()) << list;
}

} // namespace

// Fixes two decimals for money and none for quantities. The expected texts such as "0.00" and "0"
// depend on this and not on whatever the formats held before.
void RecordDialogTests::init()
{
    m_money = FmtMoney;
    m_quantity = FmtQuantity;
    FmtMoney = FormatForDecimals(2);
    FmtQuantity = FormatForDecimals(0);
}

// Runs after a failed test too, so windows left open by an early return do not reach the next row.
// The formats are put back because a test may have changed them again, as
// numberBoxesNormaliseWhenLeft() does.
void RecordDialogTests::cleanup()
{
    closeAllWindows();
    Session::clear();
    FmtMoney = m_money;
    FmtQuantity = m_quantity;
}

// Seeds the choice tables and alters the settings before the dialog opens, because captions and
// lists are taken over as it loads. The expected lists are keyed by table name, since each
// configuration picks its own tables for its combos.
void RecordDialogTests::loadTakesCaptionsAndChoiceLists()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Repeats and empty names stay; the order is the table's.
    const auto s = [](const char *text) { return QVariant(QString::fromUtf8(text)); };
    QVERIFY(storeRows("dq_table", {{sampleCode(1), s("0411"), s("东北"), s("辽宁"), s("沈阳")},
                                   {sampleCode(2), s("010"), s("华北"), s("北京"), s("北京")},
                                   {sampleCode(3), s("0412"), s("东北"), s("辽宁"), s("沈阳")}}));
    QVERIFY(storeRows("bz_table", {{sampleCode(4), s("1"), s("袋装")}, {sampleCode(5), s("2"), s("")}}));
    QVERIFY(storeRows("jldw_table", {{sampleCode(6), s("1"), s("千克")}, {sampleCode(7), s("2"), s("吨")}}));
    QVERIFY(storeRows("yllb_table", {{sampleCode(8), s("无机"), s("粉料"), s("钛白粉类")}}));
    QVERIFY(storeRows("cplb_table", {{sampleCode(9), s("人造石"), s("板材"), s("石英石")},
                                     {sampleCode(10), s("人造石"), s("板材"), s("亚克力")}}));
    const QMap<QString, QStringList> lists{{"dq_table", {"沈阳", "北京", "沈阳"}},
                                           {"bz_table", {"袋装", ""}},
                                           {"jldw_table", {"千克", "吨"}},
                                           {"yllb_table", {"钛白粉类"}},
                                           {"cplb_table", {"石英石", "亚克力"}}};
    // A renamed spare field shows on its label; two rows naming one label:
    // the later in id order wins.
    const QString settings = list->settingsTable();
    // Label numbers count from 0 like the captions, so the row with label 13 supplies the text of
    // Lab(13).
    QVERIFY(run(QStringLiteral("update %1 set %2_grid_name2 = ? where %2_grid_label = 13").arg(settings, list->prefix),
                {QStringLiteral("颜色")}));
    // The row that named label 4 now names label 3 as well. Lab(3) must end up with 规格 from that
    // later row, while Lab(4), named by no row, keeps the caption it was designed with.
    QVERIFY(run(QStringLiteral("update %1 set %2_grid_label = 3 where %2_grid_label = 4").arg(settings, list->prefix)));

    RecordDialog *dialog = showDialog(list->add.open());
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), list->addCaption);
    QCOMPARE(dialog->Lab[0]->text(), QStringLiteral("编号"));
    QCOMPARE(dialog->Lab[13]->text(), QStringLiteral("颜色"));
    QCOMPARE(dialog->Lab[17]->text(), list->captions.at(17));
    QCOMPARE(dialog->Lab[3]->text(), QStringLiteral("规格"));
    QCOMPARE(dialog->Lab[4]->text(), QStringLiteral("规格"));  // no row names it now: design caption

    const auto items = [](QComboBox *combo) {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries.append(combo->itemText(i));
        return entries;
    };
    // The number of combos is checked first, so the loop below cannot index past the end of the
    // dialog's boxes.
    QCOMPARE(dialog->Combo.size(), size_t(list->comboTables.size()));
    for (int i = 0; i < int(list->comboTables.size()); ++i)
        QCOMPARE(items(dialog->Combo[i]), lists.value(list->comboTables.at(i)));
    for (QComboBox *combo : dialog->Combo) {
        QVERIFY(combo->isEditable());
        // An editable combo would show its first entry if one were selected on loading; a new
        // record has to start with no choice made.
        QCOMPARE(combo->currentText(), QString());
    }
    // The price uses the money format and the two limits the quantity format, so an untouched
    // record starts with zeros and not with empty number boxes.
    QCOMPARE(dialog->Text[5]->text(), QStringLiteral("0.00"));
    QCOMPARE(dialog->Text[6]->text(), QStringLiteral("0"));
    QCOMPARE(dialog->Text[7]->text(), QStringLiteral("0"));
    QCOMPARE(dialog->Text[0]->text(), QString());
}

// Each list runs once with its columns as shipped and once after a move. The second case fails if
// the new row is filled by field position and not through the settings.
void RecordDialogTests::addStoresTheRecordAndAppendsItUnderItsHeaders_data()
{
    addListColumns();
    QTest::addColumn<bool>("moveColumn");
    for (ListRef list : configuredLists()) {
        addListCase(*list, "shipped order", false);
        addListCase(*list, "after a column move", true);
    }
}

void RecordDialogTests::addStoresTheRecordAndAppendsItUnderItsHeaders()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    QFETCH(bool, moveColumn);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ListWindow *window = openList(*list);
    QVERIFY(window);
    sheet::SheetGrid *grid = window->Grid1;
    // Tab-separated parts fill the row from column 1 on: key, 编号, name. This row stands for an
    // earlier record and must come through the add unchanged.
    grid->addItem(QStringLiteral("%1\tYL-1\t旧").arg(sampleCode(1)));
    window->Text1->setText(QStringLiteral("1"));
    if (moveColumn) {
        // 型号 (column 5) goes in front of 编号; the settings follow.
        dragColumn(*grid, 5, 2);
        QCOMPARE(grid->cellText(0, 2), QStringLiteral("型号"));
        QCOMPARE(columnsByOrdinal(*list).value(4), 2);
        QCOMPARE(columnsByOrdinal(*list).value(1), 3);
    }
    // Taken after the move, because the cells travel with their columns.
    const QStringList firstRow{grid->cellText(1, 1), grid->cellText(1, 2), grid->cellText(1, 3)};

    RecordDialog *dialog = showDialog(list->add.open());
    QVERIFY(dialog);
    const Typed typed = typedValues(*dialog, AwkwardName);
    QVERIFY(fill(dialog, typed));
    // The focus starts outside 编号, so that finding it there after the save proves the dialog moved
    // it.
    dialog->Text[1]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[1]));

    MessageScript script;
    // The answer has to be queued before the key press: the message comes up while the key is
    // being handled, and the messages are checked right after it. Shift is held to show that F12
    // saves with it too.
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(dialog->Text[1], Qt::Key_F12, Qt::ShiftModifier);
    QCOMPARE(script.messages(), QStringList{Added});
    QCOMPARE(script.shown().at(0).title, Title);
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);

    const QList<QStringList> stored = storedRecords(*list);
    QCOMPARE(stored.size(), 1);
    const QStringList record = stored.at(0);
    const QStringList expected = storedFrom(typed);
    // Columns past the pinyin code are the configuration's own starting values.
    QCOMPARE(record.mid(1, expected.size()), expected);
    QCOMPARE(record.at(2), AwkwardName);
    // The key is new for each record, so only its form can be checked: an upper-case GUID in
    // braces.
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                .match(record.at(0)).hasMatch());

    // Header, earlier row and new row make three, so the added record is row 2.
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->rowHeight(2), 23);
    verifyRow(*list, *grid, 2, record);
    // The list shows the plain number, although the box was normalised to "12.50" when it was
    // left.
    QCOMPARE(grid->cellText(2, columnOf(*grid, list->priceCaption)), QStringLiteral("12.5"));
    QCOMPARE((QStringList{grid->cellText(1, 1), grid->cellText(1, 2), grid->cellText(1, 3)}), firstRow);
    QCOMPARE(window->Text1->text(), QStringLiteral("1"));

    // The dialog stays, values kept, focus in 编号 with its text selected.
    QVERIFY(dialog->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[0]));
    QTRY_COMPARE(dialog->Text[0]->selectedText(), typed.texts.at(0));
    QCOMPARE(dialog->Text[1]->text(), AwkwardName);
    QCOMPARE(dialog->Combo[0]->currentText(), typed.combos.at(0));
}

// Presses F12 twice without entering anything. Empty fields are accepted, and the second press
// must store a second record under its own key and not overwrite the first.
void RecordDialogTests::addAtOnceTwiceStoresTwoEmptyRecords()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ListWindow *window = openList(*list);
    QVERIFY(window);
    RecordDialog *dialog = showDialog(list->add.open());
    QVERIFY(dialog);

    MessageScript script;
    // One answer for each save, since both bring up the message.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(dialog, Qt::Key_F12);
    QTest::keyClick(dialog, Qt::Key_F12);
    QCOMPARE(script.messages(), (QStringList{Added, Added}));

    const QList<QStringList> stored = storedRecords(*list);
    QCOMPARE(stored.size(), 2);
    QVERIFY(stored.at(0).at(0) != stored.at(1).at(0));
    // Every text empty, the three numbers zero.
    Typed empty{QStringList(dialog->Text.size()), QStringList(dialog->Combo.size())};
    // Texts 5 to 7 are the number boxes. A double of zero is read back as "0", while the other
    // texts stay empty.
    empty.texts[5] = empty.texts[6] = empty.texts[7] = QStringLiteral("0");
    const QStringList expected = storedFrom(empty);
    for (const QStringList &record : stored)
        QCOMPARE(record.mid(1, expected.size()), expected);
    QCOMPARE(window->Grid1->rows(), 3);
    // storedRecords() sorts by key, and generated keys need not sort in the order they were added.
    // Each grid row is therefore matched to its record by the key in column 1.
    for (int row = 1; row <= 2; ++row)
        verifyRow(*list, *window->Grid1, row,
                  stored.at(0).at(0) == window->Grid1->cellText(row, 1) ? stored.at(0) : stored.at(1));
}

// Gives each text to both dialogs, so that adding and modifying have to refuse it alike.
void RecordDialogTests::saveWithANonNumberStoresNothing_data()
{
    addListColumns();
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("typed");
    // "NaN" and "inf" are numbers to a plain text-to-double conversion.
    for (ListRef list : configuredLists()) {
        for (const char *typed : {"abc", "NaN", "inf"}) {
            addListCase(*list, (QByteArray("add ") + typed).constData(), false, QString::fromLatin1(typed));
            addListCase(*list, (QByteArray("modify ") + typed).constData(), true, QString::fromLatin1(typed));
        }
    }
}

// Puts the bad text into two number boxes by ways that avoid normalising. Typing it into the price
// and moving on would turn "abc" into "0.00", and the save would have nothing to refuse.
void RecordDialogTests::saveWithANonNumberStoresNothing()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    QFETCH(bool, modify);
    QFETCH(QString, typed);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(list->table(), {list->record(1, QStringLiteral("石英砂"))}));
    const QList<QStringList> before = storedRecords(*list);
    ListWindow *window = openList(*list);
    QVERIFY(window);
    window->Grid1->addItem(QStringLiteral("%1\tYL1\t石英砂").arg(sampleCode(1)));

    RecordDialog *dialog = showDialog(modify ? list->modify.open() : list->add.open());
    QVERIFY(dialog);
    // The dialog is opened directly and not from the list window, so the test itself says which
    // grid row and which record are being modified.
    if (modify) {
        dialog->Lab_row->setText(QStringLiteral("1"));
        dialog->Lab_code->setText(sampleCode(1));
    }
    // A good change goes along with the bad number. If any part of the record were saved, the
    // comparison with the earlier records would show it.
    QVERIFY(type(dialog->Text[1], QStringLiteral("新名称")));
    // A text the program wrote is not normalised.
    dialog->Text[5]->setText(typed);
    // Still in the box: F12 saves without normalising it.
    QVERIFY(type(dialog->Text[6], typed));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(dialog->Text[6], Qt::Key_F12);
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().at(0).title, Title);
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    // The first number box of the field order that holds no number is named.
    QCOMPARE(script.shown().at(0).text, list->priceCaption + QStringLiteral("不是有效的数字，请重新输入！"));
    // Neither the table nor the list may change: still one record, and still the header and one
    // row.
    QCOMPARE(storedRecords(*list), before);
    QCOMPARE(window->Grid1->rows(), 2);
    QCOMPARE(window->Grid1->cellText(1, 3), QStringLiteral("石英砂"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->Text[5]->text(), typed);
    // The focus was in Text(6) when F12 was pressed and has to move back to the box named in the
    // message.
    QTRY_COMPARE(QApplication::focusWidget(), dialog->Text[5]);
}

void RecordDialogTests::modifyRewritesTheRecordAndItsRow_data()
{
    addListColumns();
    QTest::addColumn<bool>("moveColumn");
    for (ListRef list : configuredLists()) {
        addListCase(*list, "shipped order", false);
        addListCase(*list, "after a column move", true);
    }
}

// Modifies the middle one of three records, so a change that reaches a neighbour above or below is
// noticed in the table as well as in the list.
void RecordDialogTests::modifyRewritesTheRecordAndItsRow()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    QFETCH(bool, moveColumn);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(list->table(), {list->record(1, QStringLiteral("钛白粉")), list->record(2, QStringLiteral("石英砂")),
                                      list->record(3, QStringLiteral("树脂"))}));
    ListWindow *window = openList(*list);
    QVERIFY(window);
    sheet::SheetGrid *grid = window->Grid1;
    if (moveColumn) {
        dragColumn(*grid, 3, 2);  // the name before 编号
        QCOMPARE(grid->cellText(0, 2), list->nameCaption());
    }
    // The list as the query leaves it: every stored field under its header.
    const QList<QStringList> stored = storedRecords(*list);
    const QHash<int, int> columns = columnsByOrdinal(*list);
    for (const QStringList &record : stored) {
        // The row count is the index of the next row. Starting from the header alone, the three
        // records land in rows 1 to 3.
        const int row = grid->rows();
        grid->setRows(row + 1);
        grid->setCellText(row, 1, record.at(0));
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            grid->setCellText(row, it.value(), record.at(it.key()));
    }
    window->Text1->setText(QStringLiteral("3"));
    // Row 2 shows the second record. The check after the cell is set makes sure that selecting it
    // did not move CurrentRow away.
    window->CurrentRow = 2;
    grid->setCurrentCell(2, 2);
    QCOMPARE(window->CurrentRow, 2);
    const int rowHeight = grid->rowHeight(2);

    Typed typed;
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    // Becomes null once the dialog is deleted, which is how the test sees it close without
    // touching a dead pointer.
    QPointer<RecordDialog> shown;
    // The click opens the dialog and the second function works in it while it is shown. A failing
    // check in there returns from that function alone, so the result only says whether it ran.
    const bool ran = whileShown<RecordDialog>(list->modify.find, [&] { window->Command2_Click(); },
                                              [&](RecordDialog *dialog) {
        shown = dialog;
        // Opened with the stored values, the numbers as the configuration shows them.
        QCOMPARE(dialog->Text[1]->text(), QStringLiteral("石英砂"));
        // The second record's price is 3. Depending on the configuration the box shows it with the
        // money format or as a plain number.
        QCOMPARE(dialog->Text[5]->text(), list->modifyFormatsNumbers ? QStringLiteral("3.00") : QStringLiteral("3"));
        QCOMPARE(dialog->Lab_code->text(), sampleCode(2));
        QCOMPARE(dialog->Lab_row->text(), QStringLiteral("2"));
        QCOMPARE(dialog->windowTitle(), list->modifyCaption);
        typed = typedValues(*dialog, AwkwardName);
        QVERIFY(fill(dialog, typed));
        QTest::keyClick(dialog->Text.back(), Qt::Key_F12);
    });
    QVERIFY(ran);
    QCOMPARE(script.messages(), QStringList{Modified});
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    QTRY_VERIFY(!shown);  // closed after one save

    const QList<QStringList> after = storedRecords(*list);
    QCOMPARE(after.size(), 3);
    // The columns no box edits keep their values.
    QStringList changed = QStringList{sampleCode(2)} + storedFrom(typed);
    changed += stored.at(1).mid(changed.size());
    QCOMPARE(after.at(0), stored.at(0));
    QCOMPARE(after.at(1), changed);
    QCOMPARE(after.at(2), stored.at(2));

    // The changed record stays in its row, with the rows around it, the row count and the row
    // height as before.
    verifyRow(*list, *grid, 2, changed);
    verifyRow(*list, *grid, 1, stored.at(0));
    verifyRow(*list, *grid, 3, stored.at(2));
    QCOMPARE(grid->rows(), 4);
    QCOMPARE(grid->rowHeight(2), rowHeight);
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
}

// The list still shows record 2 while the table holds only record 1. An update that matches no
// record must not be reported as a success, and it must leave the list row alone.
void RecordDialogTests::modifyOfARecordGoneMeanwhileChangesNothing()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(list->table(), {list->record(1, QStringLiteral("钛白粉"))}));
    ListWindow *window = openList(*list);
    QVERIFY(window);
    window->Grid1->addItem(QStringLiteral("%1\tYL2\t石英砂").arg(sampleCode(2)));
    const QList<QStringList> before = storedRecords(*list);

    RecordDialog *dialog = showDialog(list->modify.open());
    QVERIFY(dialog);
    dialog->Lab_row->setText(QStringLiteral("1"));
    dialog->Lab_code->setText(sampleCode(2));
    QVERIFY(type(dialog->Text[1], QStringLiteral("新名称")));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(dialog, Qt::Key_F12);
    QCOMPARE(script.shown().size(), 1);
    // Just the success text is ruled out; the wording of the refusal is left open.
    QVERIFY(script.shown().at(0).text != Modified);
    QCOMPARE(script.shown().at(0).title, Title);
    QCOMPARE(storedRecords(*list), before);
    QCOMPARE(window->Grid1->cellText(1, 3), QStringLiteral("石英砂"));
    QVERIFY(dialog->isVisible());
}

void RecordDialogTests::fillListRowPlacesFieldsThroughTheSettings_data()
{
    addListColumns();
    QTest::addColumn<QString>("change");
    // Expected list row, columns 2 and 3 (编号 and the name in the shipped order).
    QTest::addColumn<QString>("column2");
    QTest::addColumn<QString>("column3");

    // The third case swaps what columns 2 and 3 are expected to hold: the name comes out in 2 and
    // 编号 in 3.
    for (ListRef list : configuredLists()) {
        const QString id = list->idPrefix + QStringLiteral("1");
        addListCase(*list, "settings as laid out", QString(), id, QStringLiteral("石英砂"));
        // A header no settings row carries keeps its cell.
        addListCase(*list, "unknown header", QStringLiteral("header"), id, QStringLiteral("旧"));
        // The target column is the settings' id, whatever column carried the header.
        addListCase(*list, "ids swapped since the layout", QStringLiteral("ids"), QStringLiteral("石英砂"), id);
    }
}

void RecordDialogTests::fillListRowPlacesFieldsThroughTheSettings()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    QFETCH(QString, change);
    QFETCH(QString, column2);
    QFETCH(QString, column3);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QVariantList stored = list->record(1, QStringLiteral("石英砂"));
    QVERIFY(storeRows(list->table(), {stored}));

    const QString settings = list->settingsTable();
    const QString p = list->prefix;
    sheet::SheetGrid grid;
    // Columns 0 to 19: the key sits in column 1, and the 18 fields take columns 2 to 19.
    QVERIFY(grid.setCols(20));
    QVERIFY(grid.setRows(2));
    DbScope scope;
    {
        // The headers are laid out from the settings as they are now. The block ends this result
        // before the settings are changed further down.
        DbResult rs = RunSql(scope, QStringLiteral("select %1_grid_id, %1_grid_name2 from %2").arg(p, settings));
        QVERIFY(rs);
        for (; !rs->eof(); rs->moveNext())
            grid.setCellText(0, rs->text(p + "_grid_id").toInt() - 10, rs->text(p + "_grid_name2"));
    }
    // Marks each field's cell, so one that FillListRow() skips can be told from one it fills.
    for (int c = 2; c < 20; ++c)
        grid.setCellText(1, c, QStringLiteral("旧"));
    if (change == QLatin1String("header"))
        grid.setCellText(0, 3, QStringLiteral("未知"));
    // Changes the settings after the headers were written, so the two disagree. 编号 gets id 13,
    // column 3, and the name gets 12, column 2. Each update finds its row by header text, so the
    // second does not undo the first.
    if (change == QLatin1String("ids")) {
        const QString swap = QStringLiteral("update %1 set %2_grid_id = ? where %2_grid_name2 = ?").arg(settings, p);
        QVERIFY(run(swap, {QStringLiteral("13"), QStringLiteral("编号")}));
        QVERIFY(run(swap, {QStringLiteral("12"), list->nameCaption()}));
    }

    DbResult record = RunSql(scope, QStringLiteral("select * from %1 where %2 = ?").arg(list->table(), list->keyColumn()),
                             {sampleCode(1)});
    QVERIFY(record && !record->eof());
    QString error;
    QVERIFY(FillListRow(scope, grid, 1, *record, GridSettingsTables::get(p), 19, &error));
    QCOMPARE(grid.cellText(1, 2), column2);
    QCOMPARE(grid.cellText(1, 3), column3);
    // The marking loop began at column 2, so an empty cell here shows that the key was not written
    // by FillListRow().
    QCOMPARE(grid.cellText(1, 1), QString());
    // Numbers in their plain form; the other columns as in the shipped order.
    const int price = int(list->captions.indexOf(list->priceCaption)) + 1;
    QCOMPARE(grid.cellText(1, columnsByOrdinal(*list).value(price)), QStringLiteral("1.5"));
    QCOMPARE(grid.cellText(1, columnsByOrdinal(*list).value(19 - 1)), stored.at(18).toString());
}

// Box 5 is the price, 6 and 7 are the limits, 8 the remarks. The value 2.675 is stored in binary
// slightly below itself, so rounding the raw double would give 2.67; the expected 2.68 needs
// decimal rounding.
void RecordDialogTests::numberBoxesNormaliseWhenLeft_data()
{
    QTest::addColumn<ListRef>("list");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("moneyPlaces");   // -1: no format
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    for (ListRef list : configuredLists()) {
        const QByteArray name = list->name + ' ';
        QTest::newRow(name + "letters in the price") << list << 5 << 2 << "abc" << "0.00";
        QTest::newRow(name + "price gets two places") << list << 5 << 2 << "12.5" << "12.50";
        QTest::newRow(name + "price rounds half up") << list << 5 << 2 << "2.675" << "2.68";
        QTest::newRow(name + "price without a format stays") << list << 5 << -1 << "12.345" << "12.345";
        QTest::newRow(name + "upper limit to whole units") << list << 6 << 2 << "12.4" << "12";
        QTest::newRow(name + "lower limit emptied") << list << 7 << 2 << "" << "0";
        QTest::newRow(name + "exponent is a number") << list << 7 << 2 << "1e3" << "1000";
        QTest::newRow(name + "remarks are no number") << list << 8 << 2 << "abc" << "abc";
    }
}

void RecordDialogTests::numberBoxesNormaliseWhenLeft()
{
    QFETCH(ListRef, list);
    QFETCH(int, box);
    QFETCH(int, moneyPlaces);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // An empty format stands for "no format", with which the price is left as typed.
    FmtMoney = moneyPlaces < 0 ? QString() : FormatForDecimals(moneyPlaces);
    const std::unique_ptr<RecordDialog> dialog = list->add.build();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(type(dialog->Text[box], typed));
    // While the box has the focus its text is untouched; the change comes with leaving it.
    QCOMPARE(dialog->Text[box]->text(), typed);
    QTest::keyClick(dialog->Text[box], Qt::Key_Return);
    // Works for boxes from 5 on, where the next field is again a text box. After Text(4) it would
    // be a combo.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[box + 1]));
    QCOMPARE(dialog->Text[box]->text(), shown);
}

void RecordDialogTests::enterMovesAlongTheFieldOrderWithoutSaving_data()
{
    addListOnlyRows();
}

void RecordDialogTests::enterMovesAlongTheFieldOrderWithoutSaving()
{
    QFETCH(ListRef, list);
    const std::unique_ptr<RecordDialog> made = list->add.build();
    RecordDialog &dialog = *made;
    // Just one combo gets entries, so one popup is expected on the way and the walk through the
    // others is not interrupted.
    dialog.Combo[0]->addItems({QStringLiteral("沈阳"), QStringLiteral("北京")});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QList<QWidget *> order = fieldOrder(dialog);
    // Enter in the last field leads to the save button. The walk ends there, before Enter could
    // press it.
    order.append(dialog.Command1);

    MessageScript script;
    order.at(0)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), order.at(0));
    for (int i = 0; i + 1 < order.size(); ++i) {
        // The first choice box, the only list with entries, drops down when entered.
        if (order.at(i) == dialog.Combo[0]) {
            QTRY_VERIFY(dialog.Combo[0]->view()->isVisible());
            // An open popup would take the Return key for itself, so it is closed and the focus is
            // back on the combo before the walk goes on.
            dialog.Combo[0]->hidePopup();
            QTRY_COMPARE(QApplication::focusWidget(), order.at(i));
        }
        QTest::keyClick(order.at(i), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), order.at(i + 1));
    }
    // No answers were queued, and an empty record means that no Enter along the way started a
    // save.
    QVERIFY(script.shown().isEmpty());

    // Tab after the last field: 关闭 before 保存 in the add dialog; the
    // modify dialog as configured.
    const auto tabStopsAfter = [](QWidget *w) {
        QList<QWidget *> stops;
        // Follows the focus chain, which is a ring, until two stops are found or it is back at the
        // start. Disabled widgets and those without Tab focus are passed over.
        for (QWidget *next = w->nextInFocusChain(); next != w && stops.size() < 2;
             next = next->nextInFocusChain()) {
            // A combo's own edit box hands its focus to the combo.
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && !next->focusProxy())
                stops.append(next);
        }
        return stops;
    };
    QCOMPARE(tabStopsAfter(dialog.Text.back()), (QList<QWidget *>{dialog.Command2, dialog.Command1}));
    // Built but not shown: the order of the focus chain can be read without a visible window.
    const std::unique_ptr<RecordDialog> modify = list->modify.build();
    const QList<QWidget *> modifyStops = list->modifyClosesFirstInTabOrder
                                             ? QList<QWidget *>{modify->Command2, modify->Command1}
                                             : QList<QWidget *>{modify->Command1, modify->Command2};
    QCOMPARE(tabStopsAfter(modify->Text.back()), modifyStops);
    QCOMPARE(tabStopsAfter(dialog.Text[4]), (QList<QWidget *>{dialog.Combo[0], dialog.Combo[1]}));
}

void RecordDialogTests::escapeClosesWithoutAQuestion_data()
{
    addListOnlyRows();
}

void RecordDialogTests::escapeClosesWithoutAQuestion()
{
    QFETCH(ListRef, list);
    // Ownership is given up here because the dialog deletes itself on closing. A unique_ptr that
    // kept it would delete it a second time.
    RecordDialog *dialog = list->add.build().release();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<RecordDialog> guard(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    MessageScript script;
    // Leaves unsaved text in the dialog, the case in which a question could be expected.
    QVERIFY(type(dialog->Text[1], QStringLiteral("未保存")));
    QTest::keyClick(dialog->Text[1], Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    QVERIFY(script.shown().isEmpty());
}

void RecordDialogTests::layoutShowsEveryCaptionUnclipped_data()
{
    addListOnlyRows();
}

// Checks the sizes and texts against the configuration, then that each control lies inside the
// dialog and that captions have the width they ask for.
void RecordDialogTests::layoutShowsEveryCaptionUnclipped()
{
    QFETCH(ListRef, list);
    const std::unique_ptr<RecordDialog> made = list->add.build();
    RecordDialog &dialog = *made;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), list->addDialogSize);
    QCOMPARE(dialog.Command1->text(), QStringLiteral("保存(F12)"));
    QCOMPARE(dialog.Command2->text(), QStringLiteral("关闭(Esc)"));
    QCOMPARE(dialog.Label1->text(), list->addNote);
    const int price = int(list->captions.indexOf(list->priceCaption));
    // The controls can also be found by object name, the array name with the index in brackets.
    // Label numbers equal caption indexes.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Lab(%1)").arg(price))->text(), list->priceCaption);
    const int last = int(dialog.Text.size()) - 1;
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("Text(%1)").arg(last)), dialog.Text.back());
    const int lastCombo = int(dialog.Combo.size()) - 1;
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("Combo(%1)").arg(lastCombo)), dialog.Combo.back());
    const QRect client = dialog.rect();
    QList<QWidget *> controls{dialog.Command1, dialog.Command2, dialog.Label1};
    for (QLabel *label : dialog.Lab)
        controls.append(label);
    for (QLineEdit *box : dialog.Text)
        controls.append(box);
    for (QComboBox *box : dialog.Combo)
        controls.append(box);
    for (QWidget *w : controls) {
        // Positions are mapped to the dialog, so a control inside another container is measured
        // correctly too.
        const QRect r(w->mapTo(&dialog, QPoint(0, 0)), w->size());
        QVERIFY2(client.contains(r), qPrintable(w->objectName()));
        // A label that wraps may be narrower than its size hint, so only single-line labels are
        // held to it.
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap())
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(w->objectName()));
    }
    // The two columns of nine rows line up.
    const QList<QWidget *> order = fieldOrder(dialog);
    QCOMPARE(order.size(), 18);
    // Fields 0 to 8 form the left column and 9 to 17 the right, so 0 and 9 share the first line
    // and 8 and 17 the last.
    QCOMPARE(order.at(0)->y(), order.at(9)->y());
    QCOMPARE(order.at(8)->y(), order.at(17)->y());
    QCOMPARE(dialog.Text[0]->width(), dialog.Combo[0]->width());

    // A picture is saved only when the variable names a directory. It has to exist already, since
    // saving does not create it and a failed save fails the test.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(dialog.grab().save(QDir(shots).filePath(list->addShot)));
}

// Lets code elsewhere create the tests without seeing the class. The object has no parent, so the
// caller owns it.
QObject *makeRecordDialogTests()
{
    return new RecordDialogTests;
}

#include "tst_recorddialog.moc"
