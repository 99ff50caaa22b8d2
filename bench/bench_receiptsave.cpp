// Saving a 1,000-line purchase receipt through the receipt save beside the
// database service writing the same rows in one transaction, on both back
// ends, and on the server beside libpq running the same statements prepared
// on one warm connection; medians of interleaved rounds. scripts/bench runs
// it after the list fill (it needs the cluster).
#include "barepq.h"
#include "benchsupport.h"
#include "support/testdatabase.h"

#include "core/displayformats.h"
#include "core/guidcode.h"
#include "core/runsql.h"
#include "grids/gridlayout.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/sheetgrid.h"
#include "purchasing/receiptsave.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Lines = 1000;

// Returns seconds, or -1 when the function reports failure; a measured time is never negative, so
// callers test for a value below 0.
double seconds(const std::function<bool()> &run)
{
    const auto start = std::chrono::steady_clock::now();
    if (!run())
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The code at index r - 1 belongs to grid row r, here and in receiptStatements.
QStringList lineCodes()
{
    QStringList codes;
    for (int i = 0; i < Lines; ++i)
        codes << NewGuidCode();
    return codes;
}

// Row 0 is left for the headings, so 1,000 codes need 1,001 rows. Column 1 takes the code and each
// later one the text of r + c, so row 3, column 12 holds 15. The layout must be loaded first,
// because the number of columns comes from the grid.
void fillGrid(sheet::SheetGrid &grid, const QStringList &codes)
{
    grid.setRows(codes.size() + 1);
    for (int r = 1; r <= codes.size(); ++r) {
        grid.setCellText(r, 1, codes.at(r - 1));
        for (int c = 2; c < grid.cols(); ++c)
            grid.setCellText(r, c, QString::number(r + c));
    }
}

ReceiptHeader header(int round, const QString &prefix)
{
    ReceiptHeader h;
    h.code = NewGuidCode();
    // The prefix tells the three writers apart and the padded round tells the rounds apart, so no
    // two receipts share a number: round 2 with prefix 3 gives 202601013002.
    h.number = QStringLiteral("20260101%1%2").arg(prefix).arg(round, 3, 10, QLatin1Char('0'));
    h.purchaseDate = QDate(2026, 1, 1);
    h.buyer = QStringLiteral("王五");
    h.madeDate = QStringLiteral("2026-01-01");
    h.amount = QStringLiteral("0");
    return h;
}

// The header, every line with its 25 columns and the working-row deletes,
// one statement each, in one transaction.
QList<QPair<QString, QVariantList>> receiptStatements(const ReceiptHeader &h, const QStringList &codes)
{
    QList<QPair<QString, QVariantList>> statements;
    statements.append({QStringLiteral("insert into cgrk_table values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {h.code, h.number, h.purchaseDate, h.buyer, QDate(2026, 1, 1), h.supplierId, h.supplierName,
                        h.payment, 0.0, QStringLiteral("1")}});
    // The 25 marks must match the values bound per line: 7 shared by the whole receipt and 18 from
    // the loop over c = 2 to 19.
    QStringList marks;
    for (int i = 0; i < 25; ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("insert into cgrk_mx_table values (%1)").arg(marks.join(u','));
    for (int r = 1; r <= codes.size(); ++r) {
        QVariantList values{h.number, h.purchaseDate, h.buyer, QDate(2026, 1, 1), h.supplierId, h.supplierName,
                            h.payment};
        for (int c = 2; c < 20; ++c)
            values << (c >= 12 && c <= 14 ? QVariant(double(r + c)) : QVariant(QString::number(r + c)));
        statements.append({insert, values});
    }
    for (const QString &code : codes)
        statements.append({QStringLiteral("delete from ls_cgrk_table where ls_cgrk_code = ?"), {code}});
    return statements;
}

// Stops at the first failed statement and returns without committing; otherwise the commit's own
// result decides.
bool serviceWrite(const QList<QPair<QString, QVariantList>> &statements)
{
    DbScope scope;
    DbTransaction transaction(scope);
    for (const auto &statement : statements) {
        if (RunSql(scope, statement.first, statement.second).failed())
            return false;
    }
    return transaction.commit();
}

// A database that is not ready is reported and skipped on either back end.
void run(Backend backend)
{
    const char *name = backend == Backend::Local ? "local" : "server";
    TestDatabase db(backend);
    if (!db.isReady()) {
        std::printf("%s: not ready: %s\n", name, qPrintable(db.error()));
        return;
    }
    // Set before the layout is loaded and before any save runs, so both work under the same
    // formats in every round.
    FmtQuantity = FmtMoney = QStringLiteral("0.00");
    sheet::SheetGrid grid;
    {
        // The scope of this block closes once the grid has its columns, before the first timed
        // write.
        const GridLayout layout{&GridSettingsTables::get(u"ls_cgrk"), 2, {}, true};
        DbScope scope;
        LoadGridLayout(scope, grid, layout);
    }
    const QStringList codes = lineCodes();
    fillGrid(grid, codes);
    // Stays null on the local back end. That side's time is then 0, which passes the failure test,
    // and the zeros collected in bares are never used, because the libpq part below asks for pq
    // again.
    std::unique_ptr<BarePq> pq;
    if (backend == Backend::Server)
        pq = std::make_unique<BarePq>();
    std::vector<double> saves, services, bares;
    // Round 1 warms every side up.
    for (int round = 1; round <= 6; ++round) {
        // The header and both statement lists are built before any clock starts. The timed service
        // and libpq writes only execute, while SaveReceipt also has to read the grid within its
        // time.
        const ReceiptHeader saved = header(round, QStringLiteral("1"));
        const auto written = receiptStatements(header(round, QStringLiteral("2")), codes);
        const auto bareWritten = receiptStatements(header(round, QStringLiteral("3")), codes);
        // The three writers run one after another in every round, so the state of the machine
        // affects them alike.
        const double s = seconds([&] { return SaveReceipt(saved, grid, codes).ok; });
        const double w = seconds([&] { return serviceWrite(written); });
        const double b = pq ? seconds([&] { return pq->runInTransaction(bareWritten); }) : 0;
        // One failure ends this back end without a ratio, since medians of fewer rounds would not
        // compare with those of other runs.
        if (s < 0 || w < 0 || b < 0) {
            std::printf("%s: a save failed\n", name);
            return;
        }
        if (round > 1) {
            saves.push_back(s);
            services.push_back(w);
            bares.push_back(b);
        }
    }
    // Times stay in seconds up to here and are multiplied by 1000 only where they are printed or
    // recorded; the ratio is the same in either unit. The target is shown but not enforced.
    const double save = MedianOf(saves);
    const double service = MedianOf(services);
    std::printf("%s: receipt save %.1f ms, service %.1f ms, ratio %.2f (target <= 2)\n", name, save * 1000,
                service * 1000, save / service);
    RecordRatio(QStringLiteral("receipt save"), QStringLiteral("SaveReceipt / the service's writes"),
                QString::fromLatin1(name), save * 1000, service * 1000, 2);
    if (pq) {
        const double bare = MedianOf(bares);
        std::printf("%s: receipt save %.1f ms, libpq %.1f ms, ratio %.2f (target <= 2)\n", name, save * 1000,
                    bare * 1000, save / bare);
        RecordRatio(QStringLiteral("receipt save"), QStringLiteral("SaveReceipt / libpq"), QString::fromLatin1(name),
                    save * 1000, bare * 1000, 2);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Each call has its own TestDatabase, which is gone before the next call begins.
    run(Backend::Local);
    run(Backend::Server);
    return 0;
}
