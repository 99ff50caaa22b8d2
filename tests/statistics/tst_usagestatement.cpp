/*
 * Checks the SQL text and the bound values built for the usage statistics, with no database
 * involved. BuildUsageSummary turns the chosen conditions into a grouped statement, and
 * BuildUsageDetailCondition narrows an existing condition to one listed row. Each test reads its
 * cases from the _data slot of the same name. Placeholders are counted against values in both
 * tests, because the two lists must stay in step for binding to work.
 */
#include "statistics/usagestatement.h"

#include <QTest>

Q_DECLARE_METATYPE(UsageConditions)
Q_DECLARE_METATYPE(UsageSplit)
Q_DECLARE_METATYPE(UsageRowKeys)

namespace {

const QDate Sep1(2011, 9, 1);
const QDate Sep30(2011, 9, 30);
const QDate Oct1(2011, 10, 1);
const QDate Oct31(2011, 10, 31);

// Fills both date ranges even when their flags are off, so a builder that looked at the dates
// instead of the flags would fail the "nothing chosen" case.
UsageConditions conditions(bool production, bool order, const QString &product, const QString &workshop,
                           UsageSplit split = {})
{
    UsageConditions c;
    c.productionDates = production;
    c.productionFrom = Sep1;
    c.productionTo = Sep30;
    c.orderDates = order;
    c.orderFrom = Oct1;
    c.orderTo = Oct31;
    c.product = product;
    c.workshop = workshop;
    c.split = split;
    return c;
}

} // namespace

class UsageStatementTests : public QObject
{
    Q_OBJECT

private slots:
    void summaryStatementFollowsTheControls_data();
    void summaryStatementFollowsTheControls();
    void detailConditionAddsTheRowKeys_data();
    void detailConditionAddsTheRowKeys();
};

// An empty "where" marks the case that must be refused for want of a condition; the other cases
// give the exact text and values.
void UsageStatementTests::summaryStatementFollowsTheControls_data()
{
    QTest::addColumn<UsageConditions>("input");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("keys");

    const QStringList plainKeys{"scd_pf_ylid", "scd_pf_ylmc", "scd_pf_bm"};
    QTest::newRow("nothing chosen") << conditions(false, false, {}, {}) << QString() << QVariantList() << plainKeys;
    // The last day is inclusive, so the upper bound is the day after it with a strict comparison:
    // 31 October becomes < 1 November.
    QTest::newRow("order dates only")
        << conditions(false, true, {}, {}) << QStringLiteral("scd_pf_zdrq >= ? AND scd_pf_zdrq < ?")
        << QVariantList{Oct1, QDate(2011, 11, 1)} << plainKeys;
    // 1 October stands twice in the values: once as the day after the production range ends, once
    // as the first order day.
    QTest::newRow("all four in order")
        << conditions(true, true, QStringLiteral("O'Neil石"), QStringLiteral("二车间"))
        << QStringLiteral("scd_pf_scrq >= ? AND scd_pf_scrq < ? AND scd_pf_zdrq >= ? AND scd_pf_zdrq < ?"
                          " AND scd_pf_cpmc = ? AND scd_pf_sccj = ?")
        << QVariantList{Sep1, Oct1, Oct1, QDate(2011, 11, 1), QStringLiteral("O'Neil石"), QStringLiteral("二车间")}
        << plainKeys;
    QTest::newRow("blanks are a product")
        << conditions(false, false, QStringLiteral("  "), {}) << QStringLiteral("scd_pf_cpmc = ?")
        << QVariantList{QStringLiteral("  ")} << plainKeys;
    // The split flags are model, size and origin in that order, so {true, false, true} adds
    // scd_pf_xh and scd_pf_cd and skips scd_pf_gg.
    QTest::newRow("workshop only, split by model and origin")
        << conditions(false, false, {}, QStringLiteral("一车间"), {true, false, true})
        << QStringLiteral("scd_pf_sccj = ?") << QVariantList{QStringLiteral("一车间")}
        << QStringList{"scd_pf_ylid", "scd_pf_ylmc", "scd_pf_bm", "scd_pf_xh", "scd_pf_cd"};
    QTest::newRow("split three ways")
        << conditions(true, false, {}, {}, {true, true, true})
        << QStringLiteral("scd_pf_scrq >= ? AND scd_pf_scrq < ?") << QVariantList{Sep1, Oct1}
        << QStringList{"scd_pf_ylid", "scd_pf_ylmc", "scd_pf_bm", "scd_pf_xh", "scd_pf_gg", "scd_pf_cd"};
}

void UsageStatementTests::summaryStatementFollowsTheControls()
{
    QFETCH(UsageConditions, input);
    QFETCH(QString, where);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, keys);

    const UsageSummaryStatement s = BuildUsageSummary(input);
    QCOMPARE(s.keys, keys);
    if (where.isEmpty()) {
        QCOMPARE(s.condition.error, QueryCondition::Error::NoCondition);
        QVERIFY(s.sql.isEmpty());
        return;
    }
    QVERIFY(s.condition.isValid());
    QCOMPARE(s.condition.where, where);
    QCOMPARE(s.condition.values, values);
    // No value is ever part of the text.
    QCOMPARE(s.sql.count(QLatin1Char('?')), values.size());
    // The expected statement is rebuilt from the key list. Grouping by the COALESCE expression
    // rather than the bare column puts null and empty text into one group, and the same list
    // serves as the sort order.
    QStringList selected, grouped;
    for (const QString &key : keys) {
        selected << QStringLiteral("COALESCE(%1, '') AS %1").arg(key);
        grouped << QStringLiteral("COALESCE(%1, '')").arg(key);
    }
    QCOMPARE(s.sql, QStringLiteral("SELECT %1, SUM(scd_pf_bzyl) AS scd_pf_bzyl, SUM(scd_pf_cbje) AS scd_pf_cbje"
                                   " FROM scd_pf_table WHERE %2 GROUP BY %3 ORDER BY %3")
                        .arg(selected.join(QStringLiteral(", ")), where, grouped.join(QStringLiteral(", "))));
}

void UsageStatementTests::detailConditionAddsTheRowKeys_data()
{
    QTest::addColumn<UsageSplit>("split");
    QTest::addColumn<UsageRowKeys>("row");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QVariantList>("addedValues");

    // Alias and model are empty on purpose: an empty key must still be compared, or the detail
    // would take in rows of other groups.
    const UsageRowKeys row{"A001", "石英砂", "", "", "40目", "江苏"};
    const QString base = QStringLiteral(" AND COALESCE(scd_pf_ylid, '') = ? AND COALESCE(scd_pf_ylmc, '') = ?"
                                        " AND COALESCE(scd_pf_bm, '') = ?");
    QTest::newRow("no split: keys only, empty alias included")
        << UsageSplit{} << row << base << QVariantList{"A001", "石英砂", ""};
    QTest::newRow("split by model: its empty text is compared")
        << UsageSplit{true, false, false} << row << base + QStringLiteral(" AND COALESCE(scd_pf_xh, '') = ?")
        << QVariantList{"A001", "石英砂", "", ""};
    QTest::newRow("split by size and origin")
        << UsageSplit{false, true, true} << row
        << base + QStringLiteral(" AND COALESCE(scd_pf_gg, '') = ? AND COALESCE(scd_pf_cd, '') = ?")
        << QVariantList{"A001", "石英砂", "", "40目", "江苏"};
}

void UsageStatementTests::detailConditionAddsTheRowKeys()
{
    QFETCH(UsageSplit, split);
    QFETCH(UsageRowKeys, row);
    QFETCH(QString, added);
    QFETCH(QVariantList, addedValues);

    const QVariantList summaryValues{QDate(2011, 9, 1), QDate(2011, 10, 1)};
    const QueryCondition c = BuildUsageDetailCondition(QStringLiteral("scd_pf_scrq >= ? AND scd_pf_scrq < ?"),
                                                       summaryValues, split, row);
    QVERIFY(c.isValid());
    // The parentheses keep the summary condition whole when the row keys are joined to it with
    // AND.
    QCOMPARE(c.where, QStringLiteral("(scd_pf_scrq >= ? AND scd_pf_scrq < ?)") + added);
    QCOMPARE(c.values, summaryValues + addedValues);
    QCOMPARE(c.where.count(QLatin1Char('?')), c.values.size());

    // Row keys alone do not make a valid condition; without a summary condition the result is
    // refused.
    const QueryCondition none = BuildUsageDetailCondition(QString(), {}, split, row);
    QVERIFY(!none.isValid());
}

QObject *makeUsageStatementTests()
{
    return new UsageStatementTests;
}

#include "tst_usagestatement.moc"
