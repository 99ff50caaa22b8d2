// The task query and the order review on 40,000 orders, 120,000 tasks and
// 1,000,000 material lines, on both back ends. The query dialog listing
// 100,000 tasks with their totals beside the engine's own client running
// the same select (sqlcipher CLI; on the server libpq reading every value
// as text); opening, saving and deleting a task of a 200-task order beside
// the same statements in one transaction through the bare engine (SQLCipher
// C API; libpq on one warm connection, prepared). Medians of interleaved
// runs; prints the times and ratios. scripts/bench starts the server's cluster.

#include "support/messagescript.h"
#include "support/testdatabase.h"

#include "bareengine.h"
#include "barepq.h"
#include "benchsupport.h"

#include "app/program.h"
#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/runsql.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "review/form4007.h"
#include "review/form4008.h"
#include "review/form4009.h"
#include "review/reviewopen.h"
#include "review/reviewsave.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

// The counts are tied together by the seeding: 120,000 tasks over 40,000 orders make three tasks
// an order, and 1,000,000 lines make 25 an order. The SQL in seed() has the 3 and the 25 written
// into it, so a change of one count has to be followed there. The 100,000 rows that measure()
// expects depend on Tasks as well.
constexpr int Orders = 40000;
constexpr int Tasks = 120000;
constexpr int Lines = 1000000;
constexpr int ReviewTasks = 200;
constexpr int FormulaLines = 25;
constexpr int Runs = 5;
const QString Reviewed = QStringLiteral("ORDER-R");
const QString Product = QStringLiteral("PRODUCT-R");

// Fills the three big tables with one generated insert each, then writes the reviewed order row by
// row. The steps are chained through ok, so nothing more is sent after the first failure and the
// commit is not reached. The transaction is opened after the bulk inserts and covers the reviewed
// order alone.
bool seed(bool server)
{
    DbScope scope;
    // The offset runs from 0 to 299, so the dates repeat after 300 rows.
    const QString day = GeneratedDay(QStringLiteral("2026-01-01"), QStringLiteral("i % 300"), server);
    bool ok = RunReported(scope,
                          GeneratedRowsInsert(QStringLiteral("scd_table"),
                                              QStringLiteral("scd_code, scd_dh, scd_scrq, scd_zdr, scd_cpid, scd_cpmc, "
                                                             "scd_cpcode, scd_sccj, scd_tjhj, scd_tjdw, scd_zlhj, scd_zldw, "
                                                             "scd_ylzlhj, scd_ylzldw, scd_zt"),
                                              QStringLiteral("'O' || i, '2025' || i, %1, '李四', 'CP01', '石英石板', 'P', "
                                                             "'一车间', 0.6, '立方米', 150, '千克', 150, '千克', '1'")
                                                  .arg(day),
                                              server),
                          {Orders});
    // Integer division groups the tasks: 1, 2 and 3 give (i - 1) / 3 + 1 = 1, task 4 gives 2 and
    // task 120,000 gives 40,000, so each task points at a stored order. The quantity (i % 6) + 1
    // runs through 1 to 6, each value on 20,000 tasks; the range query in measure() counts on
    // that.
    ok = ok && RunReported(scope,
                           GeneratedRowsInsert(QStringLiteral("scd_mx_table"),
                                               QStringLiteral("scd_mx_code, scd_mx_dh, scd_mx_scrq, scd_mx_zdr, scd_mx_cpid, "
                                                              "scd_mx_cpmc, scd_mx_cpcode, scd_mx_sccj, scd_mx_sm, "
                                                              "scd_mx_yslb, scd_mx_ysmc, scd_mx_khmc, scd_mx_sl, scd_mx_cd, "
                                                              "scd_mx_kd, scd_mx_gd, scd_mx_tj, scd_mx_tjhj, scd_mx_tjdw, "
                                                              "scd_mx_zl, scd_mx_zlhj, scd_mx_zldw, scd_mx_sscode"),
                                               QStringLiteral("'T' || i, '2025' || ((i - 1) / 3 + 1), %1, '李四', 'CP01', "
                                                              "'石英石板', 'P', '一车间', '', '方形', '自定义', '客户' || (i % 500), "
                                                              "(i % 6) + 1, 1000, 500, 20, 0.01, 0.01 * ((i % 6) + 1), "
                                                              "'立方米', 25, 25 * ((i % 6) + 1), '千克', 'O' || ((i - 1) / 3 + 1)")
                                                   .arg(day),
                                               server),
                           {Tasks});
    ok = ok && RunReported(scope,
                           GeneratedRowsInsert(QStringLiteral("scd_pf_table"),
                                               QStringLiteral("scd_pf_code, scd_pf_dh, scd_pf_scrq, scd_pf_sccj, scd_pf_xuhao, "
                                                              "scd_pf_ylid, scd_pf_ylmc, scd_pf_bfb, scd_pf_yl, scd_pf_jldw, "
                                                              "scd_pf_sscode, scd_pf_bzyl, scd_pf_bzjldw"),
                                               QStringLiteral("'L' || i, '2025' || ((i - 1) / 25 + 1), %1, '一车间', "
                                                              "'' || (i % 25), 'YL' || (i % 25), '原料' || (i % 25), 4, 6, "
                                                              "'千克', 'O' || ((i - 1) / 25 + 1), 6, '千克'")
                                                   .arg(day),
                                               server),
                           {Lines});
    // The reviewed order: its product with a formula, 200 tasks and its lines.
    DbTransaction transaction(scope);
    ok = ok && RunReported(scope,
                           QStringLiteral("insert into cpsx_table (cpsx_code, cpsx_ID, cpsx_name, cpsx_bztjsl, cpsx_bzzlsl, "
                                          "cpsx_bztjdw, cpsx_bzzldw) values (?, 'CP99', '审阅板', 1, 2500, '立方米', '千克')"),
                           {Product});
    // These totals fit the rows written below: 200 tasks of 0.02 and 50 make 4 and 10,000, and
    // each of the 25 formula lines takes 4 percent of 10,000, which is 400. deleteStatements()
    // works its own figures out from the same totals.
    ok = ok && RunReported(scope,
                           QStringLiteral("insert into scd_table (scd_code, scd_dh, scd_scrq, scd_zdr, scd_zdrq, scd_cpid, "
                                          "scd_cpmc, scd_cpcode, scd_sccj, scd_sm, scd_tjhj, scd_tjdw, scd_zlhj, scd_zldw, "
                                          "scd_ylzlhj, scd_ylzldw, scd_zzgy, scd_zt) values (?, '20261231001', ?, '李四', ?, "
                                          "'CP99', '审阅板', ?, '一车间', '', 4, '立方米', 10000, '千克', 10000, '千克', "
                                          "'工艺', '1')"),
                           {Reviewed, QDate(2026, 12, 31), QDate(2026, 12, 31), Product});
    for (int i = 1; ok && i <= FormulaLines; ++i) {
        // Two digits with a leading zero, because the number is stored as text and sorted as text:
        // "02" comes before "10", while "2" would come after it.
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        ok = RunReported(scope,
                         QStringLiteral("insert into cppf_table (cppf_code, cppf_num, cppf_ID, cppf_name, cppf_ylyl, "
                                        "cppf_jldw, cppf_sscp, cppf_cbdj) values (?, ?, ?, ?, 4, '千克', ?, 1.5)"),
                         {QStringLiteral("F%1").arg(i), number, QStringLiteral("YL") + number, QStringLiteral("原料") + number,
                          Product})
             && RunReported(scope,
                            QStringLiteral("insert into scd_pf_table (scd_pf_code, scd_pf_xuhao, scd_pf_ylid, scd_pf_ylmc, "
                                           "scd_pf_bfb, scd_pf_yl, scd_pf_jldw, scd_pf_sscode) values (?, ?, ?, ?, 4, 400, "
                                           "'千克', ?)"),
                            {QStringLiteral("RL%1").arg(i), number, QStringLiteral("YL") + number,
                             QStringLiteral("原料") + number, Reviewed});
    }
    // The quantity 9 lies outside the range 1 to 5 of the list query, so these 200 tasks do not
    // change its count of 100,000.
    for (int i = 1; ok && i <= ReviewTasks; ++i) {
        ok = RunReported(scope,
                         QStringLiteral("insert into scd_mx_table (scd_mx_code, scd_mx_dh, scd_mx_cpid, scd_mx_cpcode, "
                                        "scd_mx_yslb, scd_mx_ysmc, scd_mx_khmc, scd_mx_sl, scd_mx_cd, scd_mx_kd, scd_mx_gd, "
                                        "scd_mx_tj, scd_mx_tjhj, scd_mx_tjdw, scd_mx_zl, scd_mx_zlhj, scd_mx_zldw, "
                                        "scd_mx_sscode) values (?, '20261231001', 'CP99', ?, '方形', '自定义', ?, 9, 1000, "
                                        "500, 20, 0.01, 0.02, '立方米', 25, 50, '千克', ?)"),
                         {QStringLiteral("R%1").arg(i), Product, QStringLiteral("客户%1").arg(i), Reviewed});
    }
    return ok && transaction.commit();
}

// The list's own select: the key, then every listed field, with the condition.
QString listSelect(const Form4007 &list)
{
    // The field names are looked up by the headings in row 0 of the grid, one query a column,
    // starting at column 2. A heading with no entry in the settings table is passed over, so the
    // select holds only fields that were found. The key leads the list in any case.
    QStringList fields{QStringLiteral("scd_mx_code")};
    DbScope scope;
    for (int c = 2; c < list.Grid1->cols(); ++c) {
        DbResult rs = RunSql(scope, QStringLiteral("select scdcx_grid_zd from scdcx_grid_set where scdcx_grid_name2 = ?"),
                             {list.Grid1->cellText(0, c)});
        if (rs && !rs->eof())
            fields << rs->text("scdcx_grid_zd");
    }
    return QStringLiteral("SELECT %1 FROM scd_mx_table WHERE scd_mx_sl >= 1 AND scd_mx_sl <= 5").arg(fields.join(u','));
}

// The engine's client running a script, its output to /dev/null; seconds, or -1.
double client(bool server, const QString &script)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QTemporaryFile file;
    QStringList arguments;
    QByteArray input;
    if (server) {
        // psql opens the script by its name from another process, so the text has to be flushed to
        // disk before the start. The temporary file is removed when its object goes, which is why
        // it is declared outside this block and lives until the process has ended.
        if (!file.open())
            return -1;
        file.write(script.toUtf8());
        file.flush();
        arguments = PsqlArguments() << QStringLiteral("-f") << file.fileName();
    } else {
        // The program gives up its own local connection before the other process opens the same
        // file. That is why interleaved() calls warm() ahead of the next timed run of the program.
        DbConnection::releaseLocal();
        // The key goes on standard input, not on the command line.
        input = QStringLiteral("PRAGMA key = '%1';\n%2\n").arg(QuotedLocalKey(), script).toUtf8();
        arguments = QStringList{Db::localDatabasePath()};
    }
    // The clock starts before the process does, so the figure includes its start-up and its
    // opening of the database, not just the select.
    QElapsedTimer timer;
    timer.start();
    process.start(server ? QStringLiteral("psql") : QStringLiteral("sqlcipher"), arguments);
    if (!process.waitForStarted())
        return -1;
    process.write(input);
    // Closing the channel gives the client the end of its input. Without it a client reading from
    // standard input would wait for more, and the wait below would last its full ten minutes.
    process.closeWriteChannel();
    // A timeout and a non-zero exit code both count as a failed run; what the client wrote to
    // standard error is passed on before -1 is returned.
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", process.readAllStandardError().constData());
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

// Declared ahead of its definition because interleaved() calls it.
void warm();

// sqlite3_exec hands each row over as text, so the values are read although nothing is kept. The
// return value 0 lets it go on; any other value would abort the statement and make engineLocal()
// report a failure.
int readRows(void *, int, char **, char **)
{
    return 0;
}

// The statements in one transaction on the bare local engine, every row read.
double engineLocal(const QStringList &statements)
{
    // The connection is new for each run and is opened before the timer starts, so the call to
    // open it is not part of the measured time.
    sqlite3 *db = OpenBareLocal();
    if (!db)
        return -1;
    QElapsedTimer timer;
    timer.start();
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const QString &sql : statements)
        ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), readRows, nullptr, nullptr) == SQLITE_OK;
    // COMMIT is sent only when each statement has succeeded. After a failure the connection is
    // closed with the transaction still open, and SQLite then rolls it back, so a failed run
    // leaves no changes behind.
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double elapsed = timer.nsecsElapsed() / 1e9;
    sqlite3_close(db);
    return ok ? elapsed : -1;
}

// The server's statements on one warm libpq connection, prepared once.
BarePq &barePq()
{
    // A local static is built at the first call and kept after that. The local back end is
    // measured first and does not come here, so the connection is made only once the server's turn
    // has come.
    static BarePq pq;
    return pq;
}

double engineServer(const QStringList &statements)
{
    // The values stand in the SQL text itself, so each statement goes with an empty value list.
    // The list is built before the timer starts.
    QList<QPair<QString, QVariantList>> list;
    for (const QString &sql : statements)
        list.append({sql, {}});
    QElapsedTimer timer;
    timer.start();
    const bool ok = barePq().runInTransaction(list);
    const double elapsed = timer.nsecsElapsed() / 1e9;
    return ok ? elapsed : -1;
}

double engine(bool server, const QStringList &statements)
{
    return server ? engineServer(statements) : engineLocal(statements);
}

// Medians of `Runs` runs of ours and of the anchor, one after the other;
// `before` runs ahead of each (not timed). Seconds; the anchor -1 when it failed.
std::pair<double, double> interleaved(const std::function<void()> &ours, const std::function<double()> &anchor,
                                      const std::function<void()> &before = {})
{
    // Each round runs `before`, warm() and ours, then `before` again and the anchor, so a slow
    // phase of the machine falls on both sides alike. The anchor returns its own time, which lets
    // it leave its preparation out. With five runs the median is the third smallest time, and a
    // single slow run does not move it.
    std::vector<double> a, b;
    for (int i = 0; i < Runs; ++i) {
        if (before)
            before();
        warm();
        QElapsedTimer timer;
        timer.start();
        ours();
        a.push_back(timer.nsecsElapsed() / 1e9);
        // The anchor needs the same starting state as ours. After a save or a delete the counter
        // no longer has to be 0, and an update with "scd_ver = 0" would then match no row without
        // raising an error, so the anchor would be timed on less work.
        if (before)
            before();
        const double bare = anchor();
        // One failed anchor run ends the whole series; the median of ours then covers the runs
        // made so far.
        if (bare < 0)
            return {MedianOf(a), -1};
        b.push_back(bare);
    }
    return {MedianOf(a), MedianOf(b)};
}

// Makes an SQL text literal, doubling each quote inside: O'R becomes 'O''R'. It is needed because
// the bare statements are sent as finished text, with no bound values.
QString q(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// The path of an opening: from the task to its order, then the header, the order's tasks and its
// material lines by the order's key. The anchor does not use the first result, as the order is
// known to be Reviewed, but it pays for the lookup.
QStringList openStatements(const QString &task)
{
    return {QStringLiteral("select scd_mx_sscode from scd_mx_table where scd_mx_code = %1").arg(q(task)),
            QStringLiteral("select * from scd_table where scd_code = %1").arg(q(Reviewed)),
            QStringLiteral("select * from scd_mx_table where scd_mx_sscode = %1").arg(q(Reviewed)),
            QStringLiteral("select * from scd_pf_table where scd_pf_sscode = %1 order by scd_pf_xuhao").arg(q(Reviewed))};
}

QStringList saveStatements(bool server)
{
    // On the server the header row is locked until the transaction ends. SQLite has no "for
    // update" and would reject it, so the local text leaves it out.
    const QString lock = server ? QStringLiteral(" for update") : QString();
    return {QStringLiteral("select * from scd_table where scd_code = %1%2").arg(q(Reviewed), lock),
            QStringLiteral("update scd_table set scd_dh = '20261231001', scd_scrq = '2026-12-31', scd_zdr = '李四', "
                           "scd_zdrq = '2026-12-31', scd_cpid = 'CP99', scd_cpmc = '审阅板', scd_cpcode = %1, "
                           "scd_sccj = '二车间', scd_sm = '备注', scd_tjhj = 4, scd_tjdw = '立方米', scd_zlhj = 10000, "
                           "scd_zldw = '千克', scd_ylzlhj = 10000, scd_ylzldw = '千克', scd_zzgy = '工艺', "
                           "scd_ver = 1 where scd_code = %2 and scd_ver = 0")
                .arg(q(Product), q(Reviewed)),
            QStringLiteral("update scd_mx_table set scd_mx_scrq = '2026-12-31', scd_mx_sccj = '二车间', "
                           "scd_mx_sm = '备注' where scd_mx_sscode = %1")
                .arg(q(Reviewed)),
            QStringLiteral("update scd_pf_table set scd_pf_scrq = '2026-12-31', scd_pf_sccj = '二车间', "
                           "scd_pf_sm = '备注' where scd_pf_sscode = %1")
                .arg(q(Reviewed))};
}

// Deleting a task also rebuilds the order's material: the task goes, the header is read, the old
// lines are removed, the product's formula is read and a new line is written for each of its
// entries, and the header gets its new totals.
QStringList deleteStatements(bool server, const QString &task)
{
    const QString lock = server ? QStringLiteral(" for update") : QString();
    QStringList s{QStringLiteral("delete from scd_mx_table where scd_mx_code = %1").arg(q(task)),
                  QStringLiteral("select * from scd_table where scd_code = %1%2").arg(q(Reviewed), lock),
                  QStringLiteral("delete from scd_pf_table where scd_pf_sscode = %1").arg(q(Reviewed)),
                  QStringLiteral("select * from cppf_table where cppf_sscp = %1 order by cppf_num").arg(q(Product))};
    for (int i = 1; i <= FormulaLines; ++i) {
        // The figures are those of the order with one task less: 10,000 - 50 = 9,950, of which 4
        // percent is 398, and 398 * 1.5 = 597. The codes N1 to N25 come back in each run; the
        // delete of all the order's lines earlier in the transaction has removed the previous
        // ones.
        s << QStringLiteral("select * from cppf_table where cppf_code = 'F%1'").arg(i)
          << QStringLiteral("insert into scd_pf_table (scd_pf_code, scd_pf_dh, scd_pf_scrq, scd_pf_zdr, scd_pf_zdrq, "
                            "scd_pf_cpid, scd_pf_cpmc, scd_pf_sccj, scd_pf_sm, scd_pf_xuhao, scd_pf_ylid, "
                            "scd_pf_ylmc, scd_pf_bm, scd_pf_bfb, scd_pf_yl, scd_pf_jldw, scd_pf_xh, scd_pf_gg, "
                            "scd_pf_cd, scd_pf_sscode, scd_pf_bzyl, scd_pf_bzjldw, scd_pf_yldj, scd_pf_djdw, "
                            "scd_pf_cbje) values ('N%1', '20261231001', '2026-12-31', '李四', '2026-12-31', 'CP99', "
                            "'审阅板', '一车间', '', '%1', 'YL', '原料', '', 4, 398, '千克', '', '', '', %2, 398, "
                            "'千克', 1.5, '千克', 597)")
                 .arg(i)
                 .arg(q(Reviewed));
    }
    // One task less in the header: 4 - 0.02 = 3.98 and 10,000 - 50 = 9,950. As in the save, the
    // row matches only while the counter is 0.
    s << QStringLiteral("update scd_table set scd_tjhj = 3.98, scd_tjdw = '立方米', scd_zlhj = 9950, scd_zldw = '千克', "
                        "scd_ylzlhj = 9950, scd_ylzldw = '千克', scd_ver = 1 where scd_code = %1 and scd_ver = 0")
             .arg(q(Reviewed));
    return s;
}

// The program keeps its local connection open (the key derived) between
// operations; an anchor run above has released it, so it is opened again first.
void warm()
{
    DbScope scope;
    RunReported(scope, QStringLiteral("select count(*) from scd_table where scd_code = ''"));
}

// Takes both times in seconds and shows them in milliseconds. A ratio equal to the target still
// meets it: 0.3 s against 0.2 s gives 1.50 and passes a target of 1.5. A higher one is marked in
// the output and has no other effect.
void report(const char *name, const char *what, double ours, const char *anchorName, double anchor, double target)
{
    const double ratio = ours / anchor;
    std::printf("%-6s %-34s %9.1f ms   %-16s %9.1f ms   ratio %.2f (target <= %.1f)%s\n", name, what, ours * 1000,
                anchorName, anchor * 1000, ratio, target, ratio <= target ? "" : "  ABOVE");
    RecordRatio(QStringLiteral("order review"),
                QStringLiteral("%1 / %2").arg(QString::fromUtf8(what).trimmed(), QString::fromUtf8(anchorName)),
                QString::fromLatin1(name), ours * 1000, anchor * 1000, target);
}

// The stages build on one another: the query stage closes its windows, while the window opened for
// the review stays open and is the one saved from and deleted from. A stage that fails prints its
// reason and ends the measurement of this back end, so the later ones do not run on a wrong state.
void measure(Backend backend)
{
    const bool server = backend == Backend::Server;
    const char *name = server ? "server" : "local";
    TestDatabase db(backend);
    if (!db.isReady()) {
        std::printf("%s: skipped: %s\n", name, qPrintable(db.error()));
        return;
    }
    if (!seed(server)) {
        std::printf("%s: the generated rows could not be stored\n", name);
        return;
    }

    // The query: 100,000 of the 120,000 tasks, with their totals.
    Form4007 *list = WindowRegistry::get<Form4007>();
    list->resize(1200, 800);
    list->show();
    Form4008 *dialog = WindowRegistry::get<Form4008>();
    // Asks for quantities from 1 to 5. Five of the six generated quantities match, on 20,000 tasks
    // each, which gives the 100,000 rows checked below.
    dialog->Com_zd[0]->setCurrentIndex(dialog->Com_zd[0]->findText(QStringLiteral("数量")));
    dialog->Com_zd_Click(0);
    dialog->Txt_nr2[0]->setText(QStringLiteral("1"));
    dialog->Txt_nr3[0]->setText(QStringLiteral("5"));
    warm();
    // This first query is not timed. It fills the list, so that the row count can be checked
    // before any figure is taken.
    dialog->Command1_Click();
    // Row 0 holds the headings and is not a task.
    if (list->Grid1->rows() - 1 != 100000) {
        std::printf("%s: the list holds %d tasks\n", name, list->Grid1->rows() - 1);
        return;
    }
    // Built once and outside the timing, as listSelect() sends a query for each column.
    const QString select = listSelect(*list);
    const QByteArray selectText = select.toUtf8();
    const auto [query, bare] = interleaved([&] { dialog->Command1_Click(); }, [&]() -> double {
        if (!server)
            return client(false, select + QLatin1Char(';'));
        QElapsedTimer timer;
        timer.start();
        return barePq().readRows(selectText) < 0 ? -1 : timer.nsecsElapsed() / 1e9;
    });
    // The ratio divides by this time, so a failed anchor (-1) has to stop here.
    if (bare <= 0) {
        std::printf("%s: the anchor's select failed\n", name);
        return;
    }
    report(name, "query of 100,000 tasks with totals", query, server ? "libpq single-row" : "sqlcipher CLI", bare,
           1.5);
    dialog->close();
    list->close();
    // Lets the event loop deal with what closing the two windows has posted before the next stage
    // starts.
    QTest::qWait(0);

    // Open, save and delete in the 200-task order.
    const QString task = QStringLiteral("R%1").arg(ReviewTasks);
    // The first opening also creates the window; the next ones reuse it.
    bool opened = OpenOrderForReview(task);
    // The anchor gets an untimed first run too, so neither side is timed on its first opening.
    engine(server, openStatements(task));
    // Once an opening fails, opened stays false and the remaining runs skip the call; the check
    // below then reports it.
    const auto [open, openBare] = interleaved([&] { opened = opened && OpenOrderForReview(task); },
                                              [&] { return engine(server, openStatements(task)); });
    Form4009 *window = WindowRegistry::find<Form4009>();
    // The grid has two rows besides the tasks, so 200 tasks make 202 rows. Fewer or more would
    // mean that another amount of work was timed.
    if (!opened || !window || window->Grid1->rows() != 2 + ReviewTasks) {
        std::printf("%s: the order did not open\n", name);
        return;
    }
    report(name, "open of a 200-task order", open, server ? "libpq" : "SQLCipher C API", openBare, 3);

    // The workshop and the note now differ from the seeded ones and equal the values in
    // saveStatements(), so both sides write the same change.
    window->Combo.at(0)->setEditText(QStringLiteral("二车间"));
    window->Text.at(6)->setText(QStringLiteral("备注"));
    // Keeps the last outcome that was not Saved, so that a good run after a bad one does not hide
    // it.
    ReviewSaveOutcome outcome = ReviewSaveOutcome::Saved;
    // Both write from the counter 0, each run.
    const auto toZero = [&] {
        DbScope scope;
        RunReported(scope, QStringLiteral("update scd_table set scd_ver = 0 where scd_code = ?"), {Reviewed});
        // The window carries its own copy of the counter. It is set back together with the row, so
        // that the two agree when the next save starts.
        window->scd_ver->setText(QStringLiteral("0"));
    };
    toZero();
    engine(server, saveStatements(server));
    const auto [saved, savedBare] = interleaved(
        [&] {
            DbScope scope;
            const ReviewSave save = SaveReviewedOrder(scope, window->view());
            if (save.outcome != ReviewSaveOutcome::Saved)
                outcome = save.outcome;
        },
        [&] { return engine(server, saveStatements(server)); }, toZero);
    if (outcome != ReviewSaveOutcome::Saved) {
        std::printf("%s: the save failed\n", name);
        return;
    }
    report(name, "save of a 200-task order", saved, server ? "libpq" : "SQLCipher C API", savedBare, 2);
    toZero();

    // Each run deletes the last task.
    MessageScript script;
    bool deletedAll = true;
    // The two sides take different tasks: the window removes its last row each time, while the
    // anchor counts up from R1 to R5. After five runs the window has gone from 202 rows to 197.
    int anchorTask = 0;
    const auto [removed, removedBare] = interleaved(
        [&] {
            script.answer(MessageAnswer::Ok);
            script.answer(MessageAnswer::Ok);
            const int rows = window->Grid1->rows();
            window->SelectedTaskRow = rows - 1;
            window->Command11_Click();
            // A run counts only if exactly one row has gone and the last message is the one for
            // success; one bad run leaves deletedAll false for good.
            deletedAll = deletedAll && window->Grid1->rows() == rows - 1
                         && script.shown().last().text == QStringLiteral("删除操作成功！");
        },
        [&] { return engine(server, deleteStatements(server, QStringLiteral("R%1").arg(++anchorTask))); }, toZero);
    if (!deletedAll) {
        std::printf("%s: a task delete failed: %s\n", name, qPrintable(script.shown().last().text));
        return;
    }
    report(name, "task delete in a 200-task order", removed, server ? "libpq" : "SQLCipher C API", removedBare, 2);
    window->close();
    QTest::qWait(0);
}

} // namespace

// The formats are set by hand before any window is created: two decimals, and three for volumes,
// so 0.01 shows as 0.010. The exit code is 0 even when a back end is skipped or a ratio lies above
// its target; the outcome is in the printed lines.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    MessageService::setTestMode([](const QString &problem) { std::fprintf(stderr, "%s\n", qPrintable(problem)); });
    FmtQuantity = FmtMoney = FmtPercent = FormatForDecimals(2);
    FmtVolume = FormatForDecimals(3);
    measure(Backend::Local);
    measure(Backend::Server);
    return 0;
}
