/*
 * Tests the add and modify dialogs of customers and suppliers: what they show at first, what they
 * store, how Enter and the region boxes behave, and how the list row follows the stored record.
 * The path in most cases is the same: fill the boxes, press F12, answer the message, then compare
 * storedRecords with the expected ordinals and the list with the record through verifyRow. Field
 * order ties the parts together, since field i of the dialog is ordinal i + 1 of the record. The
 * money format is a global, so init replaces it and cleanup puts it back.
 */
#include "partners/partnerfixture.h"

#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/numberparse.h"
#include "core/pinyincode.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "support/messagescript.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// The date the picker starts with. It is stored as it is when the user leaves the picker alone.
const QDate DesignedBirthday(2011, 1, 17);

// Where each ordinal shows in the list, straight from the settings.
QHash<int, int> columnsByOrdinal(const Partner &p)
{
    // The settings store a column's place as an id 10 higher than the grid column, so id 12 is
    // column 2. A failed query gives an empty hash, which the size check in verifyRow catches.
    DbScope scope;
    QHash<int, int> columns;
    DbResult rs = RunSql(scope, QStringLiteral("select %1, %2 from %3")
                                    .arg(p.column("grid_id"), p.column("grid_code"), p.settings()));
    for (; rs && !rs->eof(); rs->moveNext())
        columns.insert(rs->text(p.column("grid_code")).toInt(), rs->text(p.column("grid_id")).toInt() - 10);
    return columns;
}

// List row `row` shows the stored record under the columns its settings give.
void verifyRow(const Partner &p, const sheet::SheetGrid &grid, int row, const QStringList &stored)
{
    // The places are read afresh from the settings, so the check also holds after columns have
    // been moved. A failing comparison leaves this helper, not the calling test, though the test
    // still counts as failed.
    const QHash<int, int> columns = columnsByOrdinal(p);
    QCOMPARE(columns.size(), 24);
    // The code has no settings row of its own among the 24; it is expected in column 1.
    QCOMPARE(grid.cellText(row, 1), stored.at(0));
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        QString shown = grid.cellText(row, it.value());
        // The list may show the discount in the money format, so the numbers are compared: 85.50
        // and 85.5 agree.
        if (p.customers() && it.key() == 20)
            QCOMPARE(Val(shown), Val(stored.at(20)));
        else
            QCOMPARE(shown, stored.at(it.key()));
    }
}

// The 24 values a user types, by field order; Text(10) of the customers is
// the discount.
QStringList typedValues(const Partner &p, const QString &name)
{
    // Index i is ordinal i + 1. Index 14 is left empty for the birthday, which is set through its
    // date box, and the address ends in a blank to show that it is stored untrimmed.
    QStringList v{QStringLiteral("C-9"), name, QStringLiteral("供/求"), QStringLiteral("批零"),
                  QStringLiteral("月结"),  // not in its list: stored as typed
                  QStringLiteral("中山路 9 号 "), QStringLiteral("116000"), QStringLiteral("0411-1"),
                  QStringLiteral("0411"), QStringLiteral("8888"), QStringLiteral("外企"),
                  QStringLiteral("王五"), QStringLiteral("经理"), QStringLiteral("女"), QString(),
                  QStringLiteral("微信 w9"), QStringLiteral("东北"), QStringLiteral("辽宁"),
                  QStringLiteral("大连"), p.customers() ? QStringLiteral("85.5") : QStringLiteral("s1")};
    // Twenty values are there already, so four spares follow: 1 to 4 for customers and 2 to 5 for
    // suppliers, whose first spare is "s1" above. Quotes and a percent sign show that such text
    // passes through the SQL unchanged.
    for (int spare = p.customers() ? 1 : 2; v.size() < 24; ++spare)
        v << QStringLiteral("z%1 '%'").arg(spare);
    return v;
}

// Notes a box's text when each message appears, then lets the script answer.
class TextAtMessage final : public MessageHandler
{
public:
    // Takes the place of the script as message handler and passes the calls on to it. It keeps a
    // reference and a pointer, so the script and the box must outlive it.
    TextAtMessage(MessageScript &script, const QLineEdit *box)
        : m_script(script)
        , m_box(box)
    {
        MessageService::installHandler(this);
    }
    ~TextAtMessage() override { MessageService::removeHandler(this); }

    MessageAnswer box(const QString &text, const QString &title, MessageButtons buttons,
                      MessageIcon icon) override
    {
        // Read before the script answers, because the code that raised the message goes on
        // afterwards and may change the box.
        seen.append(m_box->text());
        return m_script.box(text, title, buttons, icon);
    }
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &proposed) override
    {
        return m_script.input(prompt, title, proposed);
    }
    QString file(FileDialogKind kind, const QString &title, const QString &start,
                 const QString &filter) override
    {
        return m_script.file(kind, title, start, filter);
    }

    // One entry per message box; input and file dialogs add nothing.
    QStringList seen;

private:
    MessageScript &m_script;
    const QLineEdit *m_box;
};

} // namespace

// init and cleanup run around every data row. Tests whose rows need more than back end and side
// have their data slot defined below; the others use addPartnerRows.
class PartnerDialogTests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addAtOnceStoresTheStartValues_data() { addPartnerRows(); }
    void addAtOnceStoresTheStartValues();
    void addStoresWhatWasTypedAndAppendsIt_data() { addPartnerRows(); }
    void addStoresWhatWasTypedAndAppendsIt();
    void enterWalksTheFieldsToSave_data() { addPartnerRows(); }
    void enterWalksTheFieldsToSave();
    void discountBox_data();
    void discountBox();
    void areaCodeLooksUpTheRegion_data();
    void areaCodeLooksUpTheRegion();
    void regionListsCascade_data();
    void regionListsCascade();
    void movedAndRenamedColumnsKeepTheirValues_data() { addPartnerRows(); }
    void movedAndRenamedColumnsKeepTheirValues();

    void modifyRewritesTheRecordAndItsRow_data();
    void modifyRewritesTheRecordAndItsRow();
    void modifyOfARecordGoneMeanwhileWritesNothing_data() { addPartnerRows(); }
    void modifyOfARecordGoneMeanwhileWritesNothing();

private:
    // The format found by init, kept until cleanup.
    QString m_money;
};

void PartnerDialogTests::init()
{
    m_money = FmtMoney;
    // Two decimals are what the discount cases expect, such as 12 shown as 12.00.
    FmtMoney = FormatForDecimals(2);
}

void PartnerDialogTests::cleanup()
{
    // Windows close first, while the test's format is still in force; the old format comes back
    // once they are gone.
    closeAllWindows();
    FmtMoney = m_money;
}

void PartnerDialogTests::addAtOnceStoresTheStartValues()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // The list is open before the dialog, because a successful save also appends a row to it.
    ListWindow *list = openList(p);
    QVERIFY(list);
    RecordDialog *dialog = shown(p.add());
    QVERIFY(dialog);

    const QString who = p.customers() ? QStringLiteral("客户") : QStringLiteral("供应商");
    QCOMPARE(dialog->windowTitle(), who + QStringLiteral("档案添加"));
    QCOMPARE(dialog->Label1->text(), QStringLiteral("注释：填写完整%1信息后，点击“保存”按钮。").arg(who));
    QCOMPARE(dialog->Lab[0]->text(), who + QStringLiteral("代码"));
    QCOMPARE(dialog->Lab[14]->text(), QStringLiteral("生日"));
    // Customers have one label more than the 24 fields: the percent sign behind the discount box.
    QCOMPARE(dialog->Lab.size(), p.customers() ? size_t(25) : size_t(24));
    if (p.customers()) {
        QCOMPARE(dialog->Lab[24]->text(), QStringLiteral("%"));
        QVERIFY(dialog->Lab[24]->isVisible());
        // The sign must stand to the right of the box without overlapping it, and still inside the
        // dialog.
        QVERIFY(dialog->Lab[24]->geometry().left() >= dialog->Text[10]->geometry().right());
        QVERIFY(dialog->Lab[24]->geometry().right() < dialog->width());
    }
    const QStringList supply = p.customers() ? QStringList{"求", "供/求"} : QStringList{"供", "供/求"};
    QCOMPARE(items(dialog->Combo[0]), supply);
    QCOMPARE(items(dialog->Combo[2]), (QStringList{"挂帐", "汇款", "免收", "托收", "现金", "支票"}));
    QCOMPARE(items(dialog->Combo[4]), (QStringList{"男", "女"}));
    // Found by object name rather than through the DT array, which checks that the name is set as
    // well.
    QDateEdit *birthday = dialog->findChild<QDateEdit *>(QStringLiteral("DT(0)"));
    QVERIFY(birthday);
    QCOMPARE(birthday->date(), DesignedBirthday);
    QCOMPARE(birthday->minimumDate(), QDate(1601, 1, 1));
    QCOMPARE(birthday->maximumDate(), QDate(9999, 12, 31));
    QCOMPARE(dialog->Text[10]->text(), p.customers() ? QStringLiteral("100") : QString());
    // Every caption fits beside its box, and every box inside the dialog.
    for (QLabel *label : dialog->Lab) {
        QVERIFY2(label->isVisible(), qPrintable(label->objectName()));
        // A caption wider than its label would be cut off on screen.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->text()));
        QVERIFY(dialog->rect().contains(label->geometry()));
    }
    // The pattern takes the boxes and leaves out their inner widgets, whose geometry is relative
    // to the box and not to the dialog.
    for (QWidget *box : dialog->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^(Text|Combo|DT)\\("))))
        QVERIFY2(dialog->rect().contains(box->geometry()), qPrintable(box->objectName()));
    // The note may sit inside another container, so its position is first mapped to the dialog. It
    // has to lie below the last text box.
    QVERIFY(dialog->Label1->mapTo(dialog, QPoint(0, 0)).y() > dialog->Text[14]->geometry().bottom());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[0]));

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    // Nothing has been typed: a record with empty fields is accepted, and the dialog stays open
    // after the message.
    QTest::keyClick(dialog, Qt::Key_F12);
    QCOMPARE(script.messages(), QStringList{"添加成功！"});
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    QVERIFY(dialog->isVisible());

    const QList<QStringList> stored = storedRecords(p);
    QCOMPARE(stored.size(), 1);
    const QStringList &r = stored.at(0);
    // The code, the 24 fields and the pinyin code.
    QCOMPARE(r.size(), 26);
    // A generated code has 36 characters and two braces.
    QCOMPARE(r.at(0).size(), 38);
    // What was left alone is stored as empty text, including the pinyin code of the empty name at
    // ordinal 25. The exceptions are the start date and the customer's discount of 100.
    for (int ordinal = 1; ordinal < 26; ++ordinal) {
        if (ordinal == 15)
            QCOMPARE(r.at(ordinal), QStringLiteral("2011-01-17"));
        else if (ordinal == 20 && p.customers())
            QCOMPARE(r.at(ordinal), QStringLiteral("100"));
        else
            QCOMPARE(r.at(ordinal), QString());
    }
    // The header and the appended row.
    QCOMPARE(list->Grid1->rows(), 2);
    verifyRow(p, *list->Grid1, 1, r);
}

void PartnerDialogTests::addStoresWhatWasTypedAndAppendsIt()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ListWindow *list = openList(p);
    QVERIFY(list);
    RecordDialog *dialog = shown(p.add());
    QVERIFY(dialog);

    const QString name = QStringLiteral("大连Stone建材");
    const QStringList typed = typedValues(p, name);
    const QList<RecordField> fields = dialog->descriptor().fields;
    QCOMPARE(fields.size(), 24);
    QDateEdit *birthday = dialog->DT.at(0);
    for (int i = 0; i < fields.size(); ++i) {
        // The descriptor says which kind of control holds the field, and box is the index within
        // that control array. The same loop therefore serves both sides.
        const RecordField &f = fields.at(i);
        // A leap day, which would not survive a conversion that gets the month or year wrong.
        if (f.date)
            birthday->setDate(QDate(1980, 2, 29));
        else
            QVERIFY2(typeInto(f.choice ? static_cast<QWidget *>(dialog->Combo[f.box]) : dialog->Text[f.box],
                              typed.at(i)), qPrintable(f.column));
    }
    // Pictures are saved when the variable names a directory. They are limited to the local back
    // end, since the other one would overwrite them under the same names.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local)
        QVERIFY(dialog->grab().save(QDir(shots).filePath(p.addName + QStringLiteral("-add.png"))));
    MessageScript script;
    // Two answers for the two saves below.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(dialog, Qt::Key_F12);
    QCOMPARE(script.messages(), QStringList{"添加成功！"});
    // The dialog stays with its values; the focus is back in the first box.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[0]));
    // The first box comes back with its text selected, so typing the next partner would replace
    // it.
    QCOMPARE(dialog->Text[0]->selectedText(), typed.at(0));
    // Saving again without a change must add a second record and not rewrite the first.
    QTest::keyClick(dialog, Qt::Key_F12);

    // Built to match a record from ordinal 1 on: 24 values with the birthday put in at index 14,
    // then the pinyin code, which the dialog derives from the name.
    QStringList expected = typed;
    expected.replace(14, QStringLiteral("1980-02-29"));
    expected.append(PinyinCode(name));
    const QList<QStringList> stored = storedRecords(p);
    QCOMPARE(stored.size(), 2);
    // The same values twice, yet under two different codes.
    QVERIFY(stored.at(0).at(0) != stored.at(1).at(0));
    for (const QStringList &r : stored)
        QCOMPARE(r.mid(1), expected);
    QCOMPARE(list->Grid1->rows(), 3);
    for (int row = 1; row <= 2; ++row) {
        const QString code = list->Grid1->cellText(row, 1);
        // Stored records come ordered by code, list rows in the order they were added. New codes
        // need not follow that order, so the row is matched by its code.
        const QStringList &r = stored.at(0).at(0) == code ? stored.at(0) : stored.at(1);
        verifyRow(p, *list->Grid1, row, r);
    }
    if (!shots.isEmpty() && backend == Backend::Local) {
        dialog->close();
        QVERIFY(list->grab().save(QDir(shots).filePath(p.addName + QStringLiteral("-list.png"))));
    }
}

void PartnerDialogTests::enterWalksTheFieldsToSave()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // With regions stored, the three region boxes have lists to drop.
    QVERIFY(storeRegions());
    RecordDialog *dialog = shown(p.add());
    QVERIFY(dialog);
    QList<QWidget *> order;
    // The expected focus order is the descriptor's field order followed by the save button.
    // Comparing the names first separates a wrong descriptor from a wrong Enter step.
    for (const RecordField &f : dialog->descriptor().fields)
        order << (f.date ? static_cast<QWidget *>(dialog->DT[f.box])
                         : f.choice ? static_cast<QWidget *>(dialog->Combo[f.box]) : dialog->Text[f.box]);
    order << dialog->Command1;
    const QStringList expected{"Text(0)", "Text(1)", "Combo(0)", "Combo(1)", "Combo(2)", "Text(2)",
                               "Text(3)", "Text(4)", "Text(5)", "Text(6)", "Combo(3)", "Text(7)",
                               "Text(8)", "Combo(4)", "DT(0)", "Text(9)", "Combo(5)", "Combo(6)",
                               "Combo(7)", "Text(10)", "Text(11)", "Text(12)", "Text(13)", "Text(14)",
                               "Command1"};
    QStringList names;
    for (QWidget *w : order)
        names << w->objectName();
    QCOMPARE(names, expected);

    MessageScript script;
    QTRY_COMPARE(QApplication::focusWidget(), order.at(0));
    // Stops one short of the end, as each step also needs the widget after it; the last step lands
    // on the button.
    for (int i = 0; i + 1 < order.size(); ++i) {
        // A combo drops its list on entry; Enter goes on once it is closed.
        if (auto *combo = qobject_cast<QComboBox *>(order.at(i))) {
            // A combo without entries has nothing to drop, so waiting for its list would time out.
            QTRY_VERIFY2(combo->view()->isVisible() || combo->count() == 0, qPrintable(names.at(i)));
            combo->hidePopup();
            QTRY_COMPARE(QApplication::focusWidget(), order.at(i));
        }
        QTest::keyClick(order.at(i), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), order.at(i + 1));
    }
    // Enter reached 保存 without pressing it; Enter there saves.
    QVERIFY(script.shown().isEmpty());
    // Nothing may have been stored on the way to the button.
    QCOMPARE(storedRecords(p).size(), 0);
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(dialog->Command1, Qt::Key_Return);
    QCOMPARE(script.messages(), QStringList{"添加成功！"});
    QCOMPARE(storedRecords(p).size(), 1);
}

void PartnerDialogTests::discountBox_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");      // "enter", "leave", "save"
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");   // empty: nothing stored
    // Leaving the box, by Enter or otherwise, turns the text into a number in the money format:
    // "abc" counts as 0 and shows 0.00, and 12 shows 12.00.
    addBackendCase("letters then Enter", QStringLiteral("abc"), QStringLiteral("enter"),
                   QStringLiteral("0.00"), QString());
    addBackendCase("whole number then leave", QStringLiteral("12"), QStringLiteral("leave"),
                   QStringLiteral("12.00"), QString());
    // F12 leaves the focus in the box, so the text is checked as typed: 12.5 is stored without
    // becoming 12.50, and "abc" is refused instead of being taken as 0.
    addBackendCase("fraction then F12", QStringLiteral("12.5"), QStringLiteral("save"),
                   QStringLiteral("12.5"), QStringLiteral("12.5"));
    addBackendCase("letters then F12", QStringLiteral("abc"), QStringLiteral("save"),
                   QStringLiteral("abc"), QString());
}

void PartnerDialogTests::discountBox()
{
    QFETCH(Backend, backend);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    const Partner &p = partner(QStringLiteral("kh"));
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ListWindow *list = openList(p);
    QVERIFY(list);
    // The fetched column named shown hides the helper of the same name, hence the scope operator.
    RecordDialog *dialog = ::shown(p.add());
    QVERIFY(dialog);
    QLineEdit *discount = dialog->Text[10];
    QVERIFY(typeInto(discount, typed));

    MessageScript script;
    if (how == QLatin1String("enter")) {
        QTest::keyClick(discount, Qt::Key_Return);
        // Waiting for the next box makes sure the discount box has lost the focus, which is when
        // its text is reformatted.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[11]));
    } else if (how == QLatin1String("leave")) {
        dialog->Text[12]->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[12]));
    } else {
        script.answer(MessageAnswer::Ok);
        // Installed after the script and removed at the end of this block, so it sees just the
        // message of the save.
        TextAtMessage watch(script, discount);
        QTest::keyClick(dialog, Qt::Key_F12);
        // The save itself leaves the box as typed.
        QCOMPARE(watch.seen, QStringList{shown});
        if (stored.isEmpty()) {
            QCOMPARE(script.messages(), QStringList{"折扣不是有效的数字，请重新输入！"});
            // After a refusal the user is back in the box that has to be corrected.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(discount));
        } else {
            QCOMPARE(script.messages(), QStringList{"添加成功！"});
        }
    }
    // After a successful save the focus returns to the first box, which may reformat the discount.
    // That text is therefore left unchecked here.
    if (how != QLatin1String("save") || stored.isEmpty())
        QCOMPARE(discount->text(), shown);
    const QList<QStringList> records = storedRecords(p);
    QCOMPARE(records.size(), stored.isEmpty() ? 0 : 1);
    if (!stored.isEmpty())
        QCOMPARE(records.at(0).at(20), stored);
    // A refused or unsaved value leaves the header row alone in the list.
    QCOMPARE(list->Grid1->rows(), stored.isEmpty() ? 1 : 2);
}

void PartnerDialogTests::areaCodeLooksUpTheRegion_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("region");
    // A region that is not among the stored ones. If it is still there afterwards, the lookup has
    // changed nothing.
    const QStringList before{"华南", "广东", "广州"};
    addPartnerCase("known code", QStringLiteral("0411"), QStringList{"东北", "辽宁", "大连"});
    addPartnerCase("unknown code", QStringLiteral("0999"), before);
    addPartnerCase("empty box", QString(), before);
    // The code is compared as typed: "0411 " is not "0411", so it finds nothing.
    addPartnerCase("code with a blank", QStringLiteral("0411 "), before);
}

void PartnerDialogTests::areaCodeLooksUpTheRegion()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    QFETCH(QString, code);
    QFETCH(QStringList, region);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRegions());
    RecordDialog *dialog = shown(p.add());
    QVERIFY(dialog);
    const QStringList before{"华南", "广东", "广州"};
    // These boxes take free text, so values missing from their lists can be set.
    for (int k = 0; k < 3; ++k)
        dialog->Combo[5 + k]->setEditText(before.at(k));

    QVERIFY(typeInto(dialog->Text[5], code));
    MessageScript script;
    // Enter does the lookup and moves on to the next box.
    QTest::keyClick(dialog->Text[5], Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Text[6]));
    // An unknown code is passed over without a message.
    QCOMPARE(script.shown().size(), 0);
    QStringList now;
    for (int k = 0; k < 3; ++k)
        now << dialog->Combo[5 + k]->currentText();
    QCOMPARE(now, region);
    // The lookup does not tidy the typed code either; the trailing blank is still there.
    QCOMPARE(dialog->Text[5]->text(), code);
}

void PartnerDialogTests::regionListsCascade_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QStringList>("provinces");
    QTest::addColumn<QStringList>("cities");
    // Each name is listed once, though 辽宁 is stored with two cities, and the names are in
    // ascending character order: 北 is U+5317, 吉 U+5409 and 辽 U+8FBD.
    const QStringList allProvinces{"北京", "吉林", "辽宁"};
    addPartnerCase("nothing chosen", QString(), QString(), allProvinces,
                   QStringList{"北京", "大连", "沈阳", "长春"});
    addPartnerCase("region only", QStringLiteral("东北"), QString(), QStringList{"吉林", "辽宁"},
                   QStringList{"大连", "沈阳", "长春"});
    // The boxes disagree on purpose. The province list follows the region 华北 and gives 北京, while
    // the city list follows the province 辽宁 and gives its two cities.
    addPartnerCase("province wins over region", QStringLiteral("华北"), QStringLiteral("辽宁"),
                   QStringList{"北京"}, QStringList{"大连", "沈阳"});
    // An unknown region empties both lists; they do not fall back to showing everything.
    addPartnerCase("typed region nobody has", QStringLiteral("西北"), QString(), QStringList{},
                   QStringList{});
}

void PartnerDialogTests::regionListsCascade()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    QFETCH(QString, area);
    QFETCH(QString, province);
    QFETCH(QStringList, provinces);
    QFETCH(QStringList, cities);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRegions());
    RecordDialog *dialog = shown(p.add());
    QVERIFY(dialog);
    QComboBox *region = dialog->Combo[5];
    QComboBox *provinceBox = dialog->Combo[6];
    QComboBox *city = dialog->Combo[7];
    // Before the box is entered its list is empty, so nothing has been loaded when the dialog
    // opened.
    QCOMPARE(region->count(), 0);

    // Entering a box opens its list, which is made afresh then.
    region->setFocus();
    QTRY_VERIFY(region->view()->isVisible());
    // 东北 is stored three times and listed once.
    QCOMPARE(items(region), (QStringList{"东北", "华北"}));
    region->hidePopup();
    region->setEditText(area);
    provinceBox->setEditText(province);
    // Opening the list is what rebuilds it, so the region and province texts have to be set before
    // this.
    provinceBox->showPopup();
    // The box keeps its own text while its list is rebuilt.
    QCOMPARE(provinceBox->currentText(), province);
    provinceBox->hidePopup();
    QCOMPARE(items(provinceBox), provinces);
    // A city found in no list, so it would be lost if rebuilding chose an entry or cleared the
    // text.
    city->setEditText(QStringLiteral("自填"));
    city->showPopup();
    QCOMPARE(items(city), cities);
    QCOMPARE(city->currentText(), QStringLiteral("自填"));
    city->hidePopup();
    // A higher box changed afterwards leaves the lower ones alone.
    region->setEditText(QStringLiteral("华北"));
    QCOMPARE(provinceBox->currentText(), province);
    QCOMPARE(city->currentText(), QStringLiteral("自填"));
}

void PartnerDialogTests::movedAndRenamedColumnsKeepTheirValues()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Ordinal 20 (折扣, or the supplier's 自定义1) moved to the front, as a
    // column drag stores it; 自定义1 renamed in the column settings.
    QVERIFY(runSql(QStringLiteral("update %1 set %2 = '12' where %3 = 20")
                       .arg(p.settings(), p.column("grid_id"), p.column("grid_code"))));
    // The fields before it move up by one place: ordinal 1 gets id 13 and ordinal 19 gets id 31.
    // With the 12 above, ids 12 to 31 are each used once.
    for (int ordinal = 1; ordinal < 20; ++ordinal)
        QVERIFY(runSql(QStringLiteral("update %1 set %2 = ? where %3 = ?")
                           .arg(p.settings(), p.column("grid_id"), p.column("grid_code")),
                       {QString::number(ordinal + 12), ordinal}));
    // The row is found by grid_name1, which keeps the original caption; grid_name2 is the one
    // shown.
    QVERIFY(runSql(QStringLiteral("update %1 set %2 = ? where %3 = ?")
                       .arg(p.settings(), p.column("grid_name2"), p.column("grid_name1")),
                   {QStringLiteral("颜色"), QStringLiteral("自定义1")}));
    ListWindow *list = openList(p);
    QVERIFY(list);
    QCOMPARE(list->Grid1->cellText(0, 2), p.customers() ? QStringLiteral("折扣") : QStringLiteral("颜色"));
    RecordDialog *dialog = shown(p.add());
    QVERIFY(dialog);
    // Labels count from 0 by field. 自定义1 is ordinal 21 for customers, behind the discount, and
    // ordinal 20 for suppliers.
    const int spareLabel = p.customers() ? 20 : 19;
    QCOMPARE(dialog->Lab[spareLabel]->text(), QStringLiteral("颜色"));
    // Label 2 keeps its caption although its column has moved, because labels follow the field and
    // not the list column.
    QCOMPARE(dialog->Lab[2]->text(), QStringLiteral("供求类型"));

    // Box 10 holds ordinal 20 on both sides, a number for customers and free text for suppliers.
    // Its value has to appear in the moved column 2.
    QVERIFY(typeInto(dialog->Text[10], p.customers() ? QStringLiteral("7.25") : QStringLiteral("红")));
    QVERIFY(typeInto(dialog->Text[11], QStringLiteral("spare")));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(dialog, Qt::Key_F12);
    QCOMPARE(script.messages(), QStringList{"添加成功！"});
    const QList<QStringList> stored = storedRecords(p);
    QCOMPARE(stored.size(), 1);
    verifyRow(p, *list->Grid1, 1, stored.at(0));
    if (p.customers())
        QCOMPARE(Val(list->Grid1->cellText(1, 2)), 7.25);
    else
        QCOMPARE(list->Grid1->cellText(1, 2), QStringLiteral("红"));
}

void PartnerDialogTests::modifyRewritesTheRecordAndItsRow_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("newId");
    QTest::addColumn<QString>("newName");
    // An empty id means that the dialog is saved without any edit, which must leave the stored
    // record exactly as it was.
    addPartnerCase("unchanged", QString(), QString());
    addPartnerCase("new id and name", QStringLiteral("N-1"), QStringLiteral("新名Ab"));
}

void PartnerDialogTests::modifyRewritesTheRecordAndItsRow()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    QFETCH(QString, newId);
    QFETCH(QString, newName);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Two records, so that a change which reaches the wrong one can be seen. The second is
    // modified.
    QList<QVariantList> rows{partnerRow(p, 1, QStringLiteral("甲")), partnerRow(p, 2, QStringLiteral("乙石材"))};
    rows[1][5] = QStringLiteral("月结");   // 结算方式 not in its list
    QVERIFY(storeRows(p.table(), rows));
    // Taken from the database and not from rows, so both sides of the later comparison have gone
    // through the same conversion to text.
    const QList<QStringList> before = storedRecords(p);
    ListWindow *list = openList(p);
    QVERIFY(list);
    fillList(list, rows);
    chooseRow(list, 2);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    bool closed = false;
    // F7 does not return until the modal dialog closes, so the checks run inside it. A failed
    // check there leaves just the lambda, and closed then stays false and fails the test below.
    QVERIFY(whileModal(p.modifyName, [&] { QTest::keyClick(list->Grid1, Qt::Key_F7); },
                       [&](QWidget *widget) {
                           auto *dialog = qobject_cast<RecordDialog *>(widget);
                           QVERIFY(dialog);
                           const QString who = p.customers() ? QStringLiteral("客户") : QStringLiteral("供应商");
                           QCOMPARE(dialog->windowTitle(), who + QStringLiteral("档案修改"));
                           // The dialog carries the record's code and its list row in these two
                           // labels; they tell which record and which row the save is for.
                           QCOMPARE(dialog->Lab_code->text(), testCode(2));
                           QCOMPARE(dialog->Lab_row->text(), QStringLiteral("2"));
                           QCOMPARE(dialog->Combo[2]->currentText(), QStringLiteral("月结"));
                           QCOMPARE(dialog->DT[0]->date(), QDate(2000, 1, 2));
                           QCOMPARE(dialog->Text[1]->text(), QStringLiteral("乙石材"));
                           // Shown as stored, not yet formatted.
                           if (p.customers())
                               QCOMPARE(dialog->Text[10]->text(), QStringLiteral("12"));
                           if (!newId.isEmpty()) {
                               dialog->Text[0]->setText(newId);
                               dialog->Text[1]->setText(newName);
                           }
                           // The dialog may be deleted when it closes, so it is looked at through
                           // a guarded pointer after F12.
                           QPointer<QWidget> guard(dialog);
                           QTest::keyClick(dialog, Qt::Key_F12);
                           closed = !guard || !guard->isVisible();
                       }));
    QCOMPARE(script.messages(), QStringList{"修改成功！"});
    QVERIFY(closed);

    QList<QStringList> expected = before;
    // Just three ordinals may differ: the id, the name and the pinyin code made from the new name,
    // where 新名Ab gives XMAB.
    if (!newId.isEmpty()) {
        expected[1][1] = newId;
        expected[1][2] = newName;
        expected[1][25] = PinyinCode(newName);
        QCOMPARE(expected[1][25], QStringLiteral("XMAB"));
    }
    const QList<QStringList> after = storedRecords(p);
    QCOMPARE(after, expected);
    // The changed row is compared with the stored record, and the row above it must still show its
    // own name in column 3.
    verifyRow(p, *list->Grid1, 2, after.at(1));
    QCOMPARE(list->Grid1->cellText(1, 3), QStringLiteral("甲"));
    // Modifying does not change the number of records shown.
    QCOMPARE(list->Text1->text(), QStringLiteral("2"));
}

void PartnerDialogTests::modifyOfARecordGoneMeanwhileWritesNothing()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QList<QVariantList> rows{partnerRow(p, 1, QStringLiteral("甲"))};
    QVERIFY(storeRows(p.table(), rows));
    ListWindow *list = openList(p);
    QVERIFY(list);
    fillList(list, rows);
    chooseRow(list, 1);
    // Kept for the end, when the list must still show the old name.
    const QString shownName = list->Grid1->cellText(1, 3);

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    bool open = false;
    QVERIFY(whileModal(p.modifyName, [&] { QTest::keyClick(list->Grid1, Qt::Key_F7); },
                       [&](QWidget *widget) {
                           auto *dialog = qobject_cast<RecordDialog *>(widget);
                           QVERIFY(dialog);
                           // Another user removes the record meanwhile.
                           QVERIFY(runSql(QStringLiteral("delete from ") + p.table()));
                           dialog->Text[1]->setText(QStringLiteral("改名"));
                           QTest::keyClick(dialog, Qt::Key_F12);
                           // Read here, because whileModal closes a dialog that is still open once
                           // this function returns.
                           open = dialog->isVisible();
                       }));
    QCOMPARE(script.messages().size(), 1);
    // The message is matched by the part that says the record does not exist, not by its full
    // wording.
    QVERIFY(script.messages().at(0).contains(QStringLiteral("不存在")));
    QVERIFY(open);
    // The save must not bring the deleted record back as a new one.
    QCOMPARE(storedRecords(p).size(), 0);
    // The list keeps its header and the old row, as a save that fails does not touch it.
    QCOMPARE(list->Grid1->rows(), 2);
    QCOMPARE(list->Grid1->cellText(1, 3), shownName);
}

// Called from the test program's main through its own declaration of this function. The caller
// takes over the object, which has no parent.
QObject *makePartnerDialogTests()
{
    return new PartnerDialogTests;
}

#include "tst_partnerdialogs.moc"
