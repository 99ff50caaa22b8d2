/*
 * Drives the query dialog as a user would and checks what lands in the list it refills, on both
 * the local and the server backend. A typical test seeds six known records, builds an Owner with
 * its columns laid out, opens a dialog bound to it, fills condition rows, runs Command1 and
 * compares the sorted record codes and the count box. The cases cover how conditions join, ranges,
 * literal text, bad input, editor switching, keyboard handling and failures while rows are being
 * read. The order matters: the columns are laid out before a query runs, and the Owner has to
 * outlive the dialog that refers to it.
 */
#include "listfixtures.h"

#include "support/lostserver.h"
#include "support/windowcleanup.h"

#include "grids/gridlayout.h"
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
#include <QTest>

namespace {

// One condition row as a test fills it. `row` counts from 1.
struct Condition
{
    // Declared because the constructor below suppresses the implicit one. A default row is row 1
    // with null texts.
    Condition() = default;
    // Lets a case be written as a brace list. The fifth argument lands in `value` and the sixth in
    // `high`, so {1, {}, price, Eq, "10", "25.5"} is a range from 10 to 25.5, while leaving out
    // the sixth gives a null upper bound.
    Condition(int r, QString rel, QString cap, QString cond, QString low, QString up = {},
              bool isTyped = false)
        : row(r), relation(std::move(rel)), caption(std::move(cap)), condition(std::move(cond)),
          value(std::move(low)), high(std::move(up)), typed(isTyped)
    {
    }

    int row = 1;
    QString relation;
    QString caption;
    QString condition;
    QString value;
    QString high;
    // The caption is typed into the field box instead of picked from its list.
    bool typed = false;
};

} // namespace

// Lets a whole list of conditions be a test data column. The macro specialises a Qt template and
// so must stand at global scope, which is why the unnamed namespace is closed before it and
// reopened after.
Q_DECLARE_METATYPE(QList<Condition>)

namespace {

// The query samples: code, id, name, model, category, price and remark,
// stored by column name, so that every configured list's table takes them.
bool seedRecords(const ConfiguredList &list, QString *error)
{
    const QString remark = QStringLiteral("备注");
    // Empty but not null, unlike the default QVariant that m4 gets as its remark. The case on
    // empty remarks depends on that difference.
    const QString empty = QStringLiteral("");
    // Expected results throughout the tests are worked out from these rows, so changing one means
    // rechecking them. The three O'Neil names differ in one character each: m5 has x where m3 has
    // %, and m6 lacks the closing quote. A wildcard or a lost quote would therefore show up as a
    // wrong record.
    const QList<QVariantList> rows{
        {"m1", "A01", QStringLiteral("石英砂"), "X1", QStringLiteral("砂类"), 10.0, empty},
        {"m2", "A02", QStringLiteral("树脂"), "X2", QStringLiteral("胶类"), 25.5, remark},
        {"m3", "A03", QStringLiteral("O'Neil 50% \"mix\""), "X1", QStringLiteral("颜料类"), 30.0, remark},
        {"m4", "A04", QStringLiteral("颜料"), "X3", QStringLiteral("颜料类"), 12.25, QVariant()},
        {"m5", "A05", QStringLiteral("O'Neil 50x \"mix\""), "X2", QStringLiteral("砂类"), 8.0, remark},
        {"m6", "A06", QStringLiteral("O'Neil 50% \"mix"), "X3", QStringLiteral("胶类"), 40.0, empty},
    };
    // The tests compare complete result lists, so rows left in the table would break them.
    if (!replaceRows(list.table(), {}, error))
        return false;
    DbScope scope;
    // %1 is the table and %2 the column prefix. The values themselves are bound through the
    // question marks, so apostrophes and quotes in the names need no escaping.
    const QString insert = QStringLiteral("insert into %1 (%2_code, %2_id, %2_name, %2_xh, %2_yllb, %2_jhdj, %2_sm) "
                                          "values (?, ?, ?, ?, ?, ?, ?)").arg(list.table(), list.prefix);
    for (QVariantList row : rows) {
        row[0] = row[0].toString();
        row[1] = row[1].toString();
        row[3] = row[3].toString();
        const DbResult done = RunSql(scope, insert, row);
        if (done.failed()) {
            *error = done.errorText();
            return false;
        }
    }
    // 砂类 is the last entry of two rows on purpose: the value list tests expect the repeat to stay.
    return replaceRows(list.categoryTable,
                       {
                           {QStringLiteral("c1"), QStringLiteral("原料"), QStringLiteral("无机"), QStringLiteral("砂类")},
                           {QStringLiteral("c2"), QStringLiteral("原料"), QStringLiteral("有机"), QStringLiteral("胶类")},
                           {QStringLiteral("c3"), QStringLiteral("辅料"), QStringLiteral("无机"), QStringLiteral("砂类")},
                       },
                       error);
}

// The list a query refills: a list window of its own, outside the window
// registry.
struct Owner
{
    // Builds a separate window from the list's design. Its columns are not laid out yet; layOut()
    // does that.
    explicit Owner(const ConfiguredList &configured)
        : window(configured.listDesign())
    {
    }

    // Must stay the first member. The references below are bound to its widgets, and members are
    // initialised in the order they are declared.
    ListWindow window;
    sheet::SheetGrid &grid = *window.Grid1;
    QLineEdit &countBox = *window.Text1;
    WaitPicture &waitPicture = *window.picLOAD;

    // Called before any test here that runs a query through an Owner. Tests that look at the
    // dialog alone leave it out.
    bool layOut() { return window.layOutColumns(); }
    OwnerList *list() { return &window; }

    // The record codes of the list, sorted: the engines return rows in no fixed order.
    QStringList codes() const
    {
        // Row 0 is the header and column 1 holds the record code, so a list with just its header
        // gives an empty result.
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r)
            out << grid.cellText(r, 1);
        out.sort();
        return out;
    }
    int rowOf(const QString &code) const
    {
        // Gives -1 when no row carries the code, so a caller has to check the result or know that
        // the code is present before reading cells with it.
        for (int r = 1; r < grid.rows(); ++r) {
            if (grid.cellText(r, 1) == code)
                return r;
        }
        return -1;
    }
    // The leading :: is needed because this member hides the free function of the same name.
    int columnOf(const QString &caption) const { return ::columnOf(grid, caption); }
};

// The descriptor keeps a reference to `owner`, so the Owner must live longer than the dialog. The
// tests declare it first, and locals are destroyed in reverse order. load() is run here, so
// callers get a dialog with its field boxes already filled.
std::unique_ptr<QueryDialog> openDialog(const ConfiguredList &list, Owner &owner)
{
    QueryDialogDescriptor d = list.queryDesign();
    d.owner = [&owner] { return owner.list(); };
    auto dialog = std::make_unique<QueryDialog>(std::move(d));
    dialog->load();
    return dialog;
}

// Chooses an entry as a user would. setCurrentIndex() from code does not emit activated(), so the
// signal is sent by hand; without it the row would not switch its editor. A missing text fails the
// test, but QVERIFY2 returns from this helper alone and the caller carries on.
void pick(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// True when no character lies above 0x7f, which also holds for an empty text. enter() then clears
// the field and types nothing.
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
    // Typed keys would otherwise be added to what the field already holds.
    edit->clear();
    if (isLatin1(text))
        QTest::keyClicks(edit, text);
    else
        edit->setText(text);
}

// Fills the rows named in `conditions` and leaves the others as they are, which lets a test add a
// condition to an earlier query. The caption goes in before the value, because choosing it decides
// which editor the row shows.
void fill(QueryDialog &dialog, const QList<Condition> &conditions)
{
    for (const Condition &c : conditions) {
        const int i = c.row - 1;
        // The first row has nothing to join to and Com_gx[0] is null, so a relation given for row
        // 1 is ignored.
        if (i > 0)
            dialog.Com_gx[i]->setEditText(c.relation);
        if (c.typed) {
            // Setting the edit text does not emit activated(), so the row keeps showing the editor
            // it had before.
            dialog.Com_zd[i]->setEditText(c.caption);
        } else {
            pick(dialog.Com_zd[i], c.caption);
        }
        dialog.Com_tj[i]->setEditText(c.condition);
        // A visible Txt_nr2 means a range row. A typed caption switches no editor, so its bounds
        // are written to the range boxes even while these are hidden. isHidden() is used since
        // isVisible() is false for the children of a dialog that has not been shown.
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

// Captions and words shared by the lists under test. The category, price and name captions differ
// between lists and are taken from ConfiguredList instead.
const QString Id = QStringLiteral("编号");
const QString Model = QStringLiteral("型号");
const QString Remark = QStringLiteral("说明");
const QString And = QStringLiteral("并且");
const QString Or = QStringLiteral("或者");
const QString Eq = QStringLiteral("等于");
const QString Ne = QStringLiteral("不等于");

} // namespace

// Qt Test runs each slot once for every row added by the slot of the same name ending in _data.
// The class has no fields, so tests pass nothing to each other through it. Because a Q_OBJECT
// class in a .cpp file needs its generated code in the same file, the .moc include closes the
// file.
class QueryDialogTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also when a check has failed and the test returned
    // early, so windows do not carry over into the next row.
    void cleanup() { closeAllWindows(); }

    void loadOffersEveryFieldAndStartsEmpty_data() { addListRows(); }
    void loadOffersEveryFieldAndStartsEmpty();

    void queryReturnsExactlyTheMatchingRecords_data();
    void queryReturnsExactlyTheMatchingRecords();

    void invalidConditionsShowTheErrorAndEmptyOrKeepTheList_data();
    void invalidConditionsShowTheErrorAndEmptyOrKeepTheList();

    void unreadableSettingsKeepTheOldList_data() { addListRows(); }
    void unreadableSettingsKeepTheOldList();

    void fillFollowsTheCurrentColumnOrder_data() { addListRows(); }
    void fillFollowsTheCurrentColumnOrder();

    void secondQueryReplacesTheListAndKeepsTheConditions_data() { addListRows(); }
    void secondQueryReplacesTheListAndKeepsTheConditions();

    void choosingAFieldSwitchesTheEditorAndRefillsTheValueList_data() { addListRows(); }
    void choosingAFieldSwitchesTheEditorAndRefillsTheValueList();

    void valueListsFollowTheFieldCaption_data();
    void valueListsFollowTheFieldCaption();

    void keysRunCloseAndMoveAlongTheRows_data() { addListRows(); }
    void keysRunCloseAndMoveAlongTheRows();

    void theRegistrysDialogRefillsTheOpenList_data() { addListRows(); }
    void theRegistrysDialogRefillsTheOpenList();

    void aStoredTabStaysInItsOwnCell_data() { addListRows(); }
    void aStoredTabStaysInItsOwnCell();

    // The server going away part way is the stream's own test; here the
    // local file is damaged under the rows the list is reading.
    void aFailurePartWayEmptiesTheListAndSaysSo_data();
    void aFailurePartWayEmptiesTheListAndSaysSo();
};

// Takes the captions straight from the settings table, then checks that the configured list and
// the field box of each condition row offer the same ones in the same order.
void QueryDialogTests::loadOffersEveryFieldAndStartsEmpty()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QStringList captions;
    {
        // The inner block ends this scope and its result before the dialog is opened.
        DbScope scope;
        // The order by matters: the caption lists are compared entry by entry, not as sets.
        DbResult rs = RunSql(scope, QStringLiteral("select %1_grid_name2 from %2 order by %1_grid_id")
                                        .arg(list->prefix, list->settingsTable()));
        QVERIFY(rs);
        for (; !rs->eof(); rs->moveNext())
            captions << rs->text(list->prefix + "_grid_name2");
    }
    QCOMPARE(captions.size(), 18);
    Owner owner(*list);
    auto dialog = openDialog(*list, owner);
    QCOMPARE(captions, list->captions);
    QCOMPARE(dialog->objectName(), list->queryName);
    QCOMPARE(dialog->windowTitle(), list->queryCaption);
    // Row 1 has no relation box, neither as a named child nor in the array.
    QVERIFY(!dialog->findChild<QComboBox *>(QStringLiteral("Com_gx(1)")));
    QVERIFY(!dialog->Com_gx[0]);
    // The arrays count from 0 and the object names from 1, so index 0 is looked up as "Com_zd(1)".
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
        QCOMPARE(zd->currentText(), QString());
        QComboBox *tj = dialog->findChild<QComboBox *>(QStringLiteral("Com_tj(%1)").arg(n));
        QVERIFY(tj);
        // Checks the first two entries and not the count, so further conditions may follow them.
        QCOMPARE(tj->itemText(0), Eq);
        QCOMPARE(tj->itemText(1), Ne);
        QCOMPARE(tj->currentText(), QString());
        // With no field chosen a row shows the plain text editor.
        QVERIFY(!dialog->txt_nr1[i]->isHidden());
        QVERIFY(dialog->Com_nr[i]->isHidden());
        QVERIFY(dialog->Txt_nr2[i]->isHidden());
        QVERIFY(dialog->date_nr1[i]->isHidden());
        // Both date editors start on a fixed day, not on the current one, although no field has
        // asked for a date yet.
        QCOMPARE(dialog->date_nr1[i]->date(), QDate(2011, 1, 15));
        QCOMPARE(dialog->date_nr2[i]->date(), QDate(2011, 1, 15));
        // The frame names are offset by two from the row number: row 1 sits in Picture3.
        QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("Picture%1").arg(i + 3)));
    }
}

// Adds the cases for each configured list. Expected codes must be written in sorted order, because
// Owner::codes() sorts what it reads.
void QueryDialogTests::queryReturnsExactlyTheMatchingRecords_data()
{
    addListColumns();
    QTest::addColumn<QList<Condition>>("conditions");
    QTest::addColumn<QStringList>("expected");

    for (ListRef list : configuredLists()) {
        // Left to right this would be (A02 or 颜料类) and X1: m3 alone.
        addListCase(*list, "or binds after and", QList<Condition>{{1, {}, Id, Eq, "A02"},
                                                              {2, Or, list->categoryCaption, Eq, "颜料类"},
                                                              {3, And, Model, Eq, "X1"}},
                       QStringList{"m2", "m3"});
        // (X1 and 砂类) or A04. X1 gives m1 and m3, of which m1 alone is 砂类, and A04 adds m4.
        addListCase(*list, "and then or", QList<Condition>{{1, {}, Model, Eq, "X1"},
                                                       {2, And, list->categoryCaption, Eq, "砂类"},
                                                       {3, Or, Id, Eq, "A04"}},
                       QStringList{"m1", "m4"});
        // Row 2 stays blank and row 3 still joins to row 1: X1 gives m1 and m3, and 颜料类 leaves m3.
        addListCase(*list, "an empty row is skipped", QList<Condition>{{1, {}, Model, Eq, "X1"},
                                                                   {3, And, list->categoryCaption, Eq, "颜料类"}},
                       QStringList{"m3"});
        // With all rows queried this is A01 or (A05 and X2) or A06, which gives m1, m5 and m6. The
        // other outcome, m1 alone, holds for a list that stops reading before row 6; reading row 6
        // would already add m5.
        const QList<Condition> lastRows{{1, {}, Id, Eq, "A01"},
                                        {6, Or, Id, Eq, "A05"},
                                        {7, And, Model, Eq, "X2"},
                                        {8, Or, Id, Eq, "A06"}};
        if (list->queriedRows == QueryDialog::MaxRows)
            addListCase(*list, "the last rows take part", lastRows, QStringList{"m1", "m5", "m6"});
        else
            addListCase(*list, "rows past the queried ones take no part", lastRows, QStringList{"m1"});
        // X1 gives m1 and m3, and A02 gives m2. Joined with and, the two would match nothing.
        addListCase(*list, "an empty relation joins with or", QList<Condition>{{1, {}, Model, Eq, "X1"},
                                                                           {2, {}, Id, Eq, "A02"}},
                       QStringList{"m1", "m2", "m3"});
        // 和 is not one of the two relations the box offers; the typed word has to act like an
        // empty one.
        addListCase(*list, "a typed relation joins with or", QList<Condition>{{1, {}, Model, Eq, "X1"},
                                                                          {2, "和", Id, Eq, "A02"}},
                       QStringList{"m1", "m2", "m3"});
        // Nothing is chosen in the condition box, and the result is the four records whose model
        // is not X1.
        addListCase(*list, "an empty condition compares not equal", QList<Condition>{{1, {}, Model, {}, "X1"}},
                       QStringList{"m2", "m4", "m5", "m6"});
        addListCase(*list, "text not equal", QList<Condition>{{1, {}, Model, Ne, "X2"}},
                       QStringList{"m1", "m3", "m4", "m6"});
        addListCase(*list, "combo equal", QList<Condition>{{1, {}, list->categoryCaption, Eq, "胶类"}},
                       QStringList{"m2", "m6"});
        // Prices 10 and 25.5 sit exactly on the bounds and count, 12.25 lies between them; 8, 30
        // and 40 fall outside.
        addListCase(*list, "a range includes both bounds", QList<Condition>{{1, {}, list->priceCaption, Eq, "10", "25.5"}},
                       QStringList{"m1", "m2", "m4"});
        addListCase(*list, "a range of one value", QList<Condition>{{1, {}, list->priceCaption, Eq, "12.25", "12.25"}},
                       QStringList{"m4"});
        // 不等于 does not turn the range round: 10 to 12.25 still gives m1 and m4, the records inside
        // it.
        addListCase(*list, "a range ignores the condition box", QList<Condition>{{1, {}, list->priceCaption, Ne, "10", "12.25"}},
                       QStringList{"m1", "m4"});
        // A05 or (30 to 40 and X3). The range alone holds m3 and m6, X3 leaves m6, and A05 adds
        // m5.
        addListCase(*list, "a range stays one condition", QList<Condition>{{1, {}, Id, Eq, "A05"},
                                                                       {2, Or, list->priceCaption, Eq, "30", "40"},
                                                                       {3, And, Model, Eq, "X3"}},
                       QStringList{"m5", "m6"});
        // If % acted as a wildcard, m5 would come back too, since its name differs from m3 just by
        // the x in that place.
        addListCase(*list, "apostrophe, percent and quote match literally",
                       QList<Condition>{{1, {}, list->nameCaption(), Eq, "O'Neil 50% \"mix\""}}, QStringList{"m3"});
        addListCase(*list, "apostrophe, percent and quote differ literally",
                       QList<Condition>{{1, {}, list->nameCaption(), Ne, "O'Neil 50% \"mix\""}},
                       QStringList{"m1", "m2", "m4", "m5", "m6"});
        // m1 and m6 store an empty remark. m4 stores a null one and must stay out.
        addListCase(*list, "an empty text matches the empty field", QList<Condition>{{1, {}, Remark, Eq, ""}},
                       QStringList{"m1", "m6"});
        // The bounds sit in range boxes that the typed caption never brought into view, so the
        // query has to go by the kind of the field and not by which editor is visible. 30 to 40
        // gives m3 and m6.
        addListCase(*list, "a typed caption reads the editor of its kind",
                       QList<Condition>{{1, {}, list->priceCaption, Eq, "30", "40", true}}, QStringList{"m3", "m6"});
        // No match is an ordinary result: the list is emptied and the count is 0, with no message.
        addListCase(*list, "nothing matches", QList<Condition>{{1, {}, Id, Eq, "Z99"}}, QStringList{});
    }
}

void QueryDialogTests::queryReturnsExactlyTheMatchingRecords()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    QFETCH(QList<Condition>, conditions);
    QFETCH(QStringList, expected);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedRecords(*list, &error), qPrintable(error));
    Owner owner(*list);
    QVERIFY(owner.layOut());
    auto dialog = openDialog(*list, owner);
    fill(*dialog, conditions);

    // No answer is queued because no message may appear; the first check below confirms that none
    // did.
    MessageScript script;
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    QCOMPARE(script.messages(), QStringList());
    QCOMPARE(owner.codes(), expected);
    QCOMPARE(owner.countBox.text(), QString::number(expected.size()));
    QVERIFY(owner.waitPicture.isHidden());
}

// `codeField` is the column name the test stores in the settings for the 编号 field, and `keeps`
// says whether the earlier result must survive the error.
void QueryDialogTests::invalidConditionsShowTheErrorAndEmptyOrKeepTheList_data()
{
    addListColumns();
    QTest::addColumn<QList<Condition>>("conditions");
    QTest::addColumn<QString>("codeField");
    QTest::addColumn<bool>("keeps");

    for (ListRef list : configuredLists()) {
        const QString id = list->prefix + QStringLiteral("_id");
        // Lists differ in how they treat a bad bound, so the flag is used for the two bound cases;
        // the other errors empty the list.
        const bool keeps = list->badBoundKeepsList;
        addListCase(*list, "no field chosen", QList<Condition>{}, id, false);
        // Here the blank row is the first one, which is an error, whereas a blank row between
        // filled ones is skipped.
        addListCase(*list, "the first condition below row 1", QList<Condition>{{2, And, Id, Eq, "A01"}}, id, false);
        addListCase(*list, "an empty bound", QList<Condition>{{1, {}, list->priceCaption, Eq, "", "30"}}, id, keeps);
        // The upper bound ends in the letter o, so it looks like 30 but does not parse as a
        // number.
        addListCase(*list, "a bound that is no number", QList<Condition>{{1, {}, list->priceCaption, Eq, "10", "3o"}}, id, keeps);
        // The condition itself is valid. The fault lies in the stored column name, which carries
        // extra SQL text after the real name, and the query is expected to report an error instead
        // of running it.
        addListCase(*list, "a field that names no column",
                       QList<Condition>{{1, {}, Id, Eq, "A01"}}, id + QStringLiteral(" OR 1=1"), false);
    }
}

void QueryDialogTests::invalidConditionsShowTheErrorAndEmptyOrKeepTheList()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    QFETCH(QList<Condition>, conditions);
    QFETCH(QString, codeField);
    QFETCH(bool, keeps);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedRecords(*list, &error), qPrintable(error));
    Owner owner(*list);
    QVERIFY(owner.layOut());
    auto dialog = openDialog(*list, owner);
    // Shown so that the last check means something: isVisible() would be false for a dialog that
    // was not shown.
    dialog->show();

    // A good query first, so that emptying the list shows.
    fill(*dialog, {{1, {}, Id, Eq, "A02"}});
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), QStringList{"m2"});
    // Takes the field away from row 1 but leaves its condition and value in place. For "no field
    // chosen" the row therefore still holds 等于 and A02 without a caption.
    dialog->Com_zd[0]->setCurrentIndex(-1);
    dialog->Com_zd[0]->setEditText(QString());
    {
        DbScope scope;
        // Changed after the dialog has loaded and run once, so the bad name has an effect only if
        // the settings are read again for each query. In the other cases `codeField` is the plain
        // id column.
        QVERIFY(!RunSql(scope, QStringLiteral("update %1 set %2_grid_zd = ? where %2_grid_name2 = ?")
                                       .arg(list->settingsTable(), list->prefix),
                        {codeField, Id})
                     .failed());
    }
    fill(*dialog, conditions);

    MessageScript script;
    // Queued before the click, because the message is shown and answered inside Command1_Click().
    script.answer(MessageAnswer::Ok);
    dialog->Command1_Click();
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().at(0).text, QStringLiteral("查询条件错误!"));
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    QCOMPARE(script.shown().at(0).buttons, MessageButtons::Ok);
    // The previous result stays, or the list is empty with count 0.
    QCOMPARE(owner.codes(), keeps ? QStringList{"m2"} : QStringList());
    QCOMPARE(owner.countBox.text(), keeps ? QStringLiteral("1") : QStringLiteral("0"));
    QVERIFY(owner.waitPicture.isHidden());
    // The dialog stays open after an error, so the conditions can be corrected.
    QVERIFY(dialog->isVisible());
}

// Here the query fails before it has read a record, so the earlier rows and their count must stay.
// A failure among the rows, tested further down, empties the list instead.
void QueryDialogTests::unreadableSettingsKeepTheOldList()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedRecords(*list, &error), qPrintable(error));
    Owner owner(*list);
    QVERIFY(owner.layOut());
    auto dialog = openDialog(*list, owner);
    fill(*dialog, {{1, {}, Model, Eq, "X1"}});
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), (QStringList{"m1", "m3"}));

    // Done after a good query, so there is an old result to keep: X1 gave m1 and m3.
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
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedRecords(*list, &error), qPrintable(error));
    Owner owner(*list);
    QVERIFY(owner.layOut());
    // The 18 configured captions plus columns 0 and 1, the latter holding the record code.
    QCOMPARE(owner.grid.cols(), 20);
    // The user drags the price to the front and hides the name; a column
    // whose caption no settings row carries keeps its own, empty, cells.
    QVERIFY(owner.grid.model()->moveColumn(owner.columnOf(list->priceCaption), 2));
    // Columns are looked up by caption again for each step, because every move shifts the
    // positions of others.
    QVERIFY(owner.grid.model()->moveColumn(owner.columnOf(Remark), 5));
    owner.grid.setColumnWidth(owner.columnOf(list->nameCaption()), 0);
    // Renaming the header leaves a column that matches no caption in the settings; its cells are
    // expected to stay empty.
    owner.grid.setCellText(0, owner.columnOf(QStringLiteral("自定义5")), QStringLiteral("无此列"));
    QCOMPARE(owner.columnOf(list->priceCaption), 2);

    auto dialog = openDialog(*list, owner);
    fill(*dialog, {{1, {}, Id, Eq, "A01"}, {2, Or, Id, Eq, "A02"}, {3, Or, Id, Eq, "A04"}});
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), (QStringList{"m1", "m2", "m4"}));

    // The values under each caption, in the order m1, m2, m4. A caption missing here is expected
    // to have empty cells. The price stored as 10.0 shows as "10", and the null remark of m4 shows
    // as empty text, just like the empty one of m1.
    const QMap<QString, QStringList> expected{
        {Id, {"A01", "A02", "A04"}},
        {list->nameCaption(), {"石英砂", "树脂", "颜料"}},
        {Model, {"X1", "X2", "X3"}},
        {list->categoryCaption, {"砂类", "胶类", "颜料类"}},
        {list->priceCaption, {"10", "25.5", "12.25"}},
        {Remark, {"", "备注", ""}},
    };
    // Must keep the order used in `expected`, since k indexes both.
    const QStringList codes{"m1", "m2", "m4"};
    for (int k = 0; k < codes.size(); ++k) {
        const int r = owner.rowOf(codes.at(k));
        QVERIFY(r > 0);
        // Starts at 2, after the code column, and goes through the hidden name column as well: a
        // width of 0 must not stop it from being filled.
        for (int c = 2; c < owner.grid.cols(); ++c) {
            const QString caption = owner.grid.cellText(0, c);
            const QString want = expected.contains(caption) ? expected.value(caption).at(k) : QString();
            // Names the record and the caption in the failure text, which a plain compare inside
            // this double loop would not do.
            QVERIFY2(owner.grid.cellText(r, c) == want,
                     qPrintable(QStringLiteral("%1 under %2: %3").arg(codes.at(k), caption, owner.grid.cellText(r, c))));
        }
    }
}

void QueryDialogTests::secondQueryReplacesTheListAndKeepsTheConditions()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedRecords(*list, &error), qPrintable(error));
    Owner owner(*list);
    QVERIFY(owner.layOut());
    auto dialog = openDialog(*list, owner);
    fill(*dialog, {{1, {}, Model, Eq, "X1"}});
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), (QStringList{"m1", "m3"}));
    // The same query again must give two rows, not four: the old ones are replaced, not added to.
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), (QStringList{"m1", "m3"}));
    // Touches row 2 alone. Row 1 still asks for X1, so m1 and m3 narrow to m1, the one in 砂类.
    fill(*dialog, {{2, And, list->categoryCaption, Eq, "砂类"}});
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), QStringList{"m1"});
    QCOMPARE(owner.countBox.text(), QStringLiteral("1"));
    QCOMPARE(dialog->Com_zd[0]->currentText(), Model);
    QCOMPARE(dialog->txt_nr1[0]->text(), QStringLiteral("X1"));
}

void QueryDialogTests::choosingAFieldSwitchesTheEditorAndRefillsTheValueList()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedRecords(*list, &error), qPrintable(error));
    Owner owner(*list);
    QVERIFY(owner.layOut());
    auto dialog = openDialog(*list, owner);
    // The third condition row; its relation and condition boxes are still empty at this point.
    const int i = 2;
    dialog->txt_nr1[i]->setText(QStringLiteral("A03"));

    pick(dialog->Com_zd[i], list->categoryCaption);
    QVERIFY(!dialog->Com_nr[i]->isHidden());
    QVERIFY(dialog->txt_nr1[i]->isHidden());
    QVERIFY(dialog->Txt_nr2[i]->isHidden());
    QStringList values;
    for (int k = 0; k < dialog->Com_nr[i]->count(); ++k)
        values << dialog->Com_nr[i]->itemText(k);
    // One entry per category row, so 砂类 appears twice. Both lists are sorted before comparing, as
    // the database fixes no order.
    QStringList leaves{"砂类", "胶类", "砂类"};
    values.sort();
    leaves.sort();
    QCOMPARE(values, leaves);
    QCOMPARE(dialog->Com_nr[i]->currentText(), QString());
    // A value is put in so that the next switch has something to clear.
    dialog->Com_nr[i]->setEditText(QStringLiteral("胶类"));

    pick(dialog->Com_zd[i], list->priceCaption);
    QVERIFY(!dialog->Txt_nr2[i]->isHidden());
    QVERIFY(!dialog->Txt_nr3[i]->isHidden());
    QVERIFY(dialog->Com_nr[i]->isHidden());
    // Leaving the category field empties both the value list and the text in its box.
    QCOMPARE(dialog->Com_nr[i]->count(), 0);
    QCOMPARE(dialog->Com_nr[i]->currentText(), QString());

    pick(dialog->Com_zd[i], Id);
    QVERIFY(!dialog->txt_nr1[i]->isHidden());
    QVERIFY(dialog->Txt_nr2[i]->isHidden());
    // The plain text editor, unlike the value list, keeps its text while another editor is shown.
    QCOMPARE(dialog->txt_nr1[i]->text(), QStringLiteral("A03"));

    // The text typed before the switches is what the query uses.
    fill(*dialog, {{1, {}, Id, Eq, "A01"}});
    // Without this the empty condition would compare as not equal. The relation is left empty and
    // so joins with or: A01 or A03 gives m1 and m3.
    dialog->Com_tj[i]->setEditText(Eq);
    dialog->Command1_Click();
    QCOMPARE(owner.codes(), (QStringList{"m1", "m3"}));

    // Taken only when the variable names a directory. One backend is enough, since both would save
    // under the same file name. Rows 2 and 4 are filled just for the picture, and no query runs
    // afterwards.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty() && backend == Backend::Local) {
        pick(dialog->Com_zd[1], list->priceCaption);
        dialog->Com_gx[1]->setEditText(Or);
        dialog->Txt_nr2[1]->setText(QStringLiteral("10"));
        dialog->Txt_nr3[1]->setText(QStringLiteral("25.5"));
        pick(dialog->Com_zd[3], list->categoryCaption);
        dialog->Com_gx[3]->setEditText(And);
        dialog->Com_tj[3]->setEditText(Ne);
        dialog->Com_nr[3]->setEditText(QStringLiteral("胶类"));
        dialog->show();
        QVERIFY(dialog->grab().save(QDir(shots).filePath(list->queryShot)));
    }
}

void QueryDialogTests::valueListsFollowTheFieldCaption_data()
{
    addListColumns();
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("values");

    for (ListRef list : configuredLists()) {
        // Repeats stay: the lists are every row of their table.
        // Only a list with an origin column offers 产地.
        if (list->captions.contains(QStringLiteral("产地")))
            addListCase(*list, "origin", QStringLiteral("产地"), QStringList{"广州", "佛山", "广州"});
        addListCase(*list, "packaging", QStringLiteral("包装"), QStringList{"袋", "桶"});
        addListCase(*list, "unit", QStringLiteral("计量单位"), QStringList{"公斤", "吨"});
        addListCase(*list, "category", list->categoryCaption, QStringList{"砂类", "胶类", "砂类"});
        // Fields without a value table must leave the list empty.
        addListCase(*list, "a text field", Model, QStringList{});
        addListCase(*list, "a number field", list->priceCaption, QStringList{});
    }
}

void QueryDialogTests::valueListsFollowTheFieldCaption()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    QFETCH(QString, caption);
    QFETCH(QStringList, values);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedRecords(*list, &error), qPrintable(error));
    const auto s = [](const char *text) { return QVariant(QString::fromUtf8(text)); };
    // Fills the tables behind the origin, packaging and unit lists; seedRecords() has already
    // filled the category one. 广州 is stored twice to show that repeats are kept. The && stops at
    // the first failure, so `error` still holds the message of that step.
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
    // The columns are not laid out because no query is run here.
    Owner owner(*list);
    auto dialog = openDialog(*list, owner);
    MessageScript script;
    // The first and the last row stand for the rest.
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

void QueryDialogTests::keysRunCloseAndMoveAlongTheRows()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedRecords(*list, &error), qPrintable(error));
    Owner owner(*list);
    QVERIFY(owner.layOut());
    auto dialog = openDialog(*list, owner);
    dialog->show();
    // A window that is not active gives its children no keyboard focus, so the focus checks below
    // would fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // Choosing the price also brings the two range boxes into view, and a hidden box could not
    // take the focus.
    fill(*dialog, {{1, {}, list->priceCaption, Eq, "30", "40"}});

    dialog->Txt_nr2[0]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), dialog->Txt_nr2[0]);
    QTest::keyClick(dialog->Txt_nr2[0], Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), dialog->Txt_nr3[0]);

    // F3 runs the query from inside an editor: 30 to 40 gives m3 and m6, and the focus stays where
    // it was.
    QTest::keyClick(dialog->Txt_nr3[0], Qt::Key_F3);
    QCOMPARE(owner.codes(), (QStringList{"m3", "m6"}));
    QCOMPARE(QApplication::focusWidget(), dialog->Txt_nr3[0]);

    // On to the next row's relation, whose list opens.
    QTest::keyClick(dialog->Txt_nr3[0], Qt::Key_Return);
    QTRY_VERIFY(dialog->Com_gx[1]->view()->isVisible());
    // The list is closed before the focus is checked on the relation box itself.
    dialog->Com_gx[1]->hidePopup();
    QTRY_COMPARE(QApplication::focusWidget(), dialog->Com_gx[1]);

    const int last = QueryDialog::MaxRows - 1;
    dialog->txt_nr1[last]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), dialog->txt_nr1[last]);
    // There is no row after the last one, so Return must leave the focus in place.
    QTest::keyClick(dialog->txt_nr1[last], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog->txt_nr1[last]);

    QTest::keyClick(dialog->txt_nr1[last], Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
}

// Uses the windows that the list and the query open for themselves, in place of an Owner. The test
// hands the dialog no list, so the dialog has to find the open one. The list is opened first, and
// cleanup() closes both.
void QueryDialogTests::theRegistrysDialogRefillsTheOpenList()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedRecords(*list, &error), qPrintable(error));
    ListWindow *window = list->list.open();
    QueryDialog *dialog = list->query.open();
    // A list opened this way already has its columns laid out, so there is no layOut() call.
    QCOMPARE(window->Grid1->cellText(0, 2), Id);
    // 颜料类 gives m3 and m4, and the range from 8 to 8 adds m5.
    fill(*dialog, {{1, {}, list->categoryCaption, Eq, "颜料类"}, {2, Or, list->priceCaption, Eq, "8", "8"}});
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    QStringList codes;
    for (int r = 1; r < window->Grid1->rows(); ++r)
        codes << window->Grid1->cellText(r, 1);
    codes.sort();
    QCOMPARE(codes, (QStringList{"m3", "m4", "m5"}));
    QCOMPARE(window->Text1->text(), QStringLiteral("3"));
    QVERIFY(window->picLOAD->isHidden());
}

// A tab inside a name must not be taken for a cell boundary. The name is read back whole, and the
// other fields of the record are checked to be still under their own captions.
void QueryDialogTests::aStoredTabStaysInItsOwnCell()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedRecords(*list, &error), qPrintable(error));
    {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("update %1 set %2_name = ? where %2_code = 'm1'").arg(list->table(), list->prefix),
                        {QStringLiteral("left\tright")}).failed());
    }
    Owner owner(*list);
    QVERIFY(owner.layOut());
    auto dialog = openDialog(*list, owner);
    fill(*dialog, {{1, {}, Id, Eq, "A01"}});
    MessageScript script;
    dialog->Command1_Click();
    QCOMPARE(script.messages(), QStringList());
    QCOMPARE(owner.codes(), QStringList{"m1"});
    const int r = owner.rowOf(QStringLiteral("m1"));
    QCOMPARE(owner.grid.cellText(r, owner.columnOf(list->nameCaption())), QStringLiteral("left\tright"));
    QCOMPARE(owner.grid.cellText(r, owner.columnOf(Id)), QStringLiteral("A01"));
    QCOMPARE(owner.grid.cellText(r, owner.columnOf(Model)), QStringLiteral("X1"));
    QCOMPARE(owner.grid.cellText(r, owner.columnOf(list->categoryCaption)), QStringLiteral("砂类"));
    QCOMPARE(owner.grid.cellText(r, owner.columnOf(list->priceCaption)), QStringLiteral("10"));
}

void QueryDialogTests::aFailurePartWayEmptiesTheListAndSaysSo_data()
{
    addConfiguredColumns<ConfiguredList>("list");
    for (const ConfiguredList *list : configuredLists()) {
        // The file damaged under the list, the server ended while it sends it.
        QTest::newRow((list->name + " local").constData()) << Backend::Local << list;
        QTest::newRow((list->name + " server").constData()) << Backend::Server << list;
    }
}

void QueryDialogTests::aFailurePartWayEmptiesTheListAndSaysSo()
{
    QFETCH(Backend, backend);
    QFETCH(ListRef, list);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Together with the 3000 rows below this makes the result large, about 3.6 MB of names in
    // UTF-8, so that reading can fail with some rows already delivered.
    const QString longName = QString(400, QChar(u'料'));
    {
        DbScope scope;
        // One transaction for all the inserts, as committing 3000 rows one by one would be slow.
        DbTransaction transaction(scope);
        const QString insert = QStringLiteral("insert into %1 (%2_code, %2_id, %2_name, %2_xh) values (?, 'B', ?, 'X1')")
                                   .arg(list->table(), list->prefix);
        for (int i = 0; i < 3000; ++i)
            QVERIFY(!RunSql(scope, insert, {QStringLiteral("r%1").arg(i), longName}).failed());
        QVERIFY(transaction.commit());
    }
    Owner owner(*list);
    QVERIFY(owner.layOut());
    auto dialog = openDialog(*list, owner);
    fill(*dialog, {{1, {}, Id, Eq, "B"}});
    dialog->Command1_Click();
    // Shows that the query works on the intact data and fills the list, so that the emptying
    // checked at the end is visible.
    QCOMPARE(owner.countBox.text(), QStringLiteral("3000"));

    if (backend == Backend::Local) {
        // The connection is let go before the file is changed on disk, so that the next query
        // opens it again.
        DbConnection::releaseLocal();
        QFile file(Db::localDatabasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Nine tenths of the way in, so the start of the file stays readable and the damage lies
        // further on.
        QVERIFY(file.seek(file.size() * 9 / 10));
        // The file object ends with this block, which flushes and closes it before the query runs
        // again.
        QVERIFY(file.write(QByteArray(64, '\x5a')) == 64);
    } else {
        // Half of the 3000 rows, so the loss falls in the middle of the result.
        QVERIFY(loseServerAfterRows(list->table(), 1500));
    }
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    dialog->Command1_Click();
    QCOMPARE(script.shown().size(), 1);
    // Our sentence for the case alone, in the words every other failure of
    // the same kind uses.
    const QString said = backend == Backend::Local
                             ? QStringLiteral("数据库文件已损坏，请用备份的数据库文件替换它。")
                             : QStringLiteral("无法连接数据库服务器，请检查 Options.ini 中的服务器地址、"
                                              "服务器是否已启动以及网络连接。");
    QCOMPARE(script.shown().at(0).text, said);
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    // The header row alone remains: rows read before the failure must not stand as if they were a
    // full result.
    QCOMPARE(owner.grid.rows(), 1);
    QCOMPARE(owner.countBox.text(), QStringLiteral("0"));
    QVERIFY(owner.waitPicture.isHidden());
}

// Stands outside the unnamed namespace so that other files can call it; the test class needs no
// header this way. The object has no parent, so the caller owns it.
QObject *makeQueryDialogTests()
{
    return new QueryDialogTests;
}

#include "tst_querydialog.moc"
