/*
 * Tests ConvertUnit, which looks up the factor between two unit names in hs_table and answers -1
 * when there is no conversion. The main test runs a table of cases on the backends, either with
 * the shipped rows or with rows written by replaceRows, and tries the overloads with and without a
 * DbScope. The other test cuts the database off and checks which answers still come without it.
 */
#include "support/datafixtures.h"

#include "core/unitconversion.h"

#include <QRegularExpression>
#include <QTest>

// Lets a test data column carry a list of rows; QFETCH needs the same type name to get it back.
Q_DECLARE_METATYPE(QList<QVariantList>)

class UnitConversionTests : public QObject
{
    Q_OBJECT

private slots:
    void convertUnitFindsTheStoredDirectionOnly_data();
    void convertUnitFindsTheStoredDirectionOnly();

    void unreachableDatabaseGivesMinusOne_data() { addBackendColumn(); addBackendRows(); }
    void unreachableDatabaseGivesMinusOne();
};

void UnitConversionTests::convertUnitFindsTheStoredDirectionOnly_data()
{
    addBackendColumn();
    QTest::addColumn<bool>("replace");            // false keeps the shipped rows
    QTest::addColumn<QList<QVariantList>>("rows"); // hs_dw1, hs_dw2, hs_sl2
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("factor");

    const QString kg = QStringLiteral("千克");
    const QString gongjin = QStringLiteral("公斤");
    const QString jin = QStringLiteral("斤");
    const QString gram = QStringLiteral("克");
    const QList<QVariantList> none;
    const QList<QVariantList> single{{gongjin, jin, 2.0}};

    // Empty names are refused before equal names are considered: two empty names give -1, not 1.
    addBackendCase("empty from", false, none, QString(), kg, -1.0);
    addBackendCase("empty to", false, none, kg, QString(), -1.0);
    addBackendCase("both empty", false, none, QString(), QString(), -1.0);
    // Equal names give 1 without a stored row, as the table is empty here.
    addBackendCase("equal names with an empty table", true, none, kg, kg, 1.0);
    addBackendCase("single row, its own direction", true, single, gongjin, jin, 2.0);
    addBackendCase("single row, the other direction", true, single, jin, gongjin, -1.0);
    // Chaining would give 0.001 * 0.001 = 0.000001; only a row that joins the two units directly
    // counts.
    addBackendCase("no chaining through a third unit", true,
                   QList<QVariantList>{{gram, kg, 0.001}, {kg, QStringLiteral("吨"), 0.001}},
                   gram, QStringLiteral("吨"), -1.0);
    addBackendCase("names match with their letter case", true,
                   QList<QVariantList>{{QStringLiteral("KG"), QStringLiteral("G"), 1000.0}},
                   QStringLiteral("kg"), QStringLiteral("g"), -1.0);
    addBackendCase("equal names compare with their letter case", true, none,
                   QStringLiteral("kg"), QStringLiteral("KG"), -1.0);
    addBackendCase("name with an apostrophe is a plain value", true,
                   QList<QVariantList>{{QStringLiteral("O'Brien 袋"), kg, 25.0}},
                   QStringLiteral("O'Brien 袋"), kg, 25.0);
    // A stored row without a factor is treated like a missing row and must not come out as 0.
    addBackendCase("null factor is no conversion", true, QList<QVariantList>{{gongjin, jin, QVariant()}},
                   gongjin, jin, -1.0);
    addBackendCase("shipped grams to kilograms", false, none, gram, kg, 0.001);
    addBackendCase("shipped cubic metres to cubic centimetres", false, none, QStringLiteral("立方米"),
                   QStringLiteral("立方厘米"), 1000000.0);
}

void UnitConversionTests::convertUnitFindsTheStoredDirectionOnly()
{
    QFETCH(Backend, backend);
    QFETCH(bool, replace);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, factor);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    // When replace is false the rows column is ignored and the shipped table stays as it is.
    if (replace)
        QVERIFY2(replaceRows(QStringLiteral("hs_table"), rows, &error), qPrintable(error));

    QCOMPARE(ConvertUnit(from, to), factor);
    DbScope scope;
    QCOMPARE(ConvertUnit(scope, from, to), factor);
    // The second call on the same scope shows that a lookup leaves nothing behind that changes the
    // next one.
    QCOMPARE(ConvertUnit(scope, from, to), factor);
}

void UnitConversionTests::unreachableDatabaseGivesMinusOne()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // Proves first that the table can be read and holds this pair, so the later -1 can only come
    // from the lost connection.
    QCOMPARE(ConvertUnit(QStringLiteral("斤"), QStringLiteral("克")), 500.0);
    QVERIFY(makeDatabaseUnreachable(backend));

    // The failure is logged, not shown: callers read -1 as no conversion.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ConvertUnit: hs_table could not be read: .+")));
    // The expected warning has to be announced before this call; Qt Test also fails the test if it
    // never arrives.
    QCOMPARE(ConvertUnit(QStringLiteral("斤"), QStringLiteral("克")), -1.0);
    // Neither needs the table.
    QCOMPARE(ConvertUnit(QStringLiteral("斤"), QStringLiteral("斤")), 1.0);
    QCOMPARE(ConvertUnit(QString(), QStringLiteral("斤")), -1.0);
}

QObject *makeUnitConversionTests()
{
    return new UnitConversionTests;
}

#include "tst_unitconversion.moc"
