// Sheet files (.cel and XML), the XML import's refusals, and the CSV, HTML
// and .xlsx exports, read back by other programs where one exists.

#include "platform/grid/range.h"
#include "platform/grid/sheetexport.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetxml.h"
#include "support/messagescript.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace sheet;

namespace {

// Writes the sheet as XML into memory so that two sheets can be compared byte by byte. A failed
// save returns text starting with "error: ", which puts the reason into the output of the
// comparison that then fails.
QByteArray saved(const SheetModel &m)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!saveSheetXml(m, &buffer, &error))
        return QByteArray("error: ") + error.toUtf8();
    return bytes;
}

// Opened without text mode, so line endings arrive exactly as written, which the CSV check depends
// on. A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The round trip calls this a second time to get the bytes it expects back, so the picture has to
// stay the same from call to call: fixed size, fixed colour, no random content.
QByteArray pictureBytes()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A sheet with one of every kind of setting the file keeps.
void buildEverything(SheetModel &m)
{
    // The defaults are set before reset() and must outlive it: row 5 never gets a height of its
    // own, and the round trip expects 22 for it.
    m.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    m.setDefaultRowHeight(22);
    m.reset(12, 7);
    m.setSheetOption(1, 1);
    m.setSheetOption(2, 1);
    m.setColumnWidth(0, 30);
    // Width 0 hides the column. The round trip checks that the 0 comes back as a width and is not
    // taken for "nothing set".
    m.setColumnWidth(3, 0);
    m.setColumnAlignment(2, 14);
    m.setColumnFormat(4, 5);
    m.setColumnDecimals(4, 2);
    m.setColumnLocked(5, true);
    m.setColumnKind(6, CellKind::DropDown);
    m.setDropDownItems(6, {QStringLiteral("左对齐"), QStringLiteral("居中对齐")});
    m.setRowHeight(1, 40);
    m.setText(1, 1, QStringLiteral("标题 <&> \"引号\""));
    // Range takes row, column, row, column, while blocks are reported as QRect with x as the
    // column. So (1, 1, 1, 5) comes back as QRect(1, 1, 5, 1): five columns wide, one row high.
    Range title(&m, 1, 1, 1, 5);
    title.merge();
    title.setFontSize(18);
    title.setFontBold(true);
    title.setAlignment(10);
    m.setText(2, 1, QStringLiteral("两行\n文字"));
    m.setCellWrap(2, 1, true);
    m.setCellItalic(2, 2, true);
    m.setCellUnderline(2, 3, true);
    m.setCellForeColor(3, 1, QColor(255, 0, 0));
    m.setCellBackColor(3, 2, QColor(239, 239, 239));
    m.setCellLocked(3, 3, true);
    m.setCellFontName(3, 4, QStringLiteral("Courier New"));
    m.setText(3, 4, QStringLiteral("1234.5"));
    // Spaces at both ends are easily lost when XML is read, so this cell shows whether they are
    // kept.
    m.setText(4, 2, QStringLiteral("  前后空格  "));
    // A number cell and a column of numbers beside a code of digits.
    m.setText(4, 1, QStringLiteral("12.50"));
    m.setCellNumber(4, 1, true);
    m.setColumnNumber(5, true);
    m.setText(4, 3, QStringLiteral("0123456789"));
    // Inner lines are thin and the outline is thick, so a mix-up shows: the left side of (6, 1)
    // lies on the outline, while the top of (6, 2) is an inner line.
    Range grid(&m, 5, 1, 8, 4);
    for (Edge e : {Edge::InsideHorizontal, Edge::InsideVertical})
        grid.setBorder(e, Line::Thin);
    for (Edge e : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
        grid.setBorder(e, Line::Thick);
    // The picture is stored once under its key and the cell only names that key, so the file has
    // to keep both the picture and the reference.
    m.images().addData(pictureBytes(), QStringLiteral("{PIC}"));
    Range(&m, 9, 1, 10, 2).merge();
    m.setImageKey(9, 1, QStringLiteral("{PIC}"));
    PageSetup &ps = m.pageSetup();
    ps.setOrientation(2);
    ps.setPaperSize(28);
    ps.setMargin(Margin::Left, 2.5);
    ps.setMargin(Margin::Footer, 1.25);
    ps.centerHorizontally = true;
    ps.printGridlines = true;
    ps.blackAndWhite = true;
    // The footer holds a plain "&" as well as the codes &P and &N. An export has to tell them
    // apart, see xlsxLayoutParts().
    ps.footer = QStringLiteral(" 厂家 & 电话 &P/&N");
    ps.setFooterAlignment(3);
}

// Runs LibreOffice without a window and with a profile folder of its own, so settings or a running
// instance of the user do not interfere. A program that cannot be started, that takes over three
// minutes or that ends with a code other than 0 gives false. The exit code is read only after the
// process has finished.
bool soffice(const QStringList &args, const QTemporaryDir &profile)
{
    QProcess process;
    process.start(QStringLiteral("soffice"),
                  QStringList{QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                              QStringLiteral("--norestore")} + args);
    return process.waitForFinished(180000) && process.exitCode() == 0;
}

} // namespace

// Qt Test calls the private slots as tests. A slot whose name ends in _data is not a test but
// fills the table for its namesake, which then runs once for each row.
class SheetFilesTests : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEverything();
    void gridFilesRoundTrip();
    void hugeSheetSavesSmall();
    void importRefuses_data();
    void importRefuses();
    void missingFileKeepsSheet();
    void cancelledDialogIsNoFailure();
    void newFileIsEmptyDefaultSheet();
    void csvQuotesAndMarks();
    void htmlEscapes();
    void xlsxReadByLibreOffice();
    void xlsxLayoutParts();
    void failedExportsSayWhy_data();
    void failedExportsSayWhy();
};

// Saves, loads and saves again. Equal bytes alone are not enough, because a setting that saving
// leaves out would be missing from both, so the checks after it read single values from the loaded
// sheet.
void SheetFilesTests::roundTripKeepsEverything()
{
    SheetModel m;
    buildEverything(m);
    const QByteArray first = saved(m);
    SheetModel loaded;
    // QBuffer wants a non-const pointer. The cast does no harm because the buffer is opened only
    // for reading.
    QBuffer in(const_cast<QByteArray *>(&first));
    in.open(QIODevice::ReadOnly);
    QString error;
    QVERIFY2(loadSheetXml(&loaded, &in, &error), qPrintable(error));
    QCOMPARE(saved(loaded), first);
    // Cell (1, 3) lies inside the merged title, so it answers with the text of the block's first
    // cell, (1, 1).
    QCOMPARE(loaded.text(1, 3), QStringLiteral("标题 <&> \"引号\""));
    QCOMPARE(loaded.text(2, 1), QStringLiteral("两行\n文字"));
    QCOMPARE(loaded.text(4, 2), QStringLiteral("  前后空格  "));
    QCOMPARE(loaded.blockAt(1, 4), QRect(1, 1, 5, 1));
    QVERIFY(loaded.cellFont(1, 1).bold());
    QCOMPARE(loaded.leftBorder(6, 1), Line::Thick);
    QCOMPARE(loaded.topBorder(6, 2), Line::Thin);
    QCOMPARE(loaded.columnWidth(3), 0);
    QCOMPARE(loaded.rowHeight(5), 22);
    QCOMPARE(loaded.dropDownItems(6).size(), 2);
    QCOMPARE(loaded.images().data(QStringLiteral("{PIC}")), pictureBytes());
    QVERIFY(loaded.pageSetup() == m.pageSetup());
    QVERIFY(loaded.cellNumber(4, 1));
    QVERIFY(loaded.columnNumber(5));
    // The code made of digits must not turn into a number on loading, which would cost it its
    // leading zero.
    QVERIFY(!loaded.cellNumber(4, 3));
}

// Checks both pairs of file methods, saveFile() with openFile() and exportToXml() with
// loadFromXml(). The extension decides which loader is used, and both must lead to the same saved
// bytes.
void SheetFilesTests::gridFilesRoundTrip()
{
    QTemporaryDir dir;
    SheetGrid grid;
    buildEverything(*grid.model());
    const QByteArray expected = saved(*grid.model());
    QVERIFY(grid.saveFile(dir.filePath(QStringLiteral("a.cel"))));
    QVERIFY(grid.exportToXml(dir.filePath(QStringLiteral("a.xml"))));
    for (const QString &name : {QStringLiteral("a.cel"), QStringLiteral("a.xml")}) {
        SheetGrid other;
        const bool ok = name.endsWith(u".cel") ? other.openFile(dir.filePath(name)) : other.loadFromXml(dir.filePath(name));
        QVERIFY2(ok, qPrintable(other.lastError()));
        QCOMPARE(saved(*other.model()), expected);
    }
}

// The size of the file must follow the content and not the row count: a single byte for each row
// would already make 10 MB, against the 4000 bytes allowed here. The row count still has to come
// back in full.
void SheetFilesTests::hugeSheetSavesSmall()
{
    SheetModel m;
    QVERIFY(m.setRows(10'000'000));
    m.setText(3, 1, QStringLiteral("x"));
    const QByteArray bytes = saved(m);
    QVERIFY(bytes.size() < 4000);
    SheetModel loaded;
    QBuffer in(const_cast<QByteArray *>(&bytes));
    in.open(QIODevice::ReadOnly);
    QString error;
    QVERIFY(loadSheetXml(&loaded, &in, &error));
    QCOMPARE(loaded.rows(), 10'000'000);
}

void SheetFilesTests::importRefuses_data()
{
    QTest::addColumn<QByteArray>("xml");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // A 5 by 5 sheet whose opening tag is left open on purpose. The cases add the content and the
    // closing tag, so that one thing is wrong in each.
    const QByteArray sheet = "<sheet format=\"grid-sheet\" version=\"1\" rows=\"5\" cols=\"5\">";
    QTest::newRow("not xml") << QByteArray("this is no sheet");
    QTest::newRow("unclosed") << head + sheet + "<c r=\"1\" c=\"1\">a</c>";
    QTest::newRow("other format") << head + "<sheet format=\"other\" version=\"1\" rows=\"5\" cols=\"5\"/>";
    // One row more than hugeSheetSavesSmall() loads, which pins the limit from both sides.
    QTest::newRow("too many rows") << head + "<sheet format=\"grid-sheet\" version=\"1\" rows=\"10000001\" cols=\"5\"/>";
    // This number does not fit into a 32-bit int, so it tests the conversion as well as the column
    // limit.
    QTest::newRow("too many columns") << head + "<sheet format=\"grid-sheet\" version=\"1\" rows=\"5\" cols=\"99999999999\"/>";
    QTest::newRow("cell outside") << head + sheet + "<c r=\"9\" c=\"1\">a</c></sheet>";
    QTest::newRow("bad alignment") << head + sheet + "<c r=\"1\" c=\"1\" align=\"8\">a</c></sheet>";
    QTest::newRow("bad base64") << head + sheet + "<image key=\"k\">@@not base64@@</image></sheet>";
    // Unlike the case before, this base64 is well formed, so the refusal has to come from looking
    // at the decoded picture.
    QTest::newRow("not a picture") << head + sheet + "<image key=\"k\">aGVsbG8=</image></sheet>";
    QTest::newRow("internal entity") << head + "<!DOCTYPE sheet [<!ENTITY a \"aaaaaaaaaa\">]>\n" + sheet
                                            + "<c r=\"1\" c=\"1\">&a;</c></sheet>";
    QTest::newRow("external entity") << head + "<!DOCTYPE sheet [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n" + sheet
                                            + "<c r=\"1\" c=\"1\">&x;</c></sheet>";
    // The first corner is inside the sheet and only row 7 is beyond its 5 rows, so both corners
    // have to be checked.
    QTest::newRow("merge outside") << head + sheet + "<merge r1=\"1\" c1=\"1\" r2=\"7\" c2=\"2\"/></sheet>";
    // The first sheet is complete and valid. The fault comes after it, so the importer must read
    // to the end of the document before it accepts anything.
    QTest::newRow("second root") << head + sheet + "</sheet><sheet/>";
}

// A refused import must leave the sheet as it was. The grid is filled beforehand so that a
// half-finished load, or one that clears the sheet first, changes the saved bytes.
void SheetFilesTests::importRefuses()
{
    QFETCH(QByteArray, xml);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.xml"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(xml);
    // Closing writes out what is still buffered. Otherwise the grid could read an incomplete file
    // and refuse it for the wrong reason.
    f.close();
    SheetGrid grid;
    buildEverything(*grid.model());
    const QByteArray before = saved(*grid.model());
    QVERIFY(!grid.loadFromXml(path));
    QVERIFY(!grid.lastError().isEmpty());
    // A refusal and a cancelled dialog both return false, and this flag is how callers tell them
    // apart.
    QVERIFY(!grid.lastDialogCancelled());
    QCOMPARE(saved(*grid.model()), before);
}

void SheetFilesTests::missingFileKeepsSheet()
{
    QTemporaryDir dir;
    SheetGrid grid;
    buildEverything(*grid.model());
    const QByteArray before = saved(*grid.model());
    const QString path = dir.filePath(QStringLiteral("none.cel"));
    QVERIFY(!grid.openFile(path));
    QVERIFY(grid.lastError().contains(path));
    QCOMPARE(saved(*grid.model()), before);
}

void SheetFilesTests::cancelledDialogIsNoFailure()
{
    MessageScript script;
    // Two answers are queued before any call, one for openFile() and one for exportToCsv(). Both
    // are called without a path and therefore ask for a file.
    script.cancelFile();
    script.cancelFile();
    SheetGrid grid;
    QVERIFY(!grid.openFile());
    QVERIFY(grid.lastDialogCancelled());
    QVERIFY(!grid.exportToCsv());
    QVERIFY(grid.lastDialogCancelled());
    QCOMPARE(script.shown().at(0).kind, MessageScript::Kind::OpenFile);
    QCOMPARE(script.shown().at(1).kind, MessageScript::Kind::SaveFile);
    QVERIFY(script.shown().at(1).filter.contains(QStringLiteral("*.csv")));
}

void SheetFilesTests::newFileIsEmptyDefaultSheet()
{
    SheetGrid grid;
    buildEverything(*grid.model());
    QVERIFY(grid.newFile());
    // The counts include row 0 and column 0, the headings, so this leaves 50 rows by 10 columns
    // for content.
    QCOMPARE(grid.rows(), 51);
    QCOMPARE(grid.cols(), 11);
    QVERIFY(grid.model()->usedRange().isEmpty());
    QVERIFY(grid.model()->merges().empty());
    QVERIFY(grid.model()->images().keys().isEmpty());
    QVERIFY(grid.model()->pageSetup() == PageSetup());
}

void SheetFilesTests::csvQuotesAndMarks()
{
    QTemporaryDir dir;
    SheetModel m;
    m.reset(4, 4);
    m.setText(1, 1, QStringLiteral("a,b"));
    m.setText(1, 2, QStringLiteral("说\"明\""));
    m.setText(1, 3, QStringLiteral("两\n行"));
    m.setText(2, 1, QStringLiteral("合并"));
    // The rectangle is column, row, width, height: it covers (2, 1) and (2, 2). The covered cell
    // still gets its field, an empty one, so that later columns keep their place.
    m.merge(QRect(1, 2, 2, 1));
    m.setColumnFormat(3, 5);
    m.setColumnDecimals(3, 2);
    // The file gets the text as displayed, here with two decimals. As a binary double 2.675 lies
    // slightly below its written value, so simple rounding would give 2.67 instead of the expected
    // 2.68.
    m.setText(2, 3, QStringLiteral("2.675"));
    m.setText(3, 1, QStringLiteral("=1+1"));
    QString error;
    const QString path = dir.filePath(QStringLiteral("a.csv"));
    QVERIFY(exportCsv(m, path, &error));
    // The file starts with the UTF-8 byte order mark. Rows end in CR LF, while the line break
    // inside a quoted cell stays a single LF. Row 0 and column 0 are not exported, so 4 by 4 gives
    // three lines of three fields.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF")
        + QStringLiteral("\"a,b\",\"说\"\"明\"\"\",\"两\n行\"\r\n合并,,2.68\r\n=1+1,,\r\n").toUtf8();
    QCOMPARE(readFile(path), expected);
}

void SheetFilesTests::htmlEscapes()
{
    QTemporaryDir dir;
    SheetModel m;
    m.reset(3, 4);
    m.setText(1, 1, QStringLiteral("<script>alert('x')</script> & \"q\""));
    m.merge(QRect(1, 1, 2, 1));
    m.setText(2, 3, QStringLiteral("中文"));
    // The font name ends up in the page's styling and not in its text, a second way for markup to
    // get out, so it has to be escaped too. It is the only source of "<b>" here.
    m.setCellFontName(2, 3, QStringLiteral("x'</style><b>"));
    QString error;
    const QString path = dir.filePath(QStringLiteral("a.html"));
    QVERIFY(exportHtml(m, path, &error));
    const QString html = QString::fromUtf8(readFile(path));
    QVERIFY(!html.contains(QStringLiteral("<script>")));
    QVERIFY(!html.contains(QStringLiteral("<b>")));
    QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert('x')&lt;/script&gt; &amp; &quot;q&quot;")));
    QVERIFY(html.contains(QStringLiteral("colspan=\"2\"")));
    QVERIFY(html.contains(QStringLiteral("中文")));
}

// Lets another program read the workbook and compares its CSV with what the sheet displays, so an
// error shared by our own writing and reading cannot hide.
void SheetFilesTests::xlsxReadByLibreOffice()
{
    QTemporaryDir dir;
    QTemporaryDir profile;
    SheetModel m;
    m.reset(5, 5);
    m.setText(1, 1, QStringLiteral("原料名称"));
    // Has to stay text. If it were stored as a formula, LibreOffice would write 3 here.
    m.setText(1, 2, QStringLiteral("=SUM(1,2)"));
    m.setText(1, 3, QStringLiteral("含,逗号"));
    m.setColumnFormat(4, 5);
    m.setColumnDecimals(4, 2);
    m.setText(1, 4, QStringLiteral("12.5"));
    // Text in a column formatted for numbers must come through as text.
    m.setText(2, 4, QStringLiteral("不是数"));
    m.setText(2, 1, QStringLiteral("合并块"));
    m.merge(QRect(1, 2, 2, 2));
    m.setText(4, 2, QStringLiteral("@cmd"));
    const QString xlsx = dir.filePath(QStringLiteral("a.xlsx"));
    QString error;
    QVERIFY2(exportXlsx(m, xlsx, &error), qPrintable(error));
    QVERIFY(soffice({QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                     QStringLiteral("--outdir"), dir.path(), xlsx},
                    profile));
    // Dropping empty parts removes the one after the last line break. Row 3 is not lost by this
    // although it shows nothing, because its line still has the separators ",,,".
    const QStringList lines = QString::fromUtf8(readFile(dir.filePath(QStringLiteral("a.csv")))).split(u'\n', Qt::SkipEmptyParts);
    const QRect area = QRect(1, 1, 4, 4);
    QCOMPARE(lines.size(), area.height());
    for (int r = area.top(); r <= area.bottom(); ++r) {
        // Cells read back as LibreOffice writes them: quoted when needed.
        QStringList expected;
        for (int c = area.left(); c <= area.right(); ++c) {
            // displayText() of a covered cell may answer for its whole block, so only the block's
            // first cell is expected to have text. QPoint takes the column first.
            const QString text = m.isMerged(r, c) && m.blockAt(r, c).topLeft() != QPoint(c, r) ? QString() : m.displayText(r, c);
            expected << (text.contains(u',') ? u'"' + text + u'"' : text);
        }
        QCOMPARE(lines.at(r - 1).trimmed(), expected.join(u','));
    }
}

void SheetFilesTests::xlsxLayoutParts()
{
    QTemporaryDir dir;
    SheetModel m;
    buildEverything(m);
    const QString xlsx = dir.filePath(QStringLiteral("b.xlsx"));
    QString error;
    QVERIFY2(exportXlsx(m, xlsx, &error), qPrintable(error));
    QProcess unzip;
    // With -p, unzip writes the one named part to its standard output, so nothing has to be
    // unpacked to disk.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    QVERIFY(unzip.waitForFinished(30000));
    const QString sheetXml = QString::fromUtf8(unzip.readAllStandardOutput());
    // Sheet row 1 / column 1 are the workbook's first: the title over A1:E1.
    QVERIFY(sheetXml.contains(QStringLiteral("<mergeCell ref=\"A1:E1\"/>")));
    QVERIFY(sheetXml.contains(QStringLiteral("<mergeCell ref=\"A9:B10\"/>")));
    QVERIFY(sheetXml.contains(QStringLiteral("paperSize=\"28\"")));
    QVERIFY(sheetXml.contains(QStringLiteral("orientation=\"landscape\"")));
    // Margins are set in centimetres and stored in inches: 2.5 / 2.54 = 0.98425 and 1.25 / 2.54 =
    // 0.49212. The closing quote is left out of the search so that further digits may follow.
    QVERIFY(sheetXml.contains(QStringLiteral("left=\"0.98425")));
    QVERIFY(sheetXml.contains(QStringLiteral("footer=\"0.49212")));
    // The footer is escaped twice. A plain "&" is first doubled for the footer codes and then
    // written as "&amp;&amp;" for XML, while &P and &N stay codes and get only the XML step. The
    // &R comes from footer alignment 3.
    QVERIFY2(sheetXml.contains(QStringLiteral("<oddFooter>&amp;R&amp;\"Courier New,Regular\"&amp;8 厂家 &amp;&amp; 电话 &amp;P/&amp;N</oddFooter>")),
             qPrintable(sheetXml.section(QStringLiteral("<headerFooter"), 1)));
    QVERIFY(sheetXml.contains(QStringLiteral("horizontalCentered=\"1\"")));
    QVERIFY(sheetXml.contains(QStringLiteral("gridLines=\"1\"")));
}

void SheetFilesTests::failedExportsSayWhy_data()
{
    // The number is an index into the array of exports in the test, so the rows here and the
    // entries there must keep the same order.
    QTest::addColumn<int>("kind");
    QTest::newRow("sheet") << 0;
    QTest::newRow("excel") << 1;
    QTest::newRow("csv") << 2;
    QTest::newRow("html") << 3;
    QTest::newRow("xml") << 4;
}

void SheetFilesTests::failedExportsSayWhy()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    // The folders do not exist, so none of the exports can create its file.
    const QString path = dir.filePath(QStringLiteral("no/such/folder/out.file"));
    SheetGrid grid;
    grid.setCellText(1, 1, QStringLiteral("x"));
    bool (SheetGrid::*const exports[])(const QString &) = {&SheetGrid::saveFile, &SheetGrid::exportToExcel,
                                                            &SheetGrid::exportToCsv, &SheetGrid::exportToHtml,
                                                            &SheetGrid::exportToXml};
    QVERIFY(!(grid.*exports[kind])(path));
    QVERIFY(!grid.lastDialogCancelled());
    QVERIFY(!grid.lastError().isEmpty());
    QVERIFY(!QFile::exists(path));
}

// The test class is known only in this source file. main() reaches it through this function, whose
// name has to match the declaration there.
QObject *makeSheetFilesTests()
{
    return new SheetFilesTests;
}

#include "tst_sheetfiles.moc"
