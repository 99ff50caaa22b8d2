/*
 * Checks that loadNumberFormats() turns the row of dot_set into decimal counts and format strings,
 * and that loadDefaultUnits() takes two unit names from base_set.ini in the program folder. Both
 * loaders put their results into globals, so a test runs a loader and then compares the globals,
 * directly or through Format(). Values from an earlier load must give way even when the source is
 * empty, missing or unreadable.
 */
#include "support/datafixtures.h"

#include "core/defaultunits.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Same order as the `stored` columns, dot_sl to dot_tj, so a row and the expected places line up
// by index.
QList<int> loadedPlaces()
{
    return {DecQuantity, DecMoney, DecPercent, DecVolume};
}

QStringList loadedFormats()
{
    return {FmtQuantity, FmtMoney, FmtPercent, FmtVolume};
}

} // namespace

class DisplayFormatTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void loadTakesDecimalsAndFormatsFromTheRow_data();
    void loadTakesDecimalsAndFormatsFromTheRow();

    void emptyTableLeavesZeroAndEmptyFormats_data() { addBackendColumn(); addBackendRows(); }
    void emptyTableLeavesZeroAndEmptyFormats();

    void unreadableTableIsReportedAndLeavesInitialValues_data() { addBackendColumn(); addBackendRows(); }
    void unreadableTableIsReportedAndLeavesInitialValues();

    void defaultUnitsComeFromBaseSetIni_data();
    void defaultUnitsComeFromBaseSetIni();
};

// Qt Test runs this after each data row, even a failed one, so a folder set by the unit test does
// not reach the next row.
void DisplayFormatTests::cleanup()
{
    ProgramFolder::reset();
}

void DisplayFormatTests::loadTakesDecimalsAndFormatsFromTheRow_data()
{
    addBackendColumn();
    QTest::addColumn<QVariantList>("stored"); // dot_sl, dot_je, dot_bfb, dot_tj; empty keeps the shipped row
    QTest::addColumn<QList<int>>("places");
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QString>("quantityShows"); // 12.5 in FmtQuantity
    QTest::addColumn<QString>("moneyShows");    // 12.5 in FmtMoney

    const QString f0 = QStringLiteral("#########0");
    const QString f1 = QStringLiteral("#########0.0");
    const QString f2 = QStringLiteral("#########0.00");
    const QString f3 = QStringLiteral("#########0.000");
    const QString f4 = QStringLiteral("#########0.0000");
    const QString f5 = QStringLiteral("#########0.00000");
    const QString none;

    addBackendCase("shipped row", QVariantList{}, QList<int>{2, 2, 2, 3}, QStringList{f2, f2, f2, f3},
                   QStringLiteral("12.50"), QStringLiteral("12.50"));
    // Without decimals 12.5 shows as 13: the half goes away from zero, where rounding to the even
    // neighbour would give 12.
    addBackendCase("three decimals for quantities, none for money", QVariantList{3, 0, 1, 2},
                   QList<int>{3, 0, 1, 2}, QStringList{f3, f0, f1, f2}, QStringLiteral("12.500"),
                   QStringLiteral("13"));
    addBackendCase("four and five decimals", QVariantList{4, 5, 5, 4}, QList<int>{4, 5, 5, 4},
                   QStringList{f4, f5, f5, f4}, QStringLiteral("12.5000"), QStringLiteral("12.50000"));
    // The 7 still reaches DecVolume, but there is no format for it, so FmtVolume stays empty.
    addBackendCase("seven decimals set no format", QVariantList{2, 2, 2, 7}, QList<int>{2, 2, 2, 7},
                   QStringList{f2, f2, f2, none}, QStringLiteral("12.50"), QStringLiteral("12.50"));
    // With an empty format, Format() shows 12.5 as it is, whatever DecQuantity and DecMoney hold.
    addBackendCase("six and minus one set no format", QVariantList{6, -1, 0, 0}, QList<int>{6, -1, 0, 0},
                   QStringList{none, none, f0, f0}, QStringLiteral("12.5"), QStringLiteral("12.5"));
    // Null differs from a stored 0: both give 0 decimals, but 0 selects f0 while null leaves the
    // format empty, so 12.5 is not rounded to 13.
    addBackendCase("null columns keep zero and the general format", QVariantList{QVariant(), 3, QVariant(), 1},
                   QList<int>{0, 3, 0, 1}, QStringList{none, f3, none, f1}, QStringLiteral("12.5"),
                   QStringLiteral("12.500"));
}

void DisplayFormatTests::loadTakesDecimalsAndFormatsFromTheRow()
{
    QFETCH(Backend, backend);
    QFETCH(QVariantList, stored);
    QFETCH(QList<int>, places);
    QFETCH(QStringList, formats);
    QFETCH(QString, quantityShows);
    QFETCH(QString, moneyShows);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    if (!stored.isEmpty())
        QVERIFY2(replaceRows(QStringLiteral("dot_set"), {stored}, &error), qPrintable(error));

    DbScope scope;
    QVERIFY2(loadNumberFormats(scope, &error), qPrintable(error));

    QCOMPARE(loadedPlaces(), places);
    QCOMPARE(loadedFormats(), formats);
    QCOMPARE(Format(12.5, FmtQuantity), quantityShows);
    QCOMPARE(Format(12.5, FmtMoney), moneyShows);
}

// The first load fills the globals; only because DecVolume was 3 does the 0 afterwards show that
// an empty table resets it. An empty table counts as success, unlike an unreadable one.
void DisplayFormatTests::emptyTableLeavesZeroAndEmptyFormats()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    DbScope scope;
    QVERIFY(loadNumberFormats(scope));
    QCOMPARE(DecVolume, 3);

    QString error;
    QVERIFY2(replaceRows(QStringLiteral("dot_set"), {}, &error), qPrintable(error));
    QVERIFY2(loadNumberFormats(scope, &error), qPrintable(error));

    QCOMPARE(loadedPlaces(), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(loadedFormats(), (QStringList{"", "", "", ""}));
    QCOMPARE(Format(12.25, FmtMoney), QStringLiteral("12.25"));
}

void DisplayFormatTests::unreadableTableIsReportedAndLeavesInitialValues()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    {
        // This scope ends with its block, so the load that must fail runs in a scope opened after
        // the database became unreachable. The 2 loaded here must then turn into 0.
        DbScope scope;
        QVERIFY(loadNumberFormats(scope));
        QCOMPARE(DecQuantity, 2);
    }
    QVERIFY(makeDatabaseUnreachable(backend));

    DbScope scope;
    QString error;
    QVERIFY(!loadNumberFormats(scope, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(loadedPlaces(), (QList<int>{0, 0, 0, 0}));
    QCOMPARE(loadedFormats(), (QStringList{"", "", "", ""}));
}

void DisplayFormatTests::defaultUnitsComeFromBaseSetIni_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("weight");

    // If the source tree's file cannot be opened, the check leaves this function before a row is
    // added.
    QFile shipped(QDir(qEnvironmentVariable("VORLUNE_SOURCE_DIR")).filePath(QStringLiteral("settings/base_set.ini")));
    QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(shipped.fileName()));

    QTest::newRow("shipped file") << shipped.readAll() << "立方米" << "千克";
    // QByteArray() is null while QByteArray("") is only empty; the test tells a missing file from
    // an empty one by this.
    QTest::newRow("no file") << QByteArray() << "" << "";
    QTest::newRow("empty file") << QByteArray("") << "" << "";
    // 立方厘米 and 公斤 in code page 936.
    QTest::newRow("other units with blanks around")
        << QByteArray("[base_set]\r\nbz_tj=  \xC1\xA2\xB7\xBD\xC0\xE5\xC3\xD7 \r\nbz_zl=\xB9\xAB\xBD\xEF\r\n")
        << "立方厘米" << "公斤";
    QTest::newRow("weight key missing") << QByteArray("[base_set]\r\nbz_tj=m3\r\n") << "m3" << "";
    QTest::newRow("keys in another section") << QByteArray("[units]\r\nbz_tj=m3\r\nbz_zl=kg\r\n") << "" << "";
}

void DisplayFormatTests::defaultUnitsComeFromBaseSetIni()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, volume);
    QFETCH(QString, weight);
    QTemporaryDir folder;
    ProgramFolder::setPath(folder.path());
    if (!content.isNull()) {
        // `file` closes at the end of this block, so the content is on disk before
        // loadDefaultUnits() reads it.
        QFile file(folder.filePath(QStringLiteral("base_set.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // No row expects this text, so a unit that the loader leaves untouched fails the comparison,
    // also where the expected text is empty.
    DefaultVolumeUnit = QStringLiteral("stale");
    DefaultWeightUnit = QStringLiteral("stale");

    loadDefaultUnits();

    QCOMPARE(DefaultVolumeUnit, volume);
    QCOMPARE(DefaultWeightUnit, weight);
}

// The object has no parent, so the caller has to delete it.
QObject *makeDisplayFormatTests()
{
    return new DisplayFormatTests;
}

#include "tst_displayformats.moc"
