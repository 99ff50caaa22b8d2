#pragma once

#include "support/testdatabase.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class MDImain;
class QAction;
class QWidget;

// One user's day along the road of a production order, over a fresh
// database: each step drives the real windows from the main window's menu
// entries, with keys, clicks and the answers a user gives to the message
// boxes, and checks what the windows show. The steps run in the order the
// road takes them; each relies on what the earlier ones entered.
class Road
{
public:
    explicit Road(Backend backend);
    ~Road();
    Road(const Road &) = delete;
    Road &operator=(const Road &) = delete;

    TestDatabase &database() { return m_db; }

    void logIn();
    void addRegion();
    void addUnits();
    void addPackaging();
    void addWorkshop();
    void addCustomer();
    void addSupplier();
    void addMaterialCategory();
    void addRawMaterials();
    void addProductCategory();
    void addProduct();
    void writeFormula();
    void enterOrder();
    // In the style chooser: a category, a volume style and a size style
    // entered in its catalogue dialogs, then a slab, a volume-style and a
    // size-style task added to the order.
    void addTasks();
    void printOrderSheets();
    void saveOrder();
    // The saved order's tasks found through the task query and the order
    // opened for review: a task added, another deleted, the order saved.
    void findOrderTasks();
    void reviewOrder();
    // The day's raw-material usage: each material and the totals against
    // the order's stored material lines.
    void runUsageStatistics();
    void recordSample();
    void printSampleReport();
    void saveReceipt();
    void exitProgram();

    // The rows every step left behind, read back from the tables.
    void checkStoredRows();

private:
    MDImain *main() const;
    QAction *entry(const QString &name) const;
    // Prints the print view's sheet through its preview into `file` and
    // gives the number of pages the PDF holds (-1: no PDF).
    int printToPdf(const QString &file);

    TestDatabase m_db;
    QTemporaryDir m_pdfs;
    QString m_orderCode;
    QString m_orderNumber;
    // Task codes: the slab, the size style and the volume style of the
    // new order, the size style added in the review.
    QString m_slabTask;
    QString m_sizeTask;
    QString m_volumeTask;
    QString m_reviewTask;
    QString m_receiptCode;
    QString m_receiptNumber;
};

// Runs one step of the road and leaves the calling test when it failed, so
// that no later step runs on what a failed one left.
#define ROAD_STEP(road, step)                                 \
    do {                                                      \
        (road).step();                                        \
        if (QTest::currentTestFailed())                       \
            QFAIL("the road ended at step " #step);           \
    } while (false)
