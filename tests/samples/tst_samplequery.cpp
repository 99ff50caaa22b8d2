/*
 * Drives the query dialog Form5004 against the list Form5001 and reads the outcome from the list's
 * rows and its three boxes. Each test stores its rows before it opens the list, fills the dialog's
 * first condition line through chooseField, and then calls Command1_Click. A MessageScript has to
 * exist before that click, because it collects the messages the click raises.
 */
#include "samples/samplefixture.h"

#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"
#include "samples/form5004.h"
#include "support/messagescript.h"
#include "support/windowcleanup.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

namespace {

// Sorted, so that expected names can be compared whatever order the query returns. Row 0 holds the
// captions, so a list without samples gives an empty result.
QStringList listedNames(const Form5001 *list)
{
    QStringList names;
    const int c = columnOf(list, QStringLiteral("样板名称"));
    for (int r = 1; r < list->Grid1->rows(); ++r)
        names << list->Grid1->cellText(r, c);
    names.sort();
    return names;
}

// The numbers 0, 1, 5 and 6 lie on and just outside the range 1 to 5, so a bound wrongly left out
// or let in changes the result. The amounts 10 to 40 and 1 to 4 add up to 100 and 10.
QList<QVariantList> fourSamples()
{
    QList<QVariantList> rows{sampleRow(1, QStringLiteral("s0"), QStringLiteral("租借"), 0, 10, 1),
                             sampleRow(2, QStringLiteral("s1"), QStringLiteral("销售"), 1, 20, 2),
                             sampleRow(3, QStringLiteral("s5"), QStringLiteral("租借"), 5, 30, 3),
                             sampleRow(4, QStringLiteral("s6"), QStringLiteral("销售"), 6, 40, 4)};
    // s5 went out today.
    rows[2][3] = QDate::currentDate();
    return rows;
}

// Returns the dialog with `caption` chosen in its first condition line. The click handler is
// called directly, so the value controls fit the field before the caller looks at which of them
// are hidden.
Form5004 *chooseField(const QString &caption)
{
    Form5004 *dialog = WindowRegistry::get<Form5004>();
    dialog->Com_zd[0]->setCurrentIndex(dialog->Com_zd[0]->findText(caption));
    dialog->Com_zd_Click(0);
    return dialog;
}

} // namespace

class SampleQueryTests : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_places.emplace(); }
    void cleanup()
    {
        // The windows close while m_places still exists; it is reset only afterwards.
        closeAllWindows();
        m_places.reset();
    }

    void opensWithTodayAndTheValueLists_data() { addBackendColumn(); addBackendRows(); }
    void opensWithTodayAndTheValueLists();
    void conditionSelectsTheSamples_data();
    void conditionSelectsTheSamples();
    void failedQuerySetsTheBoxesFromTheEmptiedList_data();
    void failedQuerySetsTheBoxesFromTheEmptiedList();

private:
    std::optional<MoneyPlaces> m_places;
};

void SampleQueryTests::opensWithTodayAndTheValueLists()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(openSampleList());
    Form5004 *dialog = WindowRegistry::get<Form5004>();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("样板记录查询"));
    // QCOMPARE leaves the test on failure, so the loop below cannot index past a shorter array.
    QCOMPARE(dialog->Com_zd.size(), size_t(5));
    for (size_t i = 0; i < 5; ++i) {
        QCOMPARE(dialog->date_nr1[i]->date(), QDate::currentDate());
        QCOMPARE(dialog->date_nr2[i]->date(), QDate::currentDate());
        QCOMPARE(dialog->Com_zd[i]->count(), 16);
    }
    chooseField(QStringLiteral("发出方式"));
    QStringList modes;
    for (int i = 0; i < dialog->Com_nr[0]->count(); ++i)
        modes << dialog->Com_nr[0]->itemText(i);
    QCOMPARE(modes, (QStringList{"租借", "销售"}));
    chooseField(QStringLiteral("是否返还"));
    // Two entries, not four: the values of the field chosen before were replaced, not added to.
    QCOMPARE(dialog->Com_nr[0]->count(), 2);
    QCOMPARE(dialog->Com_nr[0]->itemText(0), QStringLiteral("是"));
}

void SampleQueryTests::conditionSelectsTheSamples_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("field");
    // "from|to" for a field with two bounds, a single text for a choice, empty where the controls
    // are left as they opened.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("boxes");
    // s1 and s5 sit on the bounds and count: 20 + 30 = 50.00 and 2 + 3 = 5.00.
    addBackendCase("sl 1 to 5 inclusive", QStringLiteral("数量"), QStringLiteral("1|5"),
                   QStringList{"s1", "s5"}, QStringList{"2", "50.00", "5.00"});
    addBackendCase("issue mode 销售", QStringLiteral("发出方式"), QStringLiteral("销售"),
                   QStringList{"s1", "s6"}, QStringList{"2", "60.00", "6.00"});
    // Both dates open at today, which is the date fourSamples gives to s5 alone.
    addBackendCase("untouched dates: today", QStringLiteral("发出日期"), QString(), QStringList{"s5"},
                   QStringList{"1", "30.00", "3.00"});
    // No amount comes near 1000, so the list empties without a message.
    addBackendCase("no match", QStringLiteral("押金价格"), QStringLiteral("1000|2000"), QStringList{},
                   QStringList{"0", "0.00", "0.00"});
}

void SampleQueryTests::conditionSelectsTheSamples()
{
    QFETCH(Backend, backend);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QStringList, names);
    QFETCH(QStringList, boxes);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("ybjl_table"), fourSamples()));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    Form5004 *dialog = chooseField(field);
    // "1|5" gives two parts. A text without a bar gives one, and value(1) is then an empty string,
    // not an access out of range.
    const QStringList range = value.split(QLatin1Char('|'));
    // The controls left showing tell the kind of field. isHidden asks about the control itself, so
    // it works even if the dialog was never shown. For a date field neither branch runs.
    if (!dialog->Txt_nr2[0]->isHidden()) {
        dialog->Txt_nr2[0]->setText(range.value(0));
        dialog->Txt_nr3[0]->setText(range.value(1));
    } else if (!dialog->Com_nr[0]->isHidden()) {
        dialog->Com_tj[0]->setEditText(QStringLiteral("等于"));
        dialog->Com_nr[0]->setEditText(value);
    }
    // No answer is queued, as a valid condition must not raise a message.
    MessageScript script;
    dialog->Command1_Click();
    QCOMPARE(script.messages(), QStringList{});
    QCOMPARE(listedNames(list), names);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{list->Text1->text(), list->Text2->text(), list->Text3->text()}), boxes);
}

void SampleQueryTests::failedQuerySetsTheBoxesFromTheEmptiedList_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("field");
    // Text for the lower bound; the upper one is 10 in each case that chooses a field.
    QTest::addColumn<QString>("from");
    addBackendCase("bound not a number", QStringLiteral("押金价格"), QStringLiteral("abc"));
    addBackendCase("empty bound", QStringLiteral("数量"), QString());
    addBackendCase("no usable row", QString(), QString());
}

void SampleQueryTests::failedQuerySetsTheBoxesFromTheEmptiedList()
{
    QFETCH(Backend, backend);
    QFETCH(QString, field);
    QFETCH(QString, from);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("ybjl_table"), fourSamples()));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    // 10 + 20 + 30 + 40. Starting from filled boxes proves that the zeros at the end were set by
    // the failed query.
    QCOMPARE(list->Text2->text(), QStringLiteral("100.00"));
    Form5004 *dialog = WindowRegistry::get<Form5004>();
    // No field is chosen, which is the state the "no usable row" case clicks with.
    dialog->Com_zd[0]->setCurrentIndex(-1);
    if (!field.isEmpty()) {
        dialog = chooseField(field);
        dialog->Txt_nr2[0]->setText(from);
        dialog->Txt_nr3[0]->setText(QStringLiteral("10"));
    }
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    dialog->Command1_Click();
    QCOMPARE(script.messages(), QStringList{"查询条件错误!"});
    // Only the caption row is left.
    QCOMPARE(list->Grid1->rows(), 1);
    QCOMPARE((QStringList{list->Text1->text(), list->Text2->text(), list->Text3->text()}),
             (QStringList{"0", "0.00", "0.00"}));
}

QObject *makeSampleQueryTests()
{
    return new SampleQueryTests;
}

#include "tst_samplequery.moc"
