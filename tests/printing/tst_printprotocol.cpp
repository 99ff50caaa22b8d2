// The print-sheet build as the printing windows use it, and the shipped
// templates it opens.

#include "printfolder.h"

#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "support/messagescript.h"
#include "platform/waitpicture.h"
#include "platform/grid/sheetrenderer.h"
#include "printing/printsettings.h"
#include "printing/printsheetbuild.h"

#include <QAction>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QTimer>

using namespace sheet;

namespace {

// The eight cells the order sheets write their header values into.
const QPoint kValueCells[8] = {{6, 2}, {16, 2}, {26, 2}, {6, 3}, {16, 3}, {26, 3}, {6, 4}, {16, 4}};

// What a printing window does with the sheet: a header value and one
// appended row.
void writeOrder(SheetGrid &sheet, const QString &number)
{
    // Grid calls take the row first: row 2, column 6 is the point {6, 2} in kValueCells.
    sheet.setCellText(2, 6, number);
    // Rows count from 0, so the appended one is rows() - 1 after growing: with the 8 rows of
    // scd.cel it is row 8 of 9.
    sheet.setRows(sheet.rows() + 1);
    sheet.setRowHeight(sheet.rows() - 1, 28);
    // The text goes into column 1, the first of the merged three, and can then be read from the
    // other two as well.
    sheet.range(sheet.rows() - 1, 1, sheet.rows() - 1, 3).merge();
    sheet.setCellText(sheet.rows() - 1, 1, QStringLiteral("方形"));
}

} // namespace

// Most of these tests put the build in an inner block, because the end of its life is what
// finishes it; the checks after the block see the finished sheet.
class PrintProtocolTests : public QObject
{
    Q_OBJECT

private slots:
    void templates_data();
    void templates();
    void templatesRegenerateIdentically();
    void buildWritesIntoTemplate();
    void secondBuildReplacesFirst();
    void missingTemplateIsReported_data();
    void missingTemplateIsReported();
    void noCloseOrCommandMidBuild();
    void buildOnCurrentSheetKeepsIt();
    void screenshotOfOrderSheet();
};

// The row and column counts include the frame, so 8 rows means a title row and six more to write
// in.
void PrintProtocolTests::templates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("valueCells");
    QTest::newRow("plain order") << "scd.cel" << 8 << 31 << "生  产  指  令  单" << true;
    QTest::newRow("graphic order") << "scd_tx.cel" << 5 << 31 << "生  产  指  令  单" << true;
    QTest::newRow("usage report") << "ylhztj.cel" << 3 << 10 << "原料使用量汇总统计表" << false;
}

// Checks that a template has the shape the printing code counts on. The width limit at the end is
// A4's 21 cm less 4 cm of margins: 17 / 2.54 * 96 gives about 642 pixels.
void PrintProtocolTests::templates()
{
    QFETCH(QString, name);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QString, title);
    QFETCH(bool, valueCells);
    PrintFolder folder;
    SheetGrid grid;
    QVERIFY2(grid.openFile(folder.file(QStringLiteral("grid/") + name)), qPrintable(grid.lastError()));
    const SheetModel *m = grid.model();
    QCOMPARE(grid.rows(), rows);
    QCOMPARE(grid.cols(), cols);
    QCOMPARE(grid.cellText(1, 1), title);
    // QRect takes column, row, width and height, so with 31 columns the title block is 30 wide and
    // one row high, all but the frame.
    QCOMPARE(m->blockAt(1, 1), QRect(1, 1, cols - 1, 1));
    // Row 0 and column 0 are the frame: nothing written there.
    for (int c = 0; c < cols; ++c)
        QCOMPARE(grid.cellText(0, c), QString());
    for (int r = 0; r < rows; ++r)
        QCOMPARE(grid.cellText(r, 0), QString());
    if (valueCells) {
        // The points hold the column in x and the row in y, so the two swap places in the grid
        // calls.
        for (const QPoint &cell : kValueCells) {
            // A value cell must be the top left of its block, the place where a merged block's
            // text is written.
            QCOMPARE(m->blockAt(cell.y(), cell.x()).topLeft(), cell);
            QVERIFY(m->isMerged(cell.y(), cell.x()));
            QCOMPARE(grid.cellText(cell.y(), cell.x()), QString());
        }
        // Below the title every cell lies in a merged block, so the build's
        // thin lines draw only block outlines there.
        for (int r = 2; r < rows; ++r)
            for (int c = 1; c < cols; ++c)
                QVERIFY2(m->isMerged(r, c), qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
    } else {
        QStringList headings;
        for (int c = 1; c <= 9; ++c)
            headings << grid.cellText(2, c);
        QCOMPARE(headings, QStringList({"原料编号", "原料名称", "别名", "型号", "规格", "产地", "原料使用量", "计量单位", "成本价格"}));
    }
    const PageSetup &ps = m->pageSetup();
    // Paper code 9 is A4 and orientation 1 is portrait.
    QCOMPARE(ps.paperSize(), 9);
    QCOMPARE(ps.orientation(), 1);
    QCOMPARE(ps.footer, QStringLiteral("Page &P Of &N"));
    // The printed width fits A4 portrait inside the side margins.
    QVERIFY(m->columnOffset(cols) - m->columnOffset(1) <= (21.0 - 4.0) / 2.54 * 96);
}

// Runs the template tool into an empty folder and compares its files with the shipped ones, so
// neither can change without the other. It only reads the source tree, hence no PrintFolder.
void PrintProtocolTests::templatesRegenerateIdentically()
{
    QTemporaryDir out;
    QProcess tool;
    tool.start(QStringLiteral(VORLUNE_TEMPLATE_TOOL), {out.path()});
    // This fails as well when the tool can't be started or needs more than a minute.
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    const QDir source(qEnvironmentVariable("VORLUNE_SOURCE_DIR") + QStringLiteral("/grid"));
    for (const char *name : {"scd.cel", "scd_tx.cel", "ylhztj.cel", "Sample.cel", "Sample.xml"}) {
        QFile shipped(source.filePath(QLatin1String(name)));
        QFile made(QDir(out.path()).filePath(QLatin1String(name)));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QVERIFY(made.open(QIODevice::ReadOnly));
        // The files must agree byte for byte; the name tells which one doesn't.
        QVERIFY2(shipped.readAll() == made.readAll(), name);
    }
}

void PrintProtocolTests::buildWritesIntoTemplate()
{
    PrintFolder folder;
    {
        PrintSheetBuild build = PrintSheetBuild::fromTemplate(u"scd.cel");
        QVERIFY(build);
        // The view is only looked up here, not created, which shows that the build has opened it
        // by itself.
        form9001 *view = WindowRegistry::find<form9001>();
        QVERIFY(view && view->isVisible());
        // The wait picture shows as long as the build lives and is checked to be hidden after the
        // block.
        QVERIFY(view->picLOAD->isVisible());
        writeOrder(build.sheet(), QStringLiteral("20240101001"));
    }
    form9001 *view = WindowRegistry::find<form9001>();
    QVERIFY(view->picLOAD->isHidden());
    // The template's 8 rows and the appended one.
    QCOMPARE(view->Grid1->rows(), 9);
    QCOMPARE(view->Grid1->cellText(2, 6), QStringLiteral("20240101001"));
    // Column 2 belongs to the block merged over columns 1 to 3, so it reads the text set in column
    // 1.
    QCOMPARE(view->Grid1->cellText(8, 2), QStringLiteral("方形"));
}

void PrintProtocolTests::secondBuildReplacesFirst()
{
    PrintFolder folder;
    {
        PrintSheetBuild build = PrintSheetBuild::fromTemplate(u"scd.cel");
        writeOrder(build.sheet(), QStringLiteral("first"));
    }
    form9001 *view = WindowRegistry::find<form9001>();
    // A change made by the user between two builds, in a cell that writeOrder() doesn't touch;
    // only a fresh load of the template can clear it.
    view->Grid1->setCellText(3, 6, QStringLiteral("用户改的"));
    {
        PrintSheetBuild build = PrintSheetBuild::fromTemplate(u"scd.cel");
        QVERIFY(build);
        writeOrder(build.sheet(), QStringLiteral("second"));
    }
    // The second build works in the same window rather than opening another.
    QCOMPARE(WindowRegistry::find<form9001>(), view);
    // Still 9 rows: had the second build added to the first one's sheet, there would be 10.
    QCOMPARE(view->Grid1->rows(), 9);
    QCOMPARE(view->Grid1->cellText(2, 6), QStringLiteral("second"));
    QCOMPARE(view->Grid1->cellText(3, 6), QString());
}

void PrintProtocolTests::missingTemplateIsReported_data()
{
    QTest::addColumn<QByteArray>("content");   // "-": no file
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray("-") << QStringLiteral("文件不存在。");
    // The content breaks off inside the first tag, so the file exists but can't be read as a
    // sheet.
    QTest::newRow("broken") << QByteArray("<sheet format=") << QStringLiteral("不能打开文件。");
}

void PrintProtocolTests::missingTemplateIsReported()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    PrintFolder folder;
    const QString path = folder.file(QStringLiteral("grid/scd.cel"));
    if (content == "-")
        QFile::remove(path);
    else
        folder.write(QStringLiteral("grid/scd.cel"), content);
    form9001 *view = WindowRegistry::get<form9001>();
    // Marks the open sheet, to show that a failed build leaves it as it was.
    view->Grid1->setCellText(1, 1, QStringLiteral("原来的"));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    {
        PrintSheetBuild build = PrintSheetBuild::fromTemplate(u"scd.cel");
        // A build whose template didn't load tests as false; callers have to check this before
        // they use sheet().
        QVERIFY(!build);
    }
    QCOMPARE(script.messages().size(), 1);
    // The text is the reason, a line break and the full path of the template.
    QCOMPARE(script.shown().at(0).text, message + u'\n' + path);
    QCOMPARE(script.shown().at(0).title, QStringLiteral("错误"));
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Exclamation);
    QCOMPARE(view->Grid1->cellText(1, 1), QStringLiteral("原来的"));
    QVERIFY(view->picLOAD->isHidden());
    // A failed build must not leave the view marked as building, since such a view refuses to
    // close.
    QVERIFY(!view->isBuilding());
}

void PrintProtocolTests::noCloseOrCommandMidBuild()
{
    PrintFolder folder;
    // The QPointer would turn null if one of the attempts below deleted the view.
    QPointer<form9001> view;
    {
        PrintSheetBuild build = PrintSheetBuild::fromTemplate(u"scd.cel");
        view = WindowRegistry::find<form9001>();
        build.sheet().setCellText(2, 6, QStringLiteral("在建"));
        // A user's close, Esc or new sheet while the build runs.
        QVERIFY(!view->close());
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Escape);
        view->findChild<QAction *>(QStringLiteral("T_new"))->trigger();
        view->findChild<QAction *>(QStringLiteral("mnuNewFile"))->trigger();
        // Gives a close or command that acts with a delay time to show its effect.
        QTest::qWait(20);
        QVERIFY(view);
        // The text is still there, so neither of the two commands for a new sheet got through.
        QCOMPARE(build.sheet().cellText(2, 6), QStringLiteral("在建"));
        // Moved, the build is still one build.
        PrintSheetBuild moved = std::move(build);
        // The new object carries the build on, and the view stays in its building state until the
        // block ends.
        QVERIFY(moved);
        QVERIFY(view->isBuilding());
    }
    QVERIFY(!view->isBuilding());
    // The same close that was refused during the build is accepted now.
    QVERIFY(view->close());
}

void PrintProtocolTests::buildOnCurrentSheetKeepsIt()
{
    PrintFolder folder;
    form9001 *view = WindowRegistry::get<form9001>();
    view->Grid1->setCellText(1, 1, QStringLiteral("旧标题"));
    // Paper 1 differs from the 9 of the templates, so loading one by mistake would be noticed.
    view->Grid1->model()->pageSetup().setPaperSize(1);
    {
        PrintSheetBuild build = PrintSheetBuild::onCurrentSheet();
        QVERIFY(build);
        // Shrinking to 2 rows keeps row 1, and the title in it has to survive.
        build.sheet().setRows(2);
        build.sheet().setCols(6);
        build.sheet().setRowHeight(1, 51);
    }
    QCOMPARE(view->Grid1->rows(), 2);
    QCOMPARE(view->Grid1->cellText(1, 1), QStringLiteral("旧标题"));
    QCOMPARE(view->Grid1->model()->pageSetup().paperSize(), 1);
}

// Fills the order sheet with made-up values and draws it; the picture and the PDF are written only
// when the environment names a folder.
void PrintProtocolTests::screenshotOfOrderSheet()
{
    PrintFolder folder;
    {
        PrintSheetBuild build = PrintSheetBuild::fromTemplate(u"scd.cel");
        writeOrder(build.sheet(), QStringLiteral("20240101001"));
        build.sheet().setCellText(2, 16, QStringLiteral("2024-01-01"));
        build.sheet().setCellText(2, 26, QStringLiteral("张三"));
    }
    form9001 *view = WindowRegistry::find<form9001>();
    view->resize(1000, 640);
    QTest::qWait(20);
    const QImage shot = view->grab().toImage();
    QVERIFY(!shot.isNull());
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QVERIFY(shot.save(QDir(shots).filePath(QStringLiteral("print-view-scd.png"))));
        // The same sheet on paper, as the preview shows it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(shots).filePath(QStringLiteral("print-view-scd.pdf")));
        // The template brings a footer of its own, so the one made from the sheet's cells has to
        // replace it before printing.
        view->Grid1->model()->pageSetup().footer = PageFooterText(*view->Grid1->model());
        QVERIFY(SheetRenderer(*view->Grid1->model()).print(&printer));
    }
}

QObject *makePrintProtocolTests()
{
    return new PrintProtocolTests;
}

#include "tst_printprotocol.moc"
