// A month's usage summary and a day's task query over one and over five
// years of generated order lines (200,000 material lines and 64,000 tasks
// a year), through the real windows (the summary window, the task list and
// its query dialog, offscreen), each beside its bare statement prepared on
// a warm connection of the engine's own C library (the SQLCipher C API,
// libpq), every column read as text. A year's summary runs beside its
// statement too. Both databases are made first and their runs interleaved
// with the bare runs. Medians; the ratios: ours / bare
// (goal 1.5) and five years / one year (goal 1.5, what the indexes on the
// production dates keep). The server side runs when scripts/bench has
// started its cluster.

#include "support/testdatabase.h"

#include "barepq.h"
#include "benchdatabase.h"
#include "benchsupport.h"

#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/dbscope.h"
#include "core/programfolder.h"
#include "core/runsql.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"
#include "platform/windowregistry.h"
#include "review/form4007.h"
#include "review/form4008.h"
#include "statistics/form4010.h"
#include "statistics/usagestatement.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int LinesPerYear = 200000;
constexpr int LinesPerOrder = 25;
constexpr int TasksPerOrder = 8;
// 200,000 / 25 gives 8,000 orders a year, and 8 tasks each make the 64,000 tasks. Keep
// LinesPerYear a multiple of LinesPerOrder, or lines and tasks no longer cover the same orders.
constexpr int OrdersPerYear = LinesPerYear / LinesPerOrder;
constexpr int Runs = 11;
const QDate Start(2011, 1, 1);
// Lies in the first generated year, whose rows are the same in both databases. The queries for
// this day and its month thus find the same rows in each, and only the amount of other data
// differs.
const QDate Day(2011, 3, 11);

// The day of the order an expression of i belongs to, orders spread evenly
// over the years.
QString orderDay(const QString &order, bool server)
{
    return GeneratedDay(Start.toString(Qt::ISODate), QStringLiteral("(%1) * 365 / %2").arg(order).arg(OrdersPerYear),
                        server);
}

// Rows of `table` in orders of `perOrder`, each dated by its order: in
// `values`, %1 is the order's number and %2 its day.
QString generatedOrderRows(const QString &table, const QString &columns, int perOrder, const QString &values,
                           bool server)
{
    // Integer division again: with 25 rows to an order, rows 50 to 74 belong to order 2. Both
    // markers are filled by one arg call, so text put in for the first is not searched for the
    // second. In `values` a modulo needs a space after its percent sign, or arg takes it for a
    // marker.
    const QString order = QStringLiteral("(i / %1)").arg(perOrder);
    return GeneratedRowsInsert(table, columns, QString(values).arg(order, orderDay(order, server)), server);
}

// What belongs to the order (product, workshop, day) is derived from the order's number and so is
// equal on all its lines, while material, model and size follow i. The different divisors mix them
// into many combinations for the summary to work through.
QString generatedLines(bool server)
{
    const QString columns = QStringLiteral(
        "scd_pf_code, scd_pf_dh, scd_pf_scrq, scd_pf_zdr, scd_pf_zdrq, scd_pf_cpid, scd_pf_cpmc, scd_pf_sccj, "
        "scd_pf_sm, scd_pf_xuhao, scd_pf_ylid, scd_pf_ylmc, scd_pf_bm, scd_pf_bfb, scd_pf_yl, scd_pf_jldw, "
        "scd_pf_xh, scd_pf_gg, scd_pf_cd, scd_pf_sscode, scd_pf_bzyl, scd_pf_bzjldw, scd_pf_yldj, scd_pf_djdw, "
        "scd_pf_cbje");
    const QString values = QStringLiteral(
        "'L' || i, 'D' || %1, %2, '张三', %2, 'P' || (%1 % 50), '人造石产品' || (%1 % 50), "
        "CASE %1 % 3 WHEN 0 THEN '一车间' WHEN 1 THEN '二车间' ELSE '三车间' END, '', '01', "
        "'M' || (i % 60), '原料' || (i % 60), '别名' || (i % 60), 4.5, (i % 100) * 0.5, '千克', "
        "'X' || ((i / 7) % 3), 'G' || ((i / 11) % 2), 'C' || ((i / 13) % 4), 'O' || %1, "
        "(i % 100) * 0.5, '千克', 2.5, '千克', (i % 50) * 1.25");
    return generatedOrderRows(QStringLiteral("scd_pf_table"), columns, LinesPerOrder, values, server);
}

// Uses the same order formula as the lines with 8 rows an order, so task and line rows with the
// same order code also share day, product and workshop. The piece count runs from 1 to 5 and the
// sums are multiplied by it.
QString generatedTasks(bool server)
{
    const QString columns = QStringLiteral(
        "scd_mx_code, scd_mx_dh, scd_mx_scrq, scd_mx_zdr, scd_mx_zdrq, scd_mx_cpid, scd_mx_cpmc, scd_mx_cpcode, "
        "scd_mx_sccj, scd_mx_sm, scd_mx_yslb, scd_mx_ysmc, scd_mx_khmc, scd_mx_sl, scd_mx_cd, scd_mx_kd, "
        "scd_mx_gd, scd_mx_tj, scd_mx_tjhj, scd_mx_tjdw, scd_mx_zl, scd_mx_zlhj, scd_mx_zldw, scd_mx_sscode");
    const QString values = QStringLiteral(
        "'T' || i, 'D' || %1, %2, '张三', %2, 'P' || (%1 % 50), '人造石产品' || (%1 % 50), 'C' || (%1 % 50), "
        "CASE %1 % 3 WHEN 0 THEN '一车间' WHEN 1 THEN '二车间' ELSE '三车间' END, '', '方形', '自定义', "
        "'客户' || (%1 % 200), 1 + i % 5, 600, 300, 20, 0.0036, 0.0036 * (1 + i % 5), '立方米', 9.5, "
        "9.5 * (1 + i % 5), '千克', 'O' || %1");
    return generatedOrderRows(QStringLiteral("scd_mx_table"), columns, TasksPerOrder, values, server);
}

// Milliseconds taken by one call. The callable's result is dropped, so callers hand theirs out
// through a captured variable.
template<typename Run>
double timed(Run run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// One statement with its values, as the bare engine runs it.
struct Bare
{
    QString sql;   // "?" markers
    QVariantList values;
};

// Both engines get their values as text. A date needs the ISO form spelled out here, so that it
// does not depend on how a variant turns dates into strings.
QByteArray parameterText(const QVariant &value)
{
    return value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate).toUtf8() : value.toString().toUtf8();
}

// The bare engine on a warm connection of its own: each statement prepared
// once, then run and every column of every row read as text.
class BareEngine
{
public:
    // A failure is only printed. It shows up later as -1 from run(), which the row count check in
    // measureBoth turns into a failed benchmark.
    explicit BareEngine(Backend backend)
        : m_server(backend == Backend::Server)
    {
        if (m_server) {
            m_pg = ConnectBarePq();
        } else {
            // The key has to be given before anything is read. Setting it does not test it, so the
            // count on sqlite_master is what finds out whether the file can be decrypted.
            if (sqlite3_open_v2(Db::localDatabasePath().toUtf8().constData(), &m_lite, SQLITE_OPEN_READONLY, nullptr)
                    != SQLITE_OK
                || sqlite3_exec(m_lite, QStringLiteral("PRAGMA key = '%1'").arg(QuotedLocalKey()).toUtf8().constData(),
                                nullptr, nullptr, nullptr) != SQLITE_OK
                || sqlite3_exec(m_lite, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
                std::fprintf(stderr, "C API: %s\n", sqlite3_errmsg(m_lite));
        }
    }
    ~BareEngine()
    {
        // Statements go before their connection, because sqlite3_close refuses to close while any
        // is left. An entry whose prepare failed is null, which sqlite3_finalize accepts.
        for (auto &[sql, stmt] : m_prepared)
            sqlite3_finalize(stmt);
        if (m_pg)
            PQfinish(m_pg);
        if (m_lite)
            sqlite3_close(m_lite);
    }
    // The object owns its connection and statements, and a copy would release them twice.
    BareEngine(const BareEngine &) = delete;
    BareEngine &operator=(const BareEngine &) = delete;

    // The rows read, or -1.
    long run(const Bare &statement)
    {
        return m_server ? runServer(statement) : runLocal(statement);
    }

private:
    long runLocal(const Bare &statement)
    {
        // A reference into the map, so the prepare below stores the statement for later runs.
        // After a failed prepare the entry stays null and the next run tries again.
        sqlite3_stmt *&stmt = m_prepared[statement.sql];
        if (!stmt) {
            const QByteArray sql = statement.sql.toUtf8();
            if (sqlite3_prepare_v2(m_lite, sql.constData(), int(sql.size()), &stmt, nullptr)
                != SQLITE_OK)
                return -1;
        }
        // SQLITE_STATIC makes SQLite keep the pointers without copying, so the texts must stay in
        // place until the last step. The next run binds fresh ones before it steps again.
        std::vector<QByteArray> texts;
        for (const QVariant &value : statement.values)
            texts.push_back(parameterText(value));
        for (size_t i = 0; i < texts.size(); ++i)
            sqlite3_bind_text(stmt, int(i + 1), texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
        const int columns = sqlite3_column_count(stmt);
        long rows = 0;
        size_t bytes = 0;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                // The text is asked for first, since that call converts the value and the byte
                // count is then that of the text. A NULL column gives a null pointer and is passed
                // over.
                if (sqlite3_column_text(stmt, c))
                    bytes += size_t(sqlite3_column_bytes(stmt, c));
            }
            ++rows;
        }
        // Ends the read and makes the statement ready for the next run. The result of the last
        // step was kept in rc, which tells the end of the rows from an error.
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE ? rows : -1;
    }

    long runServer(const Bare &statement)
    {
        auto found = m_names.find(statement.sql);
        if (found == m_names.end()) {
            QString sql = statement.sql;
            // Each round turns the first marker left into the next number, so ">= ? AND x < ?"
            // becomes ">= $1 AND x < $2". A question mark inside a literal would be replaced too,
            // so the statements must have none.
            for (int n = 1; sql.contains(u'?'); ++n)
                sql.replace(sql.indexOf(u'?'), 1, QStringLiteral("$%1").arg(n));
            // Dates go as dates, as the program binds them.
            std::vector<Oid> types;
            // A zero leaves the type of that parameter for the server to infer.
            for (const QVariant &value : statement.values)
                types.push_back(value.typeId() == QMetaType::QDate ? 1082 : 0);
            // Names run s0, s1 and so on by the number of statements already prepared. A failed
            // one is not entered in the map, so its name is free for the next attempt.
            const QByteArray name = "s" + QByteArray::number(qsizetype(m_names.size()));
            PGresult *made = PQprepare(m_pg, name.constData(), sql.toUtf8().constData(), int(types.size()),
                                       types.data());
            const bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
            if (!ok)
                std::fprintf(stderr, "libpq: %s\n", PQresultErrorMessage(made));
            // The error text belongs to the result, so it is printed before this.
            PQclear(made);
            if (!ok)
                return -1;
            found = m_names.emplace(statement.sql, name).first;
        }
        std::vector<QByteArray> texts;
        std::vector<const char *> values;
        for (const QVariant &value : statement.values)
            texts.push_back(parameterText(value));
        // A second loop, because the pointers may only be taken once `texts` has stopped growing.
        // No lengths or formats are passed on: the values go as zero-terminated text, and the
        // final 0 asks for text results.
        for (const QByteArray &text : texts)
            values.push_back(text.constData());
        PGresult *result = PQexecPrepared(m_pg, found->second.constData(), int(values.size()), values.data(), nullptr,
                                          nullptr, 0);
        // Stays -1 unless the query returns rows, which matches what runLocal reports for a
        // failure.
        long rows = -1;
        if (PQresultStatus(result) == PGRES_TUPLES_OK) {
            rows = PQntuples(result);
            const int columns = PQnfields(result);
            size_t bytes = 0;
            for (int r = 0; r < rows; ++r) {
                // libpq already holds the complete result at this point, so the loop touches each
                // value to match the reading on the local side.
                for (int c = 0; c < columns; ++c)
                    bytes += size_t(PQgetlength(result, r, c)) + (PQgetvalue(result, r, c) ? 0 : 1);
            }
        } else {
            std::fprintf(stderr, "libpq: %s\n", PQresultErrorMessage(result));
        }
        PQclear(result);
        return rows;
    }

    bool m_server;
    // Only one of the two connections is opened, by m_server; the other stays null, and the
    // destructor relies on that.
    PGconn *m_pg = nullptr;
    sqlite3 *m_lite = nullptr;
    std::map<QString, sqlite3_stmt *> m_prepared;
    std::map<QString, QByteArray> m_names;
};

UsageConditions productionDates(const QDate &from, const QDate &to)
{
    UsageConditions c;
    c.productionDates = true;
    c.productionFrom = from;
    c.productionTo = to;
    return c;
}

// The task list's select as its query dialog runs it for one day: the key,
// then every listed field.
Bare daySelect(const Form4007 &list)
{
    QStringList fields{QStringLiteral("scd_mx_code")};
    DbScope scope;
    for (int c = 2; c < list.Grid1->cols(); ++c) {
        // Row 0 holds the captions, and the settings table maps each caption to its field. A
        // caption without an entry there is left out of the select.
        DbResult rs = RunSql(scope, QStringLiteral("select scdcx_grid_zd from scdcx_grid_set where scdcx_grid_name2 = ?"),
                             {list.Grid1->cellText(0, c)});
        if (rs && !rs->eof())
            fields << rs->text("scdcx_grid_zd");
    }
    // The range is half open, from 11 March up to but not including 12 March, so a value with a
    // time of day would still count.
    return {QStringLiteral("SELECT %1 FROM scd_mx_table WHERE scd_mx_scrq >= ? AND scd_mx_scrq < ?")
                .arg(fields.join(QStringLiteral(", "))),
            {Day, Day.addDays(1)}};
}

// Makes the grid draw at once into an image. Otherwise drawing would wait for the event loop,
// which does not run here, and would be missing from the measured time.
void paint(QWidget *viewport)
{
    QImage image(viewport->size(), QImage::Format_RGB32);
    viewport->render(&image);
}

struct Pair
{
    double ours = 0;
    double bare = 0;
};

// The medians of one database, by measure name.
using Results = std::map<QString, Pair>;

const QString MonthSummary = QStringLiteral("a month's usage summary");
const QString YearSummary = QStringLiteral("a year's usage summary");
const QString DayTasks = QStringLiteral("a day's task query");

// A database of `years` years of lines and the bare engine on it.
struct Years
{
    int years = 0;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<BareEngine> bare;
};

// Returns false both when the database could not be made and when a later step failed. The caller
// tells the two apart through isReady() on y.db.
bool generate(Backend backend, Years &y)
{
    const char *name = backend == Backend::Local ? "local" : "server";
    y.db = std::make_unique<TestDatabase>(backend);
    if (!y.db->isReady())
        return false;
    const bool server = backend == Backend::Server;
    // For five years this makes 1,000,000 material lines and 320,000 tasks. The first year's rows
    // come from the same row numbers as in the one-year database.
    if (!InsertGeneratedRows(name, generatedLines(server), LinesPerYear * y.years)
        || !InsertGeneratedRows(name, generatedTasks(server), OrdersPerYear * TasksPerOrder * y.years))
        return false;
    if (server) {
        // The planner's statistics, as autovacuum gathers them on a server in use.
        DbScope scope;
        if (!RunReported(scope, QStringLiteral("ANALYZE scd_pf_table")) || !RunReported(scope, QStringLiteral("ANALYZE scd_mx_table")))
            return false;
    }
    // Locally the engine opens the path that is current at this moment, so it has to be made
    // before another database takes over. Later calls of use() do not move it.
    y.bare = std::make_unique<BareEngine>(backend);
    return true;
}

// The program's windows on that database from now on, as on a station
// whose Options.ini names it.
void use(const Years &y)
{
    // The folder is set first, because the connection values are then loaded for it.
    ProgramFolder::setPath(y.db->folder());
    Db::loadConnectionValues();
}

// Both databases side by side, their runs interleaved, so that a busy
// moment of the machine weighs on both alike.
bool measureBoth(Backend backend, Results *one, Results *five)
{
    const char *name = backend == Backend::Local ? "local" : "server";
    Years y1{1, {}, {}};
    Years y5{5, {}, {}};
    if (!generate(backend, y1) || !generate(backend, y5)) {
        // If the first database fails, the second is not begun and its pointer is null, so this
        // picks the one that was tried last.
        const TestDatabase *failed = y5.db ? y5.db.get() : y1.db.get();
        if (failed && !failed->isReady()) {
            std::printf("%-6s skipped: %s\n", name, qPrintable(failed->error()));
            // A missing server is accepted unless it is required, whereas a local database that
            // cannot be made is always a failure.
            return backend == Backend::Server && !serverRequired();
        }
        return false;
    }
    // Must come before the windows open, since generating left the five-year database as the
    // latest one made.
    use(y1);

    Form4010 *summary = WindowRegistry::get<Form4010>();
    summary->resize(1200, 800);
    summary->show();
    Form4007 *list = WindowRegistry::get<Form4007>();
    list->resize(1200, 800);
    list->show();
    Form4008 *dialog = WindowRegistry::get<Form4008>();
    // The field is chosen and its click handler called by hand, then both ends of the date
    // condition are set to the same day. This has to describe the same rows as daySelect, or the
    // row counts below will differ.
    dialog->Com_zd[0]->setCurrentIndex(dialog->Com_zd[0]->findText(QStringLiteral("生产日期")));
    dialog->Com_zd_Click(0);
    dialog->date_nr1[0]->setDate(Day);
    dialog->date_nr2[0]->setDate(Day);

    const UsageConditions month = productionDates(QDate(2011, 3, 1), QDate(2011, 3, 31));
    const UsageConditions year = productionDates(QDate(2011, 1, 1), QDate(2011, 12, 31));
    // Built from the same conditions that runStatistics receives below, so the window and the bare
    // statement answer the same question.
    const UsageSummaryStatement monthStatement = BuildUsageSummary(month);
    const UsageSummaryStatement yearStatement = BuildUsageSummary(year);
    const Bare day = daySelect(*list);

    struct Measure
    {
        QString name;
        std::function<int()> ours;   // rows listed
        Bare bare;
        bool fiveYears;              // measured on the five-year database too
    };
    // The lambdas use the windows through references, so they may run only until the windows are
    // deleted after the loop. Each returns the grid's rows less the header.
    const std::vector<Measure> measures{
        {MonthSummary,
         [&] {
             summary->runStatistics(month);
             paint(summary->Grid1->viewport());
             return summary->Grid1->rows() - 1;
         },
         {monthStatement.sql, monthStatement.condition.values}, true},
        {DayTasks,
         [&] {
             // The dialog's button fills the grid of the list window, so it is the list that is
             // painted and counted.
             dialog->Command1_Click();
             paint(list->Grid1->viewport());
             return list->Grid1->rows() - 1;
         },
         day, true},
        {YearSummary,
         [&] {
             summary->runStatistics(year);
             paint(summary->Grid1->viewport());
             return summary->Grid1->rows() - 1;
         },
         {yearStatement.sql, yearStatement.condition.values}, false},
    };

    // Index 0 is the one-year database and index 1 the five-year one; `anchor` holds the bare
    // engine's times under the same names.
    std::map<QString, std::vector<double>> ours[2];
    std::map<QString, std::vector<double>> anchor[2];
    bool ok = true;
    // Pass 0 warms up and is checked but not recorded, which leaves 11 times for each median.
    for (int run = 0; ok && run <= Runs; ++run) {
        for (int d = 0; ok && d < 2; ++d) {
            Years &y = d == 0 ? y1 : y5;
            use(y);
            // The first statements after the switch open the database again
            // (the local file's key is derived anew): not part of a query.
            for (const Measure &m : measures) {
                if (d == 0 || m.fiveYears)
                    m.ours();
            }
            for (const Measure &m : measures) {
                if (d == 1 && !m.fiveYears)
                    continue;
                int listed = 0;
                long read = 0;
                const double o = timed([&] { listed = m.ours(); });
                const double b = timed([&] { read = y.bare->run(m.bare); });
                // Times compare only if both sides did the same work. For the day query that is 22
                // orders of 8 tasks, so 176 rows on each side. An empty list or the -1 of a failed
                // statement stops the benchmark as well, since ok also ends the two outer loops.
                if (listed <= 0 || read != listed) {
                    std::fprintf(stderr, "%s %d years, %s: the window listed %d rows, the bare statement %ld\n", name,
                                 y.years, qPrintable(m.name), listed, read);
                    ok = false;
                    break;
                }
                if (run > 0) {
                    ours[d][m.name].push_back(o);
                    anchor[d][m.name].push_back(b);
                }
            }
        }
    }
    // Runs after a failure too, hence before the return below. The windows, the events still
    // queued and the program's local connection are all done with before y1 and y5 take their
    // databases away.
    delete WindowRegistry::find<Form4008>();
    delete WindowRegistry::find<Form4007>();
    delete WindowRegistry::find<Form4010>();
    QApplication::processEvents();
    DbConnection::releaseLocal();
    if (!ok)
        return false;
    for (int d = 0; d < 2; ++d) {
        Results *out = d == 0 ? one : five;
        // The year's summary has no times for the five-year database, so `five` gets no entry for
        // it.
        for (const auto &[what, times] : ours[d])
            (*out)[what] = {MedianOf(times), MedianOf(anchor[d][what])};
    }
    return true;
}

// Prints and records one backend. False means that something failed; a skipped server counts as
// success and prints no figures.
bool measure(Backend backend)
{
    const QString name = backend == Backend::Local ? QStringLiteral("local") : QStringLiteral("server");
    const QString anchorName = backend == Backend::Local ? QStringLiteral("C API") : QStringLiteral("libpq");
    Results one;
    Results five;
    if (!measureBoth(backend, &one, &five))
        return false;
    if (one.empty())
        return true;   // no server
    const QString bench = QStringLiteral("usage statistics");
    std::printf("\n%s, medians of %d interleaved runs (ours: the window to its painted list; bare: the statement "
                "prepared on a warm %s connection, every column read as text)\n",
                qPrintable(name), Runs, qPrintable(anchorName));
    // Values come in milliseconds. A ratio above 1.5 is only marked in the output and does not
    // change the exit code.
    const auto line = [&](const QString &what, const char *over, const Pair &p) {
        std::printf("%-6s %-26s %-8s ours %9.2f ms   bare %9.2f ms   ratio %5.2f%s\n", qPrintable(name),
                    qPrintable(what), over, p.ours, p.bare, p.ours / p.bare, p.ours / p.bare <= 1.5 ? "" : "  (above 1.5)");
        RecordRatio(bench, QStringLiteral("%1 over %2 / bare statement, %3").arg(what, QLatin1String(over), anchorName),
                    name, p.ours, p.bare, 1.5);
    };
    line(YearSummary, "1 year", one[YearSummary]);
    for (const QString &what : {MonthSummary, DayTasks}) {
        line(what, "1 year", one[what]);
        line(what, "5 years", five[what]);
        // Both databases return the same rows for these two queries, so growth comes from the size
        // of the tables. For instance, 10 ms over one year and 12 ms over five give 1.20. The bare
        // statement's growth beside it shows how much of that is the engine's.
        const double growth = five[what].ours / one[what].ours;
        std::printf("%-6s %-26s 5 years / 1 year: ours %.2f (goal 1.5), bare %.2f\n", qPrintable(name),
                    qPrintable(what), growth, five[what].bare / one[what].bare);
        RecordRatio(bench, QStringLiteral("%1, 5 years / 1 year of lines").arg(what), name, five[what].ours,
                    one[what].ours, 1.5);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which is when Qt chooses its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageService::setTestMode([](const QString &problem) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(problem));
        // A message here means the measured path went wrong, so the process ends at once, without
        // destructors, and with a code different from the 1 of a failed measurement.
        std::_Exit(2);
    });
    // Both are run before the results are combined, so a local failure does not keep the server
    // from being measured.
    const bool local = measure(Backend::Local);
    const bool server = measure(Backend::Server);
    return local && server ? 0 : 1;
}
