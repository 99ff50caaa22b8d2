// Saving an order of 200 tasks and 30 formula lines into a database that
// already holds 1,000 orders, beside the bare engine writing the same rows
// in one transaction: the SQLCipher C API with prepared statements on the
// local file, libpq with prepared inserts on one warm connection on the
// server. Medians of interleaved runs. scripts/bench runs it (it needs the
// cluster).
#include "bareengine.h"
#include "barepq.h"
#include "orderseed.h"
#include "benchsupport.h"
#include "support/testdatabase.h"

#include "app/program.h"
#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/runsql.h"
#include "orders/form4001.h"
#include "orders/ordersave.h"
#include "orders/orderview.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int StoredOrders = 1000;
constexpr int Tasks = 200;
constexpr int FormulaLines = 30;
constexpr int Runs = 5;
const QString Product = QStringLiteral("{BENCH000-0000-0000-0000-0000000000a1}");

bool seed()
{
    DbScope scope;
    DbTransaction transaction(scope);
    bool ok = RunReported(scope, QStringLiteral("insert into cpsx_table (cpsx_code, cpsx_ID, cpsx_name, cpsx_bztjsl, cpsx_bzzlsl, "
                                                "cpsx_bztjdw, cpsx_bzzldw, cpsx_zzgy) values (?, 'CP01', '石英石板', 1, 2500, "
                                                "'立方米', '千克', '先混料后浇注')"),
                          {Product});
    ok = ok && SeedFormulaLines(scope, Product, FormulaLines);
    ok = ok && SeedStoredOrders(scope, StoredOrders);
    return ok && transaction.commit();
}

QStringList taskCells(int n)
{
    return {QStringLiteral("T%1").arg(n), QStringLiteral("方形"), QStringLiteral("样式%1").arg(n),
            QStringLiteral("客户%1").arg(n), QStringLiteral("2"), QStringLiteral("1000"), QStringLiteral("500"),
            QStringLiteral("20"), QStringLiteral("0.010"), QStringLiteral("0.020"), QStringLiteral("立方米"),
            QStringLiteral("25.00"), QStringLiteral("50.00"), QStringLiteral("千克")};
}

// The rows the save wrote, for the engine to write again under other codes.
TableRows savedRows(const QString &table, const QString &orderColumn, const QString &order, int run)
{
    TableRows rows = ReadTableRows(table, orderColumn + QStringLiteral(" = ?"), {order});
    int n = 0;
    for (QVariantList &row : rows.values) {
        row[0] = QStringLiteral("again-%1-%2").arg(run).arg(++n);
        // The header's number is unique.
        if (table == QLatin1String("scd_table"))
            row[1] = QStringLiteral("again-%1").arg(run);
    }
    return rows;
}

// The bare local engine: one transaction, one prepared insert per table.
double engineLocal(const QList<TableRows> &tables)
{
    sqlite3 *db = OpenBareLocal();
    if (!db)
        return -1;
    QElapsedTimer timer;
    timer.start();
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const TableRows &rows : tables)
        ok = ok && StepRows(db, InsertOf(rows), rows.values);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double elapsed = timer.nsecsElapsed() / 1e9;
    sqlite3_close(db);
    return ok ? elapsed : -1;
}

// libpq on one warm connection: the same inserts prepared, in one transaction.
double engineServer(BarePq &pq, const QList<TableRows> &tables)
{
    QList<QPair<QString, QVariantList>> statements;
    for (const TableRows &rows : tables) {
        for (const QVariantList &row : rows.values)
            statements.append({InsertOf(rows), row});
    }
    QElapsedTimer timer;
    timer.start();
    const bool ok = pq.runInTransaction(statements);
    return ok ? timer.nsecsElapsed() / 1e9 : -1;
}

// A new order of `Tasks` tasks in its window, opened as its openers open it.
Form4001 *newOrder()
{
    Form4001 *window = WindowRegistry::get<Form4001>();
    window->Text.at(2)->setText(QStringLiteral("张三"));
    window->Combo4->setEditText(QStringLiteral("新单据"));
    window->show();
    if (!QTest::qWaitFor([window] { return !window->scd_code->text().isEmpty(); }, 5000))
        return nullptr;
    window->Lab_code->setText(Product);
    for (int i = 1; i <= Tasks; ++i)
        window->AddTask(taskCells(i));
    return window;
}

void measure(Backend backend)
{
    const char *name = backend == Backend::Local ? "local" : "server";
    TestDatabase db(backend);
    if (!db.isReady() || !seed()) {
        std::printf("%s: not ready: %s\n", name, qPrintable(db.error()));
        return;
    }
    std::unique_ptr<BarePq> pq;
    if (backend == Backend::Server)
        pq = std::make_unique<BarePq>();
    std::vector<double> ours, bare;
    QList<TableRows> tables;
    for (int run = 0; run <= Runs; ++run) {
        Form4001 *window = newOrder();
        if (!window) {
            std::printf("%s: the window holds no order number\n", name);
            return;
        }
        QElapsedTimer timer;
        timer.start();
        const OrderSave save = SaveOrder(window->view(), QDate::currentDate());
        const double elapsed = timer.nsecsElapsed() / 1e9;
        if (!save.ok) {
            std::printf("%s: the save failed: %s\n", name, qPrintable(save.error));
            return;
        }
        tables = {savedRows(QStringLiteral("scd_table"), QStringLiteral("scd_code"), save.code, run),
                  savedRows(QStringLiteral("scd_mx_table"), QStringLiteral("scd_mx_sscode"), save.code, run),
                  savedRows(QStringLiteral("scd_pf_table"), QStringLiteral("scd_pf_sscode"), save.code, run)};
        window->close();
        QTest::qWait(0);
        const double engine = backend == Backend::Local ? engineLocal(tables) : engineServer(*pq, tables);
        if (engine <= 0) {
            std::printf("%s: the engine's own write failed\n", name);
            return;
        }
        // The first run warms both up.
        if (run == 0)
            continue;
        ours.push_back(elapsed);
        bare.push_back(engine);
    }
    const double oursMedian = MedianOf(ours);
    const double engine = MedianOf(bare);
    std::printf("%s: order save (%lld task and %lld material lines) %.1f ms, %s %.1f ms, ratio %.2f (target <= 2)\n",
                name, qlonglong(tables.at(1).values.size()), qlonglong(tables.at(2).values.size()), oursMedian * 1000,
                backend == Backend::Local ? "SQLCipher C API" : "libpq", engine * 1000, oursMedian / engine);
    RecordRatio(QStringLiteral("order save"),
                backend == Backend::Local ? QStringLiteral("SaveOrder / SQLCipher C API") : QStringLiteral("SaveOrder / libpq"),
                QString::fromLatin1(name), oursMedian * 1000, engine * 1000, 2);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    // No real dialog may wait for a user who is not there.
    MessageService::setTestMode([](const QString &problem) { std::fprintf(stderr, "%s\n", qPrintable(problem)); });
    measure(Backend::Local);
    measure(Backend::Server);
    return 0;
}
