// Filling and painting the grid: our sheet against a plain QTableWidget, and
// the cost of one screenful at two row counts.

#include "benchsupport.h"
#include "platform/grid/sheetgrid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTableWidget>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Data columns. The sheet gets one more, because its column 0 stands before them.
constexpr int kColumns = 20;
const QSize kScreen(1200, 800);

// One tab-separated text per row, as the list queries deliver them.
const QStringList &rowTexts(int rows)
{
    // Each row count is generated once and then shared by both fill benchmarks. Inserting into a
    // std::map leaves its other elements in place, so references returned earlier stay valid.
    static std::map<int, QStringList> cache;
    QStringList &texts = cache[rows];
    if (texts.isEmpty()) {
        texts.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            QStringList cells;
            // Row 7 gives "原料000007-3" in column 3 and "000007.4" in column 4; every third column,
            // from 0 on, is a text with Chinese characters.
            for (int c = 0; c < kColumns; ++c)
                // Fixed-width texts, so that every screenful paints the same amount.
                cells << (c % 3 == 0 ? QStringLiteral("原料%1-%2").arg(r, 6, 10, QLatin1Char('0')).arg(c)
                                     : QStringLiteral("%1.%2").arg(r, 6, 10, QLatin1Char('0')).arg(c % 10));
            texts << cells.join(u'\t');
        }
    }
    return texts;
}

// Paints into an image of the fixed screen size, so no window has to be shown. DoNotOptimize makes
// the pixels count as used.
void paintScreenful(QWidget *viewport)
{
    QImage image(kScreen, QImage::Format_RGB32);
    viewport->render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// Leaves the grid with heading row 0 only; headings start at column 1. fillSheet adds its rows
// below.
void setUpSheet(sheet::SheetGrid &grid)
{
    grid.applyListPreset();
    grid.resize(kScreen);
    grid.setCols(kColumns + 1);
    grid.setRows(1);
    for (int c = 1; c <= kColumns; ++c)
        grid.setCellText(0, c, QStringLiteral("列%1").arg(c));
}

// Adds the rows one by one and refreshes once at the end, so the refresh is paid for once per
// fill.
void fillSheet(sheet::SheetGrid &grid, int rows)
{
    for (const QString &text : rowTexts(rows))
        grid.addItem(text, false);
    grid.refresh();
}

void BM_SheetFillAndFirstPaint(benchmark::State &state)
{
    const int rows = int(state.range(0));
    // Builds the cached texts before the timed loop; otherwise the first iteration would pay for
    // them.
    rowTexts(rows);
    for (auto _ : state) {
        sheet::SheetGrid grid;
        setUpSheet(grid);
        fillSheet(grid, rows);
        paintScreenful(grid.viewport());
        state.PauseTiming();   // tearing down is not the fill
        // The grid is destroyed at the end of the loop body, when the clock runs again, so its
        // rows are dropped here while it stands still.
        grid.setRows(1);
        state.ResumeTiming();
    }
}

void BM_TableWidgetFillAndFirstPaint(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QStringList &texts = rowTexts(rows);
    for (auto _ : state) {
        // On the heap, so that the delete can fall between PauseTiming and ResumeTiming.
        auto *table = new QTableWidget;
        table->resize(kScreen);
        table->setUpdatesEnabled(false);
        table->setColumnCount(kColumns);
        table->setRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            // Splitting belongs to the measured work, since the sheet is handed the same
            // tab-separated texts.
            const QStringList cells = texts[r].split(u'\t');
            for (int c = 0; c < kColumns; ++c)
                table->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
        table->setUpdatesEnabled(true);
        paintScreenful(table->viewport());
        state.PauseTiming();
        delete table;
        state.ResumeTiming();
    }
}

void BM_SheetPaintOneScreenful(benchmark::State &state)
{
    const int rows = int(state.range(0));
    sheet::SheetGrid grid;
    setUpSheet(grid);
    fillSheet(grid, rows);
    // Row 500 of 1,000, or row 50,000 of 100,000.
    grid.setCurrentCell(rows / 2, 3);   // somewhere in the middle
    for (auto _ : state)
        paintScreenful(grid.viewport());
}

// A fixed iteration count becomes part of the benchmark's name ("/iterations:3"). main looks the
// times up by these full names, so a changed count or argument must be changed there too.
BENCHMARK(BM_SheetFillAndFirstPaint)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableWidgetFillAndFirstPaint)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SheetPaintOneScreenful)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Keeps the times so the run can end with the two comparisons.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Skips aggregates and runs without iterations. The time is per iteration in the
            // benchmark's own unit, so two times can be divided only when their units match, as
            // they do in both pairs main compares.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

void printRatio(const RatioReporter &r, const char *label, const std::string &a, const std::string &b)
{
    const auto ia = r.times.find(a);
    const auto ib = r.times.find(b);
    // A benchmark filter on the command line can leave a side out; the ratio is then silently
    // dropped.
    if (ia == r.times.end() || ib == r.times.end() || ib->second == 0)
        return;
    std::printf("%s: %.3f (%s / %s)\n", label, ia->second / ib->second, a.c_str(), b.c_str());
    RecordRatio(QStringLiteral("grid"), QString::fromUtf8(label), QStringLiteral("-"), ia->second, ib->second, 0);
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is made, which picks the platform plugin. A value set by the
    // caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "fill 100,000 x 20 + first paint, sheet / QTableWidget",
               "BM_SheetFillAndFirstPaint/100000/iterations:3",
               "BM_TableWidgetFillAndFirstPaint/100000/iterations:2");
    printRatio(reporter, "one screenful, 100,000 rows / 1,000 rows",
               "BM_SheetPaintOneScreenful/100000", "BM_SheetPaintOneScreenful/1000");
    benchmark::Shutdown();
    return 0;
}
