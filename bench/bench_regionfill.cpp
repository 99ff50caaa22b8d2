// The region window's fill (tree, list and count from dq_table) beside one
// select of the same rows through the database service, read field by
// field, and on the server beside libpq reading the same rows' every value
// as text on a warm connection (medians of the interleaved runs). 30
// regions, 10 provinces each, the rest cities. Run through
// scripts/bench (it starts the server); the server rows are skipped
// without one.

#include "barepq.h"
#include "benchsupport.h"
#include "support/testdatabase.h"

#include "core/dbscope.h"
#include "core/runsql.h"
#include "designs/keyedtree.h"
#include "platform/grid/sheetgrid.h"
#include "platform/loadtimer.h"
#include "platform/messageservice.h"
#include "platform/windowregistry.h"
#include "reference/form1008.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>
#include <cstdio>

namespace {

// Stores all rows in one transaction and returns false, without committing, at the first failed
// insert.
bool storeRegions(int rows)
{
    DbScope scope;
    DbTransaction transaction(scope);
    for (int i = 0; i < rows; ++i) {
        const int region = i % 30;
        // Each region gets its own ten province numbers: i = 65 is region 5 and province 5 * 10 +
        // 2 = 52. The pairs repeat every 300 rows, while the city, numbered by i, differs in every
        // row.
        const int province = region * 10 + (i / 30) % 10;
        const DbResult done = RunSql(scope, QStringLiteral("insert into dq_table (dq_code, dq_id, dq_dname, dq_sname, dq_cname) values (?, ?, ?, ?, ?)"),
                                     {QStringLiteral("{%1}").arg(i, 36, 10, QLatin1Char('0')), QString::number(1000 + i),
                                      QStringLiteral("地区%1").arg(region), QStringLiteral("省份%1").arg(province),
                                      QStringLiteral("城市%1").arg(i)});
        if (done.failed())
            return false;
    }
    return transaction.commit();
}

// Opens its own scope and looks up each value by its field's name, so the time covers the lookups
// as well as the select.
double selectSeconds()
{
    const auto start = std::chrono::steady_clock::now();
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select dq_code, dq_id, dq_dname, dq_sname, dq_cname from dq_table"));
    qsizetype chars = 0;
    for (; rs && !rs->eof(); rs->moveNext()) {
        for (int f = 0; f < 5; ++f)
            chars += rs->text(rs->fieldName(f)).size();
    }
    // The sum of the lengths is used for nothing else; this keeps the compiler from treating it as
    // unneeded.
    benchmark::DoNotOptimize(chars);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sets up database, rows and window once, outside the measured time, then times only the window's
// fill. Each SkipWithError is followed by a return or a break, because the call itself does not
// leave the function.
void BM_RegionFill(benchmark::State &state, Backend backend)
{
    const int rows = int(state.range(0));
    TestDatabase db(backend);
    if (!db.isReady()) {
        state.SkipWithError(qPrintable(db.error()));
        return;
    }
    if (!storeRegions(rows)) {
        state.SkipWithError("the regions could not be stored");
        return;
    }
    Form1008 *window = WindowRegistry::get<Form1008>();
    window->resize(1200, 800);
    window->show();
    // The window's first load is waited for here, so that it cannot be taken for the first
    // measured fill.
    QSignalSpy loaded(window->Timer1, &LoadTimer::loaded);
    if (!QTest::qWaitFor([&] { return loaded.count() == 1; })) {
        state.SkipWithError("the window did not load");
        return;
    }
    // After the first load the timer's delay is set to 0, so that a fixed wait is not counted as
    // filling time.
    window->Timer1->timer()->setInterval(0);
    double anchor = 0;
    double ours = 0;
    std::unique_ptr<BarePq> pq;
    if (backend == Backend::Server)
        pq = std::make_unique<BarePq>();
    const QByteArray select = "select dq_code, dq_id, dq_dname, dq_sname, dq_cname from dq_table";
    std::vector<double> fills, bares;
    // An untimed read that warms the connection up before the first round.
    if (pq)
        pq->readRows(select);
    for (auto _ : state) {
        // The select, the libpq reads and the fill run once per iteration, in that order, so all
        // sides meet the same conditions.
        const double read = selectSeconds();
        if (pq) {
            QElapsedTimer timer;
            timer.start();
            const bool rowsRead = pq->readRows(select) >= 0;
            const double single = ElapsedMs(timer);
            timer.restart();
            const bool wholeRead = pq->readWhole(select) >= 0;
            if (!rowsRead || !wholeRead) {
                state.SkipWithError("libpq's read failed");
                break;
            }
            // The faster of the two ways to read counts, which sets the stricter anchor.
            bares.push_back(std::min(single, ElapsedMs(timer)));
        }
        // Without this the count would go on to 2 at the second load, and the wait for exactly 1
        // would run into its timeout.
        loaded.clear();
        const auto start = std::chrono::steady_clock::now();
        window->command4_Click();
        // The click alone does not end the fill: the clock runs until the loaded signal has
        // arrived, for at most 60 seconds.
        if (!QTest::qWaitFor([&] { return loaded.count() == 1; }, 60000)) {
            state.SkipWithError("the fill did not finish");
            break;
        }
        const double fill = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The heading takes one row, so 1,000 regions must give 1,001 rows.
        if (window->Grid1->rows() != rows + 1) {
            state.SkipWithError("the list did not fill with every row");
            break;
        }
        // The benchmark is registered with manual time, so only this value counts and the anchors
        // read in the same iteration stay out of it.
        state.SetIterationTime(fill);
        fills.push_back(fill * 1000);
        // Added only after every check has passed, so both sums cover the same iterations.
        anchor += read;
        ours += fill;
    }
    // The window closes and its pending events run while the database still exists; db is
    // destroyed at the end of the function.
    window->close();
    QTest::qWait(0);
    // Still 0 when no iteration was completed, and then there is nothing to divide by. Otherwise
    // the ratio is sum over sum: 0.5 s of fills against 0.1 s of selects gives 5.
    if (anchor > 0) {
        state.counters["select_ms"] = anchor * 1000 / double(state.iterations());
        state.counters["ratio"] = ours / anchor;
        RecordRatio(QStringLiteral("region window fill"), QStringLiteral("%1 rows, fill / one select").arg(state.range(0)),
                    backend == Backend::Local ? QStringLiteral("local") : QStringLiteral("server"),
                    ours * 1000 / double(state.iterations()), anchor * 1000 / double(state.iterations()), 0);
    }
    // An iteration that broke off after its libpq read leaves one more entry in bares than in
    // fills; the medians would then cover different rounds, so nothing is recorded.
    if (!bares.empty() && bares.size() == fills.size()) {
        state.counters["libpq_ms"] = MedianOf(bares);
        RecordRatio(QStringLiteral("region window fill"), QStringLiteral("%1 rows, fill / libpq").arg(state.range(0)),
                    QStringLiteral("server"), MedianOf(fills), MedianOf(bares), 0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A message is only printed here and the run goes on; a fill that suffers from it is caught by
    // the checks in the loop.
    MessageService::setTestMode([](const QString &problem) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(problem));
    });
    benchmark::Initialize(&argc, argv);
    // Registers four benchmarks, each size on each back end. The iteration count is fixed at 5, so
    // the library does not choose one from the running time.
    for (int rows : {1000, 10000}) {
        benchmark::RegisterBenchmark("BM_RegionFill/local", BM_RegionFill, Backend::Local)
            ->Arg(rows)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_RegionFill/server", BM_RegionFill, Backend::Server)
            ->Arg(rows)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    std::printf("ratio: the window's fill (tree, list, count) / one select of the same rows read field by field\n");
    benchmark::Shutdown();
    return 0;
}
