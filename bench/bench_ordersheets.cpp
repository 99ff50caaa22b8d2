// The plain and the graphic order sheet of a 200-task order with 30
// material lines and 200 distinct pictures (100 task drawings, 100 style
// pictures found by one style query), built from the order window into the
// print view, beside the unavoidable part of the work: opening the
// template and, for the graphic sheet, reading the 200 picture files.
// Prints the best of five and the ratio per back end; the server side runs
// when scripts/bench has started its cluster.

#include "support/testdatabase.h"

#include "benchsupport.h"

#include "core/programfolder.h"
#include "core/runsql.h"
#include "orders/form4001.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "platform/messageservice.h"
#include "platform/windowregistry.h"
#include "printing/form9001.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The closing check in measure() works with these counts: Tasks gives the number of pictures and,
// with Materials, the rows of the plain sheet, and Runs gives how often each picture is read.
constexpr int Tasks = 200;
constexpr int Materials = 30;
constexpr int Runs = 5;

// Pads the number to twelve digits, so 7 ends in 000000000007. Tasks use 0 to 199 and the style
// rows 5000 and up, so no code is used twice.
QString code(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

double best(const std::function<void()> &run)
{
    return BestOfMilliseconds(Runs, run);
}

// Even indexes are task drawings named by the task's code, odd ones are style pictures named by
// the style. The position in the list is the task's index; prepare() relies on that when it saves
// picture i.
QStringList picturePaths()
{
    QStringList paths;
    for (int i = 0; i < Tasks; ++i)
        paths << (i % 2 == 0 ? ProgramFolder::file(QStringLiteral("Temp/") + code(i) + QStringLiteral(".bmp"))
                             : ProgramFolder::file(QStringLiteral("picture/样式%1.jpg").arg(i)));
    return paths;
}

bool prepare()
{
    const QDir source(qEnvironmentVariable("VORLUNE_SOURCE_DIR", QStringLiteral(VORLUNE_SOURCE)));
    // The folders come first, since neither QFile::copy nor QImage::save creates a missing one.
    QDir folder(ProgramFolder::path());
    for (const char *sub : {"grid", "Temp", "picture"})
        folder.mkpath(QLatin1String(sub));
    // QFile::copy does not overwrite, so a template already in place makes the preparation fail.
    for (const char *name : {"scd.cel", "scd_tx.cel"})
        if (!QFile::copy(source.filePath(QStringLiteral("grid/") + QLatin1String(name)),
                         ProgramFolder::file(QStringLiteral("grid/") + QLatin1String(name))))
            return false;
    const QStringList paths = picturePaths();
    DbScope scope;
    DbTransaction transaction(scope);
    for (int i = 0; i < Tasks; ++i) {
        QImage image(320, 240, QImage::Format_RGB32);
        // The hue grows by about 1.8 a picture, from 0 to 199 * 359 / 200 = 357. No two
        // whole-number hues are equal, so the 200 pictures differ, and all stay within the allowed
        // 0 to 359.
        image.fill(QColor::fromHsv(i * 359 / Tasks, 200, 220));
        if (!image.save(paths.at(i)))
            return false;
        // Only the odd tasks get a style row. Its name is the one openOrder() puts into the task,
        // and its path leads to the picture just saved.
        if (i % 2 == 1) {
            const DbResult done = RunSql(scope, QStringLiteral("insert into sc_ysmc_table (sc_ysmc_code, sc_ysmc_name, "
                                                               "sc_ysmc_tj, sc_ysmc_dw, sc_ysmc_path, sc_ysmc_sslb) "
                                                               "values (?, ?, ?, ?, ?, ?)"),
                                         {code(5000 + i), QStringLiteral("样式%1").arg(i), 0.01,
                                          QStringLiteral("立方米"), paths.at(i), QStringLiteral("圆柱")});
            if (done.failed())
                return false;
        }
    }
    return transaction.commit();
}

Form4001 *openOrder()
{
    Form4001 *window = WindowRegistry::get<Form4001>();
    window->resize(1500, 950);
    window->show();
    for (int i = 0; i < Tasks; ++i) {
        const bool slab = i % 2 == 0;
        // The code and the style name tie a task to its picture from prepare(). The even tasks
        // have three sizes; for the odd ones these cells stay empty.
        window->AddTask({code(i), slab ? QStringLiteral("方形") : QStringLiteral("圆柱"), QStringLiteral("样式%1").arg(i),
                         QStringLiteral("客户%1").arg(i), QStringLiteral("2"), slab ? QStringLiteral("1000") : QString(),
                         slab ? QStringLiteral("500") : QString(), slab ? QStringLiteral("20") : QString(),
                         QStringLiteral("0.010"), QStringLiteral("0.020"), QStringLiteral("立方米"),
                         QStringLiteral("25.00"), QStringLiteral("50.00"), QStringLiteral("千克")});
    }
    sheet::SheetGrid *materials = window->Grid2;
    // One row more than the materials, as row 0 is left for the headings; column 0 is not filled
    // either.
    materials->setRows(1 + Materials);
    for (int r = 1; r <= Materials; ++r)
        for (int c = 1; c < materials->cols(); ++c)
            materials->setCellText(r, c, QStringLiteral("值%1-%2").arg(r).arg(c));
    return window;
}

bool measure(Backend backend)
{
    const char *name = backend == Backend::Local ? "local" : "server";
    TestDatabase db(backend);
    if (!db.isReady()) {
        std::printf("%-6s skipped: %s\n", name, qPrintable(db.error()));
        // A missing server counts as passed, so the benchmark can run without the cluster. A
        // missing local database is a failure.
        return backend == Backend::Server;
    }
    if (!prepare()) {
        std::fprintf(stderr, "%s: the fixture could not be written\n", name);
        return false;
    }
    Form4001 *window = openOrder();
    const double plain = best([window] { window->Command10_Click(); });
    // The view is looked up after the first sheet has been built. The graphic sheet goes into the
    // same grid, so the plain row count has to be taken before it.
    const sheet::SheetGrid *sheet = WindowRegistry::find<form9001>()->Grid1;
    const int plainRows = sheet->rows();
    const double graphic = best([window] { window->Command12_Click(); });
    const int pictures = int(sheet->model()->images().keys().size());

    const QStringList paths = picturePaths();
    const double plainAnchor = best([] {
        sheet::SheetGrid grid;
        grid.openFile(ProgramFolder::file(QStringLiteral("grid/scd.cel")));
    });
    // Counts over all the runs, not for one: five runs of 200 readable pictures make 1,000. One
    // unreadable file makes the check below fail.
    int read = 0;
    const double graphicAnchor = best([&paths, &read] {
        sheet::SheetGrid grid;
        grid.openFile(ProgramFolder::file(QStringLiteral("grid/scd_tx.cel")));
        for (const QString &path : paths)
            read += QImage(path).isNull() ? 0 : 1;
    });
    std::printf("%-6s plain %7.1f ms (%d rows; template open %6.1f ms, ratio %.1f)   "
                "graphic %7.1f ms (%d pictures; template open and picture reads %6.1f ms, ratio %.2f)%s\n",
                name, plain, plainRows, plainAnchor, plain / plainAnchor, graphic, pictures, graphicAnchor,
                graphic / graphicAnchor, plain < 1000 && graphic < 1000 ? "" : "   OVER ONE SECOND");
    RecordRatio(QStringLiteral("order sheets"), QStringLiteral("plain sheet / template open"), QString::fromLatin1(name),
                plain, plainAnchor, 0);
    RecordRatio(QStringLiteral("order sheets"), QStringLiteral("graphic sheet / template open and picture reads"),
                QString::fromLatin1(name), graphic, graphicAnchor, 0);
    // The plain sheet has 8 + 200 + 4 + 30 = 242 rows and the graphic one 200 pictures. The counts
    // make sure that the times belong to complete sheets, and each sheet has to stay under 1,000
    // ms.
    const bool ok = read == Runs * Tasks && plainRows == 8 + Tasks + 4 + Materials && pictures == Tasks && plain < 1000 && graphic < 1000;
    // The view is deleted here so that the next back end starts with a new one. The pointer to its
    // grid is not valid after this.
    if (form9001 *view = WindowRegistry::find<form9001>())
        delete view;
    window->close();
    QTest::qWait(0);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform is read when QApplication is created, so the default has to be set before. A
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageService::setTestMode([](const QString &problem) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(problem));
    });
    // Both results are taken before they are combined, so a local failure does not keep the server
    // from being measured.
    const bool local = measure(Backend::Local);
    const bool server = measure(Backend::Server);
    return local && server ? 0 : 1;
}
