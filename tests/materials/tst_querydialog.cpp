/*
 * Drives a query dialog against a seeded database and checks what its conditions do to the list
 * that owns it. A test seeds the material table, binds a dialog to an Owner (or opens both windows
 * through the registry), writes Condition rows into the dialog with fill, runs the query, then
 * reads the grid, the count box, the wait picture and any message. Data rows pair conditions with
 * the record codes they must select. The seed rows are shared by nearly all tests, so a change to
 * one of them shifts many expected lists. Three kinds of failure are kept apart: bad conditions,
 * unreadable settings, and a read that breaks off part way.
 */
#include "support/datafixtures.h"

#include "grids/gridlayout.h"
#include "materials/form1001.h"
#include "materials/form1004.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "support/messagescript.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// One condition row as a test fills it. `row` counts from 1.
struct Condition
{
    // The metatype below needs a default constructor, and declaring the one with arguments would
    // otherwise remove it.
    Condition() = default;
    // The defaults let a plain condition stop after `low`. A given `up` makes sense for a range
    // field, since fill ignores it for the other editors.
    Condition(int r, QString rel, QString cap, QString cond, QString low, QString up = {},
              bool isTyped = false)
        : row(r), relation(std::move(rel)), caption(std::move(cap)), condition(std::move(cond)),
          value(std::move(low)), high(std::move(up)), typed(isTyped)
    {
    }

    // Used minus one as the index into the dialog's control arrays, so 1 is the lowest valid
    // value.
    int row = 1;
    // Left empty for row 1, which has no relation box. In later rows an empty relation is itself a
    // tested input.
    QString relation;
    QString caption;
    QString condition;
    QString value;
    // Upper bound of a range; `value` then holds the lower one.
    QString high;
    // The caption is typed into the field box instead of picked from its list.
    bool typed = false;
};

} // namespace

// Lets a list of conditions travel as a test data column. The macro has to stand at global scope,
// which is why the unnamed namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(QList<Condition>)

namespace {

// Builds one row for ylsx_table by column position. The positions not assigned here stay null
// variants, so a change to the table's column order must be followed in these indexes.
QVariantList material(const char *code, const char *id, const QString &name, const char *xh,
                      const QString &yllb, double jhdj, const QVariant &sm)
{
    QVariantList row(20);
    row[0] = QString::fromLatin1(code);
    row[1] = QString::fromLatin1(id);
    row[2] = name;
    row[4] = QString::fromLatin1(xh);
    row[9] = yllb;
    row[10] = jhdj;
    row[13] = sm;
    return row;
}

// The six rows are chosen to tell near misses apart. m3, m5 and m6 have names that differ in one
// character: m5 has an x where m3 has the percent sign, so a percent sign acting as a wildcard
// would match both, and m6 lacks the closing quote. Models and categories repeat in different
// pairings, so that "and" and "or" give different sets. m4 has a null remark. In yllb_table one
// category name occurs under two parents, which gives the value list a repeat.
bool seedMaterials(QString *error)
{
    const QString remark = QStringLiteral("备注");
    const QString empty = QStringLiteral("");
    // The && stops at the first table that fails, so `error` still tells about that one.
    return replaceRows(QStringLiteral("ylsx_table"),
                       {
                           material("m1", "A01", QStringLiteral("石英砂"), "X1", QStringLiteral("砂类"), 10, empty),
                           material("m2", "A02", QStringLiteral("树脂"), "X2", QStringLiteral("胶类"), 25.5, remark),
                           material("m3", "A03", QStringLiteral("O'Neil 50% \"mix\""), "X1", QStringLiteral("颜料类"), 30, remark),
                           material("m4", "A04", QStringLiteral("颜料"), "X3", QStringLiteral("颜料类"), 12.25, QVariant()),
                           material("m5", "A05", QStringLiteral("O'Neil 50x \"mix\""), "X2", QStringLiteral("砂类"), 8, remark),
                           material("m6", "A06", QStringLiteral("O'Neil 50% \"mix"), "X3", QStringLiteral("胶类"), 40, empty),
                       },
                       error)
           && replaceRows(QStringLiteral("yllb_table"),
                          {
                              {QStringLiteral("c1"), QStringLiteral("原料"), QStringLiteral("无机"), QStringLiteral("砂类")},
                              {QStringLiteral("c2"), QStringLiteral("原料"), QStringLiteral("有机"), QStringLiteral("胶类")},
                              {QStringLiteral("c3"), QStringLiteral("辅料"), QStringLiteral("无机"), QStringLiteral("砂类")},
                          },
                          error);
}

// The list a query refills: a raw-material list of its own, outside the
// window registry.
struct Owner
{
    // Declared before the references below because members are initialised in order of declaration
    // and those references are bound to controls of this window.
    ListWindow window{Form1001::design()};
    sheet::SheetGrid &grid = *window.Grid1;
    QLineEdit &countBox = *window.Text1;
    WaitPicture &waitPicture = *window.picLOAD;

    // Gives the grid its columns. Tests that run a query through an Owner call it first, as codes,
    // rowOf and columnOf all depend on the grid's layout.
    bool layOut() { return window.layOutColumns(); }
    OwnerList *list() { return &window; }

    // The record codes of the list, sorted: the engines return rows in no fixed order.
    QStringList codes() const
    {
        // Row 0 holds the captions, so records start at 1 and an emptied list still has rows()
        // equal to 1. Column 1 holds the record code. Repeated codes are kept, which lets a test
        // notice rows appended to old ones.
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r)
            out << grid.cellText(r, 1);
        out.sort();
        return out;
    }
    // Returns -1 for a code that is not listed; 0 is never returned, as that is the caption row.
    int rowOf(const QString &code) const
    {
        for (int r = 1; r < grid.rows(); ++r) {
            if (grid.cellText(r, 1) == code)
                return r;
        }
        return -1;
    }
    // Looks the caption up in row 0 at the time of the call. Ask again after moving or renaming a
    // column, since an index kept from before may then point at another column.
    int columnOf(const QString &caption) const
    {
        for (int c = 1; c < grid.cols(); ++c) {
            if (grid.cellText(0, c) == caption)
                return c;
        }
        return -1;
    }
};

// Takes the ready-made design but replaces its owner callback, so results go to this Owner and not
// to a registered window. The callback holds a reference: the Owner has to outlive the dialog,
// which the tests ensure by declaring it first. The dialog comes back loaded but not shown.
std::unique_ptr<QueryDialog> openDialog(Owner &owner)
{
    QueryDialogDescriptor d = Form1004::design();
    d.owner = [&owner] { return owner.list(); };
    auto dialog = std::make_unique<QueryDialog>(std::move(d));
    dialog->load();
    return dialog;
}

// Chooses a list entry as a user would. A text not in the list fails the test and returns from
// this helper, not from its caller.
void pick(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    // QComboBox emits activated for user choices, not for setCurrentIndex, so the signal is sent
    // by hand to set off what the dialog does when a field is chosen.
    emit box->activated(index);
}

// The bound is 0x7f, so this accepts ASCII: "A01" gives true, "é" and "砂类" give false. Empty text
// gives true.
bool isLatin1(const QString &text)
{
    for (QChar ch : text) {
        if (ch.unicode() > 0x7f)
            return false;
    }
    return true;
}

// Types ASCII text key by key, so the editor sees what a user types; other
// text is set at once.
void enter(QLineEdit *edit, const QString &text)
{
    // Key clicks add to what is there, so the old text must go first. For empty text this line
    // does the whole job.
    edit->clear();
    if (isLatin1(text))
        QTest::keyClicks(edit, text);
    else
        edit->setText(text);
}

// Writes the listed rows and leaves the others as they are, so a second call adds to or overwrites
// earlier conditions. The field is set before the value because choosing it decides which editor
// is showing.
void fill(QueryDialog &dialog, const QList<Condition> &conditions)
{
    for (const Condition &c : conditions) {
        const int i = c.row - 1;
        // Com_gx[0] is null, as the first row has nothing before it to be joined to.
        if (i > 0)
            dialog.Com_gx[i]->setEditText(c.relation);
        if (c.typed) {
            // setEditText sends no activated signal, so the dialog has not switched editors for
            // this field.
            dialog.Com_zd[i]->setEditText(c.caption);
        } else {
            pick(dialog.Com_zd[i], c.caption);
        }
        dialog.Com_tj[i]->setEditText(c.condition);
        // isHidden tells whether a control was itself hidden, and so works while the dialog has
        // not been shown; isVisible would be false for every editor then. A typed caption goes
        // straight to the range boxes though they may still be hidden, so typed rows here must
        // name a range field.
        if (c.typed || !dialog.Txt_nr2[i]->isHidden()) {
            enter(dialog.Txt_nr2[i], c.value);
            enter(dialog.Txt_nr3[i], c.high);
        } else if (!dialog.Com_nr[i]->isHidden()) {
            dialog.Com_nr[i]->setEditText(c.value);
        } else {
            enter(dialog.txt_nr1[i], c.value);
        }
    }
}

// Captions as the field box offers them. pick searches for the exact text, so these must agree
// with the captions in ylsx_grid_set.
const QString Id = QStringLiteral("编号");
const QString Name = QStringLiteral("原料名称");
const QString Model = QStringLiteral("型号");
const QString Category = QStringLiteral("原料类别");
const QString Price = QStringLiteral("进货单价");
const QString Remark = QStringLiteral("说明");
const QString And = QStringLiteral("并且");
const QString Or = QStringLiteral("或者");
const QString Eq = QStringLiteral("等于");
const QString Ne = QStringLiteral("不等于");

} // namespace

// Qt Test calls the slot with the suffix _data first and then runs the test once per data row.
// Since the class is declared in a .cpp file, its moc output has to be included at the end of that
// file.
class QueryDialogTests : public QObject
{
    Q_OBJECT

private slots:
    void loadOffersEveryFieldAndStartsEmpty_data() { addBackendColumn(); addBackendRows(); }
    void loadOffersEveryFieldAndStartsEmpty();

    void queryReturnsExactlyTheMatchingRecords_data();
    void queryReturnsExactlyTheMatchingRecords();

    void invalidConditionsShowTheErrorAndEmptyTheList_data();
    void invalidConditionsShowTheErrorAndEmptyTheList();

    void unreadableSettingsKeepTheOldList_data() { addBackendColumn(); addBackendRows(); }
    void unreadableSettingsKeepTheOldList();

    void fillFollowsTheCurrentColumnOrder_data() { addBackendColumn(); addBackendRows(); }
    void fillFollowsTheCurrentColumnOrder();

    void secondQueryReplacesTheListAndKeepsTheConditions_data() { addBackendColumn(); addBackendRows(); }
    void secondQueryReplacesTheListAndKeepsTheConditions();

    void choosingAFieldSwitchesTheEditorAndRefillsTheValueList_data() { addBackendColumn(); addBackendRows(); }
    void choosingAFieldSwitchesTheEditorAndRefillsTheValueList();

    void valueListsFollowTheFieldCaption_data();
    void valueListsFollowTheFieldCaption();

    void keysRunCloseAndMoveAlongTheRows_data() { addBackendColumn(); addBackendRows(); }
    void keysRunCloseAndMoveAlongTheRows();

    void form1004RefillsTheOpenRawMaterialList_data() { addBackendColumn(); addBackendRows(); }
    void form1004RefillsTheOpenRawMaterialList();

    void aStoredTabStaysInItsOwnCell_data() { addBackendColumn(); addBackendRows(); }
    void aStoredTabStaysInItsOwnCell();

    // The server going away part way is the stream's own test; here the
    // local file is damaged under the rows the list is reading.
    void aFailurePartWayEmptiesTheListAndSaysSo_data()
    {
        addBackendColumn();
        QTest::newRow("local") << Backend::Local;
    }
    void aFailurePartWayEmptiesTheListAndSaysSo();
};

// Compares each field box with the captions read straight from the settings table, in ylsx_grid_id
// order. No materials are seeded, as loading the dialog does not need them.
void QueryDialogTests::loadOffersEveryFieldAndStartsEmpty()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QStringList captions;
    {
        // The block ends the result and its scope before the dialog starts to use the database.
        DbScope scope;
        DbResult rs = RunSql(scope, QStringLiteral("select ylsx_grid_name2 from ylsx_grid_set order by ylsx_grid_id"));
        QVERIFY(rs);
        for (; !rs->eof(); rs->moveNext())
            captions << rs->text("ylsx_grid_name2");
    }
    QCOMPARE(captions.size(), 18);
    Owner owner;
    auto dialog = openDialog(owner);
    QCOMPARE(dialog->objectName(), QStringLiteral("Form1004"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("原料属性查询"));
    // Object names count from 1 while the arrays count from 0: "Com_gx(1)" would be Com_gx[0], and
    // neither exists.
    QVERIFY(!dialog->findChild<QComboBox *>(QStringLiteral("Com_gx(1)")));
    QVERIFY(!dialog->Com_gx[0]);
    for (int i = 0; i < QueryDialog::MaxRows; ++i) {
        const QString n = QString::number(i + 1);
        if (i > 0) {
            QComboBox *gx = dialog->findChild<QComboBox *>(QStringLiteral("Com_gx(%1)").arg(n));
            QVERIFY(gx);
            QCOMPARE(gx->count(), 2);
            QCOMPARE(gx->itemText(0), And);
            QCOMPARE(gx->itemText(1), Or);
            QCOMPARE(gx->currentText(), QString());
        }
        QComboBox *zd = dialog->findChild<QComboBox *>(QStringLiteral("Com_zd(%1)").arg(n));
        QVERIFY(zd);
        QStringList offered;
        for (int k = 0; k < zd->count(); ++k)
            offered << zd->itemText(k);
        QCOMPARE(offered, captions);
        // The box has entries but none is chosen. A preselected field would turn an untouched row
        // into a condition.
        QCOMPARE(zd->currentText(), QString());
        QComboBox *tj = dialog->findChild<QComboBox *>(QStringLiteral("Com_tj(%1)").arg(n));
        QVERIFY(tj);
        QCOMPARE(tj->itemText(0), Eq);
        QCOMPARE(tj->itemText(1), Ne);
        QCOMPARE(tj->currentText(), QString());
        // A row starts with the plain text editor showing and the value list, range and date
        // editors hidden.
        QVERIFY(!dialog->txt_nr1[i]->isHidden());
        QVERIFY(dialog->Com_nr[i]->isHidden());
        QVERIFY(dialog->Txt_nr2[i]->isHidden());
        QVERIFY(dialog->date_nr1[i]->isHidden());
        QCOMPARE(dialog->date_nr1[i]->date(), QDate(2011, 1, 15));
        QCOMPARE(dialog->date_nr2[i]->date(), QDate(2011, 1, 15));
        // The numbering is shifted by two against the rows: index 0 belongs to Picture3.
        QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("Picture%1").arg(i + 3)));
    }
}

// The expected codes must be written in ascending order, because Owner::codes sorts what it finds.
void QueryDialogTests::queryReturnsExactlyTheMatchingRecords_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QList<Condition>>("conditions");
    QTest::addColumn<QStringList>("expected");

    // Left to right this would be (A02 or 颜料类) and X1: m3 alone.
    addBackendCase("or binds after and", QList<Condition>{{1, {}, Id, Eq, "A02"},
                                                          {2, Or, Category, Eq, "颜料类"},
                                                          {3, And, Model, Eq, "X1"}},
                   QStringList{"m2", "m3"});
    // m1 is the one record with X1 and 砂类, and A04 adds m4. Binding "or" first would give X1 and
    // (砂类 or A04), which is m1 alone.
    addBackendCase("and then or", QList<Condition>{{1, {}, Model, Eq, "X1"},
                                                   {2, And, Category, Eq, "砂类"},
                                                   {3, Or, Id, Eq, "A04"}},
                   QStringList{"m1", "m4"});
    // Row 2 stays blank, yet the "and" of row 3 still joins to row 1: of m1 and m3 with model X1,
    // m3 has the category 颜料类.
    addBackendCase("an empty row is skipped", QList<Condition>{{1, {}, Model, Eq, "X1"},
                                                               {3, And, Category, Eq, "颜料类"}},
                   QStringList{"m3"});
    // Reads as A01 or (A05 and X2) or A06, with rows 2 to 5 blank.
    addBackendCase("the last rows take part", QList<Condition>{{1, {}, Id, Eq, "A01"},
                                                               {6, Or, Id, Eq, "A05"},
                                                               {7, And, Model, Eq, "X2"},
                                                               {8, Or, Id, Eq, "A06"}},
                   QStringList{"m1", "m5", "m6"});
    // X1 gives m1 and m3, and A02 adds m2. Joined with "and" the result would be empty.
    addBackendCase("an empty relation joins with or", QList<Condition>{{1, {}, Model, Eq, "X1"},
                                                                       {2, {}, Id, Eq, "A02"}},
                   QStringList{"m1", "m2", "m3"});
    addBackendCase("a typed relation joins with or", QList<Condition>{{1, {}, Model, Eq, "X1"},
                                                                      {2, "和", Id, Eq, "A02"}},
                   QStringList{"m1", "m2", "m3"});
    // The blank condition box has the effect of 不等于: the four records whose model is not X1
    // remain.
    addBackendCase("an empty condition compares not equal", QList<Condition>{{1, {}, Model, {}, "X1"}},
                   QStringList{"m2", "m4", "m5", "m6"});
    addBackendCase("text not equal", QList<Condition>{{1, {}, Model, Ne, "X2"}},
                   QStringList{"m1", "m3", "m4", "m6"});
    addBackendCase("combo equal", QList<Condition>{{1, {}, Category, Eq, "胶类"}},
                   QStringList{"m2", "m6"});
    // The prices 10 and 25.5 sit exactly on the bounds and 12.25 lies between them; 8 and 30 fall
    // outside.
    addBackendCase("a range includes both bounds", QList<Condition>{{1, {}, Price, Eq, "10", "25.5"}},
                   QStringList{"m1", "m2", "m4"});
    addBackendCase("a range of one value", QList<Condition>{{1, {}, Price, Eq, "12.25", "12.25"}},
                   QStringList{"m4"});
    // Even with 不等于 in the condition box the result is the records inside 10 to 12.25, not those
    // outside.
    addBackendCase("a range ignores the condition box", QList<Condition>{{1, {}, Price, Ne, "10", "12.25"}},
                   QStringList{"m1", "m4"});
    // Reads as A05 or (30 to 40 and X3). The range alone gives m3 and m6, and X3 keeps m6.
    addBackendCase("a range stays one condition", QList<Condition>{{1, {}, Id, Eq, "A05"},
                                                                   {2, Or, Price, Eq, "30", "40"},
                                                                   {3, And, Model, Eq, "X3"}},
                   QStringList{"m5", "m6"});
    // m5 and m6 have nearly the same name and must stay out, so neither the percent sign nor the
    // quotes may act as anything but text.
    addBackendCase("apostrophe, percent and quote match literally",
                   QList<Condition>{{1, {}, Name, Eq, "O'Neil 50% \"mix\""}}, QStringList{"m3"});
    addBackendCase("apostrophe, percent and quote differ literally",
                   QList<Condition>{{1, {}, Name, Ne, "O'Neil 50% \"mix\""}},
                   QStringList{"m1", "m2", "m4", "m5", "m6"});
    addBackendCase("an empty text matches the empty field", QList<Condition>{{1, {}, Remark, Eq, ""}},
                   QStringList{"m1", "m6"});
    // The price caption is typed, so the range boxes were not brought up by a choice from the
    // list. The query must still read them: 30 to 40 gives m3 and m6.
    addBackendCase("a typed caption reads the editor of its kind",
                   QList<Condition>{{1, {}, Price, Eq, "30", "40", true}}, QStringList{"m3", "m6"});
    addBackendCase("nothing matches", QList<Condition>{{1, {}, Id, Eq, "Z99"}}, QStringList{});
}

void QueryDialogTests::queryReturnsExactlyTheMatchingRecords()
{
    QFETCH(Backend, backend);
    QFETCH(QList<Condition>, conditions);
    QFETCH(QStringList, expected);
    // Declared before the owner and the dialog, so that it is destroyed after both.
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedMaterials(&error), qPrintable(error));
    Owner owner;
    QVERIFY(owner.layOut());
    auto dialog = openDialog(owner);
    fill(*dialog, conditions);

    MessageScript script;
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    // Holds for the case without matches too: an empty result is a normal answer with count 0, not
    // an error.
    QCOMPARE(script.messages(), QStringList());
    QCOMPARE(owner.codes(), expected);
    QCOMPARE(owner.countBox.text(), QString::number(expected.size()));
    QVERIFY(owner.waitPicture.isHidden());
}

// `codeField` is the column name that the settings will hold for the caption 编号 when the bad query
// runs. In the last case it is an expression instead of a column name, and must be refused, not
// run as part of the query.
void QueryDialogTests::invalidConditionsShowTheErrorAndEmptyTheList_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QList<Condition>>("conditions");
    QTest::addColumn<QString>("codeField");

    const QString id = QStringLiteral("ylsx_id");
    addBackendCase("no field chosen", QList<Condition>{}, id);
    addBackendCase("the first condition below row 1", QList<Condition>{{2, And, Id, Eq, "A01"}}, id);
    addBackendCase("an empty bound", QList<Condition>{{1, {}, Price, Eq, "", "30"}}, id);
    addBackendCase("a bound that is no number", QList<Condition>{{1, {}, Price, Eq, "10", "3o"}}, id);
    addBackendCase("a field that names no column",
                   QList<Condition>{{1, {}, Id, Eq, "A01"}}, QStringLiteral("ylsx_id OR 1=1"));
}

void QueryDialogTests::invalidConditionsShowTheErrorAndEmptyTheList()
{
    QFETCH(Backend, backend);
    QFETCH(QList<Condition>, conditions);
    QFETCH(QString, codeField);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedMaterials(&error), qPrintable(error));
    Owner owner;
    QVERIFY(owner.layOut());
    auto dialog = openDialog(owner);
    dialog->show();

    // A good query first, so that emptying the list shows.
    fill(*dialog, {{1, {}, Id, Eq, "A02"}});
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), QStringList{"m2"});
    // Clears the field but leaves the condition and the text A02 in row 1. A row without a field
    // does not count as a condition, so the first two cases still start from an invalid state.
    dialog->Com_zd[0]->setCurrentIndex(-1);
    dialog->Com_zd[0]->setEditText(QString());
    {
        DbScope scope;
        // Runs after the dialog was loaded and after the good query, so the last case passes only
        // if the column name is taken from the settings later than load.
        QVERIFY(!RunSql(scope, QStringLiteral("update ylsx_grid_set set ylsx_grid_zd = ? where ylsx_grid_name2 = ?"),
                        {codeField, Id})
                     .failed());
    }
    fill(*dialog, conditions);

    MessageScript script;
    // Given in advance because the message comes up inside Command1_Click, before control returns
    // to the test.
    script.answer(MessageAnswer::Ok);
    dialog->Command1_Click();
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().at(0).text, QStringLiteral("查询条件错误!"));
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    QCOMPARE(script.shown().at(0).buttons, MessageButtons::Ok);
    // One row is the caption row: the m2 of the good query is gone.
    QCOMPARE(owner.grid.rows(), 1);
    QCOMPARE(owner.countBox.text(), QStringLiteral("0"));
    QVERIFY(owner.waitPicture.isHidden());
    // The dialog was shown above so that this check means something. It stays open for the
    // conditions to be corrected.
    QVERIFY(dialog->isVisible());
}

// The message is the same as for invalid conditions, but the outcome differs: there the list is
// emptied, here the old rows and their count stay.
void QueryDialogTests::unreadableSettingsKeepTheOldList()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedMaterials(&error), qPrintable(error));
    Owner owner;
    QVERIFY(owner.layOut());
    auto dialog = openDialog(owner);
    fill(*dialog, {{1, {}, Model, Eq, "X1"}});
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), (QStringList{"m1", "m3"}));

    // Done after the first query, so there is an old list to keep.
    QVERIFY(makeDatabaseUnreachable(backend));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    dialog->Command1_Click();
    QCOMPARE(script.messages(), QStringList{QStringLiteral("查询条件错误!")});
    QCOMPARE(owner.codes(), (QStringList{"m1", "m3"}));
    QCOMPARE(owner.countBox.text(), QStringLiteral("2"));
    QVERIFY(owner.waitPicture.isHidden());
}

void QueryDialogTests::fillFollowsTheCurrentColumnOrder()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedMaterials(&error), qPrintable(error));
    Owner owner;
    QVERIFY(owner.layOut());
    // Columns 0 and 1 plus 18 more, as many as there are captions in the settings.
    QCOMPARE(owner.grid.cols(), 20);
    // The user drags the price to the front and hides the name; a column
    // whose caption no settings row carries keeps its own, empty, cells.
    QVERIFY(owner.grid.model()->moveColumn(owner.columnOf(Price), 2));
    // columnOf is called again for each step, since the move before it has shifted the columns.
    QVERIFY(owner.grid.model()->moveColumn(owner.columnOf(Remark), 5));
    // Width 0 hides the column but must not stop it being filled; the expected values below
    // include the names.
    owner.grid.setColumnWidth(owner.columnOf(Name), 0);
    owner.grid.setCellText(0, owner.columnOf(QStringLiteral("自定义5")), QStringLiteral("无此列"));
    QCOMPARE(owner.columnOf(Price), 2);

    auto dialog = openDialog(owner);
    fill(*dialog, {{1, {}, Id, Eq, "A01"}, {2, Or, Id, Eq, "A02"}, {3, Or, Id, Eq, "A04"}});
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), (QStringList{"m1", "m2", "m4"}));

    // The k-th text of each list belongs to the k-th entry of `codes` below. Captions missing from
    // this map must have empty cells.
    const QMap<QString, QStringList> expected{
        {Id, {"A01", "A02", "A04"}},
        {Name, {"石英砂", "树脂", "颜料"}},
        {Model, {"X1", "X2", "X3"}},
        {Category, {"砂类", "胶类", "颜料类"}},
        {Price, {"10", "25.5", "12.25"}},
        {Remark, {"", "备注", ""}},
    };
    const QStringList codes{"m1", "m2", "m4"};
    for (int k = 0; k < codes.size(); ++k) {
        const int r = owner.rowOf(codes.at(k));
        QVERIFY(r > 0);
        // Starts at 2, past the record code in column 1, which rowOf has already matched.
        for (int c = 2; c < owner.grid.cols(); ++c) {
            const QString caption = owner.grid.cellText(0, c);
            const QString want = expected.contains(caption) ? expected.value(caption).at(k) : QString();
            QVERIFY2(owner.grid.cellText(r, c) == want,
                     qPrintable(QStringLiteral("%1 under %2: %3").arg(codes.at(k), caption, owner.grid.cellText(r, c))));
        }
    }
}

// Runs the same query twice, then narrows it. Rows appended instead of replaced would show as four
// codes after the second click.
void QueryDialogTests::secondQueryReplacesTheListAndKeepsTheConditions()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedMaterials(&error), qPrintable(error));
    Owner owner;
    QVERIFY(owner.layOut());
    auto dialog = openDialog(owner);
    fill(*dialog, {{1, {}, Model, Eq, "X1"}});
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), (QStringList{"m1", "m3"}));
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), (QStringList{"m1", "m3"}));
    // Touches row 2 alone; X1 in row 1 is still in force, so X1 and 砂类 leaves m1.
    fill(*dialog, {{2, And, Category, Eq, "砂类"}});
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), QStringList{"m1"});
    QCOMPARE(owner.countBox.text(), QStringLiteral("1"));
    QCOMPARE(dialog->Com_zd[0]->currentText(), Model);
    QCOMPARE(dialog->txt_nr1[0]->text(), QStringLiteral("X1"));
}

void QueryDialogTests::choosingAFieldSwitchesTheEditorAndRefillsTheValueList()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedMaterials(&error), qPrintable(error));
    Owner owner;
    QVERIFY(owner.layOut());
    auto dialog = openDialog(owner);
    const int i = 2;
    // Set before any field is chosen, to see whether it survives the switches to the other
    // editors.
    dialog->txt_nr1[i]->setText(QStringLiteral("A03"));

    pick(dialog->Com_zd[i], Category);
    QVERIFY(!dialog->Com_nr[i]->isHidden());
    QVERIFY(dialog->txt_nr1[i]->isHidden());
    QVERIFY(dialog->Txt_nr2[i]->isHidden());
    QStringList values;
    for (int k = 0; k < dialog->Com_nr[i]->count(); ++k)
        values << dialog->Com_nr[i]->itemText(k);
    // One entry for each yllb_table row, with 砂类 twice. Both sides are sorted because their order
    // is not what is being checked.
    QStringList leaves{"砂类", "胶类", "砂类"};
    values.sort();
    leaves.sort();
    QCOMPARE(values, leaves);
    QCOMPARE(dialog->Com_nr[i]->currentText(), QString());
    dialog->Com_nr[i]->setEditText(QStringLiteral("胶类"));

    pick(dialog->Com_zd[i], Price);
    QVERIFY(!dialog->Txt_nr2[i]->isHidden());
    QVERIFY(!dialog->Txt_nr3[i]->isHidden());
    QVERIFY(dialog->Com_nr[i]->isHidden());
    // Leaving a list field drops both its entries and the text typed into it, unlike the plain
    // text editor, which keeps its text.
    QCOMPARE(dialog->Com_nr[i]->count(), 0);
    QCOMPARE(dialog->Com_nr[i]->currentText(), QString());

    pick(dialog->Com_zd[i], Id);
    QVERIFY(!dialog->txt_nr1[i]->isHidden());
    QVERIFY(dialog->Txt_nr2[i]->isHidden());
    QCOMPARE(dialog->txt_nr1[i]->text(), QStringLiteral("A03"));

    // The text typed before the switches is what the query uses.
    fill(*dialog, {{1, {}, Id, Eq, "A01"}});
    // The relation of this row stays empty and so joins with "or": A01 or A03 gives m1 and m3.
    // Without the condition set here the row would mean "not A03".
    dialog->Com_tj[i]->setEditText(Eq);
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), (QStringList{"m1", "m3"}));

    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    // Optional picture of a filled dialog, taken for one backend so that the file is written once.
    // It follows the last check, so the extra conditions affect no result. Saving fails the test
    // if the directory cannot be written to.
    if (!shots.isEmpty() && backend == Backend::Local) {
        pick(dialog->Com_zd[1], Price);
        dialog->Com_gx[1]->setEditText(Or);
        dialog->Txt_nr2[1]->setText(QStringLiteral("10"));
        dialog->Txt_nr3[1]->setText(QStringLiteral("25.5"));
        pick(dialog->Com_zd[3], Category);
        dialog->Com_gx[3]->setEditText(And);
        dialog->Com_tj[3]->setEditText(Ne);
        dialog->Com_nr[3]->setEditText(QStringLiteral("胶类"));
        dialog->show();
        QVERIFY(dialog->grab().save(QDir(shots).filePath(QStringLiteral("query-dialog.png"))));
    }
}

void QueryDialogTests::valueListsFollowTheFieldCaption_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("values");

    // Repeats stay: the lists are every row of their table.
    addBackendCase("origin", QStringLiteral("产地"), QStringList{"广州", "佛山", "广州"});
    addBackendCase("packaging", QStringLiteral("包装"), QStringList{"袋", "桶"});
    addBackendCase("unit", QStringLiteral("计量单位"), QStringList{"公斤", "吨"});
    addBackendCase("category", Category, QStringList{"砂类", "胶类", "砂类"});
    addBackendCase("a text field", Model, QStringList{});
    addBackendCase("a number field", Price, QStringList{});
}

// No columns are laid out here because no query is run; choosing a field is enough to fill its
// value list.
void QueryDialogTests::valueListsFollowTheFieldCaption()
{
    QFETCH(Backend, backend);
    QFETCH(QString, caption);
    QFETCH(QStringList, values);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedMaterials(&error), qPrintable(error));
    const auto s = [](const char *text) { return QVariant(QString::fromUtf8(text)); };
    // The text to be offered stands last in each row of these tables. The category case uses the
    // yllb_table rows from seedMaterials.
    QVERIFY2(replaceRows(QStringLiteral("dq_table"),
                         {{s("d1"), s("01"), s("华南"), s("广东"), s("广州")},
                          {s("d2"), s("02"), s("华南"), s("广东"), s("佛山")},
                          {s("d3"), s("03"), s("华南"), s("广东"), s("广州")}},
                         &error)
                 && replaceRows(QStringLiteral("bz_table"), {{s("b1"), s("01"), s("袋")}, {s("b2"), s("02"), s("桶")}},
                                &error)
                 && replaceRows(QStringLiteral("jldw_table"),
                                {{s("j1"), s("01"), s("公斤")}, {s("j2"), s("02"), s("吨")}}, &error),
             qPrintable(error));
    Owner owner;
    auto dialog = openDialog(owner);
    MessageScript script;
    // The first and the last row stand for those between, and catch a control array wired up
    // short.
    for (int i : {0, QueryDialog::MaxRows - 1}) {
        pick(dialog->Com_zd[i], caption);
        QStringList offered;
        for (int k = 0; k < dialog->Com_nr[i]->count(); ++k)
            offered << dialog->Com_nr[i]->itemText(k);
        QStringList want = values;
        offered.sort();
        want.sort();
        QCOMPARE(offered, want);
        QCOMPARE(dialog->Com_nr[i]->currentText(), QString());
    }
    QCOMPARE(script.messages(), QStringList());
}

// Needs a shown, active window, since keyboard focus is what is being checked.
void QueryDialogTests::keysRunCloseAndMoveAlongTheRows()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedMaterials(&error), qPrintable(error));
    Owner owner;
    QVERIFY(owner.layOut());
    auto dialog = openDialog(owner);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    fill(*dialog, {{1, {}, Price, Eq, "30", "40"}});

    dialog->Txt_nr2[0]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), dialog->Txt_nr2[0]);
    QTest::keyClick(dialog->Txt_nr2[0], Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), dialog->Txt_nr3[0]);

    QTest::keyClick(dialog->Txt_nr3[0], Qt::Key_F3);
    // F3 runs the query from inside an editor, and the next check makes sure the focus did not
    // move.
    QCOMPARE(owner.codes(), (QStringList{"m3", "m6"}));
    QCOMPARE(QApplication::focusWidget(), dialog->Txt_nr3[0]);

    // On to the next row's relation, whose list opens.
    QTest::keyClick(dialog->Txt_nr3[0], Qt::Key_Return);
    QTRY_VERIFY(dialog->Com_gx[1]->view()->isVisible());
    // The open list has to be closed before the focus of the box itself can be checked.
    dialog->Com_gx[1]->hidePopup();
    QTRY_COMPARE(QApplication::focusWidget(), dialog->Com_gx[1]);

    const int last = QueryDialog::MaxRows - 1;
    dialog->txt_nr1[last]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), dialog->txt_nr1[last]);
    QTest::keyClick(dialog->txt_nr1[last], Qt::Key_Return);
    // Compared at once, without waiting, because nothing should change: after the last row there
    // is no row to move to.
    QCOMPARE(QApplication::focusWidget(), dialog->txt_nr1[last]);

    QTest::keyClick(dialog->txt_nr1[last], Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
}

// Uses the registered windows with no owner set by hand, so it covers the way the real dialog
// finds its list.
void QueryDialogTests::form1004RefillsTheOpenRawMaterialList()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedMaterials(&error), qPrintable(error));
    Form1001 *list = WindowRegistry::get<Form1001>();
    Form1004 *dialog = WindowRegistry::get<Form1004>();
    // Closes the windows on every way out, including a failed check, which returns early.
    // Otherwise they would stay open into later tests. They are looked up again because either may
    // be gone by then.
    const auto closeBoth = qScopeGuard([] {
        for (QWidget *w : {static_cast<QWidget *>(WindowRegistry::find<Form1004>()),
                           static_cast<QWidget *>(WindowRegistry::find<Form1001>())}) {
            if (w)
                w->close();
        }
    });
    QCOMPARE(list->Grid1->cellText(0, 2), Id);
    // The category gives m3 and m4, and the range from 8 to 8 gives m5.
    fill(*dialog, {{1, {}, Category, Eq, "颜料类"}, {2, Or, Price, Eq, "8", "8"}});
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    QStringList codes;
    for (int r = 1; r < list->Grid1->rows(); ++r)
        codes << list->Grid1->cellText(r, 1);
    codes.sort();
    QCOMPARE(codes, (QStringList{"m3", "m4", "m5"}));
    QCOMPARE(list->Text1->text(), QStringLiteral("3"));
    QVERIFY(list->picLOAD->isHidden());
}

// A tab could be taken for a cell separator on the way into the grid. "right" would then land in
// the next cell and push the later values along, so the neighbouring columns are checked as well
// as the name.
void QueryDialogTests::aStoredTabStaysInItsOwnCell()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedMaterials(&error), qPrintable(error));
    {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("update ylsx_table set ylsx_name = ? where ylsx_code = 'm1'"),
                        {QStringLiteral("left\tright")}).failed());
    }
    Owner owner;
    QVERIFY(owner.layOut());
    auto dialog = openDialog(owner);
    fill(*dialog, {{1, {}, Id, Eq, "A01"}});
    MessageScript script;
    dialog->Command1_Click();
    QCOMPARE(script.messages(), QStringList());
    QCOMPARE(owner.codes(), QStringList{"m1"});
    const int r = owner.rowOf(QStringLiteral("m1"));
    QCOMPARE(owner.grid.cellText(r, owner.columnOf(Name)), QStringLiteral("left\tright"));
    QCOMPARE(owner.grid.cellText(r, owner.columnOf(Id)), QStringLiteral("A01"));
    QCOMPARE(owner.grid.cellText(r, owner.columnOf(Model)), QStringLiteral("X1"));
    QCOMPARE(owner.grid.cellText(r, owner.columnOf(Category)), QStringLiteral("砂类"));
    QCOMPARE(owner.grid.cellText(r, owner.columnOf(Price)), QStringLiteral("10"));
}

void QueryDialogTests::aFailurePartWayEmptiesTheListAndSaysSo()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QList<QVariantList> rows;
    // 3000 names of 400 characters make 1.2 million characters, enough for the rows to take up
    // much of the database file.
    const QString longName = QString(400, QChar(u'料'));
    for (int i = 0; i < 3000; ++i) {
        const QByteArray code = "r" + QByteArray::number(i);
        rows << material(code.constData(), "B", longName, "X1", QStringLiteral("砂类"), i, QVariant());
    }
    QString error;
    {
        DbScope scope;
        // Puts the 3000 rows into one transaction, which is committed within the check below.
        DbTransaction transaction(scope);
        QVERIFY2(replaceRows(QStringLiteral("ylsx_table"), rows, &error) && transaction.commit(), qPrintable(error));
    }
    Owner owner;
    QVERIFY(owner.layOut());
    auto dialog = openDialog(owner);
    fill(*dialog, {{1, {}, Id, Eq, "B"}});
    dialog->Command1_Click();
    // Shows that the full list can be read before the file is damaged, so the later failure comes
    // from the damage.
    QCOMPARE(owner.countBox.text(), QStringLiteral("3000"));

    // Gives up the local connection before the file is written to from outside; the next query has
    // to open it anew.
    DbConnection::releaseLocal();
    {
        QFile file(Db::localDatabasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Nine tenths of the way in, so that reading can start well and fail later. The block
        // closes the file before the query runs.
        QVERIFY(file.seek(file.size() * 9 / 10));
        QVERIFY(file.write(QByteArray(64, '\x5a')) == 64);
    }
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    dialog->Command1_Click();
    QCOMPARE(script.shown().size(), 1);
    QVERIFY2(script.shown().at(0).text.endsWith(QStringLiteral("，请重新操作！")), qPrintable(script.shown().at(0).text));
    // A failed read must not be blamed on the conditions, so the text has to differ from the one
    // for invalid conditions.
    QVERIFY(script.shown().at(0).text != QStringLiteral("查询条件错误!"));
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    // Rows read before the failure are dropped too: a partial list could pass for a complete
    // result.
    QCOMPARE(owner.grid.rows(), 1);
    QCOMPARE(owner.countBox.text(), QStringLiteral("0"));
    QVERIFY(owner.waitPicture.isHidden());
}

// Hands a new object without a parent to the caller, who becomes its owner.
QObject *makeQueryDialogTests()
{
    return new QueryDialogTests;
}

#include "tst_querydialog.moc"
