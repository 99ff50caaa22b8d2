// The sample report built from 20,000 listed samples beside the query that
// listed them: prints both times (best of five) and their ratio per back
// end. The report should take no longer than the query. The server side
// runs when scripts/bench has started its cluster.

#include "support/testdatabase.h"

#include "benchdatabase.h"
#include "benchsupport.h"

#include "core/dbscope.h"
#include "core/runsql.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"
#include "platform/windowregistry.h"
#include "printing/form9001.h"
#include "samples/form5001.h"
#include "samples/form5004.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Serves as the number of rows to generate and as the expected size of both the list and the
// report.
constexpr int Samples = 20000;
constexpr int Runs = 5;

// The 18 columns and 18 values pair up by position. arg puts the day in at both places marked %1,
// so the two dates of a sample are equal.
QString generatedSamples(bool server)
{
    const QString columns = QStringLiteral(
        "ybjl_code, ybjl_khcode, ybjl_ybmc, ybjl_fcrq, ybjl_khid, ybjl_khmc, ybjl_fcfs, ybjl_sl, ybjl_yjjg, "
        "ybjl_xsjg, ybjl_fhrq, ybjl_sffh, ybjl_sm, ybjl_zdy1, ybjl_zdy2, ybjl_zdy3, ybjl_zdy4, ybjl_zdy5");
    const QString day = GeneratedDay(QStringLiteral("2020-01-01"), QStringLiteral("i % 2000"), server);
    // The customer's code, id and name all use i % 500, so they always agree with each other: i =
    // 1203 gives KH203, C203 and a name ending in 203.
    const QString values = QStringLiteral(
        "'YB' || i, 'KH' || (i % 500), '人造石样板' || i, %1, 'C' || (i % 500), '大连石材装饰有限公司' || (i % 500), "
        "'租借', i % 7, (i % 100) * 1.5, (i % 300) * 2.25, %1, '否', '说明' || i, 'z1', 'z2', 'z3', 'z4', 'z5'")
                               .arg(day);
    return GeneratedRowsInsert(QStringLiteral("ybjl_table"), columns, values, server);
}

double bestOf(const std::function<void()> &run)
{
    return BestOfMilliseconds(Runs, run);
}

// A server that is not ready is a skip and returns true; a local database that is not ready, a
// failed insert or a wrong row count returns false.
bool measure(Backend backend)
{
    const char *name = backend == Backend::Local ? "local" : "server";
    TestDatabase db(backend);
    if (!db.isReady()) {
        std::printf("%-6s skipped: %s\n", name, qPrintable(db.error()));
        return backend == Backend::Server;
    }
    if (!InsertGeneratedRows(name, generatedSamples(backend == Backend::Server), Samples))
        return false;

    Form5001 *list = WindowRegistry::get<Form5001>();
    list->resize(1200, 800);
    list->show();
    Form5004 *dialog = WindowRegistry::get<Form5004>();
    // A condition every sample meets.
    dialog->Com_zd[0]->setCurrentIndex(dialog->Com_zd[0]->findText(QStringLiteral("样板名称")));
    // The handler runs after the field is chosen and before the operator and value are filled in.
    dialog->Com_zd_Click(0);
    dialog->Com_tj[0]->setEditText(QStringLiteral("不等于"));
    dialog->txt_nr1[0]->setText(QStringLiteral("-"));
    // The query has to come first: it fills the list from which the report is then built, and its
    // time is the one the report is measured against.
    const double query = bestOf([&] { dialog->Command1_Click(); });
    // Checked before the report is timed, since a list with fewer rows would make the report look
    // faster than it is.
    if (list->Text1->text() != QString::number(Samples)) {
        std::fprintf(stderr, "%s: the list shows %s rows\n", name, qPrintable(list->Text1->text()));
        return false;
    }
    dialog->close();
    const double report = bestOf([&] { list->Command7_Click(); });
    // The report window is looked up only after the timed runs. A null result is handled as a
    // failure and printed as 0 rows.
    form9001 *view = WindowRegistry::find<form9001>();
    // The report must have four rows more than there are samples, 20,004 in all.
    if (!view || view->Grid1->rows() != Samples + 4) {
        std::fprintf(stderr, "%s: the report has %d rows\n", name, view ? view->Grid1->rows() : 0);
        return false;
    }
    // The windows are closed and their pending events handled before db is destroyed on return.
    view->close();
    list->close();
    QApplication::processEvents();
    // Below 1 the report was faster: 300 ms against a query of 400 ms gives 0.75. A ratio above
    // 1.0 is marked in the output but does not fail the run.
    const double ratio = report / query;
    std::printf("%-6s report from the list %9.1f ms   Form5004 query %9.1f ms   ratio %.2f%s\n", name, report,
                query, ratio, ratio <= 1.0 ? "" : "  (above 1.0)");
    RecordRatio(QStringLiteral("sample report"), QStringLiteral("report from the list / Form5004 query"),
                QString::fromLatin1(name), report, query, 1);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, because the platform is chosen there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageService::setTestMode([](const QString &problem) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(problem));
        // Ends the process at once with code 2, since no one could answer the message; a failed
        // check ends with 1 instead.
        std::_Exit(2);
    });
    // Both back ends run even if the first one fails, because the results are combined only
    // afterwards.
    const bool local = measure(Backend::Local);
    const bool server = measure(Backend::Server);
    return local && server ? 0 : 1;
}
