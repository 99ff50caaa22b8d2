// The usage statistics over a year of order lines (1,000,000 lines of
// 40,000 orders, 60 materials, three workshops): the summary by material
// and split three ways through the summary window, and the detail list of
// the largest material through the detail window, each beside the bare
// engine running the same statement (the sqlcipher CLI with the key on the
// same encrypted file, psql on the same server database). Prints the best
// of three and the ratio; the goal is 1.5. The server side runs when
// scripts/bench has started its cluster.

#include "support/testdatabase.h"

#include "benchdatabase.h"
#include "benchsupport.h"

#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/dbscope.h"
#include "core/runsql.h"
#include "designs/listselect.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "statistics/form4010.h"
#include "statistics/form4012.h"
#include "statistics/usagestatement.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Lines = 1000000;
constexpr int LinesPerOrder = 25;
constexpr int Runs = 3;

QString generatedLines(bool server)
{
    const QString columns = QStringLiteral(
        "scd_pf_code, scd_pf_dh, scd_pf_scrq, scd_pf_zdr, scd_pf_zdrq, scd_pf_cpid, scd_pf_cpmc, scd_pf_sccj, "
        "scd_pf_sm, scd_pf_xuhao, scd_pf_ylid, scd_pf_ylmc, scd_pf_bm, scd_pf_bfb, scd_pf_yl, scd_pf_jldw, "
        "scd_pf_xh, scd_pf_gg, scd_pf_cd, scd_pf_sscode, scd_pf_bzyl, scd_pf_bzjldw, scd_pf_yldj, scd_pf_djdw, "
        "scd_pf_cbje");
    const QString order = QStringLiteral("(i / %1)").arg(LinesPerOrder);
    const QString day = GeneratedDay(QStringLiteral("2011-01-01"), order + QStringLiteral(" % 365"), server);
    const QString values = QStringLiteral(
        "'L' || i, 'D' || %1, %2, '张三', %2, 'P' || (%1 % 50), '人造石产品' || (%1 % 50), "
        "CASE %1 % 3 WHEN 0 THEN '一车间' WHEN 1 THEN '二车间' ELSE '三车间' END, '', '01', "
        "'M' || (i % 60), '原料' || (i % 60), '别名' || (i % 60), 4.5, (i % 100) * 0.5, '千克', "
        "'X' || ((i / 7) % 3), 'G' || ((i / 11) % 2), 'C' || ((i / 13) % 4), 'O' || %1, "
        "(i % 100) * 0.5, '千克', 2.5, '千克', (i % 50) * 1.25")
                               .arg(order, day);
    return GeneratedRowsInsert(QStringLiteral("scd_pf_table"), columns, values, server);
}

// The statement with its values written in, for the bare engine.
QString withLiterals(QString sql, const QVariantList &values)
{
    for (const QVariant &value : values) {
        const int at = int(sql.indexOf(QLatin1Char('?')));
        QString text = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate) : value.toString();
        text.replace(u'\'', QStringLiteral("''"));
        sql.replace(at, 1, u'\'' + text + u'\'');
    }
    return sql;
}

// The bare engine running one statement, its output discarded.
double bareEngine(Backend backend, const QString &sql, const QString &path, const QString &database)
{
    return BestOfMilliseconds(Runs, [&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        if (backend == Backend::Local) {
            process.start(QStringLiteral("sqlcipher"), {path});
            process.write(QStringLiteral("PRAGMA key = '%1';\n%2;\n").arg(QuotedLocalKey(), sql).toUtf8());
            process.closeWriteChannel();
        } else {
            process.start(QStringLiteral("psql"),
                          {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"),
                           qEnvironmentVariable("VORLUNE_TEST_PG_HOST"), QStringLiteral("-U"),
                           qEnvironmentVariable("VORLUNE_TEST_PG_USER", QStringLiteral("postgres")),
                           QStringLiteral("-d"), database, QStringLiteral("-c"), sql});
        }
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            std::fprintf(stderr, "the bare engine failed: %s\n", process.readAllStandardError().constData());
            std::exit(1);
        }
    });
}

// The server reads every select of the program through a cursor, which
// PostgreSQL runs without parallel workers; psql through the same kind of
// cursor shows how much of a ratio that accounts for.
double bareCursor(const QString &sql, const QString &database)
{
    return bareEngine(Backend::Server,
                      QStringLiteral("BEGIN; DECLARE c NO SCROLL CURSOR FOR %1; FETCH ALL FROM c; COMMIT").arg(sql),
                      {}, database);
}

void printCursor(const char *what, double ours, double cursor)
{
    std::printf("%-6s %-28s window %9.1f ms   psql via a cursor %9.1f ms   ratio %.2f\n", "server", what, ours,
                cursor, ours / cursor);
    RecordRatio(QStringLiteral("usage statistics"), QStringLiteral("%1 / psql via a cursor").arg(QString::fromUtf8(what).trimmed()),
                QStringLiteral("server"), ours, cursor, 1.5);
}

void print(const char *backend, const char *what, double ours, double bare)
{
    const double ratio = ours / bare;
    std::printf("%-6s %-28s window %9.1f ms   bare engine %9.1f ms   ratio %.2f%s\n", backend, what, ours, bare,
                ratio, ratio <= 1.5 ? "" : "  (above 1.5)");
    RecordRatio(QStringLiteral("usage statistics"), QStringLiteral("%1 / bare engine").arg(QString::fromUtf8(what).trimmed()),
                QString::fromLatin1(backend), ours, bare, 1.5);
}

bool measure(Backend backend)
{
    const char *name = backend == Backend::Local ? "local" : "server";
    TestDatabase db(backend);
    if (!db.isReady()) {
        std::printf("%-6s skipped: %s\n", name, qPrintable(db.error()));
        return backend == Backend::Server;
    }
    if (!InsertGeneratedRows(name, generatedLines(backend == Backend::Server), Lines))
        return false;
    const QString path = Db::localDatabasePath();
    const QString database = Db::ConnDatabase;

    Form4010 *summary = WindowRegistry::get<Form4010>();
    summary->resize(1200, 800);
    summary->show();
    UsageConditions year;
    year.productionDates = true;
    year.productionFrom = QDate(2011, 1, 1);
    year.productionTo = QDate(2011, 12, 31);

    for (bool split : {false, true}) {
        UsageConditions c = year;
        c.split = {split, split, split};
        const double ours = BestOfMilliseconds(Runs, [&] { summary->runStatistics(c); });
        const UsageSummaryStatement s = BuildUsageSummary(c);
        if (backend == Backend::Local)
            DbConnection::releaseLocal();
        const double bare = bareEngine(backend, withLiterals(s.sql, s.condition.values), path, database);
        std::printf("%-6s %d groups, cost %s\n", name, summary->Grid1->rows() - 1, qPrintable(summary->Text2->text()));
        print(name, split ? "summary split three ways" : "summary by material", ours, bare);
        if (backend == Backend::Server)
            printCursor(split ? "summary split three ways" : "summary by material", ours,
                        bareCursor(withLiterals(s.sql, s.condition.values), database));
    }

    // The detail of the first material (all have the same number of lines).
    summary->runStatistics(year);
    summary->Grid1->setCurrentCell(1, 2);
    int lines = 0;
    const double ours = BestOfMilliseconds(Runs, [&] {
        summary->Command2_Click();
        Form4012 *detail = WindowRegistry::find<Form4012>();
        lines = detail ? detail->Grid1->rows() - 1 : 0;
        delete detail;
    });
    summary->Command2_Click();
    Form4012 *detail = WindowRegistry::find<Form4012>();
    DbScope scope;
    QHash<QString, QueryField> fields;
    QString error;
    const GridSettingsTable &t = GridSettingsTables::get(u"ylsymxtj");
    const std::optional<ListSelect> select =
        ReadListFields(scope, t, &fields, &error) ? BuildListSelect(*detail->Grid1, fields, t, QStringLiteral("scd_pf_code"))
                                                  : std::nullopt;
    if (!select) {
        std::fprintf(stderr, "%s: no detail select\n", name);
        return false;
    }
    const QString sql = QStringLiteral("SELECT %1 FROM scd_pf_table WHERE %2")
                            .arg(select->fields.join(QStringLiteral(", ")), detail->Label8->text());
    const QVariantList values = detail->ConditionValues;
    delete detail;
    if (backend == Backend::Local)
        DbConnection::releaseLocal();
    const double bare = bareEngine(backend, withLiterals(sql, values), path, database);
    std::printf("%-6s detail of %d lines\n", name, lines);
    print(name, "detail of one material", ours, bare);
    if (backend == Backend::Server)
        printCursor("detail of one material", ours, bareCursor(withLiterals(sql, values), database));
    delete summary;
    QApplication::processEvents();
    return lines > 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageService::setTestMode([](const QString &problem) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(problem));
        std::_Exit(2);
    });
    const bool local = measure(Backend::Local);
    const bool server = measure(Backend::Server);
    return local && server ? 0 : 1;
}
