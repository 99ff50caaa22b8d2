/*
 * Drives the style chooser and the three dialogs that add to it, checking after each action that
 * messages, stored rows and visible lists agree. A typical case opens a test database for its
 * backend, stores a small catalogue, opens the chooser, queues the answers to the expected
 * messages, and only then clicks or types. Work inside a dialog runs in a callback that copies
 * what it saw into locals, which are compared once the dialog is done. The race between two
 * stations is tested below the windows, by calling the catalogue functions while a second thread
 * holds an uncommitted insert.
 */
#include "stylefixtures.h"

#include "core/dbconnection.h"
#include "tasks/form4003.h"
#include "tasks/form4004.h"
#include "tasks/form4006.h"
#include "platform/numberbox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlError>
#include <QThread>

namespace {

// The caption expected on the message boxes, whether they inform, ask or report a failed save.
const QString Title = QStringLiteral("系统提示");

// The single column is requested through storedRows, so each row holds one text, at index 0. The
// expected list it is compared with is sorted first, because rows come back by name and not by
// insertion.
QStringList storedNames(const QString &table, const QString &column)
{
    QStringList names;
    for (const QStringList &row : storedRows(table, {column}, column))
        names << row.at(0);
    return names;
}

// The catalogue every case starts from.
bool storeCatalogue()
{
    // The && stops at the first failure, so no styles are stored without their category. The
    // result is one stored category with two volume styles, and one size style. The counts in the
    // tests rest on this: 1 category row, 3 style rows, and 3 rows in either list, since Grid1 has
    // one header row above two styles and Grid2 has two above one.
    return storeRows(QStringLiteral("sc_yslb_table"), {categoryRow(1, QStringLiteral("圆柱"))})
           && storeRows(QStringLiteral("sc_ysmc_table"),
                        {sizeStyleRow(1, QStringLiteral("大板"), 2400, 1200, 20),
                         volumeStyleRow(11, QStringLiteral("方柱"), 0.5, QStringLiteral("圆柱"), QString("")),
                         volumeStyleRow(12, QStringLiteral("短柱"), 0.125, QStringLiteral("圆柱"), QString(""))});
}

// Another station: its own connection inserts a row in a transaction of its
// own and commits it a moment after `inserted` is released, while this
// station's save runs.
class QuickerStation final : public QThread
{
public:
    // Only keeps its arguments. The connection is not opened here, because the constructor runs in
    // the creating thread and not in the new one.
    QuickerStation(Backend backend, QString insert, QVariantList values)
        : m_backend(backend), m_insert(std::move(insert)), m_values(std::move(values))
    {
    }
    // Released exactly once on every path through run(), the failing ones included, so a test that
    // acquires it cannot hang when the connection or the transaction fails.
    QSemaphore inserted;
    // Written by the thread, possibly as late as the commit, which comes after `inserted` is
    // released. Read it only after wait() has returned. Empty means that every step succeeded.
    QString error;

protected:
    void run() override
    {
        // A Qt database connection may be used only in the thread that created it, so it is opened
        // here inside run(). The local backend opens the same database file as the test, the other
        // one goes to the server.
        QString failure;
        std::shared_ptr<DbConnection> connection =
            m_backend == Backend::Local ? DbConnection::openFile(Db::localDatabasePath(), Db::localDatabasePassword(), false,
                                                                 &failure)
                                        : DbConnection::openServer(&failure);
        if (!connection) {
            error = failure;
            inserted.release();
            return;
        }
        QSqlDatabase db = connection->database();
        // The explicit transaction is what keeps the new row uncommitted after the insert. With
        // automatic commit the row would be finished before the other save began, and there would
        // be no overlap to test.
        if (!db.transaction()) {
            error = QStringLiteral("no transaction");
            inserted.release();
            return;
        }
        QSqlQuery query(db);
        query.prepare(m_insert);
        for (const QVariant &value : std::as_const(m_values))
            query.addBindValue(value);
        // A failed insert does not return early: the error is kept, the semaphore is still
        // released below, and the test fails later when it looks at `error`.
        if (!query.exec())
            error = query.lastError().text();
        // Released between insert and commit on purpose. The waiting test starts its own save now,
        // while this row is written but stays uncommitted for another 400 ms.
        inserted.release();
        QThread::msleep(400);
        if (!db.commit())
            error = QStringLiteral("no commit");
    }

private:
    Backend m_backend;
    // An insert with positional ? marks. They are filled from m_values in list order, so both must
    // have the same number and order of columns.
    QString m_insert;
    QVariantList m_values;
};

} // namespace

// Qt Test runs each slot once per row supplied by the slot of the same name with _data added, so
// the two must be renamed together. The class is declared in a source file and uses Q_OBJECT,
// which is why the moc output is included at the very end.
class StyleCatalogueTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also when the row failed and returned early. Windows
    // left open by one case therefore do not reach the next.
    void cleanup() { closeAllWindows(); }

    void categoryDialogChecksTheNameInOrder_data();
    void categoryDialogChecksTheNameInOrder();
    // Nothing but the backend varies here, so the rows need no further columns.
    void continuingKeepsTheNameAndRefusesItTheSecondTime_data() { addBackendColumn(); addBackendRows(); }
    void continuingKeepsTheNameAndRefusesItTheSecondTime();
    void aQuickerStationsNameIsRefusedAsTaken_data();
    void aQuickerStationsNameIsRefusedAsTaken();
    void volumeStyleDialogStoresItsRowUnderTheKeptCategory_data();
    void volumeStyleDialogStoresItsRowUnderTheKeptCategory();
    void sizeStyleDialogStoresNumbersWhateverTheBoxesHeld_data();
    void sizeStyleDialogStoresNumbersWhateverTheBoxesHeld();
    void aFailingSaveIsReportedAndAppendsNothing_data();
    void aFailingSaveIsReportedAndAppendsNothing();
    void enterMovesAlongEachDialogsFields_data() { addBackendColumn(); addBackendRows(); }
    void enterMovesAlongEachDialogsFields();

    void categoryDeleteRemovesOnlyWhatWasStored_data();
    void categoryDeleteRemovesOnlyWhatWasStored();
    void aDeletedCategorysStylesComeBackUnderItsName_data() { addBackendColumn(); addBackendRows(); }
    void aDeletedCategorysStylesComeBackUnderItsName();
    void styleDeleteActsOnlyOnAChosenStyleRow_data();
    void styleDeleteActsOnlyOnAChosenStyleRow();
};

// The rows pin down the order of the checks and what each compares. Blanks around the name are
// ignored when testing for an empty or built-in name: " 方形 " is refused as 方形. The comparison with
// stored names takes the text as typed, so "圆柱 " counts as new although 圆柱 exists.
void StyleCatalogueTests::categoryDialogChecksTheNameInOrder_data()
{
    // The cases below pass values only for the columns after this one. Their order must follow the
    // addColumn calls, since Qt Test matches values to columns by position.
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("stored");
    addBackendCase("blanks only", QStringLiteral("   "), QStringLiteral("样式类别不允许为空!"), false);
    addBackendCase("built-in name with blanks", QStringLiteral(" 方形 "), QStringLiteral("样式类别已存在!"), false);
    addBackendCase("stored name", QStringLiteral("圆柱"), QStringLiteral("样式类别[圆柱]已存在！"), false);
    addBackendCase("stored name and a blank", QStringLiteral("圆柱 "), QStringLiteral("添加成功! 是否继续？"), true);
    // An apostrophe would end a text literal if the name were pasted into the SQL, so this row
    // shows that the name arrives as plain data.
    addBackendCase("apostrophe", QStringLiteral("O'K"), QStringLiteral("添加成功! 是否继续？"), true);
}

void StyleCatalogueTests::categoryDialogChecksTheNameInOrder()
{
    QFETCH(Backend, backend);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, stored);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeCatalogue());
    Form4002 *window = openChooser();
    QVERIFY(window);
    // 圆柱 is chosen first so that the end of the test can show that adding a category leaves the
    // choice and its list alone.
    QVERIFY(clickNode(window, QStringLiteral("圆柱")));
    // Counted before the dialog opens. A new node is appended, so this count is also its index
    // afterwards: with 2 nodes before, the new one is topLevelItem(2).
    const int nodes = window->TreeView1->topLevelItemCount();
    MessageScript script;
    // A stored name leads to the question whether to continue, and Cancel closes the dialog. A
    // refused name leads to a plain notice, after which the dialog must stay open with the focus
    // back in the name box.
    script.answer(stored ? MessageAnswer::Cancel : MessageAnswer::Ok);
    bool stillOpen = false;
    bool focusInName = false;
    // The first callback opens the dialog and the second works in it. QCOMPARE and QVERIFY inside
    // a callback return only from that callback: the failure is recorded, but the test function
    // itself goes on.
    QVERIFY(whileShown<Form4003>([&] { QTest::mouseClick(window->Command1, Qt::LeftButton); },
                                 [&](Form4003 *dialog) {
                                     QCOMPARE(dialog->windowTitle(), QStringLiteral("样式类别"));
                                     // Focus arrives through the event loop, not at once, so the
                                     // check is repeated until it holds or times out.
                                     QTRY_VERIFY(dialog->Text1->hasFocus());
                                     dialog->Text1->insert(typed);
                                     QTest::keyClick(dialog->Text1, Qt::Key_F12);
                                     stillOpen = dialog->isVisible();
                                     focusInName = dialog->Text1->hasFocus();
                                     if (backend == Backend::Local && typed == u"O'K")
                                         saveChooserShot(dialog, QStringLiteral("style-category-dialog.png"), backend);
                                 }));
    QCOMPARE(script.messages(), QStringList{message});
    QCOMPARE(script.shown().at(0).title, Title);
    QCOMPARE(script.shown().at(0).icon, stored ? MessageIcon::Question : MessageIcon::Information);
    QCOMPARE(stillOpen, !stored);
    if (!stored)
        QVERIFY(focusInName);
    QStringList expected{QStringLiteral("圆柱")};
    if (stored)
        expected << typed;
    // Brings the expected names into the order in which storedNames returns them. The typed name
    // was appended last, which need not be its place by name.
    expected.sort();
    QCOMPARE(storedNames(QStringLiteral("sc_yslb_table"), QStringLiteral("sc_yslb_name")), expected);
    QCOMPARE(window->TreeView1->topLevelItemCount(), nodes + (stored ? 1 : 0));
    if (stored) {
        QTreeWidgetItem *last = window->TreeView1->topLevelItem(nodes);
        QCOMPARE(last->text(0), typed);
        const QList<QStringList> rows = storedRows(QStringLiteral("sc_yslb_table"), {"sc_yslb_code", "sc_yslb_name"},
                                                   QStringLiteral("sc_yslb_name"));
        // The node must carry the code of its own row, or a later delete would address another
        // record. The code is generated on saving, so the row is found by its name and the code is
        // taken from there.
        for (const QStringList &row : rows) {
            if (row.at(1) == typed)
                QCOMPARE(last->data(0, Qt::UserRole).toString(), row.at(0));
        }
    }
    // The new node is not chosen: the list still shows 圆柱.
    QCOMPARE(window->keptCategory(), QStringLiteral("圆柱"));
    // One header row and the two styles of 圆柱.
    QCOMPARE(window->Grid1->rows(), 3);
}

// Saves the same name twice from one open dialog. After the first save and the answer to go on,
// the name must still be in the box and fully selected, so that typing replaces it. Pressing F12
// again without typing must then be refused.
void StyleCatalogueTests::continuingKeepsTheNameAndRefusesItTheSecondTime()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form4002 *window = openChooser();
    QVERIFY(window);
    MessageScript script;
    // The first Ok agrees to continue, the second closes the notice that the name exists.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    QString kept;
    QString selected;
    QVERIFY(whileShown<Form4003>([&] { window->Command1_Click(); },
                                 [&](Form4003 *dialog) {
                                     dialog->Text1->insert(QStringLiteral("异形"));
                                     QTest::keyClick(dialog->Text1, Qt::Key_F12);
                                     kept = dialog->Text1->text();
                                     selected = dialog->Text1->selectedText();
                                     QTest::keyClick(dialog->Text1, Qt::Key_F12);
                                 }));
    QCOMPARE(kept, QStringLiteral("异形"));
    QCOMPARE(selected, QStringLiteral("异形"));
    QCOMPARE(script.messages(), (QStringList{"添加成功! 是否继续？", "样式类别[异形]已存在！"}));
    // 方形 is listed although storeCatalogue was not called: it is built in and has no row. The
    // table therefore holds 1 row while the tree shows 2 nodes.
    QCOMPARE(nodeTexts(window->TreeView1), (QStringList{"方形", "异形"}));
    QCOMPARE(rowCount(QStringLiteral("sc_yslb_table")), 1);
}

void StyleCatalogueTests::aQuickerStationsNameIsRefusedAsTaken_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("category");
    addBackendCase("category", true);
    addBackendCase("volume style", false);
}

// Both stations save the same name at nearly the same time. The other one has inserted but not
// committed when this one starts, and this one must come back with Exists, neither storing a
// duplicate nor reporting a general failure.
void StyleCatalogueTests::aQuickerStationsNameIsRefusedAsTaken()
{
    QFETCH(Backend, backend);
    QFETCH(bool, category);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QString name = QStringLiteral("同名");
    QuickerStation other(backend,
                         category ? QStringLiteral("insert into sc_yslb_table (sc_yslb_code, sc_yslb_name) values (?, ?)")
                                  : QStringLiteral("insert into sc_ysmc_table (sc_ysmc_code, sc_ysmc_name, sc_ysmc_path, "
                                                   "sc_ysmc_sslb) values (?, ?, '', '圆柱')"),
                         {testCode(99), name});
    other.start();
    // Blocks until the other thread has done its insert or given up. Starting the save earlier
    // could let this station win, and the case would test nothing.
    other.inserted.acquire();
    DbScope scope;
    const StyleCatalogue::Outcome outcome =
        category ? StyleCatalogue::InsertCategory(scope, name).outcome
                 : StyleCatalogue::InsertVolumeStyle(scope, name, 1, QStringLiteral("立方米"), QStringLiteral("圆柱"))
                       .outcome;
    // The thread must have ended before `error` is read and before the thread object goes out of
    // scope. The limit of 10 seconds is far above the 400 ms pause.
    QVERIFY(other.wait(10000));
    QVERIFY2(other.error.isEmpty(), qPrintable(other.error));
    QCOMPARE(outcome, StyleCatalogue::Outcome::Exists);
    const QString table = category ? QStringLiteral("sc_yslb_table") : QStringLiteral("sc_ysmc_table");
    // The column name is built from the table name: the first 7 characters of sc_yslb_table are
    // sc_yslb, which gives sc_yslb_code. Finding code 99 alone proves that the other station's row
    // is the only one.
    QCOMPARE(storedRows(table, {table.left(7) + "_code"}, table.left(7) + "_code"), QList<QStringList>{{testCode(99)}});
}

void StyleCatalogueTests::volumeStyleDialogStoresItsRowUnderTheKeptCategory_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("volume");   // typed after emptying the box; "-" leaves it as opened
    QTest::addColumn<bool>("leaveBox");
    // Index into the unit box: 0 is 立方米, 1 is 立方厘米, 2 is 立方毫米.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("message");
    // An empty list marks a case that must be refused. Otherwise entries 1 and 2 are the volume
    // and unit expected in the table and the list, and entry 4 is the text the volume box shows
    // once the focus has left it.
    QTest::addColumn<QStringList>("row");  // the list row and the stored row's name, volume, unit, category
    const QString added = QStringLiteral("添加成功! 是否继续？");
    addBackendCase("blank name", QStringLiteral("  "), QStringLiteral("2"), true, 0,
                   QStringLiteral("样式名称不允许为空!"), QStringList());
    addBackendCase("name of a size style", QStringLiteral("大板"), QStringLiteral("2"), true, 0,
                   QStringLiteral("样式名称[大板]已存在！"), QStringList());
    addBackendCase("name of another category's style", QStringLiteral("方柱"), QStringLiteral("2"), true, 0,
                   QStringLiteral("样式名称[方柱]已存在！"), QStringList());
    // Leaving the box formats 2 as 2.000, yet the stored and listed value is 2. The name also
    // holds an apostrophe.
    addBackendCase("volume left as a number", QStringLiteral("罗马's柱"), QStringLiteral("2"), true, 1, added,
                   QStringList{"罗马's柱", "2", "立方厘米", "", "2.000"});
    addBackendCase("letters left", QStringLiteral("异形柱"), QStringLiteral("abc"), true, 0, added,
                   QStringList{"异形柱", "0", "立方米", "", "0.000"});
    addBackendCase("F12 in an emptied volume box", QStringLiteral("空柱"), QString(), false, 2, added,
                   QStringList{"空柱", "0", "立方毫米", "", "0.000"});
    // Text that is not a number as a whole counts as 0. The leading 2 of "2x" is not used, and the
    // box keeps "2x" because the focus never left it.
    addBackendCase("F12 with letters after a number", QStringLiteral("尾柱"), QStringLiteral("2x"), false, 0, added,
                   QStringList{"尾柱", "0", "立方米", "", "0.000"});
    addBackendCase("opened volume untouched", QStringLiteral("原柱"), QStringLiteral("-"), false, 0, added,
                   QStringList{"原柱", "0", "立方米", "", "0.000"});
}

void StyleCatalogueTests::volumeStyleDialogStoresItsRowUnderTheKeptCategory()
{
    QFETCH(Backend, backend);
    QFETCH(QString, name);
    QFETCH(QString, volume);
    QFETCH(bool, leaveBox);
    QFETCH(int, unit);
    QFETCH(QString, message);
    QFETCH(QStringList, row);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeCatalogue());
    // The second category exists only to give the tree another node that can be selected without
    // being chosen.
    QVERIFY(storeRows(QStringLiteral("sc_yslb_table"),
                      {categoryRow(1, QStringLiteral("圆柱")), categoryRow(2, QStringLiteral("其它"))}));
    Form4002 *window = openChooser();
    QVERIFY(window);
    QVERIFY(clickNode(window, QStringLiteral("圆柱")));
    // Selected since, but not chosen: the styles still go to 圆柱.
    window->TreeView1->setCurrentItem(node(window->TreeView1, QStringLiteral("其它")));
    MessageScript script;
    script.answer(row.isEmpty() ? MessageAnswer::Ok : MessageAnswer::Cancel);
    // Collects the dialog's state as it opened, before anything is typed: caption, category label,
    // volume, unit and number of units. It is compared after the dialog is done.
    QStringList opened;
    QVERIFY(whileShown<Form4004>([&] { QTest::mouseClick(window->command3, Qt::LeftButton); },
                                 [&](Form4004 *dialog) {
                                     opened << dialog->windowTitle() << dialog->Lab_name->text()
                                            << dialog->Text2->text() << dialog->Combo1->currentText()
                                            << QString::number(dialog->Combo1->count());
                                     QVERIFY(!dialog->Combo1->isEditable());
                                     dialog->Text1->insert(name);
                                     if (volume != u"-") {
                                         // The box needs real focus first. The formatting under
                                         // test happens when focus leaves it, and without having
                                         // had focus it could not lose it.
                                         dialog->Text2->setFocus();
                                         QTRY_VERIFY(dialog->Text2->hasFocus());
                                         dialog->Text2->clear();
                                         QTest::keyClicks(dialog->Text2, volume);
                                     }
                                     // Setting the index from code does not move the focus, so in
                                     // the cases with leaveBox false the volume box still has it
                                     // when F12 is pressed.
                                     dialog->Combo1->setCurrentIndex(unit);
                                     if (leaveBox) {
                                         dialog->Combo1->setFocus();
                                         QTRY_VERIFY(dialog->Combo1->hasFocus());
                                     }
                                     // Three outcomes: an untouched box shows 0.000, a box that
                                     // was left shows the formatted text, and a box still in use
                                     // shows exactly what was typed. Refused cases carry no
                                     // expected text and are skipped.
                                     if (!row.isEmpty())
                                         QCOMPARE(dialog->Text2->text(), volume == u"-" ? QStringLiteral("0.000")
                                                  : leaveBox ? row.at(4) : volume);
                                     // Guards the setup: F12 must really be pressed inside the
                                     // volume box in the cases meant for that. In the untouched
                                     // case the focus never went there.
                                     const bool inBox = QApplication::focusWidget() == dialog->Text2;
                                     QCOMPARE(inBox, !leaveBox && volume != u"-");
                                     if (backend == Backend::Local && unit == 1)
                                         saveChooserShot(dialog, QStringLiteral("volume-style-dialog.png"), backend);
                                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
                                 }));
    QCOMPARE(opened, (QStringList{"样式名称", "圆柱", "0.000", "立方米", "3"}));
    QCOMPARE(script.messages(), QStringList{message});
    const QList<QStringList> stored =
        storedRows(QStringLiteral("sc_ysmc_table"),
                   {"sc_ysmc_code", "sc_ysmc_name", "sc_ysmc_tj", "sc_ysmc_dw", "sc_ysmc_path", "sc_ysmc_sslb",
                    "sc_ysmc_l"},
                   QStringLiteral("sc_ysmc_code"));
    // Refused: the three styles of the catalogue are still all there is, and the list keeps its
    // header and two rows.
    if (row.isEmpty()) {
        QCOMPARE(stored.size(), 3);
        QCOMPARE(window->Grid1->rows(), 3);
        return;
    }
    QCOMPARE(stored.size(), 4);
    QStringList added;
    // The new code is not known beforehand, so the row is found by name. The comparison then skips
    // the code with mid(1) and expects path and length to be empty for a volume style.
    for (const QStringList &r : stored) {
        if (r.at(1) == name)
            added = r;
    }
    QCOMPARE(added.mid(1), (QStringList{name, row.at(1), row.at(2), "", "圆柱", ""}));
    QCOMPARE(window->Grid1->rows(), 4);
    // Row 0 is the header and rows 1 and 2 are the earlier styles, so the new style must be at row
    // 3, with the code that was stored.
    QCOMPARE(rowTexts(*window->Grid1, 3), (QStringList{added.at(0), name, row.at(1), row.at(2), ""}));
}

void StyleCatalogueTests::sizeStyleDialogStoresNumbersWhateverTheBoxesHeld_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("name");
    // An empty entry means the box is emptied and stays so, which is stored as 0. That differs
    // from "-", where the box keeps its opening 0.
    QTest::addColumn<QStringList>("typed");    // into Text(0) to Text(2) after emptying each; "-" leaves it
    QTest::addColumn<QString>("pasted");       // into Text(2) last, while F12 is pressed there
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("stored");   // length, width, height as stored and listed
    const QString added = QStringLiteral("添加成功! 是否继续？");
    addBackendCase("typed dimensions", QStringLiteral("长板"), QStringList{"2400", "1200", "20"}, QString(), added,
                   QStringList{"2400", "1200", "20"});
    addBackendCase("F12 in an emptied box", QStringLiteral("空板"), QStringList{"600", "600", ""}, QString(), added,
                   QStringList{"600", "600", "0"});
    // Keys other than digits are dropped one by one while the digits around them stay: 1a2 becomes
    // 12 and -3.5 becomes 35. The last entry is the marker for an untouched box, hence 0.
    addBackendCase("letters and signs typed", QStringLiteral("字板"), QStringList{"1a2", "-3.5", "-"}, QString(),
                   added, QStringList{"12", "35", "0"});
    addBackendCase("pasted digits", QStringLiteral("贴板"), QStringList{"100", "100", ""}, QStringLiteral("45"), added,
                   QStringList{"100", "100", "45"});
    // Pasted text holding anything but digits is refused: the emptied box stays empty.
    addBackendCase("pasted text", QStringLiteral("字贴板"), QStringList{"100", "100", ""}, QStringLiteral("4x5-"), added,
                   QStringList{"100", "100", "0"});
    addBackendCase("name of a volume style", QStringLiteral("方柱"), QStringList{"1", "1", "1"}, QString(),
                   QStringLiteral("样式名称[方柱]已存在！"), QStringList());
    addBackendCase("blank name", QStringLiteral(" "), QStringList{"1", "1", "1"}, QString(),
                   QStringLiteral("样式名称不允许为空!"), QStringList());
}

void StyleCatalogueTests::sizeStyleDialogStoresNumbersWhateverTheBoxesHeld()
{
    QFETCH(Backend, backend);
    QFETCH(QString, name);
    QFETCH(QStringList, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, message);
    QFETCH(QStringList, stored);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeCatalogue());
    Form4002 *window = openChooser();
    QVERIFY(window);
    // Before any choice there is no category to add to.
    MessageScript script;
    // Called directly and with no answer queued. The later comparison with exactly one message
    // also shows that this call brought up no message of its own.
    window->Command8_Click();
    QVERIFY(!WindowRegistry::find<Form4006>());
    QVERIFY(clickNode(window, QStringLiteral("方形")));
    script.answer(stored.isEmpty() ? MessageAnswer::Ok : MessageAnswer::Cancel);
    QString label;
    QVERIFY(whileShown<Form4006>([&] { QTest::mouseClick(window->Command8, Qt::LeftButton); },
                                 [&](Form4006 *dialog) {
                                     label = dialog->Lab_name->text();
                                     dialog->Text1->insert(name);
                                     // Each box opens with a single 0, so one Backspace empties
                                     // it. Text is then sent key by key, because the filtering of
                                     // single keys is what the case checks.
                                     for (int i = 0; i < 3; ++i) {
                                         QCOMPARE(dialog->Text.at(i)->text(), QStringLiteral("0"));
                                         if (typed.at(i) == u"-")
                                             continue;
                                         dialog->Text.at(i)->setFocus();
                                         QTRY_VERIFY(dialog->Text.at(i)->hasFocus());
                                         QTest::keyClick(dialog->Text.at(i), Qt::Key_Backspace);
                                         QTest::keyClicks(dialog->Text.at(i), typed.at(i));
                                     }
                                     // Goes into the third box, which the loop has just emptied
                                     // and which still has the focus. F12 below is therefore
                                     // pressed there, before the box is left.
                                     if (!pasted.isEmpty()) {
                                         QApplication::clipboard()->setText(pasted);
                                         dialog->Text.at(2)->paste();
                                     }
                                     if (backend == Backend::Local && name == u"长板")
                                         saveChooserShot(dialog, QStringLiteral("size-style-dialog.png"), backend);
                                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
                                 }));
    QCOMPARE(label, QStringLiteral("方形"));
    QCOMPARE(script.messages(), QStringList{message});
    const QList<QStringList> rows =
        storedRows(QStringLiteral("sc_ysmc_table"),
                   {"sc_ysmc_code", "sc_ysmc_name", "sc_ysmc_l", "sc_ysmc_w", "sc_ysmc_h", "sc_ysmc_sslb", "sc_ysmc_tj",
                    "sc_ysmc_path"},
                   QStringLiteral("sc_ysmc_code"));
    if (stored.isEmpty()) {
        QCOMPARE(rows.size(), 3);
        QCOMPARE(window->Grid2->rows(), 3);
        return;
    }
    QStringList added;
    for (const QStringList &r : rows) {
        if (r.at(1) == name)
            added = r;
    }
    // The order follows the columns requested above: name, length, width, height, category, then
    // volume and path, which stay empty for a size style.
    QCOMPARE(added.mid(1), (QStringList{name} + stored + QStringList{"方形", "", ""}));
    QCOMPARE(window->Grid2->rows(), 4);
    // Grid2 has two header rows and held one style at row 2, so the added one comes at row 3.
    QCOMPARE(rowTexts(*window->Grid2, 3), (QStringList{added.at(0), name} + stored));
}

void StyleCatalogueTests::aFailingSaveIsReportedAndAppendsNothing_data()
{
    QTest::addColumn<Backend>("backend");
    // The number of the form to open, which also decides the category chosen and the table that is
    // dropped.
    QTest::addColumn<int>("dialog");
    addBackendCase("category", 4003);
    addBackendCase("volume style", 4004);
    addBackendCase("size style", 4006);
}

void StyleCatalogueTests::aFailingSaveIsReportedAndAppendsNothing()
{
    QFETCH(Backend, backend);
    QFETCH(int, dialog);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeCatalogue());
    Form4002 *window = openChooser();
    QVERIFY(window);
    QVERIFY(clickNode(window, dialog == 4006 ? QStringLiteral("方形") : QStringLiteral("圆柱")));
    {
        // The table is dropped only after the chooser has opened and a category was chosen, so
        // that the save is the first step to fail. The braces end this scope before the dialog
        // opens.
        DbScope scope;
        const QString table = dialog == 4003 ? QStringLiteral("sc_yslb_table") : QStringLiteral("sc_ysmc_table");
        QVERIFY(!RunSql(scope, QStringLiteral("drop table ") + table).failed());
    }
    const int nodes = window->TreeView1->topLevelItemCount();
    const int volumeRows = window->Grid1->rows();
    const int sizeRows = window->Grid2->rows();
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    bool open = false;
    // Takes the common base class, so one callback serves all three dialogs. It notes whether the
    // dialog is still visible right after the failed save.
    auto save = [&](CatalogueDialog *d) {
        d->Text1->insert(QStringLiteral("新名"));
        QTest::keyClick(d->Text1, Qt::Key_F12);
        open = d->isVisible();
    };
    if (dialog == 4003)
        QVERIFY(whileShown<Form4003>([&] { window->Command1_Click(); }, [&](Form4003 *d) { save(d); }));
    else if (dialog == 4004)
        QVERIFY(whileShown<Form4004>([&] { window->command3_Click(); }, [&](Form4004 *d) { save(d); }));
    else
        QVERIFY(whileShown<Form4006>([&] { window->Command8_Click(); }, [&](Form4006 *d) { save(d); }));
    QCOMPARE(script.messages().size(), 1);
    // Only the ending is compared, so the case does not depend on the wording in front of it.
    QVERIFY(script.messages().at(0).endsWith(QStringLiteral("，请重新操作！")));
    QCOMPARE(script.shown().at(0).title, Title);
    QVERIFY(open);
    QCOMPARE(window->TreeView1->topLevelItemCount(), nodes);
    QCOMPARE(window->Grid1->rows(), volumeRows);
    QCOMPARE(window->Grid2->rows(), sizeRows);
}

void StyleCatalogueTests::enterMovesAlongEachDialogsFields()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeCatalogue());
    Form4002 *window = openChooser();
    QVERIFY(window);
    QVERIFY(clickNode(window, QStringLiteral("方形")));
    // Presses Return on each widget but the last and waits for the focus to reach the next. A
    // chain of 5 gives 4 key presses, and none on the closing Command1, where Return could start a
    // save.
    auto walk = [](QList<QWidget *> chain) {
        for (int i = 0; i + 1 < chain.size(); ++i) {
            QTRY_VERIFY(chain.at(i)->hasFocus());
            QTest::keyClick(chain.at(i), Qt::Key_Return);
        }
        QTRY_VERIFY(chain.last()->hasFocus());
    };
    QVERIFY(whileShown<Form4006>([&] { window->Command8_Click(); }, [&](Form4006 *d) {
        walk({d->Text1, d->Text.at(0), d->Text.at(1), d->Text.at(2), d->Command1});
    }));
    QVERIFY(clickNode(window, QStringLiteral("圆柱")));
    QVERIFY(whileShown<Form4004>([&] { window->command3_Click(); }, [&](Form4004 *d) {
        walk({d->Text1, d->Text2, d->Combo1, d->Command1});
    }));
    QVERIFY(whileShown<Form4003>([&] { window->Command1_Click(); }, [&](Form4003 *d) {
        walk({d->Text1, d->Command1});
        // Esc closes without a question.
        QTest::keyClick(d->Command1, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
    }));
    // Walking through the fields must not have stored anything: still 1 category and 3 styles.
    QCOMPARE(rowCount(QStringLiteral("sc_yslb_table")), 1);
    QCOMPARE(rowCount(QStringLiteral("sc_ysmc_table")), 3);
}

void StyleCatalogueTests::categoryDeleteRemovesOnlyWhatWasStored_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("answer");       // to the question, when asked
    QTest::addColumn<bool>("goneBefore");  // another station deleted the row first
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("removed");
    const QString ask = QStringLiteral("确认是否删除？");
    addBackendCase("built-in", QStringLiteral("方形"), int(MessageAnswer::Ok), false,
                   QStringList{"[方形]样式不允许删除！"}, false);
    addBackendCase("cancelled", QStringLiteral("圆柱"), int(MessageAnswer::Cancel), false, QStringList{ask}, false);
    addBackendCase("deleted", QStringLiteral("圆柱"), int(MessageAnswer::Ok), false,
                   QStringList{ask, "删除成功！"}, true);
    // The row is gone but the node stays in the tree, so `removed` is false here although the
    // table is empty.
    addBackendCase("deleted elsewhere", QStringLiteral("圆柱"), int(MessageAnswer::Ok), true,
                   QStringList{ask, "该记录已不存在，请重新操作！"}, false);
}

void StyleCatalogueTests::categoryDeleteRemovesOnlyWhatWasStored()
{
    QFETCH(Backend, backend);
    QFETCH(QString, category);
    QFETCH(int, answer);
    QFETCH(bool, goneBefore);
    QFETCH(QStringList, messages);
    QFETCH(bool, removed);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeCatalogue());
    Form4002 *window = openChooser();
    QVERIFY(window);
    // Fills the volume list first. In the built-in case the choice then moves to 方形, and the rows
    // left in Grid1 must still be there after the refused delete.
    QVERIFY(clickNode(window, QStringLiteral("圆柱")));
    QVERIFY(clickNode(window, category));
    if (goneBefore) {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("delete from sc_yslb_table")).failed());
    }
    const int listRows = window->Grid1->rows();
    MessageScript script;
    // One answer per expected message. The first comes from the data row and settles the question;
    // what follows is a notice that needs only Ok.
    for (int i = 0; i < messages.size(); ++i)
        script.answer(i == 0 ? MessageAnswer(answer) : MessageAnswer::Ok);
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    QCOMPARE(script.messages(), messages);
    for (const MessageScript::Shown &shown : script.shown())
        QCOMPARE(shown.title, Title);
    QCOMPARE(script.shown().at(0).icon, messages.size() == 1 && category == u"方形" ? MessageIcon::Information
                                                                                    : MessageIcon::Question);
    QCOMPARE(node(window->TreeView1, QStringLiteral("圆柱")) == nullptr, removed);
    // The condition covers both flags, since || binds tighter than the conditional: 0 rows if
    // either this window or the other station deleted the category, otherwise 1.
    QCOMPARE(rowCount(QStringLiteral("sc_yslb_table")), removed || goneBefore ? 0 : 1);
    // The styles stay, and so does what the window shows.
    QCOMPARE(rowCount(QStringLiteral("sc_ysmc_table")), 3);
    QCOMPARE(window->Grid1->rows(), listRows);
    // The kept category does not change even when its own node was just deleted.
    QCOMPARE(window->keptCategory(), category);
}

// Styles refer to their category by its name, not by its code. Deleting the category leaves them
// stored without a node, and a new category of the same name leads to them again.
void StyleCatalogueTests::aDeletedCategorysStylesComeBackUnderItsName()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeCatalogue());
    Form4002 *window = openChooser();
    QVERIFY(window);
    QVERIFY(clickNode(window, QStringLiteral("圆柱")));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    window->Command2_Click();
    QCOMPARE(nodeTexts(window->TreeView1), QStringList{"方形"});
    script.answer(MessageAnswer::Cancel);
    QVERIFY(whileShown<Form4003>([&] { window->Command1_Click(); }, [&](Form4003 *dialog) {
        dialog->Text1->insert(QStringLiteral("圆柱"));
        QTest::keyClick(dialog->Text1, Qt::Key_F12);
    }));
    QCOMPARE(script.messages().last(), QStringLiteral("添加成功! 是否继续？"));
    // Choosing 方形 first makes the click on 圆柱 a real change of choice, since 圆柱 stays the kept
    // category after its deletion.
    QVERIFY(clickNode(window, QStringLiteral("方形")));
    QVERIFY(clickNode(window, QStringLiteral("圆柱")));
    QCOMPARE(window->Grid1->rows(), 3);
    // Compared as a set, because the order of the two styles is not what this case is about.
    QCOMPARE(asSet(QStringList{window->Grid1->cellText(1, 1), window->Grid1->cellText(2, 1)}),
             (QSet<QString>{"方柱", "短柱"}));
}

void StyleCatalogueTests::styleDeleteActsOnlyOnAChosenStyleRow_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("clickedRow");   // 0: none since the choice
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goneBefore");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("rowsAfter");
    // The row the window remembers afterwards, 0 for none. Of two styles at rows 1 and 2, deleting
    // either leaves the other at row 1, so 1 is remembered. Deleting the only size style leaves
    // just the two header rows, so 0.
    QTest::addColumn<int>("keptRowAfter");
    const QString ask = QStringLiteral("确认是否删除？");
    addBackendCase("volume, no row chosen", QStringLiteral("圆柱"), 0, int(MessageAnswer::Ok), false, QStringList(), 3,
                   0);
    addBackendCase("size, header row clicked", QStringLiteral("方形"), 1, int(MessageAnswer::Ok), false,
                   QStringList(), 3, 0);
    addBackendCase("volume, cancelled", QStringLiteral("圆柱"), 1, int(MessageAnswer::Cancel), false,
                   QStringList{ask}, 3, 1);
    addBackendCase("volume, first row deleted", QStringLiteral("圆柱"), 1, int(MessageAnswer::Ok), false,
                   QStringList{ask, "删除成功！"}, 2, 1);
    addBackendCase("volume, last row deleted", QStringLiteral("圆柱"), 2, int(MessageAnswer::Ok), false,
                   QStringList{ask, "删除成功！"}, 2, 1);
    addBackendCase("size, only row deleted", QStringLiteral("方形"), 2, int(MessageAnswer::Ok), false,
                   QStringList{ask, "删除成功！"}, 2, 0);
    addBackendCase("volume, deleted elsewhere", QStringLiteral("圆柱"), 1, int(MessageAnswer::Ok), true,
                   QStringList{ask, "该记录已不存在，请重新操作！"}, 3, 1);
}

void StyleCatalogueTests::styleDeleteActsOnlyOnAChosenStyleRow()
{
    QFETCH(Backend, backend);
    QFETCH(QString, category);
    QFETCH(int, clickedRow);
    QFETCH(int, answer);
    QFETCH(bool, goneBefore);
    QFETCH(QStringList, messages);
    QFETCH(int, rowsAfter);
    QFETCH(int, keptRowAfter);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeCatalogue());
    Form4002 *window = openChooser();
    QVERIFY(window);
    const bool sizes = category == StyleCatalogue::SquareSlab;
    sheet::SheetGrid *list = sizes ? window->Grid2 : window->Grid1;
    // A row chosen in the other list before the choice counts for nothing.
    QVERIFY(clickNode(window, sizes ? QStringLiteral("圆柱") : QStringLiteral("方形")));
    // Clicks the first style of the other list: row 1 below Grid1's single header row, row 2 below
    // the two of Grid2.
    clickCell(*(sizes ? window->Grid1 : window->Grid2), sizes ? 1 : 2, 1);
    QVERIFY(clickNode(window, category));
    if (clickedRow > 0)
        clickCell(*list, clickedRow, 1);
    // Read before the delete, as the row may vanish. With no row clicked it falls back to row 1
    // only to have a valid index; those cases expect no delete, so the value is not used.
    const QString code = list->cellText(std::max(clickedRow, 1), 0);
    if (goneBefore) {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("delete from sc_ysmc_table where sc_ysmc_code = ?"), {code}).failed());
    }
    // Counted after the other station's delete. When the row was gone before, the count is already
    // 2 and must stay 2, because this window then removes nothing.
    const int storedBefore = rowCount(QStringLiteral("sc_ysmc_table"));
    MessageScript script;
    for (int i = 0; i < messages.size(); ++i)
        script.answer(i == 0 ? MessageAnswer(answer) : MessageAnswer::Ok);
    QTest::mouseClick(sizes ? window->Command7 : window->command4, Qt::LeftButton);
    QCOMPARE(script.messages(), messages);
    QCOMPARE(list->rows(), rowsAfter);
    // Taken from the expected messages: only a question followed by the success notice means that
    // a row was removed.
    const bool deleted = messages.size() == 2 && messages.at(1) == u"删除成功！";
    QCOMPARE(rowCount(QStringLiteral("sc_ysmc_table")), storedBefore - (deleted ? 1 : 0));
    if (deleted) {
        for (int r = 1; r < list->rows(); ++r)
            QVERIFY(list->cellText(r, 0) != code);
    }
    // The remembered row is the one the list reports as current.
    QCOMPARE(sizes ? window->Grid2Row : window->Grid1Row, keptRowAfter);
}

// The class is visible only in this source file, so it is handed out as a plain QObject. It has no
// parent, so the caller has to delete it.
QObject *makeStyleCatalogueTests()
{
    return new StyleCatalogueTests;
}

#include "tst_stylecatalogue.moc"
