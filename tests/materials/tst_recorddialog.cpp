/*
 * Checks the two dialogs that add and modify raw material records, and the routine that writes a
 * stored record into a list row. The helpers seed tables, read them back as text and type into the
 * boxes key by key; the tests then compare three results of a save: the stored record, the row in
 * the open list, and the messages shown. Column positions are read from the settings table at the
 * moment of checking, so the same checks hold after a column is dragged. A message script has to
 * be set up with its answers before the key press that saves. Most tests run against a database
 * backend taken from the test data, while the keyboard and layout tests at the end open dialogs
 * without one.
 */
#include "support/datafixtures.h"
#include "support/guiactions.h"

#include "core/session.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/pinyincode.h"
#include "designs/filllistrow.h"
#include "grids/gridsettingstable.h"
#include "materials/form1001.h"
#include "materials/form1002.h"
#include "materials/form1003.h"
#include "platform/grid/sheetgrid.h"
#include "support/messagescript.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString Title = QStringLiteral("系统提示");
const QString Added = QStringLiteral("添加成功！");
const QString Modified = QStringLiteral("修改成功！");
// Typed as is: quotes and a percent sign must reach the record untouched.
const QString AwkwardName = QStringLiteral("钛白粉'50% \"A\"");

// Pads the number to twelve digits, so code(7) ends in 000000000007. The fixed width makes text
// order follow number order, which lets tests address storedMaterials() rows by position.
QString code(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// A stored raw material with every column set; numbers as doubles.
QVariantList material(int n, const QString &name)
{
    // The row has twenty values in table order: ordinal 0 is the code, 1 and 2 are number and
    // name, 3 to 9 the texts below, 10 to 12 the numbers, 13 to 18 the remaining texts and 19 the
    // pinyin code.
    QVariantList row{code(n), QStringLiteral("YL%1").arg(n), name};
    for (const char *column : {"bm", "xh", "gg", "cd", "bz", "jldw", "yllb"})
        row.append(QStringLiteral("%1-%2").arg(QLatin1String(column)).arg(n));
    // Three different factors keep the numbers apart, so swapped fields show up. Record 2 gets 3,
    // 200 and 20, and its first number is what the modify dialog must open with as "3.00".
    row << QVariant(1.5 * n) << QVariant(100.0 * n) << QVariant(10.0 * n);
    for (const char *column : {"sm", "zdy1", "zdy2", "zdy3", "zdy4", "zdy5"})
        row.append(QStringLiteral("%1-%2").arg(QLatin1String(column)).arg(n));
    row.append(PinyinCode(name));
    return row;
}

// Logs the database error itself, because the QVERIFY around the call would report only that the
// result was false.
bool store(const char *table, const QList<QVariantList> &rows)
{
    QString error;
    if (!replaceRows(QLatin1String(table), rows, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return true;
}

bool run(const QString &sql, const QVariantList &params = {})
{
    DbScope scope;
    const DbResult result = RunSql(scope, sql, params);
    if (result.failed())
        qWarning("%s", qPrintable(result.errorText()));
    return !result.failed();
}

// Every stored raw material, as text by ordinal, ordered by code.
QList<QStringList> storedMaterials()
{
    DbScope scope;
    QList<QStringList> rows;
    // A failed query leaves the list empty, so it surfaces as a wrong record count in the calling
    // test.
    DbResult rs = RunSql(scope, QStringLiteral("select * from ylsx_table order by ylsx_code"));
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (int c = 0; c < rs->fieldCount(); ++c) {
            const QVariant v = rs->field(c);
            // Fifteen significant digits without trailing zeros turn a stored 300.0 into "300" and
            // 12.5 into "12.5", the same texts that typedValues() types. That lets records be
            // compared as plain string lists.
            row.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                                       : v.toString());
        }
        rows.append(row);
    }
    return rows;
}

// Where each field of ylsx_table shows in the list: ordinal -> column,
// straight from the settings.
QHash<int, int> columnsByOrdinal()
{
    DbScope scope;
    QHash<int, int> columns;
    DbResult rs = RunSql(scope, QStringLiteral("select ylsx_grid_id, ylsx_grid_code from ylsx_grid_set"));
    // Settings ids are ten above the grid column: id 12 is column 2. Two rows with the same
    // ordinal would collapse into one hash entry, which the size check in verifyRow() would then
    // catch.
    for (; rs && !rs->eof(); rs->moveNext())
        columns.insert(rs->text("ylsx_grid_code").toInt(), rs->text("ylsx_grid_id").toInt() - 10);
    return columns;
}

// Takes the list window from the registry, whose windows cleanup() closes. Returns null if the
// window is not exposed in time, so callers verify the pointer before using it.
Form1001 *openList()
{
    Form1001 *window = WindowRegistry::get<Form1001>();
    window->resize(1200, 600);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

// Same contract as openList(): the dialog belongs to the registry, and null means that it never
// appeared.
template<class D>
D *openDialog()
{
    D *dialog = WindowRegistry::get<D>();
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

// Enters a box and types over its text; a combo's list, which opens on
// entry, is closed first.
// False when the box never got the focus.
[[nodiscard]] bool type(QWidget *box, const QString &text)
{
    box->setFocus();
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        // A combo without entries is not waited for, since no list opens and the wait would run to
        // its timeout.
        if (combo->count() > 0 && QTest::qWaitFor([combo] { return combo->view()->isVisible(); }))
            combo->hidePopup();
    }
    // Comes after the popup is closed, because an open list can hold the focus and typing must
    // start only once the box itself has it.
    if (!QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }))
        return false;
    if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->lineEdit()->selectAll();
    else
        static_cast<QLineEdit *>(box)->selectAll();
    // The loop below sends nothing for an empty text, so the selected content has to be deleted by
    // a key of its own. Otherwise the first character typed replaces the selection.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    // One key event per character, as an input method delivers Chinese.
    for (const QChar ch : text) {
        // Key code 0 with the character as event text inserts letters that have no key of their
        // own. The event goes straight to the box, so shortcuts and keyboard layout play no part.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
    return true;
}

// The values the add and modify tests type: texts, combos, and the
// numbers as they are typed.
struct Typed
{
    QStringList texts;   // Text(0) .. Text(13)
    QStringList combos;  // Combo(0) .. Combo(3)
};

Typed typedValues(const QString &name)
{
    Typed t;
    // Entries 5 to 7 are the number boxes: price, upper limit and lower limit. The remark at entry
    // 8 ends in a blank, so a save that trimmed its texts would fail the comparison with
    // storedFrom().
    t.texts = {QStringLiteral("YL-9"), name, QStringLiteral("别名9"), QStringLiteral("型号9"),
               QStringLiteral("规格9"), QStringLiteral("12.5"), QStringLiteral("300"),
               QStringLiteral("20"), QStringLiteral("说明 9 "), QStringLiteral("z1"),
               QStringLiteral("z2"), QStringLiteral("z3"), QStringLiteral("z4"), QStringLiteral("z5")};
    // 产地 typed, not in its list.
    t.combos = {QStringLiteral("大连"), QStringLiteral("袋装"), QStringLiteral("千克"),
                QStringLiteral("填料")};
    return t;
}

// Enters the text boxes first and the combos last, so the focus ends in Combo(3). Moving on from a
// number box also triggers its normalising, which turns the typed "12.5" into "12.50" before the
// save. Stops at the first box that does not get the focus.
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

// The record as the typed values store it, by ordinal, code left out.
QStringList storedFrom(const Typed &t)
{
    const QStringList &x = t.texts;
    // Table order differs from box order: the four combos sit between Text(4) and Text(5). The
    // pinyin code has no box and is derived from the name. Position i here is ordinal i + 1 in the
    // table, because the code is missing.
    return {x.at(0), x.at(1), x.at(2), x.at(3), x.at(4), t.combos.at(0), t.combos.at(1),
            t.combos.at(2), t.combos.at(3), x.at(5), x.at(6), x.at(7), x.at(8), x.at(9),
            x.at(10), x.at(11), x.at(12), x.at(13), PinyinCode(x.at(1))};
}

// Checks that list row `row` shows record `stored` (all columns by ordinal)
// under the columns the settings give.
void verifyRow(const sheet::SheetGrid &grid, int row, const QStringList &stored)
{
    // The settings are read afresh, so a row is judged by the current column order. A failing
    // check returns only from this function: the test is marked as failed, but the caller carries
    // on.
    const QHash<int, int> columns = columnsByOrdinal();
    // A record has twenty values and the settings place eighteen of them. The code is checked
    // separately, in its fixed column 1.
    QCOMPARE(columns.size(), 18);
    QCOMPARE(grid.cellText(row, 1), stored.at(0));
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        // A column without header text fails here, even if its cell holds the right value.
        QVERIFY2(grid.cellText(0, it.value()) != QString(), qPrintable(QString::number(it.value())));
        QCOMPARE(grid.cellText(row, it.value()), stored.at(it.key()));
    }
}

} // namespace

// Qt Test calls init() before and cleanup() after each data row, so a row starts with fixed number
// formats and no windows left from the one before. A slot ending in _data supplies the rows for
// the slot of the same name.
class RecordDialogTests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadTakesCaptionsAndChoiceLists_data() { addBackendColumn(); addBackendRows(); }
    void loadTakesCaptionsAndChoiceLists();

    void addStoresTheRecordAndAppendsItUnderItsHeaders_data();
    void addStoresTheRecordAndAppendsItUnderItsHeaders();
    void addAtOnceTwiceStoresTwoEmptyRecords_data() { addBackendColumn(); addBackendRows(); }
    void addAtOnceTwiceStoresTwoEmptyRecords();
    void saveWithANonNumberStoresNothing_data();
    void saveWithANonNumberStoresNothing();

    void modifyRewritesTheRecordAndItsRow_data();
    void modifyRewritesTheRecordAndItsRow();
    void modifyOfARecordGoneMeanwhileChangesNothing_data() { addBackendColumn(); addBackendRows(); }
    void modifyOfARecordGoneMeanwhileChangesNothing();

    void fillListRowPlacesFieldsThroughTheSettings_data();
    void fillListRowPlacesFieldsThroughTheSettings();

    void numberBoxesNormaliseWhenLeft_data();
    void numberBoxesNormaliseWhenLeft();
    void enterMovesAlongTheFieldOrderWithoutSaving();
    void escapeClosesWithoutAQuestion();
    void layoutShowsEveryCaptionUnclipped();

private:
    // The global formats as they stood before the test; init() saves them and cleanup() puts them
    // back.
    QString m_money;
    QString m_quantity;
};

void RecordDialogTests::init()
{
    // The formats are global state, so the old ones are kept before fixed ones are set: two
    // decimals for money, none for quantities. Expected texts such as "3.00" and "0" depend on
    // these.
    m_money = FmtMoney;
    m_quantity = FmtQuantity;
    FmtMoney = FormatForDecimals(2);
    FmtQuantity = FormatForDecimals(0);
}

void RecordDialogTests::cleanup()
{
    // The pointers are copied first because closing a window can change the registry's list during
    // the loop. QPointer turns null if closing one window also destroys another.
    QList<QPointer<QWidget>> left;
    for (QWidget *window : WindowRegistry::windows())
        left.append(window);
    for (const QPointer<QWidget> &window : std::as_const(left)) {
        if (window)
            window->close();
    }
    // Windows may be deleted only once the event loop runs, so this waits for the registry to
    // empty before the session is cleared.
    QTRY_VERIFY(WindowRegistry::windows().isEmpty());
    Session::clear();
    FmtMoney = m_money;
    FmtQuantity = m_quantity;
}

void RecordDialogTests::loadTakesCaptionsAndChoiceLists()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Repeats and empty names stay; the order is the table's.
    QVERIFY(store("dq_table", {{code(1), "0411", "东北", "辽宁", "沈阳"},
                               {code(2), "010", "华北", "北京", "北京"},
                               {code(3), "0412", "东北", "辽宁", "沈阳"}}));
    QVERIFY(store("bz_table", {{code(4), "1", "袋装"}, {code(5), "2", ""}}));
    QVERIFY(store("jldw_table", {{code(6), "1", "千克"}, {code(7), "2", "吨"}}));
    QVERIFY(store("yllb_table", {{code(8), "无机", "粉料", "钛白粉类"}}));
    // A renamed spare field shows on its label; two rows naming one label:
    // the later in id order wins.
    QVERIFY(run(QStringLiteral("update ylsx_grid_set set ylsx_grid_name2 = ? where ylsx_grid_label = 13"),
                {QStringLiteral("颜色")}));
    // The settings row for 规格 now names label 3, which leaves label 4 without a row. Label 3
    // therefore takes the moved row's name, and label 4 falls back to its design text.
    QVERIFY(run(QStringLiteral("update ylsx_grid_set set ylsx_grid_label = 3 where ylsx_grid_label = 4")));

    Form1002 *dialog = openDialog<Form1002>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("原料属性添加"));
    QCOMPARE(dialog->Lab[0]->text(), QStringLiteral("编号"));
    QCOMPARE(dialog->Lab[13]->text(), QStringLiteral("颜色"));
    QCOMPARE(dialog->Lab[17]->text(), QStringLiteral("自定义5"));
    QCOMPARE(dialog->Lab[3]->text(), QStringLiteral("规格"));
    QCOMPARE(dialog->Lab[4]->text(), QStringLiteral("规格"));  // no row names it now: design caption

    const auto items = [](QComboBox *combo) {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list.append(combo->itemText(i));
        return list;
    };
    QCOMPARE(items(dialog->Combo[0]), (QStringList{"沈阳", "北京", "沈阳"}));
    QCOMPARE(items(dialog->Combo[1]), (QStringList{"袋装", ""}));
    QCOMPARE(items(dialog->Combo[2]), (QStringList{"千克", "吨"}));
    QCOMPARE(items(dialog->Combo[3]), (QStringList{"钛白粉类"}));
    // A QComboBox makes its first entry current when an empty box is filled, so a blank text does
    // not follow from loading the list and is checked on its own.
    for (QComboBox *combo : dialog->Combo) {
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->currentText(), QString());
    }
    // A new record starts at zero in the formats that init() set: two places for the price, none
    // for the two limits.
    QCOMPARE(dialog->Text[5]->text(), QStringLiteral("0.00"));
    QCOMPARE(dialog->Text[6]->text(), QStringLiteral("0"));
    QCOMPARE(dialog->Text[7]->text(), QStringLiteral("0"));
    QCOMPARE(dialog->Text[0]->text(), QString());
}

void RecordDialogTests::addStoresTheRecordAndAppendsItUnderItsHeaders_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("moveColumn");
    addBackendCase("shipped order", false);
    addBackendCase("after a column move", true);
}

void RecordDialogTests::addStoresTheRecordAndAppendsItUnderItsHeaders()
{
    QFETCH(Backend, backend);
    QFETCH(bool, moveColumn);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1001 *list = openList();
    QVERIFY(list);
    sheet::SheetGrid *grid = list->Grid1;
    // This row exists only in the list, not in the table. Its three tab-separated values land in
    // columns 1 to 3, and it must come through the save unchanged.
    grid->addItem(QStringLiteral("%1\tYL-1\t旧").arg(code(1)));
    list->Text1->setText(QStringLiteral("1"));
    if (moveColumn) {
        // 型号 (column 5) goes in front of 编号; the settings follow.
        dragColumn(*grid, 5, 2);
        QCOMPARE(grid->cellText(0, 2), QStringLiteral("型号"));
        // The drag has to reach the settings table, not just the grid. Ordinal 4 now sits in
        // column 2, and 编号, ordinal 1, has been pushed from column 2 to 3.
        QCOMPARE(columnsByOrdinal().value(4), 2);
        QCOMPARE(columnsByOrdinal().value(1), 3);
    }
    // Taken after the column move, so a later difference can only come from the save.
    const QStringList firstRow{grid->cellText(1, 1), grid->cellText(1, 2), grid->cellText(1, 3)};

    Form1002 *dialog = openDialog<Form1002>();
    QVERIFY(dialog);
    const Typed typed = typedValues(AwkwardName);
    QVERIFY(fill(dialog, typed));
    // Puts the focus somewhere other than 编号 before saving, so finding it there afterwards shows
    // that the save moved it.
    dialog->Text[1]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[1]));

    MessageScript script;
    // Queued before the key press because the message appears while keyClick is still running.
    script.answer(MessageAnswer::Ok);
    // F12 is pressed with Shift here and plain in the other tests; both must save.
    QTest::keyClick(dialog->Text[1], Qt::Key_F12, Qt::ShiftModifier);
    QCOMPARE(script.messages(), QStringList{Added});
    QCOMPARE(script.shown().at(0).title, Title);
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);

    const QList<QStringList> stored = storedMaterials();
    QCOMPARE(stored.size(), 1);
    const QStringList record = stored.at(0);
    // The code is generated during the save and cannot be predicted. It is left out of this
    // comparison, and only its form is checked below: uppercase hex digits in braces.
    QCOMPARE(record.mid(1), storedFrom(typed));
    QCOMPARE(record.at(2), AwkwardName);
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                .match(record.at(0)).hasMatch());

    // The count includes the header row: header, the old row and the new one, which is therefore
    // row 2.
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->rowHeight(2), 23);
    verifyRow(*grid, 2, record);
    // The list shows the plain number "12.5", although the dialog's own box formats it as "12.50".
    QCOMPARE(grid->cellText(2, columnsByOrdinal().value(10)), QStringLiteral("12.5"));
    QCOMPARE((QStringList{grid->cellText(1, 1), grid->cellText(1, 2), grid->cellText(1, 3)}), firstRow);
    // The add leaves this text as the test set it, even though the list has grown by a row.
    QCOMPARE(list->Text1->text(), QStringLiteral("1"));

    // The dialog stays, values kept, focus in 编号 with its text selected.
    QVERIFY(dialog->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[0]));
    QTRY_COMPARE(dialog->Text[0]->selectedText(), typed.texts.at(0));
    QCOMPARE(dialog->Text[1]->text(), AwkwardName);
    QCOMPARE(dialog->Combo[0]->currentText(), typed.combos.at(0));
}

void RecordDialogTests::addAtOnceTwiceStoresTwoEmptyRecords()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form1001 *list = openList();
    QVERIFY(list);
    Form1002 *dialog = openDialog<Form1002>();
    QVERIFY(dialog);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    // The key goes to the dialog itself, with nothing typed first, so an empty form can be saved
    // and saving again makes a second record.
    QTest::keyClick(dialog, Qt::Key_F12);
    QTest::keyClick(dialog, Qt::Key_F12);
    QCOMPARE(script.messages(), (QStringList{Added, Added}));

    const QList<QStringList> stored = storedMaterials();
    QCOMPARE(stored.size(), 2);
    QVERIFY(stored.at(0).at(0) != stored.at(1).at(0));
    // Nineteen empty strings stand for a record without its code. Positions 9 to 11 are ordinals
    // 10 to 12, the number columns, which store 0 rather than nothing.
    QStringList empty(19);
    empty[9] = empty[10] = empty[11] = QStringLiteral("0");
    for (const QStringList &record : stored)
        QCOMPARE(record.mid(1), empty);
    QCOMPARE(list->Grid1->rows(), 3);
    // Generated codes do not sort in the order of saving, so a list row is matched to its record
    // by the code in column 1.
    for (int row = 1; row <= 2; ++row)
        verifyRow(*list->Grid1, row, stored.at(0).at(0) == list->Grid1->cellText(row, 1)
                                         ? stored.at(0) : stored.at(1));
}

void RecordDialogTests::saveWithANonNumberStoresNothing_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("typed");
    // "NaN" and "inf" are numbers to a plain text-to-double conversion.
    for (const char *typed : {"abc", "NaN", "inf"}) {
        addBackendCase(QByteArray("add ") + typed, false, QString::fromLatin1(typed));
        addBackendCase(QByteArray("modify ") + typed, true, QString::fromLatin1(typed));
    }
}

void RecordDialogTests::saveWithANonNumberStoresNothing()
{
    QFETCH(Backend, backend);
    QFETCH(bool, modify);
    QFETCH(QString, typed);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(store("ylsx_table", {material(1, QStringLiteral("石英砂"))}));
    const QList<QStringList> before = storedMaterials();
    Form1001 *list = openList();
    QVERIFY(list);
    list->Grid1->addItem(QStringLiteral("%1\tYL1\t石英砂").arg(code(1)));

    // The cast gives both branches a common type; pointers to two different derived dialogs would
    // not compile in one conditional expression.
    RecordDialog *dialog = modify ? static_cast<RecordDialog *>(openDialog<Form1003>())
                                  : openDialog<Form1002>();
    QVERIFY(dialog);
    if (modify) {
        // The dialog is opened directly here, not through the list, so the list row and record
        // code it works on have to be filled in by hand.
        dialog->Lab_row->setText(QStringLiteral("1"));
        dialog->Lab_code->setText(code(1));
    }
    // A valid change in another field, so that even a partial save would show up in the table or
    // the list.
    QVERIFY(type(dialog->Text[1], QStringLiteral("新名称")));
    // Still in the box: F12 saves without normalising it.
    // A text the program wrote is not normalised either.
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
    QCOMPARE(script.shown().at(0).text, QStringLiteral("进货单价不是有效的数字，请重新输入！"));
    // Nothing may be written when one field is bad, neither the table nor the list row, and the
    // list keeps its header and single row.
    QCOMPARE(storedMaterials(), before);
    QCOMPARE(list->Grid1->rows(), 2);
    QCOMPARE(list->Grid1->cellText(1, 3), QStringLiteral("石英砂"));
    QVERIFY(dialog->isVisible());
    // The rejected text stays for correction and is not replaced by "0.00". The focus moves from
    // Text(6), where F12 was pressed, back to the box named in the message.
    QCOMPARE(dialog->Text[5]->text(), typed);
    QTRY_COMPARE(QApplication::focusWidget(), dialog->Text[5]);
}

void RecordDialogTests::modifyRewritesTheRecordAndItsRow_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("moveColumn");
    addBackendCase("shipped order", false);
    addBackendCase("after a column move", true);
}

void RecordDialogTests::modifyRewritesTheRecordAndItsRow()
{
    QFETCH(Backend, backend);
    QFETCH(bool, moveColumn);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(store("ylsx_table", {material(1, QStringLiteral("钛白粉")), material(2, QStringLiteral("石英砂")),
                                 material(3, QStringLiteral("树脂"))}));
    Form1001 *list = openList();
    QVERIFY(list);
    sheet::SheetGrid *grid = list->Grid1;
    if (moveColumn) {
        dragColumn(*grid, 3, 2);  // 原料名称 before 编号
        QCOMPARE(grid->cellText(0, 2), QStringLiteral("原料名称"));
    }
    // The list as the query leaves it: every stored field under its header.
    const QList<QStringList> stored = storedMaterials();
    const QHash<int, int> columns = columnsByOrdinal();
    for (const QStringList &record : stored) {
        // Rows count from 0 with the header, so the current row count is the index of the row
        // about to be added.
        const int row = grid->rows();
        grid->setRows(row + 1);
        grid->setCellText(row, 1, record.at(0));
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            grid->setCellText(row, it.value(), record.at(it.key()));
    }
    list->Text1->setText(QStringLiteral("3"));
    // The row is set both as the list's own value and as the grid's current cell; the check below
    // makes sure that the two agree before the dialog opens for it.
    list->CurrentRow = 2;
    grid->setCurrentCell(2, 2);
    QCOMPARE(list->CurrentRow, 2);
    // Kept for comparison, because rewriting a row must not change its height.
    const int rowHeight = grid->rowHeight(2);

    Typed typed = typedValues(AwkwardName);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QPointer<Form1003> shown;
    // The first function opens the dialog and the second works in it while it is shown. A failing
    // check inside the second returns only from that function, so the message and table checks
    // after the call still run.
    const bool ran = whileShown<Form1003>([&] { list->Command2_Click(); }, [&](Form1003 *dialog) {
        shown = dialog;
        // Opened with the stored values, numbers in their formats.
        QCOMPARE(dialog->Text[1]->text(), QStringLiteral("石英砂"));
        // Record 2 was stored with 1.5 * 2 = 3, shown here with the two money places.
        QCOMPARE(dialog->Text[5]->text(), QStringLiteral("3.00"));
        QCOMPARE(dialog->Lab_code->text(), code(2));
        QCOMPARE(dialog->Lab_row->text(), QStringLiteral("2"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("原料属性修改"));
        QVERIFY(fill(dialog, typed));
        QTest::keyClick(dialog->Text[13], Qt::Key_F12);
    });
    QVERIFY(ran);
    QCOMPARE(script.messages(), QStringList{Modified});
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    QTRY_VERIFY(!shown);  // closed after one save

    const QList<QStringList> after = storedMaterials();
    QCOMPARE(after.size(), 3);
    // Putting the unchanged code back in front restores the table's ordinals, as verifyRow()
    // expects them. The records on either side are compared too, to catch an update that touches
    // more than one.
    QStringList changed = storedFrom(typed);
    changed.prepend(code(2));
    QCOMPARE(after.at(0), stored.at(0));
    QCOMPARE(after.at(1), changed);
    QCOMPARE(after.at(2), stored.at(2));

    verifyRow(*grid, 2, changed);
    verifyRow(*grid, 1, stored.at(0));
    verifyRow(*grid, 3, stored.at(2));
    QCOMPARE(grid->rows(), 4);
    QCOMPARE(grid->rowHeight(2), rowHeight);
    QCOMPARE(list->Text1->text(), QStringLiteral("3"));
}

void RecordDialogTests::modifyOfARecordGoneMeanwhileChangesNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(store("ylsx_table", {material(1, QStringLiteral("钛白粉"))}));
    Form1001 *list = openList();
    QVERIFY(list);
    // The list shows code(2) while the table holds only code(1), as if the record had been deleted
    // after the list was filled.
    list->Grid1->addItem(QStringLiteral("%1\tYL2\t石英砂").arg(code(2)));
    const QList<QStringList> before = storedMaterials();

    Form1003 *dialog = openDialog<Form1003>();
    QVERIFY(dialog);
    dialog->Lab_row->setText(QStringLiteral("1"));
    dialog->Lab_code->setText(code(2));
    QVERIFY(type(dialog->Text[1], QStringLiteral("新名称")));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(dialog, Qt::Key_F12);
    QCOMPARE(script.shown().size(), 1);
    // The wording is left open; what counts is that one message appears and that it does not
    // report success.
    QVERIFY(script.shown().at(0).text != Modified);
    QCOMPARE(script.shown().at(0).title, Title);
    QCOMPARE(storedMaterials(), before);
    QCOMPARE(list->Grid1->cellText(1, 3), QStringLiteral("石英砂"));
    QVERIFY(dialog->isVisible());
}

void RecordDialogTests::fillListRowPlacesFieldsThroughTheSettings_data()
{
    QTest::addColumn<Backend>("backend");
    // Names the step that disturbs the layout: empty for none, "header" to change one header text,
    // "ids" to swap two settings ids.
    QTest::addColumn<QString>("change");
    // Expected list row, columns 2 and 3 (编号, 原料名称 in the shipped order).
    QTest::addColumn<QString>("column2");
    QTest::addColumn<QString>("column3");

    addBackendCase("settings as laid out", QString(), QStringLiteral("YL1"), QStringLiteral("石英砂"));
    // A header no settings row carries keeps its cell.
    addBackendCase("unknown header", QStringLiteral("header"), QStringLiteral("YL1"), QStringLiteral("旧"));
    // The target column is the settings' id, whatever column carried the header.
    addBackendCase("ids swapped since the layout", QStringLiteral("ids"), QStringLiteral("石英砂"),
                   QStringLiteral("YL1"));
}

void RecordDialogTests::fillListRowPlacesFieldsThroughTheSettings()
{
    QFETCH(Backend, backend);
    QFETCH(QString, change);
    QFETCH(QString, column2);
    QFETCH(QString, column3);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QVariantList stored = material(1, QStringLiteral("石英砂"));
    QVERIFY(store("ylsx_table", {stored}));

    sheet::SheetGrid grid;
    // Columns 0 and 1 plus the eighteen that the settings place make twenty.
    QVERIFY(grid.setCols(20));
    QVERIFY(grid.setRows(2));
    DbScope scope;
    {
        // The inner block ends this result set before the updates further down run.
        DbResult rs = RunSql(scope, QStringLiteral("select ylsx_grid_id, ylsx_grid_name2 from ylsx_grid_set"));
        QVERIFY(rs);
        for (; !rs->eof(); rs->moveNext())
            grid.setCellText(0, rs->text("ylsx_grid_id").toInt() - 10, rs->text("ylsx_grid_name2"));
    }
    // Filler text shows which cells were written: one that still reads 旧 afterwards was left
    // alone. Column 1 gets none, so it must stay empty.
    for (int c = 2; c < 20; ++c)
        grid.setCellText(1, c, QStringLiteral("旧"));
    // Only the grid's header changes, so column 3 no longer matches a settings row and must keep
    // its filler.
    if (change == QLatin1String("header"))
        grid.setCellText(0, 3, QStringLiteral("未知"));
    if (change == QLatin1String("ids")) {
        // Swaps the ids after the headers were laid out. 编号 goes to id 13, so its YL1 belongs in
        // column 3, while the name moves to column 2. Both rows briefly share id 13, which does no
        // harm because each update finds its row by name.
        QVERIFY(run(QStringLiteral("update ylsx_grid_set set ylsx_grid_id = ? where ylsx_grid_name2 = ?"),
                    {QStringLiteral("13"), QStringLiteral("编号")}));
        QVERIFY(run(QStringLiteral("update ylsx_grid_set set ylsx_grid_id = ? where ylsx_grid_name2 = ?"),
                    {QStringLiteral("12"), QStringLiteral("原料名称")}));
    }

    DbResult record = RunSql(scope, QStringLiteral("select * from ylsx_table where ylsx_code = ?"), {code(1)});
    QVERIFY(record && !record->eof());
    QString error;
    QVERIFY(FillListRow(scope, grid, 1, *record, GridSettingsTables::get(u"ylsx"), 19, &error));
    QCOMPARE(grid.cellText(1, 2), column2);
    QCOMPARE(grid.cellText(1, 3), column3);
    // The record's code is not part of what FillListRow writes; column 1 stays as it was.
    QCOMPARE(grid.cellText(1, 1), QString());
    // Numbers in their plain form; the other columns as in the shipped order.
    QCOMPARE(grid.cellText(1, columnsByOrdinal().value(10)), QStringLiteral("1.5"));
    // Ordinal 18 is the last one the settings place, here the text "zdy5-1".
    QCOMPARE(grid.cellText(1, columnsByOrdinal().value(19 - 1)), stored.at(18).toString());
}

void RecordDialogTests::numberBoxesNormaliseWhenLeft_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("moneyPlaces");   // -1: no format
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letters in the price") << 5 << 2 << "abc" << "0.00";
    QTest::newRow("price gets two places") << 5 << 2 << "12.5" << "12.50";
    // As a double, 2.675 lies slightly below its written value, so simple binary rounding would
    // give "2.67". The row makes sure that rounding follows the decimal digits.
    QTest::newRow("price rounds half up") << 5 << 2 << "2.675" << "2.68";
    QTest::newRow("price without a format stays") << 5 << -1 << "12.345" << "12.345";
    QTest::newRow("upper limit to whole units") << 6 << 2 << "12.4" << "12";
    QTest::newRow("lower limit emptied") << 7 << 2 << "" << "0";
    QTest::newRow("exponent is a number") << 7 << 2 << "1e3" << "1000";
    QTest::newRow("remarks are no number") << 8 << 2 << "abc" << "abc";
}

void RecordDialogTests::numberBoxesNormaliseWhenLeft()
{
    QFETCH(int, box);
    QFETCH(int, moneyPlaces);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // Replaces the format from init() for this row, where an empty string means no format.
    // cleanup() restores the one saved earlier.
    FmtMoney = moneyPlaces < 0 ? QString() : FormatForDecimals(moneyPlaces);
    Form1002 dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(type(dialog.Text[box], typed));
    // The text must stay as typed while the focus is in the box; it changes only on leaving.
    QCOMPARE(dialog.Text[box]->text(), typed);
    QTest::keyClick(dialog.Text[box], Qt::Key_Return);
    // The next box is Text(box + 1) only within the run from 5 to 13, which covers the rows used
    // here. After Text(4) the combos would come first.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.Text[box + 1]));
    QCOMPARE(dialog.Text[box]->text(), shown);
}

void RecordDialogTests::enterMovesAlongTheFieldOrderWithoutSaving()
{
    Form1002 dialog;
    dialog.Combo[0]->addItems({QStringLiteral("沈阳"), QStringLiteral("北京")});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The expected path is Text(0) to Text(4), the four combos, Text(5) to Text(13) and then the
    // save button, nineteen stops in all.
    QList<QWidget *> order;
    for (int i = 0; i <= 4; ++i)
        order.append(dialog.Text[i]);
    for (QComboBox *combo : dialog.Combo)
        order.append(combo);
    for (int i = 5; i <= 13; ++i)
        order.append(dialog.Text[i]);
    order.append(dialog.Command1);

    MessageScript script;
    order.at(0)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), order.at(0));
    // The loop ends once the save button has the focus and never presses Return on it, so a
    // message at this point would mean that a field had triggered a save.
    for (int i = 0; i + 1 < order.size(); ++i) {
        // 产地, the only list with entries, drops down when entered.
        if (order.at(i) == dialog.Combo[0]) {
            QTRY_VERIFY(dialog.Combo[0]->view()->isVisible());
            dialog.Combo[0]->hidePopup();
            QTRY_COMPARE(QApplication::focusWidget(), order.at(i));
        }
        QTest::keyClick(order.at(i), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), order.at(i + 1));
    }
    QVERIFY(script.shown().isEmpty());

    // Tab after the last field: 关闭 before 保存 here, 保存 first in the modify dialog.
    const auto tabStopsAfter = [](QWidget *w) {
        QList<QWidget *> stops;
        // The focus chain is a ring, so reaching the starting widget again ends the walk even if
        // fewer than two stops were found.
        for (QWidget *next = w->nextInFocusChain(); next != w && stops.size() < 2;
             next = next->nextInFocusChain()) {
            // A combo's own edit box hands its focus to the combo.
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && !next->focusProxy())
                stops.append(next);
        }
        return stops;
    };
    QCOMPARE(tabStopsAfter(dialog.Text[13]),
             (QList<QWidget *>{dialog.Command2, dialog.Command1}));
    Form1003 modify;
    QCOMPARE(tabStopsAfter(modify.Text[13]), (QList<QWidget *>{modify.Command1, modify.Command2}));
    // Checks the passage from text boxes to combos as well, where the edit boxes inside the combos
    // must not count as stops.
    QCOMPARE(tabStopsAfter(dialog.Text[4]), (QList<QWidget *>{dialog.Combo[0], dialog.Combo[1]}));
}

void RecordDialogTests::escapeClosesWithoutAQuestion()
{
    // Created on the heap because closing deletes it; the QPointer then turns null and proves that
    // Escape really closed it.
    auto *dialog = new Form1002;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<Form1002> guard(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    MessageScript script;
    // There is unsaved text in the box, yet Escape must close without a message, so the script
    // holds no answer.
    QVERIFY(type(dialog->Text[1], QStringLiteral("未保存")));
    QTest::keyClick(dialog->Text[1], Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    QVERIFY(script.shown().isEmpty());
}

void RecordDialogTests::layoutShowsEveryCaptionUnclipped()
{
    Form1002 dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(808, 486));
    QCOMPARE(dialog.Command1->text(), QStringLiteral("保存(F12)"));
    QCOMPARE(dialog.Command2->text(), QStringLiteral("关闭(Esc)"));
    QCOMPARE(dialog.Label1->text(), QStringLiteral("注释：对原料信息进行添加，录入完整信息后点击“保存”按钮。"));
    // The object names carry the same index as the arrays, so a lookup by name and one by position
    // must lead to the same control.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Lab(9)"))->text(), QStringLiteral("进货单价"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("Text(13)")), dialog.Text[13]);
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("Combo(3)")), dialog.Combo[3]);
    const QRect client = dialog.rect();
    QList<QWidget *> controls{dialog.Command1, dialog.Command2, dialog.Label1};
    for (QLabel *label : dialog.Lab)
        controls.append(label);
    for (QLineEdit *box : dialog.Text)
        controls.append(box);
    for (QComboBox *box : dialog.Combo)
        controls.append(box);
    for (QWidget *w : controls) {
        // Positions are mapped into the dialog first, since a control may sit inside another
        // widget with coordinates of its own.
        const QRect r(w->mapTo(&dialog, QPoint(0, 0)), w->size());
        QVERIFY2(client.contains(r), qPrintable(w->objectName()));
        // A label narrower than its size hint would cut its text off. One that wraps is exempt,
        // because it can continue on another line.
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap())
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(w->objectName()));
    }
    // The two columns of nine rows line up.
    QCOMPARE(dialog.Text[0]->y(), dialog.Text[5]->y());
    // The left column is Text(0) to Text(4) followed by the four combos, the right one Text(5) to
    // Text(13), so these two share the bottom row.
    QCOMPARE(dialog.Combo[3]->y(), dialog.Text[13]->y());
    QCOMPARE(dialog.Text[0]->width(), dialog.Combo[0]->width());

    // A picture is saved only when the variable is set and not empty. The directory must already
    // exist, or the save fails and the test with it.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(dialog.grab().save(QDir(shots).filePath(QStringLiteral("form1002.png"))));
}

// The test class is defined in this source alone, so a runner receives it as a plain QObject. It
// is created without a parent, which leaves its deletion to the caller.
QObject *makeRecordDialogTests()
{
    return new RecordDialogTests;
}

#include "tst_recorddialog.moc"
