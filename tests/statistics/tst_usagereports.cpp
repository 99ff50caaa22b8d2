/*
 * Checks the reports that the usage summary and its detail write into the shared print view
 * form9001: cell by cell, as PDF text read back with poppler, and as a workbook. The summary
 * report fills the template ylhztj.cel, so copyTemplates has to run before F9 is pressed on the
 * summary. The detail report starts from a new sheet and must drop whatever the view held. Two
 * tests save the sheet and read it back through SavedSheet before comparing, so their checks also
 * cover what the sheet format keeps.
 */
#include "statistics/usagefixture.h"

#include "core/programfolder.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetrenderer.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"
#include "printing/form9001.h"
#include "statistics/form4010.h"
#include "statistics/form4012.h"
#include "support/messagescript.h"
#include "support/readablereport.h"
#include "support/reducedtexts.h"
#include "support/sheetinspection.h"
#include "support/spreadsheetreadback.h"
#include "support/windowcleanup.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The shipped templates in the test's program folder.
void copyTemplates()
{
    // The templates come from the source tree, whose path the environment has to supply.
    const QDir source(qEnvironmentVariable("VORLUNE_SOURCE_DIR"));
    QDir(ProgramFolder::file(QString())).mkpath(QStringLiteral("grid"));
    for (const char *name : {"ylhztj.cel", "scd.cel"}) {
        const QString target = ProgramFolder::file(QStringLiteral("grid/") + QLatin1String(name));
        // QFile::copy does not overwrite, so a template left by an earlier test, perhaps a
        // replaced one, has to go first.
        QFile::remove(target);
        QFile::copy(source.filePath(QStringLiteral("grid/") + QLatin1String(name)), target);
        // A copy takes over the permissions of its source. A read-only source would otherwise
        // leave a file that a test cannot replace.
        QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// What the report must hold in one cell.
struct Cell
{
    QString text;
    int align = -1;    // -1: not checked
    bool bold = false;
};

// The sheet as saved in the sheet format and read back: per cell of rows
// `first` on and columns 1 to `lastCol`, its text, alignment and bold; per
// row its height; and every border segment of the framed block.
struct SavedSheet
{
    // A grid of its own, so the comparison does not read the view's grid again by mistake.
    sheet::SheetGrid grid;
    bool load(const sheet::SheetGrid &built, const QString &path)
    {
        // saveFile is not const, hence the cast. If saving fails, nothing is read and load returns
        // false.
        return const_cast<sheet::SheetGrid &>(built).saveFile(path) && grid.openFile(path);
    }
};

// A row of a report laid out for its page may be taller than stated, to
// hold its wrapped texts.
enum class Height { Exactly, AtLeast };

// The first entry of `cells` is column 1. Columns beyond the list are not looked at, so the title
// row can be given as one cell. A failed comparison returns from this function only, but QtTest
// still counts the test as failed.
void compareRow(const sheet::SheetGrid &s, int r, const QList<Cell> &cells, int height, Height rule = Height::Exactly)
{
    if (rule == Height::Exactly)
        QCOMPARE(s.rowHeight(r), height);
    else
        QVERIFY2(s.rowHeight(r) >= height, qPrintable(QString::number(s.rowHeight(r))));
    const sheet::SheetModel &m = *s.model();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const int c = int(i) + 1;
        QCOMPARE(s.cellText(r, c), cells.at(i).text);
        // A negative value skips the alignment; text and bold are compared regardless.
        if (cells.at(i).align >= 0)
            QCOMPARE(int(m.cellAlignment(r, c)), cells.at(i).align);
        QCOMPARE(m.cellFont(r, c).bold(), cells.at(i).bold);
    }
}

// Thin lines inside (first..last) x (1..lastCol), thick around it.
void compareFrame(const sheet::SheetGrid &s, int first, int last, int lastCol)
{
    // Each line is stored as the top or left border of a cell. The frame's bottom is therefore the
    // top border of row last + 1 and its right side the left border of column lastCol + 1, which
    // is why both loops go one further than the block.
    const sheet::SheetModel &m = *s.model();
    for (int r = first; r <= last + 1; ++r) {
        for (int c = 1; c <= lastCol; ++c) {
            const sheet::Line expected = (r == first || r == last + 1) ? sheet::Line::Thick : sheet::Line::Thin;
            QCOMPARE(m.topBorder(r, c), expected);
        }
    }
    for (int r = first; r <= last; ++r) {
        for (int c = 1; c <= lastCol + 1; ++c) {
            const sheet::Line expected = (c == 1 || c == lastCol + 1) ? sheet::Line::Thick : sheet::Line::Thin;
            QCOMPARE(m.leftBorder(r, c), expected);
        }
    }
}

UsageRunInput autumn()
{
    UsageRunInput in;
    in.productionDates = true;
    in.productionFrom = QDate(2011, 9, 1);
    in.productionTo = QDate(2011, 10, 31);
    return in;
}

} // namespace

class UsageReportTests : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_places.emplace(); }
    void cleanup()
    {
        // A test may stop while the view is still marked as building, so the mark is taken off
        // before the windows are closed.
        if (form9001 *view = WindowRegistry::find<form9001>())
            view->setBuilding(false);
        closeAllWindows();
        m_places.reset();
    }

    void summaryReportCopiesTheList_data();
    void summaryReportCopiesTheList();
    void templateWithoutTheNineColumnsIsRefused();
    void detailReportStartsFromANewSheet_data() { addBackendColumn(); addBackendRows(); }
    void detailReportStartsFromANewSheet();
    void detailReportPrintsTheTotals();
    void reportsOfTheLargestLinesShowWhole();
    void detailReportPrintsReadableInTheShippedSetting_data();
    void detailReportPrintsReadableInTheShippedSetting();
    void theWorkbookOfTheSummaryHoldsNumbersAndTexts_data() { addBackendColumn(); addBackendRows(); }
    void theWorkbookOfTheSummaryHoldsNumbersAndTexts();

private:
    std::optional<UsagePlaces> m_places;
};

void UsageReportTests::summaryReportCopiesTheList_data()
{
    addBackendColumn();
    // False leaves the summary as it opens, without rows; true runs it over autumn.
    QTest::addColumn<bool>("run");
    addBackendCase("empty list", false);
    addBackendCase("two rows", true);
}

void UsageReportTests::summaryReportCopiesTheList()
{
    QFETCH(Backend, backend);
    QFETCH(bool, run);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    copyTemplates();
    QVERIFY(storeUsageLines(usageLines()));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    if (run)
        runByF3(autumn());
    // A hidden, right-aligned column is printed all the same.
    summary->Grid1->setColumnWidth(4, 0);
    // List column 3 is report column 2, where the changed alignment must turn up. The expected
    // cells below read it back from the list.
    summary->Grid1->setColumnAlignment(3, 14);

    MessageScript script;
    QTest::keyClick(summary->Grid1, Qt::Key_F9);
    QCOMPARE(script.messages(), QStringList());
    form9001 *view = WindowRegistry::find<form9001>();
    QVERIFY(view);
    QTemporaryDir dir;
    SavedSheet saved;
    // From here on the checks look at the sheet read back from the file, not at the one in the
    // view.
    QVERIFY(saved.load(*view->Grid1, dir.filePath(QStringLiteral("summary.cel"))));
    const sheet::SheetGrid &s = saved.grid;
    const sheet::SheetGrid &list = *summary->Grid1;
    const int dataRows = list.rows() - 1;
    QCOMPARE(dataRows, run ? 2 : 0);
    // Rows 0 to 2 come first, then the data, then the totals. Two data rows give 6 rows, the
    // totals in row 5.
    QCOMPARE(s.rows(), 3 + dataRows + 1);
    QCOMPARE(s.cols(), 10);
    // The template's rows untouched.
    QCOMPARE(s.cellText(1, 1), QStringLiteral("原料使用量汇总统计表"));
    QCOMPARE(s.cellText(2, 9), QStringLiteral("成本价格"));
    for (int i = 1; i <= dataRows; ++i) {
        QList<Cell> cells;
        // Report column j takes list column j + 1, so the list's first column is not part of the
        // report.
        for (int j = 1; j <= 9; ++j)
            cells << Cell{list.cellText(i, j + 1), list.columnAlignment(j + 1), false};
        compareRow(s, 2 + i, cells, 25);
    }
    const int t = 3 + dataRows;
    // 合计 and the count are centred, the seven cells after them aligned as numbers, and only the
    // last of those is filled.
    QList<Cell> total{{QStringLiteral("合计"), 10, true}, {summary->Text1->text(), 10, true}};
    for (int j = 3; j <= 9; ++j)
        total << Cell{j == 9 ? summary->Text2->text() : QString(), 14, true};
    compareRow(s, t, total, 30);
    // The cells above were compared with the boxes; these fixed values make sure that the boxes
    // are right as well. 300.00 + 310.00 = 610.00, while an empty list gives a plain "0".
    QCOMPARE(s.cellText(t, 2), run ? QStringLiteral("2") : QStringLiteral("0"));
    QCOMPARE(s.cellText(t, 9), run ? QStringLiteral("610.00") : QStringLiteral("0"));
    compareFrame(s, 1, t, 9);
}

// Replaces the summary's template with one that is a column short. F9 must answer with one message
// and leave the opened sheet without any report rows.
void UsageReportTests::templateWithoutTheNineColumnsIsRefused()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    copyTemplates();
    {
        sheet::SheetGrid narrow;
        narrow.setRows(3);
        // Column 0 counts, so this gives columns 1 to 8, one fewer than the report fills.
        narrow.setCols(9);
        narrow.setCellText(1, 1, QStringLiteral("窄"));
        QFile::remove(ProgramFolder::file(QStringLiteral("grid/ylhztj.cel")));
        QVERIFY(narrow.saveFile(ProgramFolder::file(QStringLiteral("grid/ylhztj.cel"))));
    }
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QTest::keyClick(summary->Grid1, Qt::Key_F9);
    QCOMPARE(script.messages().size(), 1);
    QVERIFY(script.messages().at(0).startsWith(QStringLiteral("不能打开文件。")));
    form9001 *view = WindowRegistry::find<form9001>();
    QVERIFY(view);
    // As many rows as the narrow template has: no data or totals row was added.
    QCOMPARE(view->Grid1->rows(), 3);
    for (int c = 1; c < view->Grid1->cols(); ++c)
        QVERIFY(view->Grid1->cellText(2, c).isEmpty());
    // The wait picture must be gone on this early way out too.
    QVERIFY(view->picLOAD->isHidden());
}

void UsageReportTests::detailReportStartsFromANewSheet()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    copyTemplates();
    QVERIFY(storeUsageLines(usageLines()));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(autumn());
    // The row has to be chosen first, since F5 opens the detail of the chosen row.
    chooseRow(summary, summaryRowOf(summary, QStringLiteral("A001|")));
    QTest::keyClick(summary->Grid1, Qt::Key_F5);
    Form4012 *detail = WindowRegistry::find<Form4012>();
    QVERIFY(detail);
    // The first visible column hidden: 合计 and the count move on.
    detail->Grid1->setColumnWidth(2, 0);

    // The print view holds the plain order sheet with marks of its own.
    form9001 *view = WindowRegistry::get<form9001>();
    // Fills the view with a foreign sheet before the report runs. The marks that follow sit where
    // a report might not write: row 0, column 0, the font of the title cell and the page
    // orientation.
    QVERIFY(view->Grid1->openFile(ProgramFolder::file(QStringLiteral("grid/scd.cel"))));
    view->Grid1->setCellText(0, 3, QStringLiteral("旧"));
    view->Grid1->setCellText(1, 0, QStringLiteral("旧"));
    view->Grid1->range(1, 1, 1, 1).setFontBold(true);
    view->Grid1->model()->pageSetup().setOrientation(2);

    MessageScript script;
    QTest::keyClick(detail->Grid1, Qt::Key_F9);
    QCOMPARE(script.messages(), QStringList());
    QTemporaryDir dir;
    SavedSheet saved;
    QVERIFY(saved.load(*view->Grid1, dir.filePath(QStringLiteral("detail.cel"))));
    const sheet::SheetGrid &s = saved.grid;
    const sheet::SheetGrid &list = *detail->Grid1;
    const int n = list.cols();
    const int m = list.rows() - 1;
    QCOMPARE(m, 2);
    // Of the list's n columns, 2 to n - 1 become report columns 1 to n - 2, and column 1 goes into
    // column 0.
    QCOMPARE(s.cols(), n - 1);
    QCOMPARE(s.rows(), m + 4);
    // Nothing of the order sheet stays.
    for (int c = 0; c < s.cols(); ++c)
        QVERIFY(s.cellText(0, c).isEmpty());
    QVERIFY(s.cellText(1, 0).isEmpty());
    // The orientation set on the old sheet was 2, so the page setup was renewed along with the
    // cells.
    QCOMPARE(s.model()->pageSetup().orientation(), 1);
    QCOMPARE(s.model()->blockAt(1, 1), QRect(1, 1, n - 2, 1));

    // Title cell only. Its bold is expected to be off, although cell (1, 1) was made bold before
    // the report.
    QList<Cell> title{{QStringLiteral("原 料 使 用 明 细 统 计 报 表"), 10, false}};
    compareRow(s, 1, title, 51);
    QCOMPARE(s.model()->cellFont(1, 1).pointSizeF(), 20.0);
    QList<Cell> captions;
    for (int c = 1; c <= n - 2; ++c)
        captions << Cell{list.cellText(0, c + 1), 10, false};
    // The captions may wrap in the narrowed columns, so 25 is only the least height; the title row
    // above is exact.
    compareRow(s, 2, captions, 25, Height::AtLeast);
    QCOMPARE(s.model()->cellBackColor(2, 1), QColor(223, 223, 223));
    for (int r = 1; r <= m; ++r) {
        QList<Cell> cells;
        for (int c = 1; c <= n - 2; ++c)
            cells << Cell{list.cellText(r, c + 1), list.columnAlignment(c + 1), false};
        compareRow(s, 2 + r, cells, 23, Height::AtLeast);
        // The line code stays available in column 0, outside the frame.
        QCOMPARE(s.cellText(2 + r, 0), list.cellText(r, 1));
    }
    // 合计 and the count in the first two shown columns, the totals under
    // their captions.
    QList<Cell> total;
    // Counts shown columns only. With list column 2 hidden, report column 1 stays empty, 合计 goes
    // to column 2 and the count to column 3.
    int shown = 0;
    for (int c = 1; c <= n - 2; ++c) {
        QString text;
        if (list.columnWidth(c + 1) != 0) {
            ++shown;
            text = shown == 1 ? QStringLiteral("合计") : shown == 2 ? detail->Text1->text() : QString();
        }
        // The totals are found by caption, not by position, and they win over 合计 or the count in
        // the same cell.
        const QString caption = list.cellText(0, c + 1);
        if (caption == QStringLiteral("成本价格"))
            text = QStringLiteral("300.00");
        else if (caption == QStringLiteral("用量"))
            text = QStringLiteral("150.000");
        else if (caption == QStringLiteral("用量单位"))
            text = QStringLiteral("千克");
        // The alignment follows the column number, not the shown columns: the count in column 3 is
        // aligned like the amounts.
        total << Cell{text, c <= 2 ? 10 : 14, true};
    }
    compareRow(s, m + 3, total, 30, Height::AtLeast);
    // Every text at the report's font: none reduced to fit its cell.
    const QStringList reduced = reducedTexts(*s.model(), 2, m + 3);
    QVERIFY2(reduced.isEmpty(), qPrintable(reduced.join(u'\n')));
    // Fixed values next to the computed row, so that an error in the loop above cannot hide one in
    // the report.
    QCOMPARE(s.cellText(m + 3, 1), QString());
    QCOMPARE(s.cellText(m + 3, 2), QStringLiteral("合计"));
    QCOMPARE(s.cellText(m + 3, 3), QStringLiteral("2"));
    compareFrame(s, 1, m + 3, n - 2);
}

// Prints both reports to PDF and searches the text that pdftotext reads back. This covers what
// reaches the page, not just what the cells hold.
void UsageReportTests::detailReportPrintsTheTotals()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    copyTemplates();
    QVERIFY(storeUsageLines(usageLines()));
    {
        // Landscape-sized: the dates and spare columns hidden.
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("update ylsymxtj_grid_set set ylsymxtj_grid_visible = 'F' "
                                              "where ylsymxtj_grid_id < '16'")).failed());
    }
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(autumn());
    chooseRow(summary, summaryRowOf(summary, QStringLiteral("A001|")));
    QTest::keyClick(summary->Grid1, Qt::Key_F5);
    Form4012 *detail = WindowRegistry::find<Form4012>();
    QVERIFY(detail);
    QTest::keyClick(detail->Grid1, Qt::Key_F9);
    form9001 *view = WindowRegistry::find<form9001>();
    QVERIFY(view);

    QTemporaryDir dir;
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    // The PDFs are kept only if a screenshot folder is given; the temporary folder goes with
    // `dir`.
    const QString folder = shots.isEmpty() ? dir.path() : shots;
    const sheet::SheetRenderer renderer(*view->Grid1->model());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QDir(folder).filePath(QStringLiteral("usage-detail-report.pdf"));
    printer.setOutputFileName(pdf);
    QVERIFY(renderer.print(&printer));
    QProcess text;
    // The dash sends the text to standard output instead of a file beside the PDF.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(printed.contains(QStringLiteral("合计")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("150.000")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("300.00")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("石英砂")), qPrintable(printed));

    // The summary report through the same print view.
    QTest::keyClick(summary->Grid1, Qt::Key_F9);
    const QString summaryPdf = QDir(folder).filePath(QStringLiteral("usage-summary-report.pdf"));
    QPrinter summaryPrinter(QPrinter::HighResolution);
    summaryPrinter.setOutputFormat(QPrinter::PdfFormat);
    summaryPrinter.setOutputFileName(summaryPdf);
    // `view` still points to the same window; the summary's report has replaced the detail's in
    // its grid.
    QVERIFY(sheet::SheetRenderer(*view->Grid1->model()).print(&summaryPrinter));
    QProcess summaryText;
    summaryText.start(QStringLiteral("pdftotext"), {summaryPdf, QStringLiteral("-")});
    QVERIFY(summaryText.waitForFinished(30000));
    const QString summaryPrinted = QString::fromUtf8(summaryText.readAllStandardOutput());
    // Taken from different places: title, totals row, the usage of A001 and the name of a
    // material. A report that lost its body rows would fail.
    for (const QString &expected : {QStringLiteral("原料使用量汇总统计表"), QStringLiteral("合计"),
                                    QStringLiteral("610.00"), QStringLiteral("150.000"), QStringLiteral("树脂")})
        QVERIFY2(summaryPrinted.contains(expected), qPrintable(summaryPrinted));
    if (!shots.isEmpty()) {
        view->resize(1300, 500);
        QTest::qWait(20);
        QVERIFY(view->grab().save(QDir(shots).filePath(QStringLiteral("usage-detail-report.png"))));
    }
}

// The six lines of one material with the longest names and the largest
// amounts that the largest-lines case prints.
QList<UsageLine> largestLines()
{
    QList<UsageLine> lines;
    // The lines share their keys and differ only in number and date, so the summary joins them
    // into one row. Six times 1666666.66 is 9999999.96, and 1 to 6 September lies within autumn.
    for (int n = 1; n <= 6; ++n)
        lines.append({n, QDate(2011, 9, n), QDate(2011, 9, n), QStringLiteral("人造石英石台面板加厚型特制款"),
                      QStringLiteral("第一生产车间"), QStringLiteral("YL-000001"),
                      QStringLiteral("不饱和聚酯树脂型号高强度耐候透明级别产品"), QStringLiteral("聚酯树脂透明级"),
                      QStringLiteral("40-70目"), QStringLiteral("25公斤/桶"), QStringLiteral("福建省厦门市"),
                      1666666.66, 1666666.66});
    return lines;
}

// Six lines of one material with the longest names and the largest amounts:
// both reports show every cell whole at the printer's resolution, and the
// detail report, as wide as its list, prints on one page across with its
// title whole.
void UsageReportTests::reportsOfTheLargestLinesShowWhole()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    copyTemplates();
    QVERIFY(storeUsageLines(largestLines()));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(autumn());
    // The captions and a single material row, which is why row 1 can be chosen without a search.
    QCOMPARE(summary->Grid1->rows(), 2);
    chooseRow(summary, 1);
    QTest::keyClick(summary->Grid1, Qt::Key_F5);
    Form4012 *detail = WindowRegistry::find<Form4012>();
    QVERIFY(detail);
    QCOMPARE(detail->Grid1->rows(), 7);
    QTest::keyClick(detail->Grid1, Qt::Key_F9);
    form9001 *view = WindowRegistry::find<form9001>();
    QVERIFY(view);
    const sheet::SheetModel &model = *view->Grid1->model();
    sheetinspection::Result result = sheetinspection::inspect(model, QStringLiteral("detail report"));
    // Guards against an inspection of a nearly empty sheet, which would find no faults either.
    QVERIFY(result.cells > 6 * 8);
    QVERIFY2(result.faults.isEmpty(), qPrintable(result.faults.join(u'\n')));
    QVERIFY2(result.marked.isEmpty(), qPrintable(result.marked.join(u'\n')));
    QVERIFY2(result.small.isEmpty(), qPrintable(result.small.join(u'\n')));

    QTemporaryDir dir;
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    const QString folder = shots.isEmpty() ? dir.path() : shots;
    // Returns the path of the written PDF, or an empty string if printing failed.
    auto print = [&folder](const sheet::SheetModel &m, const QString &name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = QDir(folder).filePath(name);
        printer.setOutputFileName(pdf);
        return sheet::SheetRenderer(m).print(&printer) ? pdf : QString();
    };
    // Gives an empty text when the program does not finish within 30 seconds, so the checks on its
    // output then fail.
    auto poppler = [](const QString &program, const QStringList &args) {
        QProcess p;
        p.start(program, args);
        return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    };
    const QString pdf = print(model, QStringLiteral("usage-detail-largest.pdf"));
    QVERIFY(!pdf.isEmpty());
    // The line break after the 1 is part of the pattern, so that 10 or more pages do not match.
    QVERIFY(poppler(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    const QString printed = poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // poppler leaves out the spaces between the title's characters.
    QVERIFY2(printed.contains(QStringLiteral("原料使用明细统计报表")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("9999999.96")), qPrintable(printed));
    // The title inside the page's printable width.
    const QString boxes = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\""));
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Margins of 2 cm are 2 / 2.54 * 72 = 56.7 points. On a page 595 points wide a word must
        // lie between 56.7 and 538.3, with half a point allowed for rounding. Each word found is
        // checked, the title's among them.
        QVERIFY(m.captured(1).toDouble() >= 2 / 2.54 * 72 - 0.5);
        QVERIFY(m.captured(2).toDouble() <= 595 - 2 / 2.54 * 72 + 0.5);
    }

    QTest::keyClick(summary->Grid1, Qt::Key_F9);
    // The same view, now holding the summary's report, so the model is fetched again.
    result = sheetinspection::inspect(*view->Grid1->model(), QStringLiteral("summary report"));
    QVERIFY(result.cells > 9);
    QVERIFY2(result.faults.isEmpty(), qPrintable(result.faults.join(u'\n')));
    QVERIFY2(result.marked.isEmpty(), qPrintable(result.marked.join(u'\n')));
    QVERIFY2(result.small.isEmpty(), qPrintable(result.small.join(u'\n')));
    // The summary fits the page at full size even with the largest values.
    QCOMPARE(sheet::SheetRenderer(*view->Grid1->model()).printScale(view->Grid1->model()->pageSetup()), 1.0);
    QVERIFY(!print(*view->Grid1->model(), QStringLiteral("usage-summary-largest.pdf")).isEmpty());
}

void UsageReportTests::detailReportPrintsReadableInTheShippedSetting_data()
{
    // Chooses between largestLines and the fixture's own lines.
    QTest::addColumn<bool>("largest");
    QTest::addColumn<QString>("value");   // a body text the report must print
    QTest::newRow("the fixture's lines of A001") << false << QStringLiteral("石英砂");
    QTest::newRow("six lines of the largest values") << true << QStringLiteral("9999999.96");
}

// The detail report with every column of the shipped layout, printed in the
// shipped portrait setting: one page, its title whole, its body text at
// 7 points on paper at least and nothing smaller than 6 points.
void UsageReportTests::detailReportPrintsReadableInTheShippedSetting()
{
    QFETCH(bool, largest);
    QFETCH(QString, value);
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    QVERIFY(storeUsageLines(largest ? largestLines() : usageLines()));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(autumn());
    // largestLines gives one summary row, so its place is known; the fixture gives several, and
    // A001 is found by its keys.
    chooseRow(summary, largest ? 1 : summaryRowOf(summary, QStringLiteral("A001|")));
    QTest::keyClick(summary->Grid1, Qt::Key_F5);
    Form4012 *detail = WindowRegistry::find<Form4012>();
    QVERIFY(detail);
    // An empty detail would also make a readable page, so there must be at least one line.
    QVERIFY(detail->Grid1->rows() > 1);
    QTest::keyClick(detail->Grid1, Qt::Key_F9);
    form9001 *view = WindowRegistry::find<form9001>();
    QVERIFY(view);
    // The helper returns a description of what is wrong, or an empty text. The title is given
    // without the spaces between its characters, as poppler reads it.
    const QString fault = readableReportFault(*view->Grid1->model(),
                                              largest ? QStringLiteral("usage-detail-shipped-largest.pdf")
                                                      : QStringLiteral("usage-detail-shipped.pdf"),
                                              {QStringLiteral("原料使用明细统计报表")}, value);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The summary report exported to a workbook and read back by a spreadsheet
// program: usages and costs are numbers, the costs add up to the report's
// total; material codes and model numbers stay texts, a leading zero too.
void UsageReportTests::theWorkbookOfTheSummaryHoldsNumbersAndTexts()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    copyTemplates();
    // Digits only and starting with 0: taken for a number it would become 12345678901 and no
    // longer match.
    const QString code = QStringLiteral("012345678901");
    QList<UsageLine> lines = usageLines();
    // A new material dated within autumn, so the summary gets a third row with the cost 15.50.
    lines.append({7, QDate(2011, 10, 8), QDate(2011, 10, 8), QStringLiteral("白玉"), QStringLiteral("一车间"), code,
                  QStringLiteral("过氧化物"), QStringLiteral("固化"), QStringLiteral("MEKP-M50"), QString(), QString(), 2,
                  15.5});
    QVERIFY(storeUsageLines(lines));
    Form4010 *summary = openSummary();
    QVERIFY(summary);
    runByF3(autumn());
    QTest::keyClick(summary->Grid1, Qt::Key_F9);
    form9001 *view = WindowRegistry::find<form9001>();
    QVERIFY(view);
    const sheet::SheetGrid &sheet = *view->Grid1;
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("summary.xlsx"));
    // Exporting is not const, hence the cast; lastError explains a failure.
    QVERIFY2(const_cast<sheet::SheetGrid &>(sheet).exportToExcel(xlsx), qPrintable(sheet.lastError()));
    const std::optional<readback::Table> table = readback::readXlsx(xlsx);
    QVERIFY(table);
    // Sheet rows and columns count from 1, those of the table from 0.
    auto at = [&](int r, int c) { return readback::cell(*table, r - 1, c - 1); };
    const int dataRows = summary->Grid1->rows() - 1;
    QCOMPARE(dataRows, 3);
    // The data fill rows 3 to 5 and the totals row 6.
    const int t = 3 + dataRows;
    double costs = 0;
    bool codeSeen = false;
    for (int r = 3; r < t; ++r) {
        QVERIFY2(at(r, 7).number, qPrintable(at(r, 7).text));
        QVERIFY2(at(r, 9).number, qPrintable(at(r, 9).text));
        // The number has to read as the report shows it, so its format was exported along with the
        // value.
        QCOMPARE(at(r, 9).text, sheet.cellText(r, 9));
        costs += at(r, 9).value;
        // Columns 1 and 4 hold the code and the model, which must remain texts even when they look
        // like numbers.
        QVERIFY(!at(r, 1).number);
        QVERIFY(!at(r, 4).number);
        codeSeen = codeSeen || at(r, 1).text == code;
    }
    QVERIFY(codeSeen);
    QVERIFY(at(t, 9).number);
    QCOMPARE(at(t, 9).text, summary->Text2->text());
    // 300 + 310 + 15.5 = 625.5. QCOMPARE allows doubles a small relative difference, so rounding
    // in the sum does no harm.
    QCOMPARE(costs, at(t, 9).value);
    QCOMPARE(at(t, 1).text, QStringLiteral("合计"));
}

QObject *makeUsageReportTests()
{
    return new UsageReportTests;
}

#include "tst_usagereports.moc"
