#include "roadfixture.h"
#include "storedtables.h"

#include <QTest>

// A production order's road through the program, on each back end: the
// master data it needs entered in their windows, the order entered with its
// tasks, printed and saved, found again, reviewed and counted in the day's
// raw-material usage, a sample and a purchase receipt recorded, the program left,
// and every table the road touched read back.
class RoadTests : public QObject
{
    Q_OBJECT

private slots:
    void orderRoad_data();
    void orderRoad();
    // The road's tables of the two back ends compared row by row.
    void bothBackEndsStoredTheSame();

private:
    QMap<Backend, StoredTables> m_stored;
};

void RoadTests::orderRoad_data()
{
    addBackendColumn();
    addBackendRows();
}

void RoadTests::orderRoad()
{
    QFETCH(Backend, backend);
    Road road(backend);
    REQUIRE_DATABASE(road.database());

    ROAD_STEP(road, logIn);
    ROAD_STEP(road, addRegion);
    ROAD_STEP(road, addUnits);
    ROAD_STEP(road, addPackaging);
    ROAD_STEP(road, addWorkshop);
    ROAD_STEP(road, addCustomer);
    ROAD_STEP(road, addSupplier);
    ROAD_STEP(road, addMaterialCategory);
    ROAD_STEP(road, addRawMaterials);
    ROAD_STEP(road, addProductCategory);
    ROAD_STEP(road, addProduct);
    ROAD_STEP(road, writeFormula);
    ROAD_STEP(road, enterOrder);
    ROAD_STEP(road, addTasks);
    ROAD_STEP(road, printOrderSheets);
    ROAD_STEP(road, saveOrder);
    ROAD_STEP(road, findOrderTasks);
    ROAD_STEP(road, reviewOrder);
    ROAD_STEP(road, runUsageStatistics);
    ROAD_STEP(road, recordSample);
    ROAD_STEP(road, printSampleReport);
    ROAD_STEP(road, saveReceipt);
    ROAD_STEP(road, exitProgram);
    ROAD_STEP(road, checkStoredRows);
    m_stored.insert(backend, ReadStoredTables());
}

void RoadTests::bothBackEndsStoredTheSame()
{
    if (m_stored.size() != 2)
        QSKIP("the road did not run on both back ends");
    const StoredTables &local = m_stored.value(Backend::Local);
    const StoredTables &server = m_stored.value(Backend::Server);
    QCOMPARE(server.keys(), local.keys());
    for (auto it = local.cbegin(); it != local.cend(); ++it) {
        const QStringList &there = server.value(it.key());
        for (qsizetype r = 0; r < qMax(it.value().size(), there.size()); ++r) {
            const QString a = it.value().value(r, QStringLiteral("<no row>"));
            const QString b = there.value(r, QStringLiteral("<no row>"));
            QVERIFY2(a == b, qPrintable(QStringLiteral("%1 row %2\n local: %3\nserver: %4").arg(it.key()).arg(r).arg(a, b)));
        }
    }
}

QObject *makeRoadTests()
{
    return new RoadTests;
}

#include "tst_road.moc"
