#include "roadfixture.h"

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
}

QObject *makeRoadTests()
{
    return new RoadTests;
}

#include "tst_road.moc"
