/*
 * Checks that RowStream, which reads a select into a sheet::RowBlock a block at a time, gives the
 * same cell texts as a record set from RunSql, and that appendG15 writes doubles as
 * QString::number does with 15 digits. A database test first opens a TestDatabase, then seeds
 * rows, and only then starts a stream on a DbScope. Most of those tests run once per backend, with
 * the local file and the server told apart where their behaviour differs. The remaining tests look
 * at the end of a stream: what it still locks, and how it reports a select that fails at the start
 * or part way.
 */
#include "support/datafixtures.h"

#include "core/dbscope.h"
#include "core/rowstream.h"
#include "core/valuetext.h"
#include "platform/grid/rowblock.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

namespace {

// Every cell of every row a stream gives for `sql`, all columns in order.
QList<QStringList> streamed(DbScope &scope, const QString &sql, QString *error, int blockRows = 500)
{
    RowStream stream(scope, sql);
    // The stream takes zero-based column indices, whereas the cells of a row in the block count
    // from 1, hence the shifted loop below.
    QList<int> cells;
    for (int c = 0; c < stream.columnCount(); ++c)
        cells << c;
    QList<QStringList> out;
    sheet::RowBlock block;
    const auto take = [&] {
        for (const sheet::RowContent &row : block.takeRows()) {
            QStringList texts;
            for (int c = 1; c <= cells.size(); ++c)
                texts << row.text(c);
            out << texts;
        }
    };
    // take() empties the block after each read, so the same block serves the whole stream. The
    // call after the loop collects rows that the last read may have added before it returned
    // false.
    while (stream.read(block, cells, blockRows))
        take();
    take();
    *error = stream.errorText();
    return out;
}

// The same cells as a record set of the select shows them.
QList<QStringList> recordSetTexts(DbScope &scope, const QString &sql)
{
    QList<QStringList> out;
    DbResult rs = RunSql(scope, sql);
    // A failed select gives an empty list, so callers check the number of rows before they compare
    // anything.
    if (!rs)
        return out;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList texts;
        for (int c = 0; c < rs->fieldCount(); ++c)
            texts << ValueText(rs->field(c));
        out << texts;
    }
    return out;
}

QVariantList material(const QString &code, const QVariant &name, const QVariant &remark, const QVariant &price)
{
    // Values go in by column position, in the order that select * returns them. Positions that are
    // not set stay invalid QVariants.
    QVariantList row(20);
    row[0] = code;
    row[1] = code.toUpper();
    row[2] = name;
    row[10] = price;
    row[13] = remark;
    return row;
}

// Rows long enough to fill several blocks and several pages of the file.
bool seedMany(int rows, QString *error)
{
    QList<QVariantList> all;
    // 400 of these characters take 1200 bytes in UTF-8, so 1200 rows come to about 1.4 MB and 3000
    // rows to about 3.6 MB.
    const QString filler = QString(400, QChar(u'料'));
    for (int i = 0; i < rows; ++i)
        all << material(QStringLiteral("r%1").arg(i, 5, 10, QLatin1Char('0')), filler, QStringLiteral("x"), i / 4.0);
    DbScope scope;
    DbTransaction transaction(scope);
    // The commit is reached only when replaceRows has succeeded.
    return replaceRows(QStringLiteral("ylsx_table"), all, error) && transaction.commit();
}

// True when another connection can take the data table for itself at once
// (the local file: an exclusive transaction; the server: an exclusive lock).
bool anotherConnectionCanWrite(Backend backend, QString *error)
{
    QString openError;
    auto other = backend == Backend::Local
                     ? DbConnection::openFile(Db::localDatabasePath(), Db::localDatabasePassword(), false, &openError)
                     : DbConnection::openServer(&openError);
    if (!other) {
        *error = openError;
        return false;
    }
    // Declared after the connection it uses, so it is destroyed before it.
    QSqlQuery query(other->database());
    bool ok;
    if (backend == Backend::Local) {
        // EXCLUSIVE asks for the lock at BEGIN rather than at the first write, so a conflict shows
        // up in this one statement. The ROLLBACK gives the lock back.
        ok = query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        if (ok)
            query.exec(QStringLiteral("ROLLBACK"));
    } else {
        QSqlDatabase db = other->database();
        db.transaction();
        // This mode conflicts even with the lock a plain select holds until its transaction ends,
        // and NOWAIT turns the wait into an error. PostgreSQL accepts LOCK TABLE only inside a
        // transaction, hence the one opened just before.
        ok = query.exec(QStringLiteral("LOCK TABLE ylsx_table IN ACCESS EXCLUSIVE MODE NOWAIT"));
        db.rollback();
    }
    if (!ok)
        *error = query.lastError().text();
    return ok;
}

} // namespace

class RowStreamTests : public QObject
{
    Q_OBJECT

private slots:
    void numberTextIsTheFifteenDigitText_data();
    void numberTextIsTheFifteenDigitText();
    void numberTextAgreesOverTheWholeRangeOfDoubles();

    // Data slots that vary nothing but the backend are written inline; the tests fetch it from the
    // column named backend.
    void cellsAreTheTextsARecordSetShows_data() { addBackendColumn(); addBackendRows(); }
    void cellsAreTheTextsARecordSetShows();

    void storedDayTextsAreTheTextsARecordSetShows();

    void streamEndedOrGivenUpHoldsNothingOpen_data();
    void streamEndedOrGivenUpHoldsNothingOpen();

    void failurePartWayStopsTheStreamWithTheDatabaseError_data() { addBackendColumn(); addBackendRows(); }
    void failurePartWayStopsTheStreamWithTheDatabaseError();

    void selectThatCannotRunFailsAtOnce_data() { addBackendColumn(); addBackendRows(); }
    void selectThatCannotRunFailsAtOnce();
};

void RowStreamTests::numberTextIsTheFifteenDigitText_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("price") << 25.5;
    QTest::newRow("negative") << -12.25;
    QTest::newRow("third") << 1.0 / 3;
    QTest::newRow("sum with binary noise") << 0.1 + 0.2;
    // The .5 is the 16th digit and is held exactly, so this is a true tie, and both functions must
    // break it the same way.
    QTest::newRow("tie at the 16th digit") << 763287067388048.5;
    // The digits after the 15th round up and carry through the nines, giving 8273.559441168 once
    // trailing zeros are dropped.
    QTest::newRow("scaled noise") << 8273.5594411679995;
    QTest::newRow("15 integer digits") << 123456789012345.0;
    QTest::newRow("exponent from 1e15") << 1e15;
    QTest::newRow("large") << 1e20;
    QTest::newRow("smallest plain") << 0.0001;
    QTest::newRow("below 0.0001") << 0.000012;
    // The smallest positive double, which 15 digits show as 4.94065645841247e-324.
    QTest::newRow("subnormal") << 5e-324;
    QTest::newRow("largest") << DBL_MAX;
    QTest::newRow("negative zero") << -0.0;
}

void RowStreamTests::numberTextIsTheFifteenDigitText()
{
    QFETCH(double, value);
    // The leading x shows that appendG15 adds to the text and keeps what is already there.
    QString text = QStringLiteral("x");
    appendG15(text, value);
    QCOMPARE(text, QStringLiteral("x") + QString::number(value, 'g', 15));
}

void RowStreamTests::numberTextAgreesOverTheWholeRangeOfDoubles()
{
    // With a fixed seed this generator gives the same sequence on each run, so a mismatch can be
    // reproduced.
    std::mt19937_64 random(13);
    int mismatches = 0;
    QString first;
    for (int i = 0; i < 300000; ++i) {
        double value;
        // Even rounds take 64 random bits as a double, which reaches all exponents; infinities and
        // NaNs are skipped. Odd rounds divide a whole number between -1E+12 and 1E+12 by a power
        // of ten from 1 to 1E+8.
        if (i % 2 == 0) {
            const quint64 bits = random();
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value))
                continue;
        } else {
            // Prices and quantities: a few decimals over a wide range.
            value = double(qint64(random() % 2000000000000ULL) - 1000000000000LL) / std::pow(10.0, double(random() % 9));
        }
        QString text;
        appendG15(text, value);
        // The counter moves only when the texts differ, and only the first differing value is
        // kept. Its 17 digits are enough to identify the double exactly.
        if (text != QString::number(value, 'g', 15) && mismatches++ == 0)
            first = QString::number(value, 'g', 17);
    }
    QVERIFY2(mismatches == 0, qPrintable(first));
}

void RowStreamTests::cellsAreTheTextsARecordSetShows()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QString longText = QString(3000, QChar(u'长')) + QStringLiteral("end");
    QString error;
    // Besides nulls, tabs, quotes and long texts, the rows cover the steps in UTF-8 length: U+07FF
    // is the last character of two bytes, U+0800 the first of three, and the emoji needs four
    // bytes and a surrogate pair in a QString.
    QVERIFY2(replaceRows(QStringLiteral("ylsx_table"),
                         {
                             material("a", QStringLiteral("石英砂"), QStringLiteral("备注"), 25.5),
                             material("b", QStringLiteral("left\tright"), QString(), 0.0),
                             material("c", QVariant(), QVariant(), QVariant()),
                             material("d", longText, QStringLiteral("x"), 1.0 / 3),
                             material("e", QStringLiteral("O'Neil \"50%\""), longText, 1e20),
                             material("f", QStringLiteral(" spaced "), QStringLiteral("\n"), -0.000012),
                             material("g", QStringLiteral("12"), QStringLiteral("3.50"), 123456789012345.0),
                             material("h", QStringLiteral("café Ø ü"), QStringLiteral("a€𝄞b𠀀"), 2.0),
                             material("i", QStringLiteral("\u00a0x\u07ff\u0800\uffff"), QStringLiteral("😀"), 3.0),
                         },
                         &error),
             qPrintable(error));
    DbScope scope;
    if (backend == Backend::Local) {
        // The local engine keeps what it is given: a text in a number column.
        QVERIFY(!RunSql(scope, QStringLiteral("update ylsx_table set ylsx_jhdj = ? where ylsx_code = 'g'"),
                        {QStringLiteral("abc")}).failed());
        // Bytes that are no UTF-8: cut short, overlong, a surrogate, a stray
        // continuation byte, each before and after good text.
        QVERIFY(!RunSql(scope, QStringLiteral("update ylsx_table set ylsx_name = CAST(x'41e4b8' AS TEXT), "
                                              "ylsx_sm = CAST(x'e08080e4b8ade4b8' AS TEXT), "
                                              "ylsx_bm = CAST(x'eda080c3a980e6' AS TEXT) where ylsx_code = 'h'"))
                     .failed());
        // A leading byte order mark, which a record set drops.
        QVERIFY(!RunSql(scope, QStringLiteral("update ylsx_table set ylsx_name = CAST(x'efbbbf41efbbbf' AS TEXT) "
                                              "where ylsx_code = 'i'"))
                     .failed());
    }
    // No order is given, and rows are compared by position, so both reads have to deliver them in
    // the same sequence.
    const QString sql = QStringLiteral("select * from ylsx_table");
    const QList<QStringList> expected = recordSetTexts(scope, sql);
    QCOMPARE(expected.size(), 9);
    // Three rows per block spread the nine rows over several reads, so texts must survive the
    // reuse of the block.
    const QList<QStringList> got = streamed(scope, sql, &error, 3);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(got.size(), expected.size());
    for (int r = 0; r < got.size(); ++r) {
        // value(c) returns an empty text for a cell the stream left out, so a short row fails the
        // comparison instead of indexing out of range.
        for (int c = 0; c < expected[r].size(); ++c)
            QCOMPARE(got[r].value(c), expected[r][c]);
    }
    // Makes sure the 3003-character text really came through in full, and not merely that both
    // sides agree.
    QVERIFY(std::any_of(got.cbegin(), got.cend(), [&](const QStringList &row) { return row.value(2) == longText; }));
}

void RowStreamTests::storedDayTextsAreTheTextsARecordSetShows()
{
    // The local file keeps whatever text a date column is given.
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    // Real days stand next to near misses: 2012 is a leap year and 2011 is not, month 13 does not
    // exist, and the years 0999 and 1000 lie on either side of a boundary. The last entry is a
    // null text and is bound as a null value.
    const QStringList days{QStringLiteral("2011-03-11"), QStringLiteral("2012-02-29"), QStringLiteral("2011-02-29"),
                           QStringLiteral("2011-13-01"), QStringLiteral("0999-01-01"), QStringLiteral("1000-01-01"),
                           QStringLiteral("2011-03-11 08:30:00"), QStringLiteral(" 2011-03-11"),
                           QStringLiteral("2011/03/11"), QStringLiteral("20110311"), QStringLiteral("2011-3-11"),
                           QStringLiteral("２０１１-03-11"), QString()};
    DbScope scope;
    for (int i = 0; i < days.size(); ++i) {
        QVERIFY(!RunSql(scope, QStringLiteral("insert into scd_mx_table (scd_mx_code, scd_mx_scrq) values (?, ?)"),
                        {QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')),
                         days.at(i).isNull() ? QVariant() : QVariant(days.at(i))})
                     .failed());
    }
    // The codes t00 to t12 are padded to two digits, so ordering by code returns the days in the
    // order of the list.
    const QString sql = QStringLiteral("select scd_mx_code, scd_mx_scrq from scd_mx_table order by scd_mx_code");
    const QList<QStringList> expected = recordSetTexts(scope, sql);
    QCOMPARE(expected.size(), days.size());
    // Pins one plain day to its literal text, since comparing the two readers alone would not
    // notice both changing together.
    QCOMPARE(expected.first().value(1), QStringLiteral("2011-03-11"));
    QString error;
    QCOMPARE(streamed(scope, sql, &error), expected);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void RowStreamTests::streamEndedOrGivenUpHoldsNothingOpen_data()
{
    addBackendColumn();
    QTest::addColumn<bool>("toTheEnd");
    addBackendCase("read to the end", true);
    addBackendCase("given up after one block", false);
}

void RowStreamTests::streamEndedOrGivenUpHoldsNothingOpen()
{
    QFETCH(Backend, backend);
    QFETCH(bool, toTheEnd);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedMany(1200, &error), qPrintable(error));
    DbScope scope;
    // Held by pointer so that the given-up case can destroy the stream while the scope lives on.
    std::unique_ptr<RowStream> stream = std::make_unique<RowStream>(scope, QStringLiteral("select * from ylsx_table"));
    QVERIFY2(!stream->failed(), qPrintable(stream->errorText()));
    sheet::RowBlock block;
    int read = 0;
    do {
        // Emptying the block first makes rowCount() count just this read: 500, 500 and 200 add up
        // to 1200.
        block.takeRows();
        stream->read(block, {0}, 500);
        read += block.rowCount();
    } while (toTheEnd && !stream->atEnd());
    QCOMPARE(read, toTheEnd ? 1200 : 500);
    // Only the given-up stream is destroyed. The one read to the end still exists during the lock
    // check, so reaching the end must itself release everything.
    if (!toTheEnd)
        stream.reset();
    QVERIFY(!stream || !stream->failed());
    // The scope is still alive here, so the locks have to be gone without its help.
    QVERIFY2(anotherConnectionCanWrite(backend, &error), qPrintable(error));
}

void RowStreamTests::failurePartWayStopsTheStreamWithTheDatabaseError()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    QVERIFY2(seedMany(3000, &error), qPrintable(error));
    DbScope scope;
    QString serverProcess;
    if (backend == Backend::Local) {
        // Damage a page near the end of the file, where the last rows are.
        DbConnection::releaseLocal();
        QFile file(Db::localDatabasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Nine tenths into the file lies well beyond the first 500 rows, so the first read still
        // succeeds and the failure comes later.
        QVERIFY(file.seek(file.size() * 9 / 10));
        QVERIFY(file.write(QByteArray(64, '\x5a')) == 64);
        file.close();
    } else {
        // The process id belongs to this scope's session. The stream is opened on the same scope,
        // so ending that process cuts the stream off.
        DbResult pid = RunSql(scope, QStringLiteral("select pg_backend_pid() as pid"));
        QVERIFY(pid && !pid->eof());
        serverProcess = pid->text(QStringLiteral("pid"));
    }
    RowStream stream(scope, QStringLiteral("select ylsx_code, ylsx_name from ylsx_table"));
    QVERIFY2(!stream.failed(), qPrintable(stream.errorText()));
    sheet::RowBlock block;
    QVERIFY(stream.read(block, {0, 1}, 500));
    if (backend == Backend::Server) {
        // The server goes away under the open stream.
        DbScope admin;
        // Sent through a second scope while the stream is still open on the first.
        DbResult ended = RunSql(admin, QStringLiteral("select pg_terminate_backend(?)"), {serverProcess.toInt()});
        QVERIFY2(ended, qPrintable(ended.errorText()));
    }
    // The block is not emptied between these reads, so its rows add up. The loop ends only because
    // a failed read returns false.
    while (stream.read(block, {0, 1}, 500)) {
    }
    QVERIFY(stream.failed());
    QVERIFY(!stream.errorText().isEmpty());
    QVERIFY(stream.atEnd());
    // Rows delivered before the failure stay in the block: at least the first 500, but never all
    // 3000.
    QVERIFY(block.rowCount() >= 500);
    QVERIFY(block.rowCount() < 3000);
    // A failed stream stays failed; another read does not start it again.
    QVERIFY(!stream.read(block, {0, 1}, 500));
}

void RowStreamTests::selectThatCannotRunFailsAtOnce()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    DbScope scope;
    RowStream stream(scope, QStringLiteral("select no_such_column from ylsx_table"));
    // The error is already there after construction, before anything has been read.
    QVERIFY(stream.failed());
    QVERIFY(!stream.errorText().isEmpty());
    sheet::RowBlock block;
    QVERIFY(!stream.read(block, {0}, 10));
    QCOMPARE(block.rowCount(), 0);
}

QObject *makeRowStreamTests()
{
    // The object has no parent, so the caller has to delete it.
    return new RowStreamTests;
}

#include "tst_rowstream.moc"
