/*
 * Fills in the partner query dialog as a user would, for customers and for suppliers, and checks
 * what the list window shows afterwards. A typical case opens a TestDatabase, stores records,
 * opens the list and then the dialog, sets condition rows through setRow and calls Command1_Click.
 * That order matters: records and column settings have to be stored before the list opens, and the
 * list has to exist before the dialog that queries into it. The data functions supply the backend,
 * the partner prefix and the conditions, so one test body serves them all.
 */
#include "partners/partnerfixture.h"

#include "platform/grid/sheetgrid.h"
#include "platform/waitpicture.h"
#include "support/messagescript.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// One condition row as the user sets it: relation, field caption,
// comparison, then the value for its editor.
struct Row
{
    // Has no effect in row 0, where the dialog has no relation box and setRow skips the text.
    QString relation;
    QString field;
    QString comparison;
    QString value;       // text, list value, or "from|to" of a range
};

} // namespace

// Lets QList<Row> travel through test data columns and QFETCH. The macro has to stand outside any
// namespace, which is why the anonymous namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Row)

namespace {

// Sets one row in the order field, comparison, value. The field comes first because choosing it
// decides which value editor is shown, and the value goes into the editor that is not hidden. The
// checks use isHidden() rather than isVisible(), so they do not depend on the dialog itself being
// on screen.
void setRow(QueryDialog *dialog, int i, const Row &row)
{
    if (dialog->Com_gx[i])
        dialog->Com_gx[i]->setEditText(row.relation);
    // A caption in the list is selected and its click handler called directly. An unknown caption,
    // such as 颜色, is merely typed in, so no handler call is made here and the editors stay as they
    // were.
    const int index = dialog->Com_zd[i]->findText(row.field);
    if (index >= 0) {
        dialog->Com_zd[i]->setCurrentIndex(index);
        dialog->Com_zd_Click(i);
    } else {
        dialog->Com_zd[i]->setEditText(row.field);
    }
    dialog->Com_tj[i]->setEditText(row.comparison);
    // "12|14" gives the bounds "12" and "14", and "|14" gives an empty first bound. Without a bar
    // value(1) is an empty string, not an out-of-range access.
    const QStringList range = row.value.split(QLatin1Char('|'));
    if (!dialog->date_nr1[i]->isHidden()) {
        dialog->date_nr1[i]->setDate(QDate::fromString(range.value(0), Qt::ISODate));
        dialog->date_nr2[i]->setDate(QDate::fromString(range.value(1), Qt::ISODate));
    } else if (!dialog->Txt_nr2[i]->isHidden()) {
        dialog->Txt_nr2[i]->setText(range.value(0));
        dialog->Txt_nr3[i]->setText(range.value(1));
    } else if (!dialog->Com_nr[i]->isHidden()) {
        dialog->Com_nr[i]->setEditText(row.value);
    } else {
        dialog->txt_nr1[i]->setText(row.value);
    }
}

// The partner ids the list shows, sorted.
QStringList listedIds(const ListWindow *window, int idColumn = 2)
{
    // Starts at row 1 because row 0 holds the headers. Sorting makes the result independent of the
    // order in which the database returns the records.
    QStringList ids;
    for (int r = 1; r < window->Grid1->rows(); ++r)
        ids << window->Grid1->cellText(r, idColumn);
    ids.sort();
    return ids;
}

// The word that starts the code and name captions of this side, as in 客户代码 or 供应商代码, and also the
// dialog title.
QString who(const Partner &p)
{
    return p.customers() ? QStringLiteral("客户") : QStringLiteral("供应商");
}

// Five records numbered 1 to 5. The tests know them by the codes ID1 to ID5, and number n sits at
// index n - 1.
QList<QVariantList> fiveOf(const Partner &p)
{
    QList<QVariantList> rows;
    for (int n = 1; n <= 5; ++n)
        rows << partnerRow(p, n, QStringLiteral("名%1").arg(n));
    // Index 2 is the third record, so the query for this name has to find ID3.
    rows[2][2] = QStringLiteral("O'Neil & 子");   // an apostrophe in a name
    return rows;
}

} // namespace

class PartnerQueryTests : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each data row too, so windows left open by one row, even after a
    // failed check, do not reach the next.
    void cleanup() { closeAllWindows(); }

    void opensWithFiveEmptyRows_data() { addPartnerRows(); }
    void opensWithFiveEmptyRows();
    void valueListsFollowTheCaption_data();
    void valueListsFollowTheCaption();
    void conditionsSelect_data();
    void conditionsSelect();
    void failuresEmptyTheList_data();
    void failuresEmptyTheList();
    void movedColumnsAreFilledInTheirOrder_data() { addPartnerRows(); }
    void movedColumnsAreFilledInTheirOrder();
};

void PartnerQueryTests::opensWithFiveEmptyRows()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ListWindow *list = openList(p);
    QVERIFY(list);
    QueryDialog *dialog = shown(p.query());
    QVERIFY(dialog);

    QCOMPARE(dialog->windowTitle(), who(p) + QStringLiteral("档案查询"));
    QCOMPARE(dialog->Com_zd.size(), size_t(5));
    QCOMPARE(dialog->Com_gx[0], nullptr);
    QStringList captions;
    // Captions start at column 2; the dialog has to offer the same ones in the same order as the
    // list's header row.
    for (int c = 2; c < list->Grid1->cols(); ++c)
        captions << list->Grid1->cellText(0, c);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(items(dialog->Com_zd[i]), captions);
        QCOMPARE(dialog->Com_zd[i]->currentText(), QString());
        QCOMPARE(items(dialog->Com_tj[i]), (QStringList{"等于", "不等于"}));
        if (i > 0)
            QCOMPARE(items(dialog->Com_gx[i]), (QStringList{"并且", "或者"}));
        // With no field chosen the plain text editor is the one on show, and the date editors
        // already hold their start value while hidden.
        QVERIFY(!dialog->txt_nr1[i]->isHidden());
        QVERIFY(dialog->date_nr1[i]->isHidden());
        QCOMPARE(dialog->date_nr1[i]->date(), QDate(2011, 1, 15));
        QCOMPARE(dialog->date_nr2[i]->date(), QDate(2011, 1, 15));
    }
    // The first field box takes the focus and opens its list by itself. Both happen with the event
    // loop running, hence the retrying checks; the list is then closed so that it does not stay
    // over the dialog.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->Com_zd[0]));
    QTRY_VERIFY(dialog->Com_zd[0]->view()->isVisible());
    dialog->Com_zd[0]->hidePopup();

    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    // Pictures are taken on request, for the local backend. The rows set here show a date range, a
    // number range for customers and a list value; no query is run with them.
    if (!shots.isEmpty() && backend == Backend::Local) {
        setRow(dialog, 0, {QString(), QStringLiteral("生日"), QString(), QStringLiteral("2011-01-15|2011-02-01")});
        if (p.customers())
            setRow(dialog, 1, {QStringLiteral("并且"), QStringLiteral("折扣"), QString(), QStringLiteral("10|90")});
        setRow(dialog, 2, {QStringLiteral("或者"), QStringLiteral("性别"), QStringLiteral("等于"), QStringLiteral("女")});
        QVERIFY(dialog->grab().save(QDir(shots).filePath(QStringLiteral("%1-query.png").arg(p.queryName))));
    }
}

void PartnerQueryTests::valueListsFollowTheCaption_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("values");
    addBackendCase("customer supply kinds", QStringLiteral("kh"), QStringLiteral("供求类型"),
                   QStringList{"求", "供/求"});
    addBackendCase("supplier supply kinds", QStringLiteral("gys"), QStringLiteral("供求类型"),
                   QStringList{"供", "供/求"});
    addPartnerCase("enterprise kinds", QStringLiteral("企业性质"),
                   QStringList{"有限公司", "个体户", "政府机关", "事业单位", "自然人", "中外合资", "外企"});
    addPartnerCase("regions once each", QStringLiteral("地区"), QStringList{"东北", "华北"});
    addPartnerCase("provinces once each", QStringLiteral("省份"), QStringList{"北京", "吉林", "辽宁"});
    addPartnerCase("every city", QStringLiteral("城市"), QStringList{"沈阳", "大连", "长春", "北京"});
    addPartnerCase("a text field has none", QStringLiteral("地址"), QStringList{});
}

void PartnerQueryTests::valueListsFollowTheCaption()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    QFETCH(QString, caption);
    QFETCH(QStringList, values);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRegions());
    QVERIFY(openList(p));
    QueryDialog *dialog = shown(p.query());
    QVERIFY(dialog);
    // Leaves an old text in the list editor, so the check for an empty current text at the end has
    // something that must have been cleared.
    dialog->Com_nr[1]->setEditText(QStringLiteral("old"));
    setRow(dialog, 1, {QString(), caption, QString(), QString()});
    QStringList listed = items(dialog->Com_nr[1]);
    // Cities are compared as sets in effect: both sides are sorted first. The other lists have to
    // match in order as well.
    if (caption == QStringLiteral("城市"))
        listed.sort(), values.sort();   // every row, in the table's own order
    QCOMPARE(listed, values);
    QCOMPARE(dialog->Com_nr[1]->currentText(), QString());
}

// Each case names the codes that have to remain in the list, already in sorted order because
// listedIds sorts what it reads.
void PartnerQueryTests::conditionsSelect_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QStringList>("ids");
    const QString id = QStringLiteral("代码");   // prefixed with the side's word below
    // Read as ID1 or (sex-2 and addr-2), which gives ID1 and ID2. Joined strictly from left to
    // right, the address condition would apply to ID1 as well.
    addPartnerCase("A or B and C binds AND first",
                   QList<Row>{{QString(), id, "等于", "ID1"},
                              {"或者", "性别", "等于", "sex-2"},
                              {"并且", "地址", "等于", "addr-2"}},
                   QStringList{"ID1", "ID2"});
    // Joined by AND this would select nothing, since one record cannot have two codes.
    addPartnerCase("an empty relation joins by OR",
                   QList<Row>{{QString(), id, "等于", "ID1"}, {QString(), id, "等于", "ID4"}},
                   QStringList{"ID1", "ID4"});
    addPartnerCase("an empty comparison means not equal",
                   QList<Row>{{QString(), id, QString(), "ID1"}},
                   QStringList{"ID2", "ID3", "ID4", "ID5"});
    // The third row joins straight onto the first: not ID1 and not ID2 leaves ID3, ID4 and ID5.
    addPartnerCase("an empty row in between plays no part",
                   QList<Row>{{QString(), id, "不等于", "ID1"}, {}, {"并且", id, "不等于", "ID2"}},
                   QStringList{"ID3", "ID4", "ID5"});
    addPartnerCase("an apostrophe is a value like any other",
                   QList<Row>{{QString(), "名称", "等于", "O'Neil & 子"}}, QStringList{"ID3"});
    // Neighbouring days at both ends show the bounds are inclusive: the 2nd, 3rd and 4th belong to
    // ID2, ID3 and ID4, while ID1 and ID5 fall just outside.
    addPartnerCase("a date range includes both ends",
                   QList<Row>{{QString(), "生日", QString(), "2000-01-02|2000-01-04"}},
                   QStringList{"ID2", "ID3", "ID4"});
    addPartnerCase("a date range backwards selects nothing",
                   QList<Row>{{QString(), "生日", QString(), "2000-01-04|2000-01-02"}}, QStringList{});
    // Run for customers alone, as the discount field is used just on that side.
    addBackendCase("a discount range includes both ends", QStringLiteral("kh"),
                   QList<Row>{{QString(), "折扣", QString(), "12|14"}}, QStringList{"ID2", "ID3", "ID4"});
    addPartnerCase("a list value", QList<Row>{{QString(), "城市", "等于", "cs-5"}}, QStringList{"ID5"});
    addPartnerCase("no record met", QList<Row>{{QString(), id, "等于", "none"}}, QStringList{});
}

void PartnerQueryTests::conditionsSelect()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    QFETCH(QList<Row>, rows);
    QFETCH(QStringList, ids);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(p.table(), fiveOf(p)));
    ListWindow *list = openList(p);
    QVERIFY(list);
    // Puts one record in the list beforehand, so the result has to replace earlier content and not
    // add to it.
    fillList(list, fiveOf(p).mid(0, 1));
    QueryDialog *dialog = shown(p.query());
    QVERIFY(dialog);
    for (int i = 0; i < rows.size(); ++i) {
        Row row = rows.at(i);
        // The data uses the bare captions 代码 and 名称 for both sides; the dialog's captions carry
        // the side's word, so 代码 becomes 客户代码 or 供应商代码 here.
        if (row.field == QStringLiteral("代码") || row.field == QStringLiteral("名称"))
            row.field.prepend(who(p));
        setRow(dialog, i, row);
    }
    // Has to exist before the query runs, so that a message shown during the click is recorded; a
    // successful query shows none.
    MessageScript script;
    dialog->Command1_Click();
    QCOMPARE(script.shown().size(), 0);
    QCOMPARE(listedIds(list), ids);
    QCOMPARE(list->Text1->text(), QString::number(ids.size()));
    QVERIFY(list->picLOAD->isHidden());
    QVERIFY(dialog->isVisible());
    // Every queried row is the stored record, under its headers.
    const QList<QStringList> stored = storedRecords(p);
    for (int r = 1; r < list->Grid1->rows(); ++r) {
        // "ID3" gives 3, so the row is compared with the stored record at index 2. Grid columns
        // lie one to the right of the record's fields: column 16 holds field 15.
        const int n = list->Grid1->cellText(r, 2).mid(2).toInt();
        QCOMPARE(list->Grid1->cellText(r, 1), stored.at(n - 1).at(0));
        QCOMPARE(list->Grid1->cellText(r, 3), stored.at(n - 1).at(2));
        QCOMPARE(list->Grid1->cellText(r, 16), stored.at(n - 1).at(15));
    }
}

// Conditions the query refuses. An empty first row is refused even when the second is filled,
// whereas conditionsSelect accepts an empty row further down.
void PartnerQueryTests::failuresEmptyTheList_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QList<Row>>("rows");
    const QString id = QStringLiteral("代码");
    addPartnerCase("every row empty", QList<Row>{});
    addPartnerCase("row 1 empty, row 2 filled", QList<Row>{{}, {"并且", id, "等于", "ID1"}});
    addPartnerCase("a field nobody has", QList<Row>{{QString(), "颜色", "等于", "x"}});
    addBackendCase("a range bound empty", QStringLiteral("kh"),
                   QList<Row>{{QString(), "折扣", QString(), "|14"}});
    addBackendCase("a range bound not a number", QStringLiteral("kh"),
                   QList<Row>{{QString(), "折扣", QString(), "1|abc"}});
}

void PartnerQueryTests::failuresEmptyTheList()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    QFETCH(QList<Row>, rows);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(p.table(), fiveOf(p)));
    ListWindow *list = openList(p);
    QVERIFY(list);
    // Two records are in the list first, so a row count of 1, the header alone, proves that the
    // failure cleared it.
    fillList(list, fiveOf(p).mid(0, 2));
    QueryDialog *dialog = shown(p.query());
    QVERIFY(dialog);
    for (int i = 0; i < rows.size(); ++i) {
        Row row = rows.at(i);
        if (row.field == QStringLiteral("代码"))
            row.field.prepend(who(p));
        setRow(dialog, i, row);
    }
    MessageScript script;
    // The answer is queued before the click because the message appears while Command1_Click is
    // still running.
    script.answer(MessageAnswer::Ok);
    dialog->Command1_Click();
    QCOMPARE(script.messages(), QStringList{"查询条件错误!"});
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    QCOMPARE(list->Grid1->rows(), 1);
    QCOMPARE(list->Text1->text(), QStringLiteral("0"));
    QVERIFY(list->picLOAD->isHidden());
    QVERIFY(dialog->isVisible());
}

// Checks that queried values follow the list's column order and not the order of the table's
// fields. The settings are changed before openList, which builds the columns from them.
void PartnerQueryTests::movedColumnsAreFilledInTheirOrder()
{
    QFETCH(Backend, backend);
    QFETCH(QString, prefix);
    const Partner &p = partner(prefix);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(p.table(), fiveOf(p)));
    // 生日 first, then the code, name and the rest; 地址 hidden.
    QVERIFY(runSql(QStringLiteral("update %1 set %2 = '12' where %3 = 15")
                       .arg(p.settings(), p.column("grid_id"), p.column("grid_code"))));
    // Fields 1 to 14 get positions 13 to 26, behind the 12 just given to field 15. With two digits
    // throughout, these positions sort the same as text and as numbers.
    for (int ordinal = 1; ordinal < 15; ++ordinal)
        QVERIFY(runSql(QStringLiteral("update %1 set %2 = ? where %3 = ?")
                           .arg(p.settings(), p.column("grid_id"), p.column("grid_code")),
                       {QString::number(ordinal + 12), ordinal}));
    QVERIFY(runSql(QStringLiteral("update %1 set %2 = 'F' where %3 = 6")
                       .arg(p.settings(), p.column("grid_visible"), p.column("grid_code"))));
    ListWindow *list = openList(p);
    QVERIFY(list);
    QCOMPARE(list->Grid1->cellText(0, 2), QStringLiteral("生日"));
    // The hidden field 6 keeps its place with width 0: moved one further by 生日, it stands in
    // column 6 + 2 = 8.
    QCOMPARE(list->Grid1->columnWidth(8), 0);
    QueryDialog *dialog = shown(p.query());
    QVERIFY(dialog);
    QCOMPARE(dialog->Com_zd[0]->itemText(0), QStringLiteral("生日"));
    setRow(dialog, 0, {QString(), who(p) + QStringLiteral("代码"), QStringLiteral("等于"), QStringLiteral("ID3")});
    MessageScript script;
    dialog->Command1_Click();
    QCOMPARE(script.shown().size(), 0);
    QCOMPARE(list->Grid1->rows(), 2);
    const QStringList stored = storedRecords(p).at(2);
    QCOMPARE(list->Grid1->cellText(1, 1), stored.at(0));
    // Field 15 now fills column 2 and fields 1 to 14 follow in columns 3 to 16. Field 16 was not
    // moved and stays in column 17.
    QCOMPARE(list->Grid1->cellText(1, 2), stored.at(15));
    for (int ordinal = 1; ordinal < 15; ++ordinal)
        QCOMPARE(list->Grid1->cellText(1, ordinal + 2), stored.at(ordinal));
    QCOMPARE(list->Grid1->cellText(1, 17), stored.at(16));
}

// The class is declared in this .cpp alone, so other code creates it through this function.
QObject *makePartnerQueryTests()
{
    return new PartnerQueryTests;
}

#include "tst_partnerquery.moc"
