/*
 * Builds the printed report of the sample list and checks it cell by cell, as a PDF and as a
 * workbook. The path is the same throughout: rows go into ybjl_table, any change to the column
 * settings follows, the list opens and is filled by listAllSamples, and F9 puts the report into
 * the grid of form9001. The report takes its texts, hidden columns and box values from the list as
 * it stands, so whatever a test alters there must be altered before F9.
 */
#include "samples/samplefixture.h"

#include "platform/grid/range.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetrenderer.h"
#include "platform/windowregistry.h"
#include "printing/form9001.h"
#include "support/readablereport.h"
#include "support/reducedtexts.h"
#include "support/sheetinspection.h"
#include "support/windowcleanup.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Row n has the quantity n, the price 10.5 * n and a second amount of 100. For k = 3 the sums are
// 10.5 + 21 + 31.5 = 63.00 and 300.00; k = 0 gives no rows.
QList<QVariantList> samples(int k)
{
    QList<QVariantList> rows;
    for (int n = 1; n <= k; ++n)
        rows.append(sampleRow(n, QStringLiteral("样板%1").arg(n), QStringLiteral("租借"), n, 10.5 * n, 100));
    return rows;
}

// The report of the list as it stands, through 导出打印(F9).
form9001 *report(Form5001 *list)
{
    // The key is handled before keyClick returns, so the view can be looked up at once. Callers
    // check the result, which is null if no view was opened.
    QTest::keyClick(list, Qt::Key_F9);
    return WindowRegistry::find<form9001>();
}

} // namespace

class SampleReportTests : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each data row, so no row inherits the places of the one before.
    void init() { m_places.emplace(); }
    void cleanup()
    {
        closeAllWindows();
        m_places.reset();
    }

    void reportCopiesTheList_data();
    void reportCopiesTheList();
    void secondReportLeavesNoTraceOfTheFirst_data() { addBackendColumn(); addBackendRows(); }
    void secondReportLeavesNoTraceOfTheFirst();
    void reportPrintsAndExports();
    void reportOfTheLargestSamplesShowsWhole();
    void reportPrintsReadableInTheShippedSetting_data();
    void reportPrintsReadableInTheShippedSetting();

private:
    std::optional<MoneyPlaces> m_places;
};

void SampleReportTests::reportCopiesTheList_data()
{
    QTest::addColumn<Backend>("backend");
    // A complete SQL statement run before the list opens, or empty for the shipped layout.
    QTest::addColumn<QString>("settingsChange");
    QTest::addColumn<int>("k");
    // The 合计 row's non-empty cells, "column=text"; the boxes show
    // 3 or 0, 63.00 or 0.00, 300.00 or 0.00.
    QTest::addColumn<QStringList>("totalRow");
    // Ends at "where"; each case appends its own condition.
    const QString hide = QStringLiteral("update ybjl_grid_set set ybjl_grid_visible = 'F' where ");
    addBackendCase("empty list", QString(), 0, QStringList{"1=合计", "2=0", "7=0.00", "8=0.00"});
    addBackendCase("three samples", QString(), 3, QStringList{"1=合计", "2=3", "7=63.00", "8=300.00"});
    // 合计 and the count take the first two shown columns, so both move one to the right. The
    // amounts stay under their captions.
    addBackendCase("name hidden", hide + QStringLiteral("ybjl_grid_name2 = '样板名称'"), 3,
                   QStringList{"2=合计", "3=3", "7=63.00", "8=300.00"});
    // Hiding this column changes nothing in the row, not even the amounts.
    addBackendCase("deposit hidden", hide + QStringLiteral("ybjl_grid_name2 = '押金价格'"), 3,
                   QStringList{"1=合计", "2=3", "7=63.00", "8=300.00"});
    // The ids are compared as texts. Column 8 is now the first one shown and its amount takes the
    // place of 合计, which therefore appears nowhere; the count goes to column 9. The 63.00 stays in
    // its hidden column.
    addBackendCase("sale first shown", hide + QStringLiteral("ybjl_grid_id < '19'"), 3,
                   QStringList{"7=63.00", "8=300.00", "9=3"});
}

void SampleReportTests::reportCopiesTheList()
{
    QFETCH(Backend, backend);
    QFETCH(QString, settingsChange);
    QFETCH(int, k);
    QFETCH(QStringList, totalRow);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("ybjl_table"), samples(k)));
    // The layout is changed before the list opens, and the block ends the DbScope before the list
    // uses the database.
    if (!settingsChange.isEmpty()) {
        DbScope scope;
        QVERIFY(!RunSql(scope, settingsChange).failed());
    }
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    form9001 *view = report(list);
    QVERIFY(view);
    const sheet::SheetGrid &s = *view->Grid1;
    const sheet::SheetModel &m = *s.model();
    // Row 0, the title, the captions, k samples and the totals. With k = 3 that makes 7 rows, the
    // totals in row 6.
    QCOMPARE(s.rows(), k + 4);
    QCOMPARE(s.cols(), 17);
    QCOMPARE(s.cellText(1, 1), QStringLiteral("样 板 统 计 报 表"));
    // Left, top, width and height: the title is one block across the 16 printed columns.
    QCOMPARE(m.blockAt(1, 1), QRect(1, 1, 16, 1));
    QCOMPARE(s.rowHeight(1), 51);
    // Captions that wrap make their row taller.
    QVERIFY(s.rowHeight(2) >= 25);
    QCOMPARE(m.cellBackColor(2, 16), QColor(223, 223, 223));
    // An invalid colour means none is set: the grey of the captions stops short of column 0.
    QVERIFY(!m.cellBackColor(2, 0).isValid());
    // Report row r + 2, column c comes from list row r, column c + 1. The list's captions thus
    // land in row 2 and its first column in column 0, outside the frame.
    for (int r = 0; r <= k; ++r) {
        for (int c = 0; c <= 16; ++c)
            QCOMPARE(s.cellText(r + 2, c), list->Grid1->displayText(r, c + 1));
    }
    // The list's widths are wider than the page at 7 points on paper: the
    // columns narrow to it, hidden ones stay hidden, and every text is
    // drawn at the report's font, wrapped in a taller row where needed.
    int width = 0;
    for (int c = 1; c <= 16; ++c) {
        QCOMPARE(s.columnWidth(c) == 0, list->Grid1->columnWidth(c + 1) == 0);
        width += s.columnWidth(c);
    }
    // For 700 units of printable width the columns may take up to 900.
    QVERIFY(width <= m.pageSetup().printableWidth() * 9 / 7);
    // From the captions to the totals; the title in row 1 is not part of this check.
    const QStringList reduced = reducedTexts(m, 2, k + 3);
    QVERIFY2(reduced.isEmpty(), qPrintable(reduced.join(u'\n')));
    // Without samples row 3 is already the totals row, so there is no body row to check.
    if (k > 0) {
        QVERIFY(s.rowHeight(3) >= 23);
        QCOMPARE(s.cellText(3, 7), QStringLiteral("10.50"));  // as the list shows it
    }
    const int last = k + 3;
    QVERIFY(s.rowHeight(last) >= 30);
    QStringList written;
    // Collecting what is filled, instead of asking for the expected cells only, also catches a
    // text in a column that should be empty. Bold is checked in the empty cells too.
    for (int c = 1; c <= 16; ++c) {
        if (!s.cellText(last, c).isEmpty())
            written << QStringLiteral("%1=%2").arg(c).arg(s.cellText(last, c));
        QVERIFY(m.cellFont(last, c).bold());
    }
    QCOMPARE(written, totalRow);
    // A thick frame and thin inner lines over rows 1 to k + 3, columns 1 to 16.
    QCOMPARE(m.topBorder(1, 5), sheet::Line::Thick);
    // The bottom edge is read as the top border of the row below, and the right edge as the left
    // border of column 17. Neither that row nor that column exists in the grid.
    QCOMPARE(m.topBorder(last + 1, 5), sheet::Line::Thick);
    QCOMPARE(m.leftBorder(2, 1), sheet::Line::Thick);
    QCOMPARE(m.leftBorder(2, 17), sheet::Line::Thick);
    QCOMPARE(m.leftBorder(2, 5), sheet::Line::Thin);
    QCOMPARE(m.topBorder(last, 5), sheet::Line::Thin);
    QCOMPARE(m.leftBorder(2, 0), sheet::Line::None);
}

// Leaves marks in the first report's sheet and then reports a shorter list into the same view.
// Size, merges and texts must come out as they would in a fresh view.
void SampleReportTests::secondReportLeavesNoTraceOfTheFirst()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("ybjl_table"), samples(3)));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    form9001 *view = report(list);
    QVERIFY(view);
    // An earlier sheet with more columns and a merge down into row 1.
    sheet::SheetGrid &s = *view->Grid1;
    // The reference is used again after the second report. That holds because the view is the same
    // one, as the comparison of the two pointers below confirms.
    s.setCols(30);
    s.setCellText(0, 25, QStringLiteral("旧"));
    s.range(0, 3, 1, 6).merge();
    s.range(1, 20, 1, 25).setFontBold(true);
    // Removing a row by hand does not count as a new query, so the box is set to match. The report
    // copies the count from this box.
    list->Grid1->removeItem(3);
    list->Text1->setText(QStringLiteral("2"));
    QVERIFY(report(list) == view);
    // Two samples left plus the four fixed rows, so the totals are in row 5.
    QCOMPARE(s.rows(), 2 + 4);
    QCOMPARE(s.cols(), 17);
    QCOMPARE(s.cellText(5, 1), QStringLiteral("合计"));
    QCOMPARE(s.cellText(5, 2), QStringLiteral("2"));
    const sheet::SheetModel &m = *s.model();
    QCOMPARE(m.blockAt(1, 1), QRect(1, 1, 16, 1));
    QVERIFY(!m.isMerged(0, 3));
    QCOMPARE(s.cellText(0, 3), QString());
}

void SampleReportTests::reportPrintsAndExports()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("ybjl_table"), samples(3)));
    // Remarks and spare fields hidden, as a user prints the report on one
    // landscape page.
    {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("update ybjl_grid_set set ybjl_grid_visible = 'F' "
                                              "where ybjl_grid_id > '21'")).failed());
    }
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    form9001 *view = report(list);
    QVERIFY(view);
    sheet::SheetModel &m = *view->Grid1->model();
    QVERIFY(m.pageSetup().setOrientation(2));
    QTemporaryDir dir;
    // When the variable is set, the PDF and the pictures go to that folder and stay. Otherwise the
    // PDF is written to the temporary folder, which is deleted with `dir`.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    const QString folder = shots.isEmpty() ? dir.path() : shots;

    const sheet::SheetRenderer renderer(m);
    // Printing starts at column 1, so the texts kept in column 0 do not reach the paper.
    QCOMPARE(renderer.printArea().left(), 1);
    QCOMPARE(renderer.paginate(m.pageSetup()).size(), 1);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QDir(folder).filePath(QStringLiteral("sample-report.pdf"));
    printer.setOutputFileName(pdf);
    QVERIFY(renderer.print(&printer));
    QFile pdfFile(pdf);
    QVERIFY(pdfFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdfFile.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // The character after "/Page" keeps the "/Type /Pages" node from being counted as a page.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);

    const QString xlsx = dir.filePath(QStringLiteral("report.xlsx"));
    QVERIFY(view->Grid1->exportToExcel(xlsx));
    // A workbook is a zip archive, and -p writes the named entry to standard output. If unzip
    // cannot run, the text is empty and the checks below fail.
    auto entry = [&](const QString &name) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, name});
        unzip.waitForFinished(30000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString sheetXml = entry(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Sheet columns 1 to 16 become A to P, so the grid's row 0 and column 0 are not exported.
    QVERIFY2(sheetXml.contains(QStringLiteral("<mergeCell ref=\"A1:P1\"/>")), qPrintable(sheetXml.left(2000)));
    // A text may stand in the shared table or directly in the sheet, so both are searched.
    const QString strings = entry(QStringLiteral("xl/sharedStrings.xml")) + sheetXml;
    QVERIFY(strings.contains(QStringLiteral("合计")));
    QVERIFY(strings.contains(QStringLiteral("样 板 统 计 报 表")));

    if (!shots.isEmpty()) {
        view->resize(1200, 500);
        // Gives the resized window time to lay out and paint before it is grabbed.
        QTest::qWait(20);
        QVERIFY(view->grab().save(QDir(shots).filePath(QStringLiteral("sample-report.png"))));
        QVERIFY(list->grab().save(QDir(shots).filePath(QStringLiteral("Form5001.png"))));
    }
}

// The longest names and the largest amounts: every cell of the report
// whole at the printer's resolution.
void SampleReportTests::reportOfTheLargestSamplesShowsWhole()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    QVERIFY(storeCustomers({customerRow(1, QStringLiteral("KH0001"), QStringLiteral("厦门鑫磊装饰工程有限公司第二分公司华东部"))}));
    QList<QVariantList> rows;
    for (int n = 1; n <= 3; ++n)
        rows.append(sampleRow(n, QStringLiteral("不饱和聚酯树脂型号高强度耐候透明级别产品"), QStringLiteral("租借"), 32767,
                              9999999.99, 9999999.99, QStringLiteral("KH0001")));
    QVERIFY(storeRows(QStringLiteral("ybjl_table"), rows));
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    form9001 *view = report(list);
    QVERIFY(view);
    const sheetinspection::Result result = sheetinspection::inspect(*view->Grid1->model(), QStringLiteral("sample report"));
    // Makes sure the inspection saw a filled sheet; on an empty one the three lists below would be
    // empty as well.
    QVERIFY(result.cells > 3 * 5);
    QVERIFY2(result.faults.isEmpty(), qPrintable(result.faults.join(u'\n')));
    QVERIFY2(result.marked.isEmpty(), qPrintable(result.marked.join(u'\n')));
    QVERIFY2(result.small.isEmpty(), qPrintable(result.small.join(u'\n')));
}

void SampleReportTests::reportPrintsReadableInTheShippedSetting_data()
{
    // False stores samples(3), true stores three rows with the longest texts and largest amounts.
    QTest::addColumn<bool>("largest");
    QTest::addColumn<QString>("value");   // a body text the report must print
    QTest::newRow("three samples") << false << QStringLiteral("样板2");
    QTest::newRow("three samples of the largest values") << true << QStringLiteral("9999999.99");
}

// The report with every column of the shipped layout, the five empty spare
// ones included, printed in the shipped portrait setting: one page, its
// title whole, its body text at 7 points on paper at least and nothing
// smaller than 6 points.
void SampleReportTests::reportPrintsReadableInTheShippedSetting()
{
    QFETCH(bool, largest);
    QFETCH(QString, value);
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    if (largest) {
        QVERIFY(storeCustomers({customerRow(1, QStringLiteral("KH0001"), QStringLiteral("厦门鑫磊装饰工程有限公司第二分公司华东部"))}));
        QList<QVariantList> rows;
        for (int n = 1; n <= 3; ++n)
            rows.append(sampleRow(n, QStringLiteral("不饱和聚酯树脂型号高强度耐候透明级别产品"), QStringLiteral("租借"), 32767,
                                  9999999.99, 9999999.99, QStringLiteral("KH0001")));
        QVERIFY(storeRows(QStringLiteral("ybjl_table"), rows));
    } else {
        QVERIFY(storeRows(QStringLiteral("ybjl_table"), samples(3)));
    }
    Form5001 *list = openSampleList();
    QVERIFY(list);
    QVERIFY(listAllSamples(list));
    form9001 *view = report(list);
    QVERIFY(view);
    // An empty result means no fault. The title is given without the spaces its cell holds between
    // the characters.
    const QString fault = readableReportFault(*view->Grid1->model(),
                                              largest ? QStringLiteral("sample-report-shipped-largest.pdf")
                                                      : QStringLiteral("sample-report-shipped.pdf"),
                                              {QStringLiteral("样板统计报表"), QStringLiteral("合计")}, value);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QObject *makeSampleReportTests()
{
    return new SampleReportTests;
}

#include "tst_samplereport.moc"
