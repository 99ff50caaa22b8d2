// The raw-material list filled through its query dialog with a condition
// every row meets. Local: in this process beside the SQLCipher C API reading
// every column as text (listfilllocal.h; --skip-local leaves it out).
// Server: in one process for each size, from the query to the painted list,
// interleaved with libpq reading the same select's every value as text on a
// warm connection (medians), and the memory the filled list adds per row
// against the row's text. Run through scripts/bench, which starts the server.

#include "support/testdatabase.h"

#include "barepq.h"
#include "benchsupport.h"
#include "listfilllocal.h"

#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/dbscope.h"
#include "core/programfolder.h"
#include "core/runsql.h"
#include "materials/form1001.h"
#include "materials/form1004.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"
#include "platform/windowregistry.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Handed to posix_spawnp, so the child gets the cluster's host and user that ConnectBarePq reads.
extern char **environ;

namespace {

const QString NameCaption = QStringLiteral("原料名称");
const QString NotEqual = QStringLiteral("不等于");
const QString NoName = QStringLiteral("-");   // no generated name is "-"

// A figure in KiB from this process's Linux status file: for "VmRSS:" the line "VmRSS:   51200 kB"
// gives 51200. The key needs its colon, since it is cut off by length. 0 when the file or the line
// is not there.
long residentKib(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// ---- the server child: the list and libpq, interleaved ----------------------

constexpr int ServerRuns = 5;

// Prints: our median ms, libpq whole-result and single-row medians, the
// resident KiB before and after the first fill, rows listed, text bytes.
int serverRuns(const QString &folder, const QString &select)
{
    // A message from the program ends the child with status 2, which runProcess turns into a
    // result that is not ok.
    MessageService::setTestMode([](const QString &problem) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(problem));
        std::_Exit(2);
    });
    // The folder comes first, then the connection values, then libpq, because ConnectBarePq takes
    // the database name from those values.
    ProgramFolder::setPath(folder);
    Db::loadConnectionValues();
    BarePq pq;
    if (!pq.isOpen())
        return 1;
    Form1001 *list = WindowRegistry::get<Form1001>();
    list->resize(1200, 800);
    Form1004 *dialog = WindowRegistry::get<Form1004>();
    // The field is chosen once; fill sets only the comparison and the value again.
    const int field = dialog->Com_zd[0]->findText(NameCaption);
    dialog->Com_zd[0]->setCurrentIndex(field);
    dialog->Com_zd_Click(0);
    // Runs the query through the dialog and paints the list into an image. The condition is
    // entered before the timer starts, so the time covers the query, the filling and the painting.
    const auto fill = [&] {
        dialog->Com_tj[0]->setEditText(NotEqual);
        dialog->txt_nr1[0]->setText(NoName);
        QElapsedTimer timer;
        timer.start();
        dialog->Command1_Click();
        QImage image(list->Grid1->viewport()->size(), QImage::Format_RGB32);
        list->Grid1->viewport()->render(&image);
        return ElapsedMs(timer);
    };
    const QByteArray sql = select.toUtf8();
    // The windows already exist here and libpq has not read anything yet, so the growth up to the
    // second reading comes from the first fill alone. Reading the text size before that would mix
    // libpq's result buffer into it.
    const long before = residentKib("VmRSS:");
    fill();
    const long after = residentKib("VmRSS:");
    const int listed = list->Grid1->rows() - 1;
    const qint64 text = pq.readWhole(sql);
    std::vector<double> ours, whole, single;
    // Each run times libpq whole, libpq by rows and the list in turn, so a slow spell of the
    // machine hits all three.
    for (int run = 0; run < ServerRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (pq.readWhole(sql) < 0)
            return 1;
        whole.push_back(ElapsedMs(timer));
        timer.restart();
        if (pq.readRows(sql) < 0)
            return 1;
        single.push_back(ElapsedMs(timer));
        ours.push_back(fill());
        // A refill that lists another number of rows makes the whole measurement void.
        if (list->Grid1->rows() - 1 != listed)
            return 1;
    }
    // Seven values split by single spaces; BM_ServerList picks them by position, so order and
    // count must stay the same on both sides.
    std::printf("%f %f %f %ld %ld %d %lld\n", MedianOf(ours), MedianOf(whole), MedianOf(single), before, after,
                listed, qlonglong(text));
    // _Exit flushes no streams and runs no destructors, so the line has to be pushed out first.
    std::fflush(stdout);
    std::_Exit(0);
}

// ---- the parent: data, processes, ratios ------------------------------------

struct Measured
{
    // Wall time from just before the spawn until the child has been waited for.
    double seconds = 0;
    // Highest resident memory of the child; Linux reports ru_maxrss in KiB.
    long peakKib = 0;
    QByteArray output;
    // True only for a normal exit with status 0, so a child killed by a signal counts as failed.
    bool ok = false;
};

// Runs a program with `input` on its standard input; its output is kept
// when `keepOutput`, else it goes to /dev/null.
Measured runProcess(const std::vector<std::string> &args, const QByteArray &input, bool keepOutput)
{
    Measured m;
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return m;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    if (keepOutput)
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The child must not keep the writing end of its own input pipe, or it would never see the end
    // of that input.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Points into the strings of args, which must live until the spawn. The list ends with a null
    // pointer, as exec requires.
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent lets go of the child's ends. If it kept out[1], the read loop below would never
    // meet the end of the output.
    close(in[0]);
    close(out[1]);
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        return m;
    }
    if (!input.isEmpty() && write(in[1], input.constData(), size_t(input.size())) < 0)
        std::perror("write");
    // Closing tells the child that its input is complete.
    close(in[1]);
    char buffer[4096];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        m.output.append(buffer, got);
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and gives the resource use of this one process, where getrusage would
    // mix all children waited for so far.
    wait4(pid, &status, 0, &usage);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakKib = usage.ru_maxrss;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return m;
}

// One filled test database and what is needed to query it from outside.
struct Fixture
{
    std::unique_ptr<TestDatabase> db;
    QString path;       // local file
    QString server;     // server database name
    QString select;     // the list's select with the condition's value written in
};

std::map<std::string, Fixture> &fixtures()
{
    // References into a std::map survive later inserts, so fixture can hand out its entry.
    static std::map<std::string, Fixture> all;
    return all;
}

// 17 texts (names in Chinese, codes, categories) and 3 numbers per row.
QString generatedRows(bool server)
{
    const QString columns = QStringLiteral(
        "ylsx_code, ylsx_id, ylsx_name, ylsx_bm, ylsx_xh, ylsx_gg, ylsx_cd, ylsx_bz, ylsx_jldw, ylsx_yllb, "
        "ylsx_jhdj, ylsx_kcsx, ylsx_kcxx, ylsx_sm, ylsx_zdy1, ylsx_zdy2, ylsx_zdy3, ylsx_zdy4, ylsx_zdy5, ylsx_pym");
    // Twenty values in the order of the twenty columns above. For i = 1234 they include 'XH-70',
    // '规格12' and the numbers 58.5, 351 and 4.25. Every name starts with the same Chinese text, so
    // the condition "not equal to -" keeps all rows.
    const QString values = QStringLiteral(
        "'YL' || i, 'A' || i, '石英砂原料' || i, '别名' || i, 'XH-' || (i % 97), '规格' || (i % 13), "
        "'产地' || (i % 31), '袋装', '公斤', '砂类', (i % 1000) / 4.0, (i % 500) * 1.5, (i % 50) / 8.0, "
        "'说明文字' || i, 'z1-' || i, 'z2-' || i, 'z3', 'z4', 'z5', 'sysyl' || i");
    return GeneratedRowsInsert(QStringLiteral("ylsx_table"), columns, values, server);
}

// Builds the database for a back end and size on first use and returns the same one afterwards;
// the key looks like "server/100000". A failure ends the process, since there would be nothing to
// measure.
Fixture &fixture(Backend backend, int rows)
{
    const std::string key = (backend == Backend::Local ? "local/" : "server/") + std::to_string(rows);
    Fixture &f = fixtures()[key];
    if (f.db)
        return f;
    f.db = std::make_unique<TestDatabase>(backend);
    if (!f.db->isReady()) {
        std::fprintf(stderr, "%s: %s\n", key.c_str(), qPrintable(f.db->error()));
        std::exit(1);
    }
    DbScope scope;
    const DbResult inserted = RunSql(scope, generatedRows(backend == Backend::Server), {rows});
    if (inserted.failed()) {
        std::fprintf(stderr, "%s: %s\n", key.c_str(), qPrintable(inserted.errorText()));
        std::exit(1);
    }
    // The code comes first, then the columns named in the grid settings in their order. With no
    // settings the select reads ylsx_code alone.
    QStringList fields{QStringLiteral("ylsx_code")};
    DbResult settings = RunSql(scope, QStringLiteral("SELECT ylsx_grid_zd FROM ylsx_grid_set ORDER BY ylsx_grid_id"));
    for (; settings && !settings->eof(); settings->moveNext())
        fields << settings->text(QStringLiteral("ylsx_grid_zd"));
    f.select = QStringLiteral("SELECT %1 FROM ylsx_table WHERE ylsx_name <> '%2'")
                   .arg(fields.join(QStringLiteral(", ")), NoName);
    f.path = Db::localDatabasePath();
    f.server = Db::ConnDatabase;
    DbConnection::releaseLocal();
    return f;
}

// The first three are milliseconds, the other two bytes.
struct ServerResult
{
    double ours = 0, whole = 0, single = 0;
    double bytesPerRow = 0, textPerRow = 0;
};

// Filled by BM_ServerList and read by printServerRatios; the map's order puts the smaller size
// first in the table.
std::map<int, ServerResult> &serverResults()
{
    static std::map<int, ServerResult> all;
    return all;
}

// One child process per size: the list and libpq side by side in it.
void BM_ServerList(benchmark::State &state)
{
    const int rows = int(state.range(0));
    Fixture &f = fixture(Backend::Server, rows);
    // The program starts itself again, so every size is measured in a fresh process whose memory
    // holds nothing from another size.
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    for (auto _ : state) {
        const Measured m = runProcess({self, "--server-runs", f.db->folder().toStdString(), f.select.toStdString()},
                                      {}, true);
        const QList<QByteArray> w = m.output.trimmed().split(' ');
        // The count is checked before any value is picked by position. The sixth value is the
        // number of rows listed, which must equal the number inserted.
        if (!m.ok || w.size() != 7 || w[5].toInt() != rows) {
            state.SkipWithError("the list did not fill with every row");
            return;
        }
        ServerResult r;
        r.ours = w[0].toDouble();
        r.whole = w[1].toDouble();
        r.single = w[2].toDouble();
        // KiB to bytes, spread over the rows: a growth of 50,000 KiB over 100,000 rows is 512
        // bytes per row.
        r.bytesPerRow = (w[4].toDouble() - w[3].toDouble()) * 1024.0 / rows;
        r.textPerRow = w[6].toDouble() / rows;
        serverResults()[rows] = r;
        // Reports the child's median as the iteration's time, in seconds, so starting the process
        // and its warm-up are left out.
        state.SetIterationTime(r.ours / 1000.0);
        state.counters["libpq_ms"] = std::min(r.whole, r.single);
        state.counters["bytes_per_row"] = r.bytesPerRow;
        state.counters["text_per_row"] = r.textPerRow;
    }
}

constexpr int ServerSizes[] = {100000, 1000000};

void printServerRatios()
{
    std::printf("\n%-7s %8s %10s %12s %12s %7s %10s %10s %7s\n", "server", "rows", "ms", "libpq whole", "libpq rows",
                "time", "B/row", "text/row", "memory");
    for (const auto &[rows, r] : serverResults()) {
        // The list is held against the faster of the two libpq ways.
        const double anchor = std::min(r.whole, r.single);
        std::printf("%-7s %8d %10.1f %12.1f %12.1f %7.2f %10.0f %10.0f %7.2f\n", "", rows, r.ours, r.whole, r.single,
                    r.ours / anchor, r.bytesPerRow, r.textPerRow, r.bytesPerRow / r.textPerRow);
        RecordRatio(QStringLiteral("raw-material list fill"),
                    QStringLiteral("%1 rows, query to painted list / libpq every value as text").arg(rows),
                    QStringLiteral("server"), r.ours, anchor, 1.5);
        RecordRatio(QStringLiteral("raw-material list fill"),
                    QStringLiteral("%1 rows, memory per listed row / its text (bytes)").arg(rows),
                    QStringLiteral("server"), r.bytesPerRow, r.textPerRow, 2.5);
    }
    // Needs both sizes, so a filtered run leaves it out. Ten times the rows may take 11 times as
    // long, a tenth above linear growth.
    const auto small = serverResults().find(100000);
    const auto large = serverResults().find(1000000);
    if (small != serverResults().end() && large != serverResults().end())
        RecordRatio(QStringLiteral("raw-material list fill"), QStringLiteral("1,000,000 rows / 100,000 rows"),
                    QStringLiteral("server"), large->second.ours, small->second.ours, 11);
}

void registerAll()
{
    for (int rows : ServerSizes) {
        // Manual time makes the benchmark use the value given to SetIterationTime. One iteration
        // is enough, because the child repeats its measurement itself.
        benchmark::RegisterBenchmark("BM_ServerList", BM_ServerList)
            ->Arg(rows)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The child's way in, with the arguments BM_ServerList passes: flag, folder, select. It comes
    // before the benchmark setup, so the child never starts children of its own.
    if (argc == 4 && qstrcmp(argv[1], "--server-runs") == 0)
        return serverRuns(QString::fromLocal8Bit(argv[2]), QString::fromUtf8(argv[3]));
    bool local = true;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--skip-local") == 0) {
            local = false;
            // Closes the gap the flag leaves: {program, --skip-local, x} becomes {program, x} and
            // argc drops from 3 to 2.
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    // The local part runs first; if it fails, the server part is not started.
    if (local && !listfilllocal::run(generatedRows(false), NameCaption, NotEqual, NoName))
        return 1;
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    printServerRatios();
    benchmark::Shutdown();
    // The map is static and would outlive the application object, so the databases are let go here
    // while it still exists.
    fixtures().clear();
    return 0;
}
