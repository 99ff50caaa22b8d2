// The raw-material list filled through its query dialog with a condition
// every row meets. Local: in this process beside the SQLCipher C API
// (listfilllocal.h; --skip-local leaves it out). Server: end to end in a
// process of its own (start, open the list and the dialog, query, paint the
// filled grid) beside psql running the same select to /dev/null; each run
// is a fresh process, time its wall time, memory its peak resident size.
// Run through scripts/bench, which starts the server.

#include "support/testdatabase.h"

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

extern char **environ;

namespace {

const QString NameCaption = QStringLiteral("原料名称");
const QString NotEqual = QStringLiteral("不等于");
const QString NoName = QStringLiteral("-");   // no generated name is "-"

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

// ---- the child: one list open ----------------------------------------------

int openList(const QString &folder)
{
    MessageService::setTestMode([](const QString &problem) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(problem));
        std::_Exit(2);
    });
    ProgramFolder::setPath(folder);
    Db::loadConnectionValues();
    Form1001 *list = WindowRegistry::get<Form1001>();
    list->resize(1200, 800);
    Form1004 *dialog = WindowRegistry::get<Form1004>();
    const int field = dialog->Com_zd[0]->findText(NameCaption);
    dialog->Com_zd[0]->setCurrentIndex(field);
    dialog->Com_zd_Click(0);
    dialog->Com_tj[0]->setEditText(NotEqual);
    dialog->txt_nr1[0]->setText(NoName);
    const long before = residentKib("VmRSS:");
    dialog->Command1_Click();
    QImage image(list->Grid1->viewport()->size(), QImage::Format_RGB32);
    list->Grid1->viewport()->render(&image);
    std::printf("%ld %d\n", before, list->Grid1->rows() - 1);
    std::fflush(stdout);
    // Tearing the windows down is not part of opening the list.
    std::_Exit(0);
}

// ---- the parent: data, processes, ratios ------------------------------------

struct Measured
{
    double seconds = 0;
    long peakKib = 0;
    QByteArray output;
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
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        return m;
    }
    if (!input.isEmpty() && write(in[1], input.constData(), size_t(input.size())) < 0)
        std::perror("write");
    close(in[1]);
    char buffer[4096];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        m.output.append(buffer, got);
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakKib = usage.ru_maxrss;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return m;
}

struct Fixture
{
    std::unique_ptr<TestDatabase> db;
    QString path;       // local file
    QString server;     // server database name
    QString select;     // the list's select with the condition's value written in
};

std::map<std::string, Fixture> &fixtures()
{
    static std::map<std::string, Fixture> all;
    return all;
}

// 17 texts (names in Chinese, codes, categories) and 3 numbers per row.
QString generatedRows(bool server)
{
    const QString columns = QStringLiteral(
        "ylsx_code, ylsx_id, ylsx_name, ylsx_bm, ylsx_xh, ylsx_gg, ylsx_cd, ylsx_bz, ylsx_jldw, ylsx_yllb, "
        "ylsx_jhdj, ylsx_kcsx, ylsx_kcxx, ylsx_sm, ylsx_zdy1, ylsx_zdy2, ylsx_zdy3, ylsx_zdy4, ylsx_zdy5, ylsx_pym");
    const QString values = QStringLiteral(
        "'YL' || i, 'A' || i, '石英砂原料' || i, '别名' || i, 'XH-' || (i % 97), '规格' || (i % 13), "
        "'产地' || (i % 31), '袋装', '公斤', '砂类', (i % 1000) / 4.0, (i % 500) * 1.5, (i % 50) / 8.0, "
        "'说明文字' || i, 'z1-' || i, 'z2-' || i, 'z3', 'z4', 'z5', 'sysyl' || i");
    return GeneratedRowsInsert(QStringLiteral("ylsx_table"), columns, values, server);
}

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

void report(benchmark::State &state, const Measured &m, std::vector<double> &peaks)
{
    if (!m.ok) {
        state.SkipWithError("the process failed");
        return;
    }
    state.SetIterationTime(m.seconds);
    peaks.push_back(double(m.peakKib) / 1024.0);
}

void finish(benchmark::State &state, const std::vector<double> &peaks, double before = -1)
{
    double peak = 0;
    for (double p : peaks)
        peak = std::max(peak, p);
    state.counters["peak_MiB"] = peak;
    if (before >= 0)
        state.counters["before_MiB"] = before;
}

void BM_VorluneList(benchmark::State &state, Backend backend)
{
    const int rows = int(state.range(0));
    Fixture &f = fixture(backend, rows);
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    std::vector<double> peaks;
    double before = 0;
    for (auto _ : state) {
        const Measured m = runProcess({self, "--open-list", f.db->folder().toStdString()}, {}, true);
        const QList<QByteArray> words = m.output.trimmed().split(' ');
        if (words.size() != 2 || words[1].toInt() != rows) {
            state.SkipWithError("the list did not fill with every row");
            return;
        }
        before = std::max(before, words[0].toDouble() / 1024.0);
        report(state, m, peaks);
    }
    finish(state, peaks, before);
}

void BM_Psql(benchmark::State &state)
{
    Fixture &f = fixture(Backend::Server, int(state.range(0)));
    const std::string host = qEnvironmentVariable("VORLUNE_TEST_PG_HOST").toStdString();
    const std::string user = qEnvironmentVariable("VORLUNE_TEST_PG_USER", QStringLiteral("postgres")).toStdString();
    std::vector<double> peaks;
    for (auto _ : state)
        report(state,
               runProcess({"psql", "-X", "-q", "-h", host, "-U", user, "-d", f.server.toStdString(), "-c",
                           f.select.toStdString()},
                          {}, false),
               peaks);
    finish(state, peaks);
}

constexpr int Sizes[] = {1000, 10000, 100000};

void registerAll()
{
    for (int rows : Sizes) {
        benchmark::RegisterBenchmark("BM_VorluneList/server", BM_VorluneList, Backend::Server)
            ->Arg(rows)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Psql", BM_Psql)
            ->Arg(rows)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    }
}

// Keeps each run's time and counters so the run can end with the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Result
    {
        double ms = 0;
        double peak = 0;
        double before = 0;
    };

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred)
                continue;
            Result r;
            r.ms = run.GetAdjustedRealTime();
            if (const auto p = run.counters.find("peak_MiB"); p != run.counters.end())
                r.peak = p->second;
            if (const auto b = run.counters.find("before_MiB"); b != run.counters.end())
                r.before = b->second;
            results[run.run_name.function_name + "/" + run.run_name.args] = r;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Result> results;
};

void printRatios(const RatioReporter &reporter)
{
    const auto find = [&](const std::string &name) -> const RatioReporter::Result * {
        const auto it = reporter.results.find(name);
        return it == reporter.results.end() ? nullptr : &it->second;
    };
    std::printf("\n%-7s %8s %10s %10s %7s %10s %10s %10s %9s\n", "", "rows", "ms", "anchor ms", "time",
                "peak MiB", "before MiB", "anchor MiB", "memory");
    for (int rows : Sizes) {
        const std::string n = std::to_string(rows);
        const struct { const char *label; std::string ours, anchor; } pairs[] = {
            {"server", "BM_VorluneList/server/" + n, "BM_Psql/" + n},
        };
        for (const auto &p : pairs) {
            const RatioReporter::Result *ours = find(p.ours);
            const RatioReporter::Result *anchor = find(p.anchor);
            if (!ours || !anchor || anchor->ms == 0 || anchor->peak == 0)
                continue;
            // Memory: what the fill adds to the program, against the anchor's whole peak.
            std::printf("%-7s %8d %10.1f %10.1f %7.2f %10.1f %10.1f %10.1f %9.2f\n", p.label, rows, ours->ms,
                        anchor->ms, ours->ms / anchor->ms, ours->peak, ours->before, anchor->peak,
                        (ours->peak - ours->before) / anchor->peak);
            RecordRatio(QStringLiteral("raw-material list fill"),
                        QStringLiteral("%1 rows, whole process / %2").arg(rows).arg(p.anchor.substr(3, p.anchor.find('/') - 3).c_str()),
                        QString::fromLatin1(p.label), ours->ms, anchor->ms, rows == 100000 ? (p.label[0] == 'l' ? 1.5 : 2) : 0);
        }
    }
    std::printf("time: whole process / anchor; memory: (peak - before the query) / anchor peak\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--open-list") == 0)
        return openList(QString::fromLocal8Bit(argv[2]));
    bool local = true;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--skip-local") == 0) {
            local = false;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    if (local && !listfilllocal::run(generatedRows(false), NameCaption, NotEqual, NoName))
        return 1;
    benchmark::Initialize(&argc, argv);
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    fixtures().clear();
    return 0;
}
