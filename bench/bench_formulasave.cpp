// Saving a 1,000-line formula through the formula editor's save beside the
// database service writing the same rows in one transaction, on both back
// ends, and on the server beside libpq running the same updates prepared on
// one warm connection; medians of interleaved rounds. scripts/bench runs it
// after the list fill (it needs the cluster).
#include "barepq.h"
#include "benchsupport.h"
#include "support/testdatabase.h"

#include "core/guidcode.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"
#include "formulas/formulasave.h"
#include "grids/gridlayout.h"
#include "platform/grid/sheetgrid.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Lines = 1000;
// Ties the test rows together: storeLines writes it to the product and to each line's cppf_sscp,
// and readRecords selects by it.
const QString Product = QStringLiteral("{BENCH000-0000-0000-0000-000000000001}");

// Elapsed seconds of one call, or -1 when it reports failure. A steady clock never runs backwards,
// so a negative result can only mean failure.
double seconds(const std::function<bool()> &run)
{
    const auto start = std::chrono::steady_clock::now();
    if (!run())
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Adds the 1,000 lines and their product in one transaction. The codes are appended in line order,
// so codes[0] belongs to line number 1; lineUpdates and fillGrid both rely on that order. The
// commit is reached only when every row was stored.
bool storeLines(QStringList *codes)
{
    DbScope scope;
    DbTransaction transaction(scope);
    DbResult rs = RunSql(scope, TableStatements::selectNone(*Schema::shipped().table(QStringLiteral("cppf_table"))));
    if (!rs)
        return false;
    for (int i = 0; i < Lines; ++i) {
        const QString code = NewGuidCode();
        codes->append(code);
        if (!rs->addNew() || !rs->setField(QStringLiteral("cppf_code"), code)
            || !rs->setField(QStringLiteral("cppf_num"), QString::number(i + 1))
            || !rs->setField(QStringLiteral("cppf_sscp"), Product) || !rs->update())
            return false;
    }
    DbResult product = RunSql(scope, QStringLiteral("insert into cpsx_table (cpsx_code) values (?)"), {Product});
    return !product.failed() && transaction.commit();
}

// The rows as the editor read them.
FormulaRecords readRecords()
{
    FormulaRecords records;
    records.product = Product;
    DbScope scope;
    DbResult p = RunSql(scope, TableStatements::selectByKey(*Schema::shipped().table(QStringLiteral("cpsx_table"))),
                        {Product});
    // Takes the row without an end check, so storeLines must have succeeded before.
    records.productRecord.take(*p);
    DbResult lines = RunSql(scope, QStringLiteral("select * from cppf_table where cppf_sscp = ?"), {Product});
    for (; !lines->eof(); lines->moveNext())
        records.lines[lines->text(QStringLiteral("cppf_code"))].take(*lines);
    return records;
}

// The same twelve fields of every line, one update each.
QList<QPair<QString, QVariantList>> lineUpdates(const QStringList &codes, const QString &round)
{
    // The fourteen placeholders must keep the order of the value list below, with the line's code
    // last. The text is the same for every line, so BarePq::run prepares it once and then only
    // executes it.
    const QString sql = QStringLiteral(
        "update cppf_table set cppf_num = ?, cppf_ID = ?, cppf_name = ?, cppf_bm = ?, cppf_ylyl = ?, cppf_xh = ?, "
        "cppf_gg = ?, cppf_cd = ?, cppf_bz = ?, cppf_jldw = ?, cppf_cbdj = ?, cppf_yllb = ?, cppf_sm = ? "
        "where cppf_code = ?");
    QList<QPair<QString, QVariantList>> statements;
    for (int i = 0; i < codes.size(); ++i) {
        // Round 3, line index 7 gives "s3-7" for the service and "sb3-7" for libpq, so neither
        // side writes texts that are already stored.
        const QString t = QStringLiteral("s%1-%2").arg(round).arg(i);
        statements.append({sql, {QString::number(i + 1), t, t, t, 0.1 * i, t, t, t, t, t, 1.5, t, t, codes.at(i)}});
    }
    return statements;
}

// The statements through the database service, in one transaction.
bool serviceWrite(const QList<QPair<QString, QVariantList>> &statements)
{
    DbScope scope;
    DbTransaction transaction(scope);
    // Leaves at the first failed statement, before the commit.
    for (const auto &statement : statements) {
        if (RunSql(scope, statement.first, statement.second).failed())
            return false;
    }
    return transaction.commit();
}

// Going down to one row first drops the lines of the round before and keeps heading row 0. Column
// 1 gets the line's code, the key under which readRecords files the records. The other cells get
// round * 10 + r: row 5 holds 15 in round 1 and 25 in round 2, so each save finds changed values.
void fillGrid(sheet::SheetGrid &grid, const QStringList &codes, int round)
{
    grid.setRows(1);
    grid.setRows(codes.size() + 1);
    for (int r = 1; r <= codes.size(); ++r) {
        grid.setCellText(r, 1, codes.at(r - 1));
        for (int c = 2; c < grid.cols(); ++c)
            grid.setCellText(r, c, QStringLiteral("%1").arg(round * 10 + r));
    }
}

// Measures one back end from an empty test database to the printed ratios. A database that isn't
// ready, or a failed save, prints a line and ends only this back end's part.
void run(Backend backend)
{
    const char *name = backend == Backend::Local ? "local" : "server";
    TestDatabase db(backend);
    QStringList codes;
    if (!db.isReady() || !storeLines(&codes)) {
        std::printf("%s: not ready: %s\n", name, qPrintable(db.error()));
        return;
    }
    sheet::SheetGrid grid;
    {
        DbScope scope;
        LoadGridLayout(scope, grid, GridLayouts::cppf());
    }
    // Read anew at the end of every round as well, outside the timed calls, so that SaveFormula
    // starts from what the tables really hold.
    FormulaRecords records = readRecords();
    // Stays null on the local back end. Its time is then 0, which passes the failure check below.
    std::unique_ptr<BarePq> pq;
    if (backend == Backend::Server)
        pq = std::make_unique<BarePq>();
    std::vector<double> saves, services, bares;
    // Round 0 warms every side up.
    for (int round = 0; round <= 5; ++round) {
        fillGrid(grid, codes, round + 1);
        const FormulaHeader header{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("千克"),
                                   QStringLiteral("立方米"), QString()};
        // Both statement lists are built before the clocks start, so only the writing is timed.
        const auto written = lineUpdates(codes, QString::number(round));
        const auto bareWritten = lineUpdates(codes, QStringLiteral("b%1").arg(round));
        const double s = seconds([&] { return SaveFormula(header, grid, &records); });
        const double w = seconds([&] { return serviceWrite(written); });
        const double b = pq ? seconds([&] { return pq->runInTransaction(bareWritten); }) : 0;
        if (s < 0 || w < 0 || b < 0) {
            std::printf("%s: a save failed\n", name);
            return;
        }
        // Rounds 1 to 5 count, so each median is taken from five times.
        if (round > 0) {
            saves.push_back(s);
            services.push_back(w);
            bares.push_back(b);
        }
        // The other writes changed the lines behind the editor's back.
        records = readRecords();
    }
    const double save = MedianOf(saves);
    const double service = MedianOf(services);
    std::printf("%s: formula save %.1f ms, service %.1f ms, ratio %.2f (target <= 2)\n", name, save * 1000,
                service * 1000, save / service);
    RecordRatio(QStringLiteral("formula save"), QStringLiteral("SaveFormula / the service's writes"),
                QString::fromLatin1(name), save * 1000, service * 1000, 2);
    // Without libpq the bare times are all 0 and could not serve as a divisor.
    if (pq) {
        const double bare = MedianOf(bares);
        std::printf("%s: formula save %.1f ms, libpq %.1f ms, ratio %.2f (target <= 2)\n", name, save * 1000,
                    bare * 1000, save / bare);
        RecordRatio(QStringLiteral("formula save"), QStringLiteral("SaveFormula / libpq"), QString::fromLatin1(name),
                    save * 1000, bare * 1000, 2);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The sheet grid is a widget, and widgets need the application object first.
    QApplication app(argc, argv);
    run(Backend::Local);
    run(Backend::Server);
    return 0;
}
