/*
 * Checks how receipts get their numbers: the day's date digits followed by a sequence of at least
 * three digits. Opening the window already stores an unconfirmed row that holds the number, and
 * closing it unsaved gives the number back. Two tests go through the window; the third calls the
 * counting and storing steps directly so that another row can slip in between them.
 */
#include "receiptfixtures.h"

#include "purchasing/receiptplaceholder.h"

namespace {

// "D" stands for today's eight digits, "Y" for yesterday's.
QString number(QString pattern)
{
    // The dates put in are digits, so the second replacement cannot touch the result of the first.
    // Other characters stay, which turns "D1000" into today's digits followed by 1000.
    pattern.replace(QLatin1Char('D'), todayPart());
    pattern.replace(QLatin1Char('Y'), DailyNumber::datePart(QDate::currentDate().addDays(-1)));
    return pattern;
}

// Takes in unconfirmed rows as well as saved ones, sorted by number, so a test can compare the
// whole table at once.
QStringList receiptNumbers()
{
    QStringList numbers;
    for (const QStringList &row : storedRows(QStringLiteral("cgrk_table"), {"cgrk_id"}, "cgrk_id"))
        numbers << row.at(0);
    return numbers;
}

} // namespace

class ReceiptNumberTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }

    void openingReservesTheDaysNextNumber_data();
    void openingReservesTheDaysNextNumber();
    void anUnsavedCloseFreesItsNumber_data() { addBackendColumn(); addBackendRows(); }
    void anUnsavedCloseFreesItsNumber();
    void aNumberTakenBetweenCountingAndStoringGivesTheNext_data() { addBackendColumn(); addBackendRows(); }
    void aNumberTakenBetweenCountingAndStoringGivesTheNext();
};

// `stored` holds patterns for number(), while `expected` is the sequence alone, without the date
// digits.
void ReceiptNumberTests::openingReservesTheDaysNextNumber_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("expected");
    addBackendCase("first of the day", QStringList{}, QStringLiteral("001"));
    // The highest sequence decides, not the row count or the row stored last: 7 + 1 = 8, padded to
    // 008.
    addBackendCase("after 007", QStringList{"D001", "D007", "D003"}, QStringLiteral("008"));
    addBackendCase("another date's number only", QStringList{"Y009"}, QStringLiteral("001"));
    // Three digits are a minimum width, so the sequence grows to four.
    addBackendCase("after 999", QStringList{"D998", "D999"}, QStringLiteral("1000"));
    // Compared as text, "999" would beat "1000" and give 1000 a second time; compared as numbers,
    // the next one is 1001.
    addBackendCase("after 1000", QStringList{"D999", "D1000"}, QStringLiteral("1001"));
}

void ReceiptNumberTests::openingReservesTheDaysNextNumber()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, stored);
    QFETCH(QString, expected);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    QList<QVariantList> rows;
    for (const QString &pattern : stored)
        rows << receiptRow(int(rows.size()) + 1, number(pattern));
    // A today-prefixed number made yesterday still counts.
    if (!rows.isEmpty())
        rows.last()[4] = QDate::currentDate().addDays(-1);
    // Field 4 is the date made, cgrk_zdrq. In "after 999" it is the D999 row that carries
    // yesterday's date; counting by that date would find 998 and offer 999 again, so the digits in
    // cgrk_id have to decide.
    QVERIFY(storeRows(QStringLiteral("cgrk_table"), rows));

    Form2001 *window = openReceipt();
    QVERIFY(window);
    QCOMPARE(window->Text.at(0)->text(), todayPart());
    QCOMPARE(window->Text.at(1)->text(), expected);
    const QList<QStringList> held = storedRows(QStringLiteral("cgrk_table"), {"cgrk_code", "cgrk_id", "cgrk_sfqd"},
                                               "cgrk_id");
    // The row is there as soon as the window is open, under the window's own code and with "0" in
    // cgrk_sfqd, which a save turns into "1".
    QVERIFY(held.contains(QStringList{window->Lab_stcode->text(), todayPart() + expected, "0"}));
    QCOMPARE(held.size(), rows.size() + 1);
}

void ReceiptNumberTests::anUnsavedCloseFreesItsNumber()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    ReceiptFormats formats;
    QVERIFY(storeRows(QStringLiteral("cgrk_table"), {receiptRow(1, todayPart() + "001")}));
    Form2001 *window = openReceipt();
    QVERIFY(window);
    QCOMPARE(window->Text.at(1)->text(), QStringLiteral("002"));
    window->Command6->click();
    // The window may disappear only after events have run, so this waits.
    QTRY_VERIFY(!WindowRegistry::find<Form2001>());
    QCOMPARE(receiptNumbers(), QStringList{todayPart() + "001"});

    window = openReceipt();
    QVERIFY(window);
    // 002 comes up again and not 003, because the closed window's row is gone.
    QCOMPARE(window->Text.at(1)->text(), QStringLiteral("002"));
}

void ReceiptNumberTests::aNumberTakenBetweenCountingAndStoringGivesTheNext()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QDate today = QDate::currentDate();
    DbScope scope;
    QString counted;
    // Counting stores nothing, so "001" is still free for someone else to take.
    QVERIFY(DailyNumber::next(scope, ReceiptPlaceholder::receipts(), today, &counted, nullptr));
    QCOMPARE(counted, QStringLiteral("001"));
    {
        // Another station stores "001"; on the server through a connection
        // of its own, as each scope opens one there.
        DbScope otherScope;
        const QVariantList row = receiptRow(1, todayPart() + "001", "0");
        QVERIFY(!RunSql(otherScope,
                        QStringLiteral("insert into cgrk_table (cgrk_code, cgrk_id, cgrk_zdrq, cgrk_sfqd) values (?, ?, ?, ?)"),
                        {row.at(0), row.at(1), row.at(4), row.at(9)})
                     .failed());
    }
    ReceiptHeader header;
    header.madeDate = today.toString(QStringLiteral("yyyy-MM-dd"));
    header.amount = QStringLiteral("0");
    // `counted` is out of date by now. store() still succeeds but moves on to the next number, so
    // the one to use is in the reservation and not in `counted`.
    const ReceiptPlaceholder::Reservation reservation = ReceiptPlaceholder::store(scope, header, today, counted);
    QVERIFY2(reservation.ok, qPrintable(reservation.error));
    QCOMPARE(reservation.sequence, QStringLiteral("002"));
    // The other station's row is still there beside the new one.
    QCOMPARE(receiptNumbers(), (QStringList{todayPart() + "001", todayPart() + "002"}));
}

QObject *makeReceiptNumberTests()
{
    return new ReceiptNumberTests;
}

#include "tst_receiptnumber.moc"
