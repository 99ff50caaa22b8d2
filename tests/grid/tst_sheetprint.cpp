// The one print path (pagination, page setup, footer, monochrome, grid
// lines), read back from PDF files with poppler's tools.

#include "fitcases.h"

#include "platform/grid/pagesetup.h"
#include "platform/grid/range.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetrenderer.h"

#include <QApplication>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace sheet;

namespace {

// Runs one of poppler's tools and returns its standard output. A program that cannot start, takes
// more than 60 seconds or ends with a code other than 0 gives a text beginning with "failed: ".
// The helpers below search the result for patterns, so such a failure reaches the tests as -1
// pages, an empty size or an empty word list.
QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    // The wait comes first: the exit code means something only after the process has ended. The
    // wait is also false when the program could not be started.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Prints the sheet through the renderer into a PDF file.
QString printPdf(const SheetModel &model, const QTemporaryDir &dir, const QString &name = QStringLiteral("sheet.pdf"))
{
    // The file lies in the caller's temporary directory and is removed with it. A test that prints
    // twice passes two names, since the default name would put the second PDF over the first.
    const QString path = dir.filePath(name);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // A print that fails gives an empty path; pdfinfo then fails on it and the page count becomes
    // -1.
    if (!SheetRenderer(model).print(&printer))
        return {};
    return path;
}

// Takes the number from the "Pages:" line of pdfinfo. The -1 for a missing line can't equal a real
// page count, so a failed tool can't pass for a short document.
int pdfPages(const QString &pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// pdfinfo states the size in fractions of a point, 595.276 x 841.89 for A4. Rounding gives 595 x
// 842, which the tests can compare exactly.
QSize pdfPageSize(const QString &pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble())) : QSize();
}

// Reads a single page, counted from 1: -f and -l name the same page, and the final "-" sends the
// text to standard output, where run() picks it up. -layout keeps words of one printed line
// together, which a search for "Page 2 Of 3" relies on.
QString pdfText(const QString &pdf, int page)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                              QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// Renders page 1 to a PNG and loads it. The tool's result isn't looked at here: if no file was
// written, the image is null. -singlefile leaves the page number out of the file name, so the name
// is known in advance, and a second call with the same directory writes over the first picture.
QImage pdfImage(const QString &pdf, int dpi, const QTemporaryDir &dir)
{
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// A sheet whose column 1 holds text in rows 1 .. rows.
void fillRows(SheetModel &m, int rows)
{
    // Rows count from 0, so the last index is `rows` only with rows + 1 of them. Row 0 and column
    // 0 are left without text.
    m.setRows(rows + 1);
    m.setCols(4);
    for (int r = 1; r <= rows; ++r)
        m.setText(r, 1, QStringLiteral("行%1").arg(r));
}

// Rows of the default height that fill `pages` A4 portrait pages with the
// new-sheet margins (top and bottom 3 cm): the last page partly.
int rowsForPortraitPages(int pages)
{
    // 297 mm less 60 mm of margins is 237 mm, or 895.7 units at 96 to the inch; at 20 units a row,
    // 44 whole rows fit. Three pages therefore take 44 * 2 + 5 = 93 rows, two take 49. The 5 extra
    // rows keep the last page far from full, so a small change in height can't add a page.
    const double perPage = std::floor((297 - 60) / 25.4 * 96 / 20);
    return int(perPage * (pages - 1)) + 5;
}

// One word of a PDF page as pdfWords() returns it; the box has the same origin and unit as the
// cell boxes the tests work out.
struct PdfWord {
    QRectF box;     // points, from the page's top-left corner
    QString text;
};

// The words of page 1 with their boxes, as poppler reads them.
QList<PdfWord> pdfWords(const QString &pdf)
{
    // With -bbox the tool writes HTML that has one <word> element for each word, with its corners
    // as attributes.
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                           QStringLiteral("1"), QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Captures 1 to 4 are left, top, right and bottom, capture 5 is the text. Words are split at
    // white space, so a text with spaces comes back as several entries.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      m.captured(5)});
    }
    return words;
}

// Where ink is, in a band of rows of a rendered page.
QRect inkIn(const QImage &page, int top, int bottom)
{
    // Starts as a null rectangle, and united() with a null rectangle gives the other one, so the
    // first dark pixel sets the box. Without any ink the result stays empty, which callers must
    // check.
    QRect ink;
    // The band is clamped to the page, so a caller may pass a top above it or a bottom below it.
    // `bottom` itself is not scanned.
    for (int y = std::max(0, top); y < std::min(page.height(), bottom); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 160)
                ink = ink.united(QRect(x, y, 1, 1));
        }
    }
    return ink;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot once for each row of the _data slot
// with its name. Models, grids and temporary directories are locals of the slots, so no test
// depends on what another left behind. Q_OBJECT in a .cpp file is why the .moc file is included at
// the end.
class SheetPrintTests : public QObject
{
    Q_OBJECT

private slots:
    void paperCodes_data();
    void paperCodes();
    void refusedSettings_data();
    void refusedSettings();
    void footerCodes_data();
    void footerCodes();
    void pagesFollowOrientation();
    void paperOnPdf_data();
    void paperOnPdf();
    void footerNumbersPages();
    void monochromeHasNoColour();
    void gridLines_data();
    void gridLines();
    void leftFrameAtMargin();
    void hugeSheetPrintsUsedRows();
    void mergedBlockMovesToNextPage();
    void previewShowsThePdfPages();
    void directPrintWithoutPrinter();
    void aTextFitsItsCellOnPaper_data() { fitcase::addRows(); }
    void aTextFitsItsCellOnPaper();
    void aWideSheetPrintsScaledToThePage_data();
    void aWideSheetPrintsScaledToThePage();
};

void SheetPrintTests::paperCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("width");   // millimetres
    QTest::addColumn<double>("height");
    const double in = 25.4;
    struct Row {
        int code;
        double w, h;
    };
    // The dimensions the print settings' paper list states, per code.
    const Row rows[] = {
        {1, 8.5 * in, 11 * in},   {2, 8.5 * in, 11 * in},    {3, 11 * in, 17 * in},      {4, 17 * in, 11 * in},
        {5, 8.5 * in, 14 * in},   {6, 5.5 * in, 8.5 * in},   {7, 7.25 * in, 10.5 * in},  {8, 297, 420},
        {9, 210, 297},            {10, 210, 297},            {11, 148, 210},             {12, 250, 354},
        {13, 182, 257},           {14, 8.5 * in, 13 * in},   {15, 215, 275},             {16, 10 * in, 14 * in},
        {17, 11 * in, 17 * in},   {18, 8.5 * in, 11 * in},   {19, 3.875 * in, 8.875 * in}, {20, 4.125 * in, 9.5 * in},
        {21, 4.5 * in, 10.375 * in}, {22, 4.75 * in, 11 * in}, {23, 5 * in, 11.5 * in},  {24, 17 * in, 22 * in},
        {25, 22 * in, 34 * in},   {26, 34 * in, 44 * in},    {27, 110, 220},             {28, 162, 229},
        {29, 324, 458},           {30, 229, 324},            {31, 114, 162},             {32, 114, 229},
        {33, 250, 353},           {34, 176, 250},            {35, 176, 125},             {36, 110, 230},
        {37, 3.875 * in, 7.5 * in}, {38, 3.625 * in, 6.5 * in}, {39, 14.875 * in, 11 * in}, {40, 8.5 * in, 12 * in},
        {41, 8.5 * in, 13 * in},  {256, 210, 297},
    };
    // The code is part of the row's name, so a failure says which paper is wrong.
    for (const Row &r : rows)
        QTest::addRow("code %d", r.code) << r.code << r.w << r.h;
}

void SheetPrintTests::paperCodes()
{
    QFETCH(int, code);
    QFETCH(double, width);
    QFETCH(double, height);
    PageSetup setup;
    // Several codes share one size (1, 2 and 18 are all 8.5 x 11 inches), so the code must come
    // back as it was set, not as another code of the same dimensions.
    QVERIFY(setup.setPaperSize(code));
    QCOMPARE(setup.paperSize(), code);
    const QSizeF mm = PageSetup::pageSizeFor(code).size(QPageSize::Millimeter);
    // Qt keeps some sizes upright: compare either way round.
    const bool same = std::abs(mm.width() - width) <= 1.5 && std::abs(mm.height() - height) <= 1.5;
    // Code 4 is 17 x 11 inches, code 3 the same sheet upright; either way round passes. The 1.5 mm
    // allowance covers close neighbours too, such as 250 x 354 for code 12 against 250 x 353 for
    // code 33.
    const bool turned = std::abs(mm.width() - height) <= 1.5 && std::abs(mm.height() - width) <= 1.5;
    QVERIFY2(same || turned, qPrintable(QStringLiteral("%1 x %2 mm").arg(mm.width()).arg(mm.height())));
}

void SheetPrintTests::refusedSettings_data()
{
    // 42 and 255 are the neighbours of the accepted codes 41 and 256, 0 and 3 those of the
    // orientations 1 and 2.
    QTest::addColumn<int>("what");   // 0 paper, 1 orientation, 2 margin
    QTest::addColumn<double>("value");
    QTest::newRow("paper 0") << 0 << 0.0;
    QTest::newRow("paper 42") << 0 << 42.0;
    QTest::newRow("paper 255") << 0 << 255.0;
    QTest::newRow("orientation 0") << 1 << 0.0;
    QTest::newRow("orientation 3") << 1 << 3.0;
    QTest::newRow("negative margin") << 2 << -0.5;
}

void SheetPrintTests::refusedSettings()
{
    QFETCH(int, what);
    QFETCH(double, value);
    PageSetup setup;
    const PageSetup before = setup;
    // One double column serves the three setters; the paper and orientation codes are whole
    // numbers, so the cast loses nothing.
    const bool ok = what == 0 ? setup.setPaperSize(int(value))
                  : what == 1 ? setup.setOrientation(int(value))
                              : setup.setMargin(Margin::Left, value);
    QVERIFY(!ok);
    QVERIFY(!setup.lastError().isEmpty());
    // A refused value must leave the settings as they were, not half changed.
    QVERIFY(setup == before);
}

void SheetPrintTests::footerCodes_data()
{
    // The rows are expanded as page 2 of 7. "&&" stands for one "&", while an unknown code such as
    // "&X" and a lone "&" at the end stay as written.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("default") << QStringLiteral("Page &P Of &N") << QStringLiteral("Page 2 Of 7");
    QTest::newRow("slash") << QStringLiteral(" 厂家 &P/&N") << QStringLiteral(" 厂家 2/7");
    QTest::newRow("ampersand") << QStringLiteral("A && B &P") << QStringLiteral("A & B 2");
    QTest::newRow("other code") << QStringLiteral("&X&") << QStringLiteral("&X&");
}

void SheetPrintTests::footerCodes()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(PageSetup::expandCodes(text, 2, 7), shown);
}

void SheetPrintTests::pagesFollowOrientation()
{
    QTemporaryDir dir;
    SheetModel model;
    // 93 rows, split 44, 44 and 5 in portrait.
    fillRows(model, rowsForPortraitPages(3));
    const QString portrait = printPdf(model, dir, QStringLiteral("portrait.pdf"));
    QCOMPARE(pdfPages(portrait), 3);
    QCOMPARE(SheetRenderer(model).paginate(model.pageSetup()).size(), 3);
    // pageSetup() gives access to the model's own settings, so the next print uses the new
    // orientation. With the same margins a landscape page has 210 - 60 = 150 mm for rows, room for
    // 28, and 93 rows then need a fourth page.
    QVERIFY(model.pageSetup().setOrientation(2));
    const QString landscape = printPdf(model, dir, QStringLiteral("landscape.pdf"));
    QVERIFY(pdfPages(landscape) > 3);
}

void SheetPrintTests::paperOnPdf_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("points");
    QTest::newRow("A4 portrait") << 9 << 1 << QSize(595, 842);
    QTest::newRow("A4 landscape") << 9 << 2 << QSize(842, 595);
    QTest::newRow("Letter") << 1 << 1 << QSize(612, 792);
    QTest::newRow("user-defined on A4") << 256 << 1 << QSize(595, 842);
}

void SheetPrintTests::paperOnPdf()
{
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QSize, points);
    QTemporaryDir dir;
    SheetModel model;
    fillRows(model, 3);
    QVERIFY(model.pageSetup().setPaperSize(paper));
    QVERIFY(model.pageSetup().setOrientation(orientation));
    // The PDF must carry the paper's size already turned: landscape A4 is 842 points wide, not an
    // upright page with turned content.
    QCOMPARE(pdfPageSize(printPdf(model, dir)), points);
}

void SheetPrintTests::footerNumbersPages()
{
    QTemporaryDir dir;
    SheetModel model;
    fillRows(model, rowsForPortraitPages(3));
    model.pageSetup().footer = QStringLiteral("Page &P Of &N");
    const QString pdf = printPdf(model, dir);
    // The total stands on page 2 already, so the pages must be counted before the footers are
    // drawn.
    QVERIFY(pdfText(pdf, 2).contains(QStringLiteral("Page 2 Of 3")));
    QVERIFY(pdfText(pdf, 3).contains(QStringLiteral("Page 3 Of 3")));
}

void SheetPrintTests::monochromeHasNoColour()
{
    QTemporaryDir dir;
    SheetModel model;
    fillRows(model, 3);
    model.setCellBackColor(1, 1, QColor(255, 0, 0));
    model.setCellForeColor(2, 1, QColor(0, 0, 255));
    // Counts pixels whose red, green and blue differ by more than 8. Grey has three equal parts,
    // and the allowance absorbs small rounding differences from rendering.
    auto colouredPixels = [&](const QImage &image) {
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                coloured += std::max({std::abs(c.red() - c.green()), std::abs(c.green() - c.blue()),
                                      std::abs(c.red() - c.blue())}) > 8 ? 1 : 0;
            }
        }
        return coloured;
    };
    // The control: the same sheet must show colour before the setting is on, or a count of 0
    // afterwards would prove nothing. 50 dpi is enough, as the red cell of 64 x 20 units still
    // covers about 33 x 10 pixels.
    QVERIFY(colouredPixels(pdfImage(printPdf(model, dir, QStringLiteral("colour.pdf")), 50, dir)) > 0);
    model.pageSetup().blackAndWhite = true;
    QCOMPARE(colouredPixels(pdfImage(printPdf(model, dir, QStringLiteral("grey.pdf")), 50, dir)), 0);
}

void SheetPrintTests::gridLines_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void SheetPrintTests::gridLines()
{
    QFETCH(bool, on);
    QTemporaryDir dir;
    SheetModel model;
    model.setRows(5);
    model.setCols(5);
    model.setText(1, 1, QStringLiteral("A"));
    model.setText(3, 3, QStringLiteral("B"));
    model.pageSetup().printGridlines = on;
    // 72 dpi: one pixel to a point.
    const QImage page = pdfImage(printPdf(model, dir), 72, dir);
    // Margins of 2 cm and 3 cm in points: 56.7 and 85.0. A sheet unit is 1/96 inch, so 0.75 point.
    const double left = 2 / 2.54 * 72;
    const double top = 3 / 2.54 * 72;
    const int x = qRound(left + model.columnWidth(1) * 0.75);   // between columns 1 and 2
    int marked = 0;
    // Row 1 is the first printed row, so this runs down rows 2 and 3, y 100 to 129. Neither text
    // lies near this line, so dark pixels here come from the grid line.
    for (int y = int(top + 20 * 0.75); y < int(top + 3 * 20 * 0.75); ++y) {
        // One pixel to each side, since rounding can move the line. That makes 90 samples; a
        // printed line must darken more than 10 of them.
        for (int dx = -1; dx <= 1; ++dx)
            marked += qGray(page.pixel(x + dx, y)) < 240 ? 1 : 0;
    }
    QCOMPARE(marked > 10, on);
}

void SheetPrintTests::leftFrameAtMargin()
{
    QTemporaryDir dir;
    SheetModel model;
    model.setRows(4);
    model.setCols(4);
    model.setText(2, 2, QStringLiteral("框"));
    // Range takes top row, left column, bottom row, right column. The frame is on the outer edge
    // of the first printed column, where a page edge or a clip could cut it.
    Range(&model, 1, 1, 3, 3).setBorder(Edge::Left, Line::Thick);
    // 254 dpi: ten pixels to a millimetre.
    const QImage page = pdfImage(printPdf(model, dir), 254, dir);
    // 30 mm of margin plus one and a half rows of 5.29 mm is 37.9 mm, so pixel row 379.
    const int y = qRound((30 + 1.5 * 20 / 96 * 25.4) * 10);   // inside row 2
    int first = -1;
    // Looks for the first dark pixel from the paper's edge on; the text in column 2 is further
    // right. The frame belongs at 20 mm, pixel 200, give or take 1 mm. With no frame `first` may
    // stay -1, which fails as well.
    for (int x = 0; x < page.width() && first < 0; ++x) {
        if (qGray(page.pixel(x, y)) < 100)
            first = x;
    }
    QVERIFY2(std::abs(first - 200) <= 10, qPrintable(QString::number(first)));
}

void SheetPrintTests::hugeSheetPrintsUsedRows()
{
    QTemporaryDir dir;
    SheetModel model;
    // Printed to the last row, this sheet would take more than 227,000 pages; the three rows with
    // text fit on one.
    QVERIFY(model.setRows(10'000'000));
    model.setCols(5);
    for (int r = 1; r <= 3; ++r)
        model.setText(r, 1, QStringLiteral("第%1行").arg(r));
    QCOMPARE(pdfPages(printPdf(model, dir)), 1);
}

void SheetPrintTests::mergedBlockMovesToNextPage()
{
    SheetModel model;
    // 49 + 10 = 59 rows: 44 on the first page and 15 on the second, enough for the block below to
    // move over without a third page.
    const int rows = rowsForPortraitPages(2) + 10;
    fillRows(model, rows);
    const QList<QRect> plain = SheetRenderer(model).paginate(model.pageSetup());
    QCOMPARE(plain.size(), 2);
    const int lastOnFirst = plain.at(0).bottom();
    // A block over the break starts the second page whole.
    QVERIFY(model.merge(QRect(1, lastOnFirst - 1, 2, 4)));
    // The block is columns 1 and 2, rows 43 to 46 when the first page ends at row 44: in these
    // rectangles x is the column and y the row. Page 1 must now end at row 42 and page 2 begin at
    // 43, so no row is lost or printed twice.
    const QList<QRect> pages = SheetRenderer(model).paginate(model.pageSetup());
    QCOMPARE(pages.at(0).bottom(), lastOnFirst - 2);
    QCOMPARE(pages.at(1).top(), lastOnFirst - 1);
}

void SheetPrintTests::previewShowsThePdfPages()
{
    QTemporaryDir dir;
    SheetGrid grid;
    fillRows(*grid.model(), rowsForPortraitPages(3));
    const int expected = pdfPages(printPdf(*grid.model(), dir));
    int previewPages = -1;
    // printPreview() runs a modal dialog and doesn't return until that closes, so the look into
    // the dialog must be queued before the call. It then runs inside the dialog's own event loop.
    QTimer::singleShot(0, &grid, [&] {
        std::function<void()> look;
        look = [&] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            QPrintPreviewWidget *widget = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
            if (!widget || widget->pageCount() == 0) {
                QTimer::singleShot(20, &grid, look);
                return;
            }
            previewPages = widget->pageCount();
            // Closing the dialog lets printPreview() return; the page count is taken before, while
            // the widget still exists.
            dialog->reject();
        };
        look();
    });
    QVERIFY(grid.printPreview());
    QCOMPARE(previewPages, expected);
}

void SheetPrintTests::directPrintWithoutPrinter()
{
    // With a printer present the call would put a real page on paper.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this machine has a printer");
    SheetGrid grid;
    QVERIFY(!grid.directPrint());
    QCOMPARE(grid.lastError(), QStringLiteral("没有可用的打印机。"));
}

// The same rule on paper: what the PDF shows of the cell, read back with
// poppler, lies inside the cell; its text layer holds what is shown, no
// more (a cut text its start only).
void SheetPrintTests::aTextFitsItsCellOnPaper()
{
    const fitcase::Case fit = fitcase::fetch();
    // The names are bound by position, so they must follow the order of the members of
    // fitcase::Case.
    const auto &[text, width, height, align, wrap, numberFormat, expect] = fit;
    SheetModel m;
    fitcase::build(m, fit);
    // A footer would add words outside the cell, and the checks below take every word on the page
    // as the cell's.
    m.pageSetup().footer.clear();
    QTemporaryDir dir;
    const QString pdf = printPdf(m, dir);
    QVERIFY(!pdf.isEmpty());
    // The cell's box: the top-left margins, 1 unit = 0.75 point.
    const QRectF cell(2 / 2.54 * 72, 3 / 2.54 * 72, width * 0.75, height * 0.75);

    const QList<PdfWord> words = pdfWords(pdf);
    QVERIFY(!words.isEmpty());
    QString layer;
    // Words are joined without spaces, so the comparisons below fit texts that have none. The box
    // check allows half a point for rounding.
    for (const PdfWord &w : words) {
        layer += w.text;
        QVERIFY2(cell.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box),
                     qPrintable(QStringLiteral("\"%1\" at %2..%3 outside %4..%5").arg(w.text).arg(w.box.left()).arg(w.box.right())
                                    .arg(cell.left()).arg(cell.right())));
    }
    if (expect == fitcase::Expect::Marks)
        QVERIFY(QRegularExpression(QStringLiteral("^#+$")).match(layer).hasMatch());
    else if (expect == fitcase::Expect::Cut || expect == fitcase::Expect::CutLines)
        QVERIFY2(layer.endsWith(QChar(0x2026)) && layer.size() <= text.size() && text.startsWith(layer.chopped(1)),
                 qPrintable(layer));
    else
        QCOMPARE(layer, m.displayText(1, 1));

    // What shows: the ink of the cell's band stays inside the cell, also
    // for the cut text, whose start is at the cell's left edge.
    constexpr int dpi = 300;
    // The text layer can hold characters that a clip hides, and a glyph can reach past its
    // reported box, so the rendered pixels are checked separately.
    const QImage page = pdfImage(pdf, dpi, dir);
    QVERIFY(!page.isNull());
    const qreal k = dpi / 72.0;
    const QRect box = QRectF(cell.topLeft() * k, cell.size() * k).toAlignedRect();
    // The band spans the page's width and 40 pixels (9.6 points) above and below the cell, so ink
    // that leaves the cell on any side is caught.
    const QRect ink = inkIn(page, box.top() - 40, box.bottom() + 40);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(ink),
             qPrintable(QStringLiteral("ink %1..%2 x %3..%4, cell %5..%6 x %7..%8")
                            .arg(ink.left()).arg(ink.right()).arg(ink.top()).arg(ink.bottom())
                            .arg(box.left()).arg(box.right()).arg(box.top()).arg(box.bottom())));
    if (expect == fitcase::Expect::Cut) {
        // 4 units are 3 points, or 12.5 pixels at 300 dpi: the cut text must start at the left
        // edge even if the cell is aligned otherwise.
        QVERIFY(ink.left() - box.left() < 4 * 0.75 * k);
        // Cut after the last character that fits: within one character (up
        // to 10 units at the floor) and the bearing of the "…" of the edge.
        QVERIFY2(ink.right() >= box.right() - 12 * 0.75 * k, qPrintable(QStringLiteral("%1 %2").arg(ink.right()).arg(box.right())));
    }
}

void SheetPrintTests::aWideSheetPrintsScaledToThePage_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("pagesAcross");
    QTest::addColumn<double>("scale");
    // A4 portrait between 2 cm margins: 642.5 units; a 9 point sheet
    // reaches 6 points on paper at two thirds of its size.
    QTest::newRow("narrower than the page: as it is") << 6 << 1 << 1.0;
    QTest::newRow("a third wider: scaled to the page") << 12 << 1 << 642.52 / 840;
    QTest::newRow("nearly half as wide again: scaled to the page") << 13 << 1 << 642.52 / 910;
    // 14 columns are 980 units and would need a scale of 0.656, below two thirds. At two thirds a
    // page holds 963.8 units, 13 columns, so the 14th goes to a second page; 18 columns split 13
    // and 5.
    QTest::newRow("half as wide again: two thirds, pages across") << 14 << 2 << 2.0 / 3;
    QTest::newRow("nearly twice as wide: two thirds, pages across") << 18 << 2 << 2.0 / 3;
}

// A row stands on one page with its total while the sheet's font stays at
// 6 points on paper at least; the title over the whole width stays whole.
// No word on the paper is smaller than 6 points, shrunk texts included.
void SheetPrintTests::aWideSheetPrintsScaledToThePage()
{
    QFETCH(int, columns);
    QFETCH(int, pagesAcross);
    QFETCH(double, scale);
    SheetModel m;
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9);
    m.setDefaultFont(font);
    // Rows 0 to 3 and columns 0 to `columns`; the widths below count from column 1.
    m.reset(4, columns + 1);
    for (int c = 1; c <= columns; ++c)
        m.setColumnWidth(c, 70);
    m.setText(1, 1, QStringLiteral("标题"));
    Range(&m, 1, 1, 1, columns).merge();
    m.setText(2, 1, QStringLiteral("第一列"));
    m.setText(2, columns, QStringLiteral("合计9999"));
    // Too long for its column at the sheet's font: printed reduced.
    m.setText(3, 1, QStringLiteral("ABCDEFGHIJ"));
    m.pageSetup().footer.clear();
    const SheetRenderer renderer(m);
    // The scale is checked apart from the page count, since a wrong scale could still give the
    // right number of pages.
    QVERIFY(std::abs(renderer.printScale(m.pageSetup()) - scale) < 0.001);
    const QList<QRect> pages = renderer.paginate(m.pageSetup());
    // Three rows fit any page's height, so the number of pages is the number across.
    QCOMPARE(int(pages.size()), pagesAcross);
    QTemporaryDir dir;
    const QString pdf = printPdf(m, dir);
    QCOMPARE(pdfPages(pdf), pagesAcross);
    const QSize paper = pdfPageSize(pdf);
    QCOMPARE(paper, QSize(595, 842));
    const QList<PdfWord> words = pdfWords(pdf);
    QVERIFY(!words.isEmpty());
    for (const PdfWord &w : words)
        QVERIFY2(w.box.height() >= 6, qPrintable(QStringLiteral("%1: %2 pt").arg(w.text).arg(w.box.height())));
    // With two pages the last column stands on the second, while `words` holds those of page 1, so
    // the check of both ends is for one page only.
    if (pagesAcross == 1) {
        // Both ends of the row on the page, inside the margins.
        const QString text = pdfText(pdf, 1);
        QVERIFY(text.contains(QStringLiteral("第一列")));
        QVERIFY(text.contains(QStringLiteral("合计9999")));
        for (const PdfWord &w : words)
            QVERIFY(w.box.right() <= 595 - 2 / 2.54 * 72 + 0.5);
    }
}

// Lets other files create the test class, which is defined in this .cpp alone. The object has no
// parent, so it belongs to the caller.
QObject *makeSheetPrintTests()
{
    return new SheetPrintTests;
}

#include "tst_sheetprint.moc"
