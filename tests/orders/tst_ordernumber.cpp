/*
 * Checks how a new order window reserves the day's next order number with a placeholder row in
 * scd_table, and when that row is removed again. A number is today's date part followed by a
 * sequence; state "0" marks a placeholder and the default "1" a saved order. Most tests open
 * Form4001, wait for the reservation, which finishes after opening, and compare the window with
 * the table. One calls DailyNumber and OrderPlaceholder directly to get in between counting and
 * storing.
 */
#include "support/orderfixtures.h"

#include "app/mdimain.h"
#include "app/windowopeners.h"
#include "core/session.h"
#include "orders/orderplaceholder.h"
#include "support/messagescript.h"

namespace {

// "D" stands for today's eight digits, "Y" for yesterday's.
QString number(QString pattern)
{
    // Lets the data rows name a day without fixing a date: "D007" becomes today's eight digits
    // followed by 007. The digits put in contain no letters, so the second replacement cannot
    // touch the first.
    pattern.replace(QLatin1Char('D'), todayPart());
    pattern.replace(QLatin1Char('Y'), DailyNumber::datePart(QDate::currentDate().addDays(-1)));
    return pattern;
}

QList<QVariantList> headers(const QStringList &patterns, const QString &state = QStringLiteral("1"))
{
    QList<QVariantList> rows;
    for (const QString &pattern : patterns)
        rows << headerRow(int(rows.size()) + 1, number(pattern), state);
    return rows;
}

QStringList placeholderNumbers()
{
    QStringList numbers;
    // Sorted by number as text, so callers must list the numbers they expect in that order.
    for (const QStringList &row : storedRows(QStringLiteral("scd_table"), {"scd_dh", "scd_zt"}, "scd_dh")) {
        if (row.at(1) == QLatin1String("0"))
            numbers << row.at(0);
    }
    return numbers;
}

} // namespace

class OrderNumberTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void openingReservesTheDaysNextNumber_data();
    void openingReservesTheDaysNextNumber();
    void aNumberTakenBetweenCountingAndStoringGivesTheNext_data() { addBackendColumn(); addBackendRows(); }
    void aNumberTakenBetweenCountingAndStoringGivesTheNext();
    void closingUnsavedRemovesThePlaceholderAndReopeningGivesTheSameNumber_data() { addBackendColumn(); addBackendRows(); }
    void closingUnsavedRemovesThePlaceholderAndReopeningGivesTheSameNumber();
    void aWindowNotOpenedAsNewOrderReservesNothing_data() { addBackendColumn(); addBackendRows(); }
    void aWindowNotOpenedAsNewOrderReservesNothing();
    void leavingTheProgramRemovesThePlaceholderOnlyOnOk_data();
    void leavingTheProgramRemovesThePlaceholderOnlyOnOk();
    void aFailedReservationIsShownAndTheWindowStillCloses_data() { addBackendColumn(); addBackendRows(); }
    void aFailedReservationIsShownAndTheWindowStillCloses();
};

void OrderNumberTests::cleanup()
{
    closeAllWindows();
    // One test logs in as Admin; without this the next would start with that user still in the
    // session.
    Session::clear();
}

void OrderNumberTests::openingReservesTheDaysNextNumber_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("placeholders");
    QTest::addColumn<QString>("expected");
    addBackendCase("first of the day", QStringList{}, QStringList{}, QStringLiteral("001"));
    addBackendCase("after 006", QStringList{"D001", "D002", "D003", "D004", "D005", "D006"}, QStringList{},
                   QStringLiteral("007"));
    // Numbers held by placeholders count as taken just like saved ones, so two open windows do not
    // share one.
    addBackendCase("after another window's placeholder", QStringList{"D001", "D002"}, QStringList{"D003"},
                   QStringLiteral("004"));
    // Only today's numbers count: yesterday's 009 leaves today at 001.
    addBackendCase("another date's number", QStringList{"Y009"}, QStringList{}, QStringLiteral("001"));
    // The sequence is padded to three digits but may grow past them.
    addBackendCase("after 999", QStringList{"D998", "D999"}, QStringList{}, QStringLiteral("1000"));
    // Guards against comparing sequences as text, where "999" sorts above "1000" and the next
    // number would come out as 1000 a second time.
    addBackendCase("after 1000", QStringList{"D999", "D1000"}, QStringList{}, QStringLiteral("1001"));
}

void OrderNumberTests::openingReservesTheDaysNextNumber()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, saved);
    QFETCH(QStringList, placeholders);
    QFETCH(QString, expected);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QList<QVariantList> rows = headers(saved);
    for (QVariantList row : headers(placeholders, QStringLiteral("0"))) {
        // headers() started again at 1, so the placeholder gets the next free code: after two
        // saved rows it becomes testCode(3). The loop takes each row by value to allow this
        // change.
        row[0] = testCode(int(rows.size()) + 1);
        rows << row;
    }
    QVERIFY(storeRows(QStringLiteral("scd_table"), rows));

    Form4001 *window = openOrderWindow();
    QVERIFY(window);
    // The reservation is not complete when openOrderWindow returns, so the number boxes and the
    // table may be read only after this wait.
    QVERIFY(waitForReservation(window));
    QCOMPARE(window->Text.at(0)->text(), todayPart());
    QCOMPARE(window->Text.at(1)->text(), expected);
    const QList<QStringList> stored = storedRows(QStringLiteral("scd_table"), {"scd_code", "scd_zt", "scd_zdr"},
                                                 "scd_dh");
    // Exactly one row is added, and it must carry the code the window shows, state "0" and the
    // maker's name.
    QCOMPARE(stored.size(), rows.size() + 1);
    QVERIFY(stored.contains(QStringList{window->scd_code->text(), "0", "张三"}));
    QStringList held;
    for (const QString &pattern : placeholders)
        held << number(pattern);
    // Placeholders that were there before must survive. With D003 held, the list is today's 003
    // followed by the window's own 004.
    QCOMPARE(placeholderNumbers(), held << todayPart() + expected);
}

void OrderNumberTests::aNumberTakenBetweenCountingAndStoringGivesTheNext()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QDate today = QDate::currentDate();
    DbScope scope;
    QString counted;
    // This only counts and stores nothing, which leaves the gap the next step uses.
    QVERIFY(DailyNumber::next(scope, DailyNumber::orders(), today, &counted, nullptr));
    QCOMPARE(counted, QStringLiteral("001"));
    // Another station stores "001" before this one does.
    QVERIFY(storeRows(QStringLiteral("scd_table"), {headerRow(1, todayPart() + "001", "0")}));

    // Passes the outdated "001" on purpose. The store has to notice that it is taken, move on to
    // "002" and report the sequence it really used.
    const OrderPlaceholder::Reservation reservation = OrderPlaceholder::store(scope, OrderHeader{}, today, counted);
    QVERIFY2(reservation.ok, qPrintable(reservation.error));
    QCOMPARE(reservation.sequence, QStringLiteral("002"));
    QCOMPARE(placeholderNumbers(), (QStringList{todayPart() + "001", todayPart() + "002"}));
}

void OrderNumberTests::closingUnsavedRemovesThePlaceholderAndReopeningGivesTheSameNumber()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    QVERIFY(storeRows(QStringLiteral("scd_table"), {headerRow(1, todayPart() + "001")}));
    Form4001 *window = openOrderWindow();
    QVERIFY(window);
    QVERIFY(waitForReservation(window));
    QCOMPARE(window->Text.at(1)->text(), QStringLiteral("002"));

    // The pointer turns null once the window is destroyed. That happens through the event loop
    // after the key press, so the check has to retry.
    QPointer<Form4001> guard(window);
    QTest::keyClick(window->Text.at(6), Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    QCOMPARE(placeholderNumbers(), QStringList());
    // The saved order 001 must remain; only the window's own placeholder goes. With 002 free
    // again, the next window gets it and the day's sequence has no gap.
    QCOMPARE(rowCount(QStringLiteral("scd_table")), 1);

    window = openOrderWindow();
    QVERIFY(window);
    QVERIFY(waitForReservation(window));
    QCOMPARE(window->Text.at(1)->text(), QStringLiteral("002"));
}

void OrderNumberTests::aWindowNotOpenedAsNewOrderReservesNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    Form4001 *window = openOrderWindow(false);
    QVERIFY(window);
    // Waits for the timer to stop before looking, so that a reservation started by it would
    // already show up in the box and the table.
    QTRY_VERIFY(!window->Timer1->isActive());
    QCOMPARE(window->Text.at(1)->text(), QString());
    QCOMPARE(rowCount(QStringLiteral("scd_table")), 0);
}

void OrderNumberTests::leavingTheProgramRemovesThePlaceholderOnlyOnOk_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("leave");
    addBackendCase("ok", true);
    addBackendCase("cancel", false);
}

void OrderNumberTests::leavingTheProgramRemovesThePlaceholderOnlyOnOk()
{
    QFETCH(Backend, backend);
    QFETCH(bool, leave);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    // The login must come before the window is opened, because the window takes the user's name
    // into Text.at(2).
    Session::logIn(QStringLiteral("Admin"));
    MDImain *main = WindowRegistry::get<MDImain>();
    main->showNormal();
    main->resize(1300, 900);
    QVERIFY(WindowOpeners::canOpen(u"Form4001"));
    // Opened by name through WindowOpeners with the main window present, so that closing the main
    // window reaches this one.
    auto *window = qobject_cast<Form4001 *>(WindowOpeners::open(u"Form4001"));
    QVERIFY(window);
    QCOMPARE(window->Text.at(2)->text(), QStringLiteral("Admin"));
    QVERIFY(waitForReservation(window));
    QCOMPARE(placeholderNumbers(), QStringList{todayPart() + "001"});

    QPointer<Form4001> guard(window);
    MessageScript script;
    // Queued before close(), which asks its question during the call.
    script.answer(leave ? MessageAnswer::Ok : MessageAnswer::Cancel);
    main->close();
    QCOMPARE(script.messages(), QStringList{QStringLiteral("确定是否退出？")});
    if (leave) {
        QTRY_VERIFY(!guard);
        QCOMPARE(placeholderNumbers(), QStringList());
    } else {
        // Gives a delayed deletion time to happen. Checked at once, the window would still exist
        // even if it were already due to be destroyed.
        QTest::qWait(50);
        QVERIFY(guard);
        QCOMPARE(placeholderNumbers(), QStringList{todayPart() + "001"});
    }
}

void OrderNumberTests::aFailedReservationIsShownAndTheWindowStillCloses()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    // A header table that refuses every placeholder: the unique number is
    // taken by nothing, the insert fails for another reason.
    DbScope scope;
    QVERIFY(!RunSql(scope, QStringLiteral("drop table scd_table")).failed());
    MessageScript script;
    // Queued before the window opens, because the reservation that fails starts on its own from
    // opening.
    script.answer(MessageAnswer::Ok);
    Form4001 *window = openOrderWindow();
    QVERIFY(window);
    QTRY_VERIFY(!window->Timer1->isActive());
    // Neither a code nor a number may stay in the window, since no row stands behind them.
    QCOMPARE(window->scd_code->text(), QString());
    QCOMPARE(window->Text.at(1)->text(), QString());
    QCOMPARE(script.shown().size(), 1);
    // Only the ending is compared; the text before it is left open.
    QVERIFY(script.shown().at(0).text.endsWith(QStringLiteral("，请重新操作！")));
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));

    QPointer<Form4001> guard(window);
    window->Command5->click();
    QTRY_VERIFY(!guard);
    // Still one message: closing a window that holds no placeholder must not report a second
    // failure, although the table is gone.
    QCOMPARE(script.shown().size(), 1);
}

QObject *makeOrderNumberTests()
{
    return new OrderNumberTests;
}

#include "tst_ordernumber.moc"
