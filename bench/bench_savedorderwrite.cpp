// A task added to a saved order of 200 tasks and 30 formula lines, among
// 1,000 stored orders, beside the bare engine writing the same rows in one
// transaction (the task line, the order's material lines deleted and
// written again, the header's totals): the SQLCipher C API with prepared
// statements on the local file, libpq with prepared statements on one warm
// connection on the server. Medians of interleaved runs. scripts/bench runs
// it (it needs the cluster).
#include "bareengine.h"
#include "barepq.h"
#include "orderseed.h"
#include "benchsupport.h"
#include "support/savedorderview.h"
#include "support/testdatabase.h"

#include "app/program.h"
#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/runsql.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "tasks/taskadd.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The other saved orders are there so that finding this one's rows is work among many orders, for
// the program and the bare engine alike.
constexpr int StoredOrders = 1000;
// The header figures in seed() and in Totals are worked out from this count: 200 tasks of 0.02 and
// 50 each make 4 and 10000. Changing it means changing those literals too.
constexpr int Tasks = 200;
constexpr int FormulaLines = 30;
constexpr int Runs = 5;
const QString Product = QStringLiteral("{BENCH000-0000-0000-0000-0000000000a1}");
const QString Order = QStringLiteral("{BENCH000-0000-0000-0000-0000000000b1}");

// Fills the fresh database in one transaction. Each step runs only while ok holds, so the first
// failed insert skips the rest and the commit, and the caller gets false.
bool seed()
{
    DbScope scope;
    DbTransaction transaction(scope);
    bool ok = RunReported(scope, QStringLiteral("insert into cpsx_table (cpsx_code, cpsx_ID, cpsx_name, cpsx_bztjsl, cpsx_bzzlsl, "
                                                "cpsx_bztjdw, cpsx_bzzldw) values (?, 'CP01', '石英石板', 1, 2500, '立方米', '千克')"),
                          {Product});
    ok = ok && SeedFormulaLines(scope, Product, FormulaLines);
    ok = ok && SeedStoredOrders(scope, StoredOrders);
    ok = ok && RunReported(scope, QStringLiteral("insert into scd_table (scd_code, scd_dh, scd_scrq, scd_zdr, scd_cpid, scd_cpmc, "
                                                 "scd_cpcode, scd_tjhj, scd_tjdw, scd_zlhj, scd_zldw, scd_ylzlhj, scd_ylzldw, "
                                                 "scd_zt) values (?, '20241231001', ?, '张三', 'CP01', "
                                                 "'石英石板', ?, 4, '立方米', 10000, '千克', 10000, '千克', '1')"),
                           {Order, QDate(2024, 12, 31), Product});
    // The figures of a task agree with each other: 1000 x 500 x 20 in millimetres is 0.01 cubic
    // metres, at 2500 a cubic metre 25 kilograms, and two pieces give the 0.02 and 50 of the sums.
    for (int i = 1; ok && i <= Tasks; ++i) {
        ok = RunReported(scope, QStringLiteral("insert into scd_mx_table (scd_mx_code, scd_mx_dh, scd_mx_yslb, scd_mx_ysmc, "
                                               "scd_mx_sl, scd_mx_cd, scd_mx_kd, scd_mx_gd, scd_mx_tj, scd_mx_tjhj, "
                                               "scd_mx_tjdw, scd_mx_zl, scd_mx_zlhj, scd_mx_zldw, scd_mx_sscode) values "
                                               "(?, '20241231001', '方形', '自定义', 2, 1000, 500, 20, 0.01, 0.02, '立方米', "
                                               "25, 50, '千克', ?)"),
                         {QStringLiteral("T%1").arg(i), Order});
    }
    // The sequence number is text padded to two digits, "01" to "30", so that sorting it as text
    // keeps the numeric order.
    for (int i = 1; ok && i <= FormulaLines; ++i) {
        ok = RunReported(scope, QStringLiteral("insert into scd_pf_table (scd_pf_code, scd_pf_xuhao, scd_pf_yl, scd_pf_jldw, "
                                               "scd_pf_sscode) values (?, ?, 1, '千克', ?)"),
                         {QStringLiteral("P%1").arg(i), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), Order});
    }
    return ok && transaction.commit();
}

// Takes a copy of rows the program has stored, so the bare engine writes the same columns and
// values. Only the first column is replaced, and the tables used here must have their key there.
TableRows storedRows(const QString &table, const QString &where, const QVariantList &params, int run)
{
    TableRows rows = ReadTableRows(table, where, params);
    int n = 0;
    // The new key joins table, run and position, as in again-scd_pf_table-2-1 for the first
    // material line of run 2. Copies therefore clash neither with the program's rows nor with
    // those of earlier runs.
    for (QVariantList &row : rows.values)
        row[0] = QStringLiteral("again-%1-%2-%3").arg(table).arg(run).arg(++n);
    return rows;
}

const char *DeleteLines = "delete from scd_pf_table where scd_pf_sscode = ?";
const char *UpdateTotals = "update scd_table set scd_tjhj = ?, scd_tjdw = ?, scd_zlhj = ?, scd_zldw = ?, "
                           "scd_ylzlhj = ?, scd_ylzldw = ? where scd_code = ?";

// Bound by position to UpdateTotals, so the order code comes last, for the where clause. The added
// task brings 0.01 cubic metres, or 25 kilograms, to the seeded 4 and 10000. Order has to be
// defined above this line, since both are built at start-up in the order they are written.
const QVariantList Totals{4.01, QStringLiteral("立方米"), 10025.0, QStringLiteral("千克"), 10025.0,
                          QStringLiteral("千克"), Order};

// Returns the seconds from BEGIN to COMMIT, or -1 when a step fails. Opening and closing the file
// stay outside the clock.
double engineLocal(const TableRows &task, const TableRows &lines)
{
    sqlite3 *db = OpenBareLocal();
    if (!db)
        return -1;
    QElapsedTimer timer;
    timer.start();
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && StepRows(db, InsertOf(task), task.values);
    // The old lines go before the copies come in, so the order keeps one set of material lines
    // however many runs there are.
    ok = ok && StepRows(db, QString::fromLatin1(DeleteLines), {{Order}});
    ok = ok && StepRows(db, InsertOf(lines), lines.values);
    ok = ok && StepRows(db, QString::fromLatin1(UpdateTotals), {Totals});
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double elapsed = timer.nsecsElapsed() / 1e9;
    // After a failed step the transaction is still open here, and closing the connection rolls it
    // back.
    sqlite3_close(db);
    return ok ? elapsed : -1;
}

// The server's counterpart of engineLocal, with the same writes in the same order. The whole list
// of statements is built before the clock starts, so only the transaction is timed.
double engineServer(BarePq &pq, const TableRows &task, const TableRows &lines)
{
    QList<QPair<QString, QVariantList>> statements;
    for (const QVariantList &row : task.values)
        statements.append({InsertOf(task), row});
    statements.append({QString::fromLatin1(DeleteLines), {Order}});
    for (const QVariantList &row : lines.values)
        statements.append({InsertOf(lines), row});
    statements.append({QString::fromLatin1(UpdateTotals), Totals});
    QElapsedTimer timer;
    timer.start();
    const bool ok = pq.runInTransaction(statements);
    return ok ? timer.nsecsElapsed() / 1e9 : -1;
}

void measure(Backend backend)
{
    const char *name = backend == Backend::Local ? "local" : "server";
    TestDatabase db(backend);
    if (!db.isReady() || !seed()) {
        std::printf("%s: not ready: %s\n", name, qPrintable(db.error()));
        return;
    }
    // Stays null for the local backend, where engineLocal opens its own connection each run. Being
    // declared after db, it is destroyed first, so the connection closes before the test database
    // goes.
    std::unique_ptr<BarePq> pq;
    if (backend == Backend::Server)
        pq = std::make_unique<BarePq>();
    std::vector<double> oursRuns, bareRuns;
    TableRows lines;
    // Six passes for five measurements, because pass 0 is thrown away below.
    for (int run = 0; run <= Runs; ++run) {
        double elapsed = 0;
        {
            // The window lives only inside this block, so it is gone before the bare engine
            // changes the order behind it. It is loaded anew each run and outside the timing,
            // which covers AddTaskToCaller alone.
            SavedOrderView window;
            QString error;
            if (!window.load(Order, &error)) {
                std::printf("%s: the order did not load: %s\n", name, qPrintable(error));
                return;
            }
            TaskRequest request;
            request.source.kind = TaskSource::Kind::VolumeStyle;
            request.source.category = QStringLiteral("异形");
            request.source.style = QStringLiteral("圆柱");
            request.source.volume = QStringLiteral("0.01");
            request.source.volumeUnit = QStringLiteral("立方米");
            request.productCode = Product;
            request.callerTag = QStringLiteral("指令单查看");
            QElapsedTimer timer;
            timer.start();
            const bool added = AddTaskToCaller(request, 1);
            elapsed = timer.nsecsElapsed() / 1e9;
            if (!added) {
                std::printf("%s: the add failed\n", name);
                return;
            }
        }
        // The task just added, once.
        TableRows task = storedRows(QStringLiteral("scd_mx_table"), QStringLiteral("scd_mx_ysmc = ?"),
                                    {QStringLiteral("圆柱")}, run);
        // The seeded tasks carry another style name, but the cylinders of earlier runs match as
        // well, both the program's and the engine's copies. Cutting the list to one row keeps the
        // engine's work at one task in every run.
        task.values = {task.values.last()};
        // Read after the add, so the engine writes back the material lines as the program has just
        // left them.
        lines = storedRows(QStringLiteral("scd_pf_table"), QStringLiteral("scd_pf_sscode = ?"), {Order}, run);
        const double engine = backend == Backend::Local ? engineLocal(task, lines) : engineServer(*pq, task, lines);
        // A failed write comes back as -1 and must not reach the medians.
        if (engine <= 0) {
            std::printf("%s: the engine's own write failed\n", name);
            return;
        }
        // The first run warms both up.
        if (run == 0)
            continue;
        oursRuns.push_back(elapsed);
        bareRuns.push_back(engine);
    }
    const double ours = MedianOf(oursRuns);
    const double engine = MedianOf(bareRuns);
    std::printf("%s: task added to a saved order of %d tasks (%lld material lines rewritten) %.1f ms, %s %.1f ms, "
                "ratio %.2f (target <= 2)\n",
                name, Tasks, qlonglong(lines.values.size()), ours * 1000,
                backend == Backend::Local ? "SQLCipher C API" : "libpq", engine * 1000, ours / engine);
    // The medians are in seconds and are recorded in milliseconds. The last argument is the same
    // limit of 2 that the printed line gives as its target.
    RecordRatio(QStringLiteral("task added to a saved order"),
                backend == Backend::Local ? QStringLiteral("StoreAddedTask / SQLCipher C API")
                                          : QStringLiteral("StoreAddedTask / libpq"),
                QString::fromLatin1(name), ours * 1000, engine * 1000, 2);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    // Messages the program raises are printed and the run goes on, so look at stderr when a figure
    // seems odd.
    MessageService::setTestMode([](const QString &problem) { std::fprintf(stderr, "%s\n", qPrintable(problem)); });
    measure(Backend::Local);
    measure(Backend::Server);
    return 0;
}
