/*
 * Checks the location list of Form1019 and its add and modify dialogs, Form1020 and Form1021,
 * against a test database. A test creates the TestDatabase, stores rows in ckcw_table and only
 * then opens the window, so the first load already finds them. Messages are answered by a
 * MessageScript that has to be set up before the click or key that raises them. Results are read
 * from the table, the grid and the tree.
 */
#include "referencefixtures.h"

#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "reference/form1019.h"
#include "reference/form1020.h"
#include "reference/form1021.h"
#include "support/guiactions.h"
#include "support/messagescript.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace reference_fixtures;

namespace {

// Same order as the fields of a Sample row (code, warehouse, location), so storedRows() can be
// compared with Sample directly.
const QStringList Columns{QStringLiteral("ckcw_code"), QStringLiteral("ckcw_kname"), QStringLiteral("ckcw_wname")};

// Three locations of one warehouse, not in name order, and one elsewhere.
const Rows Sample{{code(1), QStringLiteral("一号库"), QStringLiteral("C-03")},
                  {code(2), QStringLiteral("一号库"), QStringLiteral("A-01")},
                  {code(3), QStringLiteral("一号库"), QStringLiteral("B-02")},
                  {code(4), QStringLiteral("二号库"), QStringLiteral("D-01")}};

// Returns nullptr without opening a window when the rows cannot be stored; callers check the
// result before using it.
Form1019 *openLocations(const Rows &rows)
{
    if (!storeRows(QStringLiteral("ckcw_table"), rows))
        return nullptr;
    return openLoaded<Form1019>();
}

} // namespace

namespace {

void closeAll()
{
    for (QWidget *open : {static_cast<QWidget *>(WindowRegistry::find<Form1020>()),
                          static_cast<QWidget *>(WindowRegistry::find<Form1021>()),
                          static_cast<QWidget *>(WindowRegistry::find<Form1019>())}) {
        if (open)
            open->close();
    }
    // Closing may finish later in the event loop, so this waits until the registry no longer finds
    // the windows. On a timeout the macro returns from closeAll() only.
    QTRY_VERIFY(!WindowRegistry::find<Form1019>() && !WindowRegistry::find<Form1020>()
                && !WindowRegistry::find<Form1021>());
}

} // namespace

class LocationTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void locationsKeepTableOrderUnderTheirWarehouse_data() { addBackendColumn(); addBackendRows(); }
    void locationsKeepTableOrderUnderTheirWarehouse();
    void dialogsCheckInOrder_data();
    void dialogsCheckInOrder();
};

// Qt Test runs this after each data row, also a failed one, so windows left by an early return do
// not reach the next row.
void LocationTests::cleanup()
{
    closeAll();
}

void LocationTests::locationsKeepTableOrderUnderTheirWarehouse()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Declared after db and so destroyed before it, which lets the windows close while the
    // database still exists.
    const ClosedAtEnd closing{closeAll};
    Form1019 *window = openLocations(Sample);
    QVERIFY(window);
    // One leading space marks a location below its warehouse. C-03, A-01, B-02 is the stored
    // order, not the order by name.
    QCOMPARE(treeLines(*window->TreeView1),
             (QStringList{QStringLiteral("一号库"), QStringLiteral(" C-03"), QStringLiteral(" A-01"), QStringLiteral(" B-02"),
                          QStringLiteral("二号库"), QStringLiteral(" D-01")}));
    QCOMPARE(window->Grid1->cellText(0, 2), QStringLiteral("仓库"));
    QCOMPARE(window->Grid1->cellText(0, 3), QStringLiteral("仓位"));
    QCOMPARE(window->Text1->text(), QStringLiteral("4"));
    QVERIFY(!window->Timer2);
}

void LocationTests::dialogsCheckInOrder_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QStringList>("typed");  // location, warehouse
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("written");
    // Both fields are blank and the location message wins, which fixes the order of the checks. A
    // field of spaces counts as blank.
    addBackendCase("add both blank", false, QStringList{" ", ""}, QStringLiteral("仓位名称不允许为空!"), false);
    addBackendCase("add warehouse blank", false, QStringList{"E-01", "  "}, QStringLiteral("仓库名称不允许为空!"), false);
    // A-01 belongs to 一号库 but is refused for 二号库 too: the name is checked across warehouses.
    addBackendCase("add name of another warehouse", false, QStringList{"A-01", "二号库"},
                   QStringLiteral("仓位名称[A-01]已存在！"), false);
    addBackendCase("add new", false, QStringList{"E-01 ", "二号库"}, QStringLiteral("添加成功！"), true);
    addBackendCase("modify to another's name", true, QStringList{"A-01", "一号库"}, QStringLiteral("仓位名称[A-01]已存在！"), false);
    // C-03 is the first sample row's own name, so keeping it must not count as a duplicate.
    addBackendCase("modify warehouse only", true, QStringList{"C-03", "三号库"}, QStringLiteral("修改成功！"), true);
}

void LocationTests::dialogsCheckInOrder()
{
    QFETCH(Backend, backend);
    QFETCH(bool, modify);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(bool, written);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const ClosedAtEnd closing{closeAll};
    Form1019 *window = openLocations(Sample);
    QVERIFY(window);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    const auto act = [&](CategoryDialog *dialog) {
        dialog->Text[0]->setText(typed.at(0));
        dialog->Text[1]->setText(typed.at(1));
        QTest::keyClick(dialog->Text[1], Qt::Key_F12);
    };
    if (modify) {
        QTest::mouseClick(window->Grid1->viewport(), Qt::LeftButton, {}, window->Grid1->cellRect(1, 2).center());
        QVERIFY(whileShown<Form1021>([&] { window->Command2->click(); }, [&](Form1021 *dialog) {
            QCOMPARE(dialog->Lab_name->text(), window->Grid1->cellText(1, 3));
            act(dialog);
        }));
    } else {
        QVERIFY(whileShown<Form1020>([&] { window->Command1->click(); }, [&](Form1020 *dialog) {
            act(dialog);
            if (written)
                QCOMPARE(dialog->focusWidget(), static_cast<QWidget *>(dialog->Text[0]));
        }));
    }
    QCOMPARE(script.messages(), QStringList{message});
    Rows expected = Sample;
    if (!written) {
        std::sort(expected.begin(), expected.end());
        QCOMPARE(storedRows(QStringLiteral("ckcw_table"), Columns), expected);
        return;
    }
    // The count keeps the last fill's number until F5.
    QCOMPARE(window->Text1->text(), QStringLiteral("4"));
    // A modified row stays where it was clicked; an added one becomes the last row.
    const int row = modify ? 1 : window->Grid1->rows() - 1;
    QCOMPARE(window->Grid1->cellText(row, 2), typed.at(1));
    // The text is compared untrimmed: "E-01 " keeps its trailing space in the grid.
    QCOMPARE(window->Grid1->cellText(row, 3), typed.at(0));
    // The spy must exist before F5 is sent, or a load that finishes at once would be missed.
    QSignalSpy loaded(window->Timer1, &LoadTimer::loaded);
    QTest::keyClick(window->Grid1, Qt::Key_F5);
    QTRY_COMPARE(loaded.count(), 1);
    QCOMPARE(window->Text1->text(), modify ? QStringLiteral("4") : QStringLiteral("5"));
    // A line without indentation is a top node. 三号库 from the modify case is not in Sample, so only
    // the refresh can have added it.
    QVERIFY(treeLines(*window->TreeView1).contains(typed.at(1)));
}

// The class is defined in this .cpp, so callers get it as a plain QObject. It has no parent and
// belongs to the caller.
QObject *makeLocationTests()
{
    return new LocationTests;
}

#include "tst_locations.moc"
