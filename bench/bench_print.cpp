// The print sheet at report size: 10,000 rows x 30 columns built through the
// grid API (every cell aligned, full frame), then paginated, printed to PDF
// and exported. PDF and .xlsx run beside an anchor that writes the same
// texts with QPdfWriter or libxlsxwriter alone, and the ratio is printed.
// Run on the offscreen platform: bin/bench_print

#include "benchsupport.h"
#include "platform/grid/range.h"
#include "platform/grid/sheetexport.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetrenderer.h"
#include "platform/grid/sheetxml.h"

#include <xlsxwriter.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace sheet;

namespace {

constexpr int kRows = 10'000;
constexpr int kCols = 30;

// Every third column holds text and the other two numbers with two decimals: row 1, column 3 gives
// the text ending in 33 (1 * 30 + 3), and row 1, column 1 gives 1.25.
QString cellText(int r, int c)
{
    return c % 3 == 0 ? QStringLiteral("原料%1").arg(r * kCols + c) : QString::number(r * 0.25 + c, 'f', 2);
}

// Nanoseconds divided by 1e6, so the result is milliseconds with a fraction.
double timed(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

// Best of three runs, in milliseconds.
double best(const std::function<void()> &run)
{
    // Larger than any real time, so the first run replaces it.
    double fastest = 1e18;
    for (int i = 0; i < 3; ++i)
        fastest = std::min(fastest, timed(run));
    return fastest;
}

// Ours and its anchor taken turn about, best of each: a machine that is
// busy now and then slows both alike.
std::pair<double, double> side(const std::function<void()> &ours, const std::function<void()> &anchor, int runs)
{
    double a = 1e18;
    double b = 1e18;
    for (int i = 0; i < runs; ++i) {
        a = std::min(a, timed(ours));
        b = std::min(b, timed(anchor));
    }
    return {a, b};
}

// Fills the same grid again on each timed run. Row 0 and column 0 lie outside the data, which sits
// in rows 1 to kRows and columns 1 to kCols.
void build(SheetGrid &grid)
{
    // Cuts the grid back to one row, so that each run adds all 10,000 data rows anew instead of
    // writing over those of the run before.
    grid.setRows(1);
    grid.setCols(kCols + 1);
    for (int c = 1; c <= kCols; ++c)
        grid.setColumnWidth(c, 21);
    for (int r = 1; r <= kRows; ++r) {
        // Rows are added one at a time, so the cost of growing the grid is part of the measured
        // time; the grid ends with 10,001 rows.
        grid.setRows(grid.rows() + 1);
        grid.setRowHeight(r, 20);
        for (int c = 1; c <= kCols; ++c) {
            grid.setCellText(r, c, cellText(r, c));
            grid.range(r, c, r, c).setAlignment(c % 3 == 0 ? 6 : 14);
        }
    }
    // All six edges are first set thin, then the four outer ones again thick, so the thick pass
    // has to come second to remain on the outside.
    Range frame = grid.range(1, 1, kRows, kCols);
    for (Edge e : {Edge::InsideHorizontal, Edge::InsideVertical, Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
        frame.setBorder(e, Line::Thin);
    for (Edge e : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
        frame.setBorder(e, Line::Thick);
}

// The anchor of the PDF: the same texts at the same places, nothing else.
void plainPdf(const QString &path, const SheetModel &m, const QList<QRect> &pages)
{
    QPdfWriter writer(path);
    writer.setPageLayout(m.pageSetup().toPageLayout());
    writer.setResolution(1200);
    QPainter p(&writer);
    // From here on, one unit is 1/96 inch: 1200 / 96 = 12.5 device dots. The model's offsets and
    // sizes can then be used as they are, and the font's 12 pixels come out as 9 points.
    const qreal scale = writer.resolution() / 96.0;
    QFont font = m.defaultFont();
    font.setPixelSize(12);
    p.setFont(font);
    for (int i = 0; i < pages.size(); ++i) {
        // The writer already starts on a first page, so a new one is begun only from the second
        // rectangle on.
        if (i > 0)
            writer.newPage();
        // Without this save and the restore at the end of the page, the scales would multiply:
        // 12.5 on the first page, 156.25 on the second.
        p.save();
        p.scale(scale, scale);
        const QRect &page = pages[i];
        // Places the page's first column 2 cm from the left, 2 / 2.54 * 96 = 75.6 units, whatever
        // its offset in the whole sheet; the next line does the same for the first row at 3 cm,
        // 113.4 units.
        const qreal x0 = 2 / 2.54 * 96 - m.columnOffset(page.left());
        const qreal y0 = 3 / 2.54 * 96 - m.rowOffset(page.top());
        for (int r = page.top(); r <= page.bottom(); ++r)
            for (int c = page.left(); c <= page.right(); ++c)
                p.drawText(QRectF(x0 + m.columnOffset(c), y0 + m.rowOffset(r), m.columnWidth(c), m.rowHeight(r)),
                           Qt::AlignVCenter | Qt::AlignLeft, m.text(r, c));
        p.restore();
    }
}

// The anchor of the .xlsx: the same strings, no formats.
void plainXlsx(const QString &path, const SheetModel &m)
{
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
            worksheet_write_string(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), m.text(r, c).toUtf8().constData(), nullptr);
    // This call writes the file and frees the workbook with its worksheet, so it belongs inside
    // the timed part and neither pointer may be used after it.
    workbook_close(book);
}

// Prints and records one result. A limit or anchor of 0 means there is none, and that part of the
// line is left out; the anchor test also keeps the ratio from dividing by 0. A missed target is
// only printed.
void line(const char *what, double ms, double limit = 0, double anchor = 0, double ratioLimit = 0)
{
    RecordRatio(QStringLiteral("print view"), QString::fromUtf8(what), QStringLiteral("-"), ms, anchor, ratioLimit);
    std::printf("%-28s %9.1f ms", what, ms);
    if (limit > 0)
        std::printf("   (target under %.0f ms: %s)", limit, ms < limit ? "met" : "MISSED");
    if (anchor > 0)
        std::printf("   anchor %9.1f ms, ratio %.2f (target within %.1fx: %s)", anchor, ms / anchor, ratioLimit,
                    ms / anchor <= ratioLimit ? "met" : "MISSED");
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    // A platform set by the caller is kept; the choice has to be made before QApplication is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SheetGrid grid;
    grid.applySheetPreset();
    grid.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    const double buildMs = best([&] { build(grid); });
    // A reference into the grid, not a copy: everything below reads the sheet as the last build
    // left it.
    const SheetModel &m = *grid.model();
    QList<QRect> pages;
    // The last run's rectangles are kept, since plainPdf needs them to break its pages in the same
    // places.
    const double paginateMs = best([&] { pages = SheetRenderer(m).paginate(m.pageSetup()); });
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    const auto [pdfMs, plainPdfMs] = side(
        [&] {
            // The printer lives inside the function, so its destruction is timed as well.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            SheetRenderer(m).print(&printer);
        },
        [&] { plainPdf(dir.filePath(QStringLiteral("b.pdf")), m, pages); }, 3);
    QString error;
    const auto [xlsxMs, plainXlsxMs] = side([&] { exportXlsx(m, dir.filePath(QStringLiteral("a.xlsx")), &error); },
                                            [&] { plainXlsx(dir.filePath(QStringLiteral("b.xlsx")), m); }, 5);
    const double csvMs = best([&] { exportCsv(m, dir.filePath(QStringLiteral("a.csv")), &error); });
    const double htmlMs = best([&] { exportHtml(m, dir.filePath(QStringLiteral("a.html")), &error); });
    const double celMs = best([&] {
        QSaveFile out(dir.filePath(QStringLiteral("a.cel")));
        out.open(QIODevice::WriteOnly);
        saveSheetXml(m, &out, &error);
        // QSaveFile writes to a temporary file, and only commit puts it in place under its own
        // name, so the save is complete only with this call.
        out.commit();
    });

    std::printf("%d rows x %d columns, %lld pages\n", kRows, kCols, qlonglong(pages.size()));
    line("build through the API", buildMs, 1000);
    line("pagination", paginateMs, 50);
    line("PDF through the print path", pdfMs, 0, plainPdfMs, 2.0);
    line(".xlsx export", xlsxMs, 0, plainXlsxMs, 1.5);
    line("CSV export", csvMs);
    line("HTML export", htmlMs);
    line(".cel save", celMs);
    return 0;
}
