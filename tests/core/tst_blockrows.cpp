/*
 * Reads the same select in two ways and compares the results: once through RunSql, once through a
 * plain QSqlQuery loop that builds its own RecordSet. Each data row gives one select expression
 * over a single stored scd_table row. The test first calls ReadBlockRows directly to learn whether
 * that type comes in blocks, then compares the two record sets, and at last checks the value
 * against a literal, so that an error common to both reads still shows.
 */
#include "support/datafixtures.h"

#include "core/blockrows.h"
#include "core/dbscope.h"
#include "core/recordset.h"
#include "core/runsql.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// On the server a select's rows come to the record set a block at a time.
// Each value must be what the driver's own read of one value after another
// gives the record set: the same type, the same value, null as null, the
// empty text as "", a long text whole.

namespace {

// 5003 characters, or 15003 bytes in UTF-8. The ASCII tail differs from the rest, so a text cut
// short at the end cannot pass for the whole.
const QString LongText = QString(5000, QChar(u'长')) + QStringLiteral("end");

// The select read value by value through Qt's driver, as a record set.
std::unique_ptr<RecordSet> readValueByValue(DbScope &scope, const QString &sql, QString *error)
{
    std::shared_ptr<DbConnection> connection = scope.connection(error);
    if (!connection)
        return nullptr;
    QSqlQuery query(connection->database());
    // Has to be set before exec(), since Qt applies it to the result that exec() creates.
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        *error = query.lastError().text();
        return nullptr;
    }
    QStringList columns;
    // The names come from the executed query's record, so they are there even when the select
    // gives no rows.
    for (int c = 0; c < query.record().count(); ++c)
        columns << query.record().fieldName(c);
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int c = 0; c < columns.size(); ++c)
            row << query.value(c);
        rows << row;
    }
    return std::make_unique<RecordSet>(connection, tableOfSelect(sql), columns, rows);
}

} // namespace

class BlockRowsTests : public QObject
{
    Q_OBJECT

private slots:
    void valuesAreThoseOfTheValueByValueRead_data();
    void valuesAreThoseOfTheValueByValueRead();
};

void BlockRowsTests::valuesAreThoseOfTheValueByValueRead_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<bool>("inBlocks");
    QTest::addColumn<QVariant>("expected");
    // The table's own columns, typed by the schema.
    QTest::newRow("text") << "scd_code" << true << QVariant(QStringLiteral("K1"));
    QTest::newRow("empty text") << "scd_sm" << true << QVariant(QString());
    // An invalid QVariant as the expected value means null: the test then wants an invalid value
    // back and skips the comparison with the literal.
    QTest::newRow("null text") << "scd_zzgy" << true << QVariant();
    QTest::newRow("integer") << "scd_ver" << true << QVariant(qlonglong(7));
    // As a double this sum is 0.30000000000000004, not 0.3, so it takes 17 significant digits to
    // write it out in full.
    QTest::newRow("double") << "scd_tjhj" << true << QVariant(0.1 + 0.2);
    QTest::newRow("null double") << "scd_zlhj" << true << QVariant();
    QTest::newRow("date") << "scd_scrq" << true << QVariant(QDate(2026, 12, 31));
    QTest::newRow("null date") << "scd_zdrq" << true << QVariant();
    QTest::newRow("chinese text") << "scd_cpmc" << true << QVariant(QStringLiteral("石英石板"));
    QTest::newRow("long text") << "scd_sccj" << true << QVariant(LongText);
    // Computed columns, typed as the driver hands them over.
    QTest::newRow("computed empty text") << "scd_sm || '' as v" << true << QVariant(QString());
    QTest::newRow("computed null") << "cast(null as text) as v" << true << QVariant();
    QTest::newRow("computed integer") << "scd_ver * 2 as v" << true << QVariant(qlonglong(14));
    QTest::newRow("count") << "(select count(*) from scd_table) as v" << true << QVariant(qlonglong(1));
    QTest::newRow("computed double") << "scd_tjhj * 2 as v" << true << QVariant((0.1 + 0.2) * 2);
    QTest::newRow("exact numeric") << "cast(1.25 as numeric) as v" << true << QVariant(1.25);
    // Taking an integer from a date gives a date on the server, here the day before 2026-12-31.
    QTest::newRow("computed date") << "scd_scrq - 1 as v" << true << QVariant(QDate(2026, 12, 30));
    QTest::newRow("timestamp") << "cast('2026-12-31 10:11:12.345' as timestamp) as v" << true
                               << QVariant(QDateTime(QDate(2026, 12, 31), QTime(10, 11, 12, 345)));
    QTest::newRow("computed long text") << "scd_sccj || 'x' as v" << true << QVariant(LongText + u'x');
    // A type the block read leaves to the driver's own read.
    QTest::newRow("time of day") << "cast('10:11:12' as time) as v" << false << QVariant(QTime(10, 11, 12));
}

void BlockRowsTests::valuesAreThoseOfTheValueByValueRead()
{
    QFETCH(QString, fields);
    QFETCH(bool, inBlocks);
    QFETCH(QVariant, expected);
    TestDatabase db(Backend::Server);
    REQUIRE_DATABASE(db);
    QString error;
    // Positions follow the column order of scd_table, for example 2 for scd_scrq and 18 for
    // scd_ver. Positions left unset hold invalid variants and supply the null cases; position 9 is
    // set to a null QString instead, and scd_sm is expected back as empty text.
    QVariantList order(19);
    order[0] = QStringLiteral("K1");
    order[2] = QDate(2026, 12, 31);
    order[6] = QStringLiteral("石英石板");
    order[8] = LongText;
    order[9] = QString();
    order[10] = 0.1 + 0.2;
    order[18] = qlonglong(7);
    QVERIFY2(replaceRows(QStringLiteral("scd_table"), {order}, &error), qPrintable(error));

    const QString sql = QStringLiteral("select %1 from scd_table").arg(fields);
    DbScope scope;
    {
        // Which way the rows come.
        std::shared_ptr<DbConnection> connection = scope.connection(&error);
        QVERIFY2(connection, qPrintable(error));
        QSqlQuery query(connection->database());
        query.setForwardOnly(true);
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
        QList<QVariantList> rows;
        QSqlError failure;
        // The query has been executed but not stepped with next(), so the block read starts before
        // the first row.
        const BlockRead read = ReadBlockRows(query, &rows, &failure);
        QCOMPARE(read, inBlocks ? BlockRead::Read : BlockRead::NotSuitable);
        // NotSuitable must leave the list empty: a row added before giving up would come twice
        // once the driver's own read follows.
        QCOMPARE(rows.size(), inBlocks ? 1 : 0);
    }
    const std::unique_ptr<RecordSet> plain = readValueByValue(scope, sql, &error);
    QVERIFY2(plain, qPrintable(error));
    DbResult rs = RunSql(scope, sql);
    QVERIFY2(rs, qPrintable(rs.errorText()));
    QCOMPARE(rs->recordCount(), 1);
    QCOMPARE(plain->recordCount(), 1);
    QCOMPARE(rs->fieldName(0), plain->fieldName(0));
    const QVariant got = rs->field(0);
    const QVariant want = plain->field(0);
    // QVariant's == converts between number types, so an int 7 equals a qlonglong 7; the types are
    // therefore compared on their own before the values.
    QCOMPARE(got.metaType(), want.metaType());
    QCOMPARE(got.isNull(), want.isNull());
    QCOMPARE(got, want);
    QCOMPARE(got.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(got.metaType(), expected.metaType());
        QCOMPARE(got, expected);
    }
    if (got.typeId() == QMetaType::QString) {
        // "" stays "", never null.
        QCOMPARE(got.toString().isNull(), false);
        // The size shows a cut text at a glance: 5003 for the stored long text, 5004 for the
        // computed one with "x" added.
        QCOMPARE(got.toString().size(), expected.toString().size());
    }
}

QObject *makeBlockRowsTests()
{
    return new BlockRowsTests;
}

#include "tst_blockrows.moc"
