// The customer list filled by its query dialog with 100,000 customers, in
// process, beside the same select through the database service read to the
// end: prints both times (best of five) and their ratio per back end; on
// the server also beside libpq reading the same select's every value as
// text on a warm connection, interleaved, medians of five. The server side
// runs when scripts/bench has started its cluster.

#include "support/testdatabase.h"

#include "benchdatabase.h"
#include "barepq.h"
#include "benchsupport.h"

#include "core/dbscope.h"
#include "core/rowstream.h"
#include "core/runsql.h"
#include "partners/form1011.h"
#include "partners/form1014.h"
#include "platform/grid/rowblock.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Used both to generate the rows and to check the results: the list's count and the select's row
// count must each equal it, so a fast run that lost rows is not reported as a good time.
constexpr int Customers = 100000;
constexpr int Runs = 5;

// Texts, a date and the discount, as a user's records hold them.
QString generatedCustomers(bool server)
{
    // The 26 names and the 26 values below pair up by position, so a column added to one needs its
    // value at the same place in the other; the birthday is the 16th of both.
    const QString columns = QStringLiteral(
        "kh_code, kh_id, kh_name, kh_gqlx, kh_pllx, kh_jsfs, kh_addr, kh_yzbm, kh_cz, kh_qh, kh_tele, "
        "kh_qyxz, kh_lxr, kh_zw, kh_sex, kh_brithday, kh_lxfs, kh_dq, kh_sf, kh_cs, kh_zk, kh_zdy1, "
        "kh_zdy2, kh_zdy3, kh_zdy4, kh_pym");
    const QString birthday = GeneratedDay(QStringLiteral("1960-01-01"), QStringLiteral("i % 15000"), server);
    // Only %1 is a place marker for arg. The other percent signs are followed by a space, so they
    // stay in the text as SQL remainders: i = 103 gives contact 6 and a discount of (103 % 100) /
    // 4.0 = 0.75.
    const QString values = QStringLiteral(
        "'KH' || i, 'C' || i, '大连石材装饰有限公司' || i, '求', '批发', '现金', '中山路' || i || '号', "
        "'116000', '0411-' || i, '0411', '8888' || i, '有限公司', '联系人' || (i % 97), '经理', '男', %1, "
        "'微信' || i, '东北', '辽宁', '大连', (i % 100) / 4.0, 'z1-' || i, 'z2', 'z3', 'z4', 'DLSCZSYXGS'")
                               .arg(birthday);
    return GeneratedRowsInsert(QStringLiteral("kh_table"), columns, values, server);
}

double bestOf(const std::function<void()> &run)
{
    return BestOfMilliseconds(Runs, run);
}

// Returns false when a check fails, which makes main exit with 1. A server that is not ready
// counts as skipped and returns true; a local database that is not ready returns false.
bool measure(Backend backend)
{
    const char *name = backend == Backend::Local ? "local" : "server";
    TestDatabase db(backend);
    if (!db.isReady()) {
        std::printf("%-6s skipped: %s\n", name, qPrintable(db.error()));
        return backend == Backend::Server;
    }
    if (!InsertGeneratedRows(name, generatedCustomers(backend == Backend::Server), Customers))
        return false;

    // The list is resized and shown before the dialog runs, so the timed query fills a visible
    // window of a fixed size.
    Form1011 *list = WindowRegistry::get<Form1011>();
    list->resize(1200, 800);
    list->show();
    Form1014 *dialog = WindowRegistry::get<Form1014>();
    // A condition every customer meets.
    dialog->Com_zd[0]->setCurrentIndex(dialog->Com_zd[0]->findText(QStringLiteral("客户名称")));
    // The field's click handler is called directly after the index is set, and the operator and
    // the value are filled in only after it has run.
    dialog->Com_zd_Click(0);
    dialog->Com_tj[0]->setEditText(QStringLiteral("不等于"));
    dialog->txt_nr1[0]->setText(QStringLiteral("-"));
    // Each run takes in whatever the button's handler does before it returns, the query as well as
    // the filling of the list.
    const double window = bestOf([&] { dialog->Command1_Click(); });
    if (list->Text1->text() != QString::number(Customers)) {
        std::fprintf(stderr, "%s: the list shows %s rows\n", name, qPrintable(list->Text1->text()));
        return false;
    }

    // The dialog's own select: the code, then every field in list order.
    QStringList fields{QStringLiteral("kh_code")};
    {
        // This scope ends with the inner block, before the timed reads open their own.
        DbScope scope;
        DbResult rs = RunSql(scope, QStringLiteral("select kh_grid_zd from kh_grid_set order by kh_grid_id"));
        for (; rs && !rs->eof(); rs->moveNext())
            fields << rs->text("kh_grid_zd");
    }
    // One entry per selected field, each its own position: with three fields the list is 0, 1, 2.
    QList<int> cells;
    for (int i = 0; i < fields.size(); ++i)
        cells << i;
    // Declared outside the timed function because the count is checked only after the windows have
    // closed.
    qint64 read = 0;
    const double service = bestOf([&] {
        DbScope scope;
        RowStream rows(scope, QStringLiteral("SELECT %1 FROM kh_table WHERE kh_name <> ?").arg(fields.join(u',')),
                       {QStringLiteral("-")});
        sheet::RowBlock block;
        // Set back in each run, so it ends as the last run's count; without this five runs would
        // add up to 500,000 and fail the check.
        read = 0;
        while (rows.read(block, cells))
            read += qint64(block.takeRows().size());
        // Rows can still be in the block when read returns false, so they are taken and counted
        // here as well.
        read += qint64(block.takeRows().size());
    });
    if (backend == Backend::Server) {
        BarePq pq;
        // The same condition as the service's select, with the value written into the text where
        // the other binds it to the question mark.
        const QByteArray select =
            QStringLiteral("SELECT %1 FROM kh_table WHERE kh_name <> '-'").arg(fields.join(u',')).toUtf8();
        std::vector<double> ours, bare;
        // An untimed read first, so that the first measured round does not pay for a cold
        // connection.
        pq.readRows(select);
        // The two sides take turns within each round, so a slow spell of the machine falls on both
        // and not on one alone.
        for (int i = 0; i < Runs; ++i) {
            // The dialog is shown again before the timer starts, which keeps the showing out of
            // the measured time.
            dialog->show();
            QElapsedTimer timer;
            timer.start();
            dialog->Command1_Click();
            ours.push_back(ElapsedMs(timer));
            // The faster of libpq's two ways.
            timer.restart();
            const qint64 rows = pq.readRows(select);
            const double single = ElapsedMs(timer);
            timer.restart();
            const qint64 whole = pq.readWhole(select);
            // A negative count marks a failed read; stopping here keeps the time of a broken read
            // out of the medians.
            if (rows < 0 || whole < 0) {
                std::fprintf(stderr, "%s: libpq's read failed\n", name);
                return false;
            }
            // The timer was restarted before the second read, so this compares two separate times:
            // 40 ms by rows and 35 ms whole would keep 35.
            bare.push_back(std::min(single, ElapsedMs(timer)));
        }
        if (list->Text1->text() != QString::number(Customers)) {
            std::fprintf(stderr, "%s: the list shows %s rows\n", name, qPrintable(list->Text1->text()));
            return false;
        }
        std::printf("%-6s Form1014 -> Form1011 %9.1f ms   libpq every value as text %9.1f ms   ratio %.2f\n", name,
                    MedianOf(ours), MedianOf(bare), MedianOf(ours) / MedianOf(bare));
        RecordRatio(QStringLiteral("customer query"), QStringLiteral("Form1014 -> Form1011 / libpq"),
                    QString::fromLatin1(name), MedianOf(ours), MedianOf(bare), 1.5);
    }
    // Closing both windows and then running the pending events happens while db still exists; it
    // is destroyed when this function returns.
    dialog->close();
    list->close();
    QApplication::processEvents();
    if (read != Customers) {
        std::fprintf(stderr, "%s: the select read %lld rows\n", name, read);
        return false;
    }
    // Both times are the best of five. A ratio above 1.5 adds a note to the printed line but does
    // not change the return value, so only failed checks affect the exit code.
    const double ratio = window / service;
    std::printf("%-6s Form1014 -> Form1011 %9.1f ms   select read to the end %9.1f ms   ratio %.2f%s\n", name,
                window, service, ratio, ratio <= 1.5 ? "" : "  (above 1.5)");
    RecordRatio(QStringLiteral("customer query"), QStringLiteral("Form1014 -> Form1011 / select read"),
                QString::fromLatin1(name), window, service, 1.5);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, because Qt picks its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageService::setTestMode([](const QString &problem) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(problem));
        // Nobody is there to answer a message box, so a message ends the process at once, without
        // destructors, with code 2, which sets it apart from the 1 of a failed check.
        std::_Exit(2);
    });
    // Both results are stored before they are combined, so a failure on the local side does not
    // keep the server side from running.
    const bool local = measure(Backend::Local);
    const bool server = measure(Backend::Server);
    return local && server ? 0 : 1;
}
