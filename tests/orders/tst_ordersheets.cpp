/*
 * Prints orders as the plain sheet (F9) and the graphic sheet (F10) and checks the result cell by
 * cell, as saved file, rendered page, PDF, workbook and screen picture. The usual path is a test
 * database, formats and a SheetFolder holding the templates, then an order window with a product
 * and tasks, then the print key, after which printSheet() gives the sheet to inspect. Some tests
 * save the order and print it again from Form4009, which must give the same result from stored
 * values. Others make a template, a query or a grid operation fail and check that the earlier
 * sheet stays and the wait panel is gone before the message shows. The expected row numbers all
 * follow from the template's height plus the number of tasks and material lines.
 */
#include "support/sheetfixtures.h"
#include "support/taskqueryfixtures.h"
#include "support/imagecompare.h"
#include "support/sheetinspection.h"
#include "support/spreadsheetreadback.h"

#include "review/form4009.h"
#include "tasks/slabdrawing.h"

#include "platform/grid/range.h"
#include "platform/waitpicture.h"
#include "printing/printsheetbuild.h"
#include "orders/ordersheetwriter.h"
#include "printing/printsettings.h"

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>

using namespace sheetfixture;
using sheet::Line;

namespace {

QString goldenPath(const QString &name)
{
    // With the variable unset the path is relative to the working directory, and the golden files
    // are found only when the tests run from the source folder.
    return QDir(qEnvironmentVariable("VORLUNE_SOURCE_DIR")).filePath(QStringLiteral("tests/orders/golden/") + name);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so callers check that their own file was saved
    // before they compare contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void saveShot(const QString &name)
{
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    form9001 *view = WindowRegistry::find<form9001>();
    // Does nothing unless a folder is set and the print view exists, so tests can call it freely.
    if (shots.isEmpty() || !view)
        return;
    view->resize(1100, 800);
    // Lets the event loop run for a moment so that the new size is laid out and painted before the
    // grab. The view keeps that size afterwards.
    QTest::qWait(30);
    view->grab().save(QDir(shots).filePath(name));
}

// Prints the view's sheet to a PDF as the preview would (footer included)
// and gives the number of pages in the file.
int printedPages(const QString &path)
{
    sheet::SheetModel &model = *printSheet()->model();
    // Changes the sheet's own page setup, so the footer stays in the model after the call. Save or
    // compare the sheet file before calling this.
    model.pageSetup().footer = PageFooterText(model);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (!sheet::SheetRenderer(model).print(&printer))
        return -1;
    // A page object reads "/Type /Page", the page tree "/Type /Pages". Asking for one more
    // character that is not "s" leaves the tree out of the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot disturb
    // the search.
    return int(QString::fromLatin1(readFile(path)).count(page));
}

QImage solid(const QColor &color)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The colour at the centre of a cell's block in a rendered sheet.
QColor centreOf(const QImage &image, const sheet::SheetModel &model, const QRect &area, int r, int c)
{
    // The cell may lie anywhere in a merged block, as blockAt gives the whole of it. The area must
    // be the one the image was rendered with, otherwise the point falls on another cell.
    const sheet::SheetRenderer renderer(model);
    const QRectF block = renderer.blockRect(model.blockAt(r, c), area, QPointF());
    return QColor(image.pixel(block.center().toPoint()));
}

bool near(const QColor &a, const QColor &b)
{
    // Scaling and JPEG storage shift colours a little, so each channel may differ by up to 39; a
    // difference of 40 already fails.
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

// Finds the saved CP01 order in the task list and opens its review (F5 on
// its row); review is left null when a step fails.
void openSavedOrderReview(Form4009 *&review)
{
    Form4007 *list = WindowRegistry::get<Form4007>();
    list->show();
    list->Command1->click();
    Form4008 *dialog = WindowRegistry::find<Form4008>();
    QVERIFY(dialog);
    // Both callers save a single order for product CP01, so this one condition is enough to find
    // it.
    TaskQuery::setCondition(*dialog, 1, {}, QStringLiteral("产品编号"), QStringLiteral("等于"), QStringLiteral("CP01"));
    dialog->Command1->click();
    // Checked before the click, so that a query with another result fails here and not later on
    // some other order's sheet.
    QCOMPARE(list->Grid1->rows(), 3);
    // F5 works on the current row, so a cell of it has to be clicked first.
    clickCell(*list->Grid1, 1, 3);
    QTest::keyClick(list->Grid1, Qt::Key_F5);
    review = WindowRegistry::find<Form4009>();
    QVERIFY(review);
}

// Answers every box with Ok and notes whether the print view's wait panel
// was still up when it showed.
class PanelWatch final : public MessageHandler
{
public:
    // The object registers its own address as the handler, hence the deleted copy operations, and
    // it must outlive every box it is meant to answer.
    PanelWatch() { MessageService::installHandler(this); }
    ~PanelWatch() override { MessageService::removeHandler(this); }
    PanelWatch(const PanelWatch &) = delete;
    PanelWatch &operator=(const PanelWatch &) = delete;

    MessageAnswer box(const QString &text, const QString &title, MessageButtons, MessageIcon) override
    {
        const form9001 *view = WindowRegistry::find<form9001>();
        // The panel is looked up at the moment the box shows; after the box is answered that state
        // could no longer be seen. With no print view the panel counts as not up.
        shown.append({text, title, view && view->picLOAD->isVisible()});
        return MessageAnswer::Ok;
    }
    // The tests that use this handler look only at message boxes, so questions for text or files
    // get an empty answer.
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
    QString file(FileDialogKind, const QString &, const QString &, const QString &) override { return {}; }

    struct Shown {
        QString text;
        QString title;
        bool panelUp;
    };
    QList<Shown> shown;
};

} // namespace

class OrderSheetTests : public QObject
{
    Q_OBJECT

private slots:
    // Also closes the print view, so each data row starts without the sheet of the row before.
    void cleanup() { closeAllWindows(); }

    void plainSheetEqualsTheGoldenSheet_data() { addBackendColumn(); addBackendRows(); }
    void plainSheetEqualsTheGoldenSheet();
    void reviewedOrderPrintsTheGoldenSheet_data() { addBackendColumn(); addBackendRows(); }
    void reviewedOrderPrintsTheGoldenSheet();
    void plainSheetEdgeCases_data();
    void plainSheetEdgeCases();
    void graphicSheetOfThreeTasks_data() { addBackendColumn(); addBackendRows(); }
    void graphicSheetOfThreeTasks();
    void aMissingTemplateLeavesTheSheet_data();
    void aMissingTemplateLeavesTheSheet();
    void aFailedStyleLookupLeavesTheSheet_data();
    void aFailedStyleLookupLeavesTheSheet();
    void aFailedGridOperationStopsTheBuild();
    void everyCellOfTheLargestOrderShowsWhole_data();
    void everyCellOfTheLargestOrderShowsWhole();
    void theWorkbookOfAnOrderSheetHoldsNumbersAndTexts_data() { addBackendColumn(); addBackendRows(); }
    void theWorkbookOfAnOrderSheetHoldsNumbersAndTexts();
    void aTaskDrawingOnScreenReadsAsOnPaper();
};

void OrderSheetTests::plainSheetEqualsTheGoldenSheet()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    SheetFolder folder;
    Form4001 *window = openFixedOrder();
    QVERIFY(window);
    chooseProduct(window);
    // One square task of the custom style with a length, and one cylinder of a named style
    // without: both kinds of task row are on the golden sheet.
    window->AddTask(task(1, QStringLiteral("方形"), QStringLiteral("自定义"), QStringLiteral("1000")));
    window->AddTask(task(2, QStringLiteral("圆柱"), QStringLiteral("罗马柱"), QString()));
    // A text typed into the column the sheet does not know.
    int remarkCol = 0;
    // The material columns are shuffled, so the column is found by its caption. Zero means not
    // found, which the check below rules out.
    for (int c = 2; c < window->Grid2->cols(); ++c)
        if (window->Grid2->cellText(0, c) == QStringLiteral("备注"))
            remarkCol = c;
    QVERIFY(remarkCol > 0);
    // The caption row and three formula lines.
    QCOMPARE(window->Grid2->rows(), 4);
    // If this text reached the sheet, the file would differ from the golden one.
    window->Grid2->setCellText(1, remarkCol, QStringLiteral("不印出"));

    QTest::keyClick(window->Grid1, Qt::Key_F9);
    sheet::SheetGrid *sheet = printSheet();
    QVERIFY(sheet);
    QVERIFY(WindowRegistry::find<form9001>()->picLOAD->isHidden());
    // Eight template rows, two tasks, the totals, one row between, the material captions, three
    // materials and the material total: 17 rows.
    QCOMPARE(sheet->rows(), 8 + 2 + 1 + 1 + 1 + 3 + 1);
    saveShot(QStringLiteral("plain-order-sheet.png"));

    const QString saved = folder.file(QStringLiteral("plain.cel"));
    QVERIFY(sheet->saveFile(saved));
    const QByteArray golden = readFile(goldenPath(QStringLiteral("plainorder.cel")));
    // A byte for byte comparison covers texts, merges, borders and fonts at once. It works because
    // openFixedOrder() gives the order a fixed number and dates.
    if (readFile(saved) != golden) {
        const QString kept = QDir::temp().filePath(QStringLiteral("plainorder.cel"));
        // QFile::copy does not overwrite, so a copy kept by an earlier run has to go first.
        QFile::remove(kept);
        QFile::copy(saved, kept);
        QFAIL(qPrintable(QStringLiteral("the sheet differs from the golden sheet; this run's sheet: %1").arg(kept)));
    }

    const QImage page = renderFirstPage(*sheet->model());
    const QImage expected(goldenPath(QStringLiteral("plainorder.png")));
    // Without a golden picture the test fails but leaves this run's page behind, to be looked at
    // and taken over by hand.
    if (expected.isNull()) {
        page.save(QDir::temp().filePath(QStringLiteral("plainorder.png")));
        QFAIL("no golden page image; this run's image is in the temporary folder");
    }
    // The pixel comparison only makes sense for pages of equal size.
    QCOMPARE(page.size(), expected.size());
    // Text is drawn slightly differently from one machine to another, so up to 2 % of the page may
    // differ. A share of 0.013 would pass, and 0.025 would be reported as 2.50%.
    const double share = DifferingShare(page, expected, 60);
    QVERIFY2(share < 0.02, qPrintable(QStringLiteral("%1% of the page differs").arg(share * 100, 0, 'f', 2)));

    // The preview's footer and a real PDF.
    QVERIFY(PageFooterText(*sheet->model()).contains(QStringLiteral("SN:20240305007")));
    // The number of pages really written to the PDF must equal the number the renderer plans for
    // the same page setup.
    QCOMPARE(printedPages(folder.file(QStringLiteral("plain.pdf"))),
             int(sheet::SheetRenderer(*sheet->model()).paginate(sheet->model()->pageSetup()).size()));
}

// The golden order saved, then opened from the task list for review: F9 there
// prints the same sheet from the stored values.
void OrderSheetTests::reviewedOrderPrintsTheGoldenSheet()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    SheetFolder folder;
    Form4001 *window = openFixedOrder();
    QVERIFY(window);
    chooseProduct(window);
    window->AddTask(task(1, QStringLiteral("方形"), QStringLiteral("自定义"), QStringLiteral("1000")));
    window->AddTask(task(2, QStringLiteral("圆柱"), QStringLiteral("罗马柱"), QString()));
    {
        // The script lives only in this block, around the save. Cancel answers the question
        // whether to continue, which closes the window.
        MessageScript script;
        script.answer(MessageAnswer::Cancel);
        QTest::keyClick(window->Grid1, Qt::Key_F12);
        QCOMPARE(script.shown().size(), 1);
    }
    // The closing may finish only in the event loop, so the test waits until the window can no
    // longer be found.
    QTRY_VERIFY(!WindowRegistry::find<Form4001>());

    Form4009 *review = nullptr;
    openSavedOrderReview(review);
    // A failed check inside the helper does not stop this function, and review may still be null.
    if (QTest::currentTestFailed())
        return;
    // The tasks come back in the order entered.
    QCOMPARE(review->Grid1->cellText(2, 1), task(1, {}, {}, {}).at(0));

    QTest::keyClick(review->Text.at(6), Qt::Key_F9);
    sheet::SheetGrid *sheet = printSheet();
    QVERIFY(sheet);
    const QString saved = folder.file(QStringLiteral("reviewed.cel"));
    QVERIFY(sheet->saveFile(saved));
    // The same golden file as for the unsaved order: whatever the database loses or formats
    // differently shows up as a difference here.
    if (readFile(saved) != readFile(goldenPath(QStringLiteral("plainorder.cel")))) {
        const QString kept = QDir::temp().filePath(QStringLiteral("reviewedorder.cel"));
        QFile::remove(kept);
        QFile::copy(saved, kept);
        QFAIL(qPrintable(QStringLiteral("the sheet differs from the golden sheet; this run's sheet: %1").arg(kept)));
    }
    QVERIFY(PageFooterText(*sheet->model()).contains(QStringLiteral("SN:20240305007")));
    QCOMPARE(printedPages(folder.file(QStringLiteral("reviewed.pdf"))), 1);
}

void OrderSheetTests::plainSheetEdgeCases_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("situation");
    // Each situation becomes a row per backend; its text is compared again in the test, so both
    // places must use the same words.
    addBackendCase("no tasks: totals right under the template", QStringLiteral("no tasks"));
    addBackendCase("no material lines: total row right after the header", QStringLiteral("no materials"));
    addBackendCase("a missing caption: its block merged in the header only", QStringLiteral("missing caption"));
    addBackendCase("a second run replaces the first and its edits", QStringLiteral("second run"));
}

void OrderSheetTests::plainSheetEdgeCases()
{
    QFETCH(Backend, backend);
    QFETCH(QString, situation);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    SheetFolder folder;
    QStringList captions = reorderedCaptions;
    // Taken out before the window opens, so the material grid never has this column.
    if (situation == QStringLiteral("missing caption"))
        captions.removeOne(QStringLiteral("规格"));
    Form4001 *window = openFixedOrder(captions);
    QVERIFY(window);
    // Without a product there are no formula lines, which gives the sheet with no materials.
    if (situation != QStringLiteral("no materials"))
        chooseProduct(window);
    const int tasks = situation == QStringLiteral("no tasks") ? 0 : 1;
    if (tasks)
        window->AddTask(task(1, QStringLiteral("方形"), QStringLiteral("自定义"), QStringLiteral("1000")));
    if (situation == QStringLiteral("second run")) {
        window->Command10->click();
        // Three changes between the runs: a typed cell, a broken merge and another name in the
        // order. The first two must vanish and the third must appear on the new sheet.
        printSheet()->setCellText(3, 6, QStringLiteral("用户改的"));
        printSheet()->range(9, 1, 9, 30).unmerge();
        window->Text.at(2)->setText(QStringLiteral("王五"));
    }
    window->Command10->click();
    sheet::SheetGrid &s = *printSheet();
    const int lines = window->Grid2->rows() - 1;
    QCOMPARE(lines, situation == QStringLiteral("no materials") ? 0 : 3);

    // The template takes rows 0 to 7 and each task one row, so the totals stand in row 8 without
    // tasks and in row 9 with one.
    const int totals = 8 + tasks;
    QCOMPARE(s.cellText(totals, 1), QStringLiteral("合计"));
    QCOMPARE(s.cellText(totals, 19), window->Text1->text());
    QCOMPARE(s.cellText(totals, 29), QStringLiteral("千克"));
    // QRect takes x as column and y as row, so this is the totals row from column 25 to 28.
    QCOMPARE(s.model()->blockAt(totals, 25), QRect(QPoint(25, totals), QPoint(28, totals)));
    // One row lies between the totals and the material captions. With one task and three lines the
    // captions are in row 11, the materials in 12 to 14 and the material total in 15.
    const int header = totals + 2;
    QCOMPARE(s.cellText(header, 16), QStringLiteral("单位"));
    const int k = header + 1;
    const int materialTotal = k + lines;
    QCOMPARE(s.rows(), materialTotal + 1);
    QCOMPARE(s.cellText(materialTotal, 1), QStringLiteral("原料重量合计 ") + window->Text3->text() + QStringLiteral("千克"));
    // The process text area: from the first material row to the total row.
    QCOMPARE(s.model()->blockAt(k, 26), QRect(QPoint(26, k), QPoint(30, materialTotal)));
    QCOMPARE(s.cellText(k, 26), window->txt_zzgy->toPlainText());

    if (lines) {
        // 计量单位 fills 单位; 备注 reaches no block.
        QCOMPARE(s.cellText(k, 16), QStringLiteral("千克"));
        QCOMPARE(s.cellText(k, 1), QStringLiteral("01"));
        for (int c = 1; c <= 30; ++c)
            QVERIFY(!s.cellText(k, c).contains(QStringLiteral("备注")));
    }
    // The caption block is printed from the sheet's own layout, so it stays; the rows below have
    // no column to take values from and are left empty and unmerged.
    if (situation == QStringLiteral("missing caption")) {
        QCOMPARE(s.model()->blockAt(header, 20), QRect(QPoint(20, header), QPoint(22, header)));
        QCOMPARE(s.cellText(header, 20), QStringLiteral("规格"));
        QVERIFY(!s.model()->isMerged(k, 20));
        QCOMPARE(s.cellText(k, 20), QString());
    } else if (lines) {
        QCOMPARE(s.cellText(k, 20), QStringLiteral("GG1"));
    }
    if (situation == QStringLiteral("second run")) {
        // The typed text is gone and the date is back, the new name is printed, and row 9, which
        // had been split, is merged again.
        QCOMPARE(s.cellText(3, 6), QStringLiteral("2024-03-04"));
        QCOMPARE(s.cellText(2, 26), QStringLiteral("王五"));
        QVERIFY(s.model()->isMerged(9, 1));
    }
}

void OrderSheetTests::graphicSheetOfThreeTasks()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    SheetFolder folder;
    // The custom style takes its picture from a file named after the task's code, so this one
    // belongs to the first task.
    const QString drawing = folder.file(QStringLiteral("Temp/") + testCode(901) + QStringLiteral(".bmp"));
    QVERIFY(solid(Qt::red).save(drawing, "BMP"));
    // The quote in the style name and in the picture path would break a lookup that put the name
    // straight into its SQL.
    const QString stylePicture = folder.file(QStringLiteral("picture/罗马's柱.jpg"));
    QVERIFY(solid(Qt::blue).save(stylePicture, "JPG"));
    QVERIFY(storeRows(QStringLiteral("sc_ysmc_table"),
                      {{testCode(300), QStringLiteral("罗马's柱"), QVariant(), QVariant(), QVariant(), 0.01,
                        QStringLiteral("立方米"), stylePicture, QStringLiteral("圆柱")}}));

    Form4001 *window = openFixedOrder();
    QVERIFY(window);
    chooseProduct(window);
    window->AddTask(task(1, QStringLiteral("方形"), QStringLiteral("自定义"), QStringLiteral("1000")));
    window->AddTask(task(2, QStringLiteral("圆柱"), QStringLiteral("罗马's柱"), QString()));
    // No style of this name is stored, so its card must come out with texts and without a picture,
    // and the print must not stop.
    window->AddTask(task(3, QStringLiteral("圆柱"), QStringLiteral("已删的样式"), QString()));

    QTest::keyClick(window->Grid1, Qt::Key_F10);
    sheet::SheetGrid &s = *printSheet();
    sheet::SheetModel &m = *s.model();
    QVERIFY(WindowRegistry::find<form9001>()->picLOAD->isHidden());
    saveShot(QStringLiteral("graphic-order-sheet.png"));

    // Two bands right after the five template rows.
    for (int band : {5, 9}) {
        QCOMPARE(s.rowHeight(band), 20);
        QCOMPARE(s.rowHeight(band + 3), 150);
        QCOMPARE(m.blockAt(band + 3, 1), QRect(QPoint(1, band + 3), QPoint(15, band + 3)));
        QCOMPARE(m.blockAt(band + 3, 16), QRect(QPoint(16, band + 3), QPoint(30, band + 3)));
        QCOMPARE(m.blockAt(band, 24), QRect(QPoint(24, band), QPoint(30, band)));
        // A thin line parts the left card from the right one, while the rows inside a card have no
        // line between them.
        QCOMPARE(m.leftBorder(band + 1, 16), Line::Thin);
        QCOMPARE(m.topBorder(band + 1, 3), Line::None);
    }
    QCOMPARE(s.cellText(5, 1), QStringLiteral("方形"));
    QCOMPARE(s.cellText(5, 3), QStringLiteral("自定义"));
    QCOMPARE(s.cellText(5, 6), QStringLiteral("数量:2"));
    QCOMPARE(s.cellText(5, 9), QStringLiteral("客户1"));
    // The values of one piece are followed by those of all pieces: 2 × 0.010 is 0.020 and 2 ×
    // 25.00 is 50.00. The second task has 3 pieces, hence 75.00.
    QCOMPARE(s.cellText(6, 1), QStringLiteral("(单)体积 0.010 立方米"));
    QCOMPARE(s.cellText(6, 9), QStringLiteral("(单)重量 25.00 千克"));
    QCOMPARE(s.cellText(7, 1), QStringLiteral("(总)体积 0.020 立方米"));
    QCOMPARE(s.cellText(7, 9), QStringLiteral("(总)重量 50.00 千克"));
    QCOMPARE(s.cellText(5, 18), QStringLiteral("罗马's柱"));
    QCOMPARE(s.cellText(7, 24), QStringLiteral("(总)重量 75.00 千克"));
    QCOMPARE(s.cellText(9, 3), QStringLiteral("已删的样式"));
    // The fourth card: merged and ruled, empty.
    for (int c = 16; c <= 30; ++c)
        QCOMPARE(s.cellText(9, c), QString());
    QCOMPARE(m.imageKey(12, 16), QString());
    QCOMPARE(m.topBorder(9, 20), Line::Thin);
    // Pictures are kept under the code of their task, also when the file came from the style
    // table.
    QCOMPARE(m.imageKey(8, 1), testCode(901));
    QCOMPARE(m.imageKey(8, 16), testCode(902));
    QCOMPARE(m.imageKey(12, 1), QString());

    // Five template rows and two bands of four rows put the totals in row 13, in one block across
    // the sheet.
    const int totals = 13;
    QCOMPARE(s.cellText(totals, 1), QStringLiteral("体积合计 ") + window->Text1->text() + QStringLiteral("立方米    重量合计 ")
                                        + window->Text2->text() + QStringLiteral("千克"));
    QCOMPARE(m.blockAt(totals, 1), QRect(QPoint(1, totals), QPoint(30, totals)));
    // As on the plain sheet, one row and the captions come between the totals and the first
    // material: 14, 15, then 16.
    const int k = totals + 3;
    QCOMPARE(s.cellText(k - 1, 1), QStringLiteral("序号"));
    // Thin lines from the first material row, none in the header row.
    QCOMPARE(m.topBorder(k, 3), Line::Thin);
    QCOMPARE(m.topBorder(k + 1, 3), Line::Thin);
    QCOMPARE(m.leftBorder(k - 1, 3), Line::None);
    const int last = s.rows() - 1;
    QCOMPARE(m.cellBackColor(last, 1), QColor());
    QCOMPARE(m.leftBorder(1, 1), Line::Thick);
    // The right frame is the left border of the column after the last one, and the bottom frame is
    // the top border of the row after the last one.
    QCOMPARE(m.leftBorder(last, 31), Line::Thick);
    QCOMPARE(m.topBorder(last + 1, 10), Line::Thick);

    QRect area;
    QImage image = renderSheet(m, &area);
    // The rendered colours prove that the right file reached the right card: red for the drawing,
    // blue for the style picture, white where there is none.
    QVERIFY(near(centreOf(image, m, area, 8, 1), Qt::red));
    QVERIFY(near(centreOf(image, m, area, 8, 16), Qt::blue));
    QVERIFY(near(centreOf(image, m, area, 12, 1), Qt::white));

    QVERIFY(PageFooterText(m).contains(QStringLiteral("SN:20240305007")));
    QCOMPARE(printedPages(folder.file(QStringLiteral("graphic.pdf"))),
             int(sheet::SheetRenderer(m).paginate(m.pageSetup()).size()));

    // Printed again with a new drawing, then without its file: the slab is
    // drawn again from the task and written back.
    QVERIFY(solid(Qt::green).save(drawing, "BMP"));
    window->Command12->click();
    image = renderSheet(*printSheet()->model(), &area);
    QVERIFY(near(centreOf(image, *printSheet()->model(), area, 8, 1), Qt::green));
    // With the file gone the task's own dimensions are the only source left. The redrawn slab has
    // 375 by 150 pixels, unlike the 40 by 30 test picture, so it cannot be a leftover.
    QVERIFY(QFile::remove(drawing));
    window->Command12->click();
    sheet::SheetModel &again = *printSheet()->model();
    QCOMPARE(again.imageKey(8, 1), testCode(901));
    QVERIFY(QFileInfo::exists(drawing));
    QCOMPARE(again.images().image(testCode(901))->size(), QSize(375, 150));
    QCOMPARE(again.imageKey(8, 16), testCode(902));
    QCOMPARE(printSheet()->cellText(5, 1), QStringLiteral("方形"));
    QCOMPARE(printSheet()->rows(), s.rows());
}

void OrderSheetTests::aMissingTemplateLeavesTheSheet_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");   // "-": no file
    QTest::addColumn<QString>("message");
    QTest::newRow("plain, missing") << "scd.cel" << QByteArray("-") << QStringLiteral("文件不存在。");
    // An unfinished tag stands for a file that exists but cannot be read as a sheet; it has its
    // own message, apart from that for a missing file.
    QTest::newRow("plain, broken") << "scd.cel" << QByteArray("<sheet") << QStringLiteral("不能打开文件。");
    QTest::newRow("graphic, missing") << "scd_tx.cel" << QByteArray("-") << QStringLiteral("文件不存在。");
    QTest::newRow("graphic, broken") << "scd_tx.cel" << QByteArray("<sheet") << QStringLiteral("不能打开文件。");
}

void OrderSheetTests::aMissingTemplateLeavesTheSheet()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    SheetFolder folder;
    Form4001 *window = openFixedOrder();
    QVERIFY(window);
    window->AddTask(task(1, QStringLiteral("方形"), QStringLiteral("自定义"), QStringLiteral("1000")));
    // Builds a good sheet first, so there is something the failed print could damage.
    window->Command10->click();
    const int rows = printSheet()->rows();
    const QString path = folder.file(QStringLiteral("grid/") + file);
    // The first print has already read the template, so the second must open the file again to
    // notice the change.
    if (content == "-")
        QVERIFY(QFile::remove(path));
    else
        folder.write(QStringLiteral("grid/") + file, content);
    // Installed after the good print, so the single message counted below comes from the failed
    // one.
    PanelWatch watch;
    QTest::keyClick(window->Grid1, file == QStringLiteral("scd.cel") ? Qt::Key_F9 : Qt::Key_F10);
    QCOMPARE(watch.shown.size(), 1);
    QCOMPARE(watch.shown.at(0).text, message + u'\n' + path);
    QCOMPARE(watch.shown.at(0).title, QStringLiteral("错误"));
    // The wait panel must be down before the box shows, otherwise it would stay over the view
    // while the user reads the message.
    QVERIFY(!watch.shown.at(0).panelUp);
    // Same row count and the first task still in row 8: the old sheet was not cleared before the
    // template was found to be bad.
    QCOMPARE(printSheet()->rows(), rows);
    QCOMPARE(printSheet()->cellText(8, 1), QStringLiteral("方形"));
    QVERIFY(WindowRegistry::find<form9001>()->picLOAD->isHidden());
}

void OrderSheetTests::aFailedStyleLookupLeavesTheSheet_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("unreachable");
    addBackendCase("the style table gone", false);
    addBackendCase("the database unreachable", true);
}

void OrderSheetTests::aFailedStyleLookupLeavesTheSheet()
{
    QFETCH(Backend, backend);
    QFETCH(bool, unreachable);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    SheetFolder folder;
    Form4001 *window = openFixedOrder();
    QVERIFY(window);
    // A named style is needed here, since it is what makes the graphic sheet ask the style table.
    window->AddTask(task(2, QStringLiteral("圆柱"), QStringLiteral("罗马柱"), QString()));
    window->Command10->click();
    // Two kinds of failure: the connection is lost, or it works and the query itself fails because
    // the table is missing. Each has its own message.
    if (unreachable) {
        QVERIFY(makeDatabaseUnreachable(backend));
    } else {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("drop table sc_ysmc_table")).failed());
    }
    PanelWatch watch;
    // Only now is the graphic sheet asked for; the plain one above was built while the database
    // still worked.
    window->Command12->click();
    QCOMPARE(watch.shown.size(), 1);
    if (unreachable)
        QCOMPARE(watch.shown.at(0).text, unreachableDatabaseMessage(backend));
    else
        QVERIFY(watch.shown.at(0).text.endsWith(QStringLiteral("，请重新操作！")));
    QVERIFY(!watch.shown.at(0).panelUp);
    // The plain sheet is still there, untouched.
    QCOMPARE(printSheet()->cellText(1, 1), OrderSheetTitle);
    // Template, one task, totals, one row, captions and material total make 13 rows; no product
    // was chosen, so there are no material lines.
    QCOMPARE(printSheet()->rows(), 8 + 1 + 1 + 1 + 1 + 1);
    QCOMPARE(printSheet()->cellText(8, 1), QStringLiteral("圆柱"));
    QVERIFY(WindowRegistry::find<form9001>()->picLOAD->isHidden());
}

void OrderSheetTests::aFailedGridOperationStopsTheBuild()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    SheetFolder folder;
    PanelWatch watch;
    {
        // The build is used directly, without an order window, because a normal order gives no way
        // to make a grid operation fail.
        PrintSheetBuild build = PrintSheetBuild::fromTemplate(u"scd.cel");
        QVERIFY(build);
        OrderSheetWriter out(build.sheet());
        out.appendRow(28);
        // 99 is an alignment the grid refuses. From here on the writer remembers the failure and
        // ignores later calls, so callers can write a whole sheet and ask ok() once at the end.
        out.align(8, 1, 8, 3, 99);
        QVERIFY(!out.ok());
        // Nothing after the failure reaches the sheet.
        out.text(8, 1, QStringLiteral("不该写入"));
        out.appendRow(28);
        out.merge(8, 1, 8, 3);
        // Eight template rows and the one appended before the failure; the second appendRow had no
        // effect.
        QCOMPARE(build.sheet().rows(), 9);
        QCOMPARE(build.sheet().cellText(8, 1), QString());
        QVERIFY(!build.sheet().model()->isMerged(8, 1));
        QVERIFY(!out.error().isEmpty());
        // Hands the error to the build, which then counts as failed. The block ends right after,
        // so the checks below see the state once the build object is gone.
        build.fail(out.error());
        QVERIFY(!build);
    }
    QCOMPARE(watch.shown.size(), 1);
    // The user is shown the grid's own error text, once, and the view no longer counts as
    // building.
    QCOMPARE(watch.shown.at(0).text, printSheet()->lastError());
    QCOMPARE(watch.shown.at(0).title, QCoreApplication::applicationName());
    QVERIFY(!watch.shown.at(0).panelUp);
    QVERIFY(!WindowRegistry::find<form9001>()->isBuilding());
}

QObject *makeOrderSheetTests()
{
    // Nothing owns the new object but the caller.
    return new OrderSheetTests;
}


void OrderSheetTests::everyCellOfTheLargestOrderShowsWhole_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("sheet");
    // The loop gives each kind of sheet a row per backend, with the kind serving as row name and
    // as value.
    for (const char *sheet : {"plain", "graphic", "reviewed plain"})
        addBackendCase(sheet, QString::fromLatin1(sheet));
}

// The largest values and longest names, printed: every cell's text, in the
// font it is painted in at the printer's resolution, inside its box, whole
// or visibly cut with "…", never smaller than 6 points on paper; the model
// numbers and the code of digits are texts, never "#" marks.
void OrderSheetTests::everyCellOfTheLargestOrderShowsWhole()
{
    QFETCH(Backend, backend);
    QFETCH(QString, sheet);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    SheetFolder folder;
    // The shares add up to 100, with nearly all of it on the first line, which also has the code
    // made of digits. The three lines carry the three longest model names.
    Form4001 *window = openFixedOrder(reorderedCaptions,
                                      {extreme::formulaLine(1, 99.98, extreme::models.at(0), extreme::materialCode),
                                       extreme::formulaLine(2, 0.01, extreme::models.at(1)),
                                       extreme::formulaLine(3, 0.01, extreme::models.at(2))});
    QVERIFY(window);
    chooseProduct(window);
    // Guards the fixture: if someone shortened these texts, the test would still pass but no
    // longer check the largest case.
    QCOMPARE(extreme::productName.size(), 20);
    QCOMPARE(extreme::remark.size(), 40);
    window->Text.at(5)->setText(extreme::productName);
    window->Text.at(6)->setText(extreme::remark);
    window->AddTask(extreme::task(1));
    window->AddTask(extreme::task(2));
    window->Combo1->setEditText(QStringLiteral("立方厘米"));
    // Typed in after the tasks, because the totals follow the tasks as they are added and would
    // replace these values.
    window->Text1->setText(extreme::volume);
    window->Text2->setText(extreme::weight);
    window->Text3->setText(extreme::weight);
    int usageCol = 0;
    for (int c = 2; c < window->Grid2->cols(); ++c)
        if (window->Grid2->cellText(0, c) == QStringLiteral("用量"))
            usageCol = c;
    QVERIFY(usageCol > 0);
    window->Grid2->setCellText(1, usageCol, extreme::weight);
    // A line break in the process text checks that the text area copes with more than one
    // paragraph.
    window->txt_zzgy->setPlainText(QStringLiteral("先混料\n再压制成型，养护七十二小时后切割抛光"));

    // In this case the values go through the database first, so one that is cut or rounded when
    // stored is noticed below.
    if (sheet == QStringLiteral("reviewed plain")) {
        {
            MessageScript script;
            script.answer(MessageAnswer::Cancel);
            QTest::keyClick(window->Grid1, Qt::Key_F12);
        }
        QTRY_VERIFY(!WindowRegistry::find<Form4001>());
        Form4009 *review = nullptr;
        openSavedOrderReview(review);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(review->Text.at(6), Qt::Key_F9);
    } else {
        QTest::keyClick(window->Grid1, sheet == QStringLiteral("plain") ? Qt::Key_F9 : Qt::Key_F10);
    }
    sheet::SheetGrid *grid = printSheet();
    QVERIFY(grid);
    const sheet::SheetModel &model = *grid->model();
    // The fixture reaches the sheet unchanged: the cells hold the values.
    bool customerSeen = false;
    bool weightSeen = false;
    bool codeSeen = false;
    // Inside a merged block every cell reads the block's text.
    QSet<QString> longSeen;
    for (int r = 0; r < model.rows(); ++r) {
        for (int c = 0; c < model.cols(); ++c) {
            customerSeen = customerSeen || model.text(r, c) == extreme::customer;
            weightSeen = weightSeen || model.text(r, c) == extreme::weight;
            codeSeen = codeSeen || model.text(r, c) == extreme::materialCode;
            if (extreme::models.contains(model.text(r, c)) || model.text(r, c) == extreme::productName
                || model.text(r, c) == extreme::remark)
                longSeen.insert(model.text(r, c));
        }
    }
    QVERIFY(customerSeen);
    // The graphic sheet prints its totals inside a longer text, so no cell there has to equal the
    // weight alone.
    QVERIFY(sheet == QStringLiteral("graphic") || weightSeen);
    QVERIFY(codeSeen);
    QCOMPARE(longSeen.size(), 5);

    const sheetinspection::Result result = sheetinspection::inspect(model, sheet);
    // An inspection that found hardly any cells would report no faults either, so a minimum number
    // is demanded first.
    QVERIFY(result.cells > 40);
    QVERIFY2(result.faults.isEmpty(), qPrintable(result.faults.join(u'\n')));
    QVERIFY2(result.marked.isEmpty(), qPrintable(result.marked.join(u'\n')));
    QVERIFY2(result.small.isEmpty(), qPrintable(result.small.join(u'\n')));
    // Printed on one page across: the sheets are as wide as the page.
    QCOMPARE(sheet::SheetRenderer(model).printScale(model.pageSetup()), 1.0);
    // replace() changes the variable itself, "reviewed plain" becoming "reviewed-plain". The PDF
    // below gets the same spelling, and no comparison with the name may come after this line.
    saveShot(sheet.replace(u' ', u'-') + QStringLiteral("-largest.png"));
    if (const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR"); !shots.isEmpty())
        printedPages(QDir(shots).filePath(sheet + QStringLiteral("-largest.pdf")));
}

// The plain sheet exported to a workbook and read back by a spreadsheet
// program: amounts are numbers that add up to the sheet's totals and show
// the decimals the sheet shows; codes and order numbers of digits, a
// leading zero included, stay texts.
void OrderSheetTests::theWorkbookOfAnOrderSheetHoldsNumbersAndTexts()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    SheetFolder folder;
    // Twelve digits with a zero in front: read as a number, it would lose the zero.
    const QString code = QStringLiteral("012345678901");
    // The first two lines have ordinary materials, the third has the digit code and a model name
    // that must stay text as well.
    Form4001 *window = openFixedOrder(reorderedCaptions, {formulaLine(1, 50.0), formulaLine(2, 30.0),
                                                          extreme::formulaLine(3, 20.0, extreme::models.at(0), code)});
    QVERIFY(window);
    chooseProduct(window);
    window->AddTask(task(1, QStringLiteral("方形"), QStringLiteral("自定义"), QStringLiteral("1000")));
    window->AddTask(task(2, QStringLiteral("圆柱"), QStringLiteral("罗马柱"), QString()));
    QTest::keyClick(window->Grid1, Qt::Key_F9);
    sheet::SheetGrid *sheet = printSheet();
    QVERIFY(sheet);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("order.xlsx"));
    QVERIFY2(sheet->exportToExcel(xlsx), qPrintable(sheet->lastError()));
    const std::optional<readback::Table> table = readback::readXlsx(xlsx);
    QVERIFY(table);
    // Sheet cell (r, c) is the workbook's (r - 1, c - 1).
    auto at = [&](int r, int c) { return readback::cell(*table, r - 1, c - 1); };
    // Eight template rows and two tasks, so the tasks are in rows 8 and 9 and the totals in row
    // 10.
    const int totals = 10;
    // Volume and weight: the first number is the column in the task rows, the second the column in
    // the totals row, where the block begins two columns further left.
    for (const auto &[column, total] : {std::pair{21, 19}, std::pair{27, 25}}) {
        double sum = 0;
        for (int r = 8; r < totals; ++r) {
            QVERIFY2(at(r, column).number, qPrintable(at(r, column).text));
            // The spreadsheet's formatted text must match the sheet's, so the number format has to
            // keep trailing zeros.
            QCOMPARE(at(r, column).text, sheet->cellText(r, column));
            sum += at(r, column).value;
        }
        QVERIFY2(at(totals, total).number, qPrintable(at(totals, total).text));
        QCOMPARE(at(totals, total).text, sheet->cellText(totals, total));
        // QCOMPARE allows a tiny relative difference between doubles, so adding decimal fractions
        // in binary does not fail the test.
        QCOMPARE(sum, at(totals, total).value);
    }
    // The quantity and the dimensions are numbers too.
    QVERIFY(at(8, 11).number && at(8, 13).number);
    // Texts of digits.
    QCOMPARE(at(2, 6).text, QStringLiteral("20240305007"));
    QVERIFY(!at(2, 6).number);
    int codes = 0;
    for (const QList<readback::Cell> &row : *table) {
        for (const readback::Cell &cell : row) {
            if (cell.text == code || cell.text == QStringLiteral("01") || cell.text == extreme::models.at(0)) {
                // Each of the three texts has to be found once: the code, the line number 01 and
                // the model. The count below also fails when one was changed on export and no
                // longer matches.
                QVERIFY2(!cell.number, qPrintable(cell.text));
                ++codes;
            }
        }
    }
    QCOMPARE(codes, 3);
}

// The graphic sheet's task drawing on screen, shrunk to its card: its
// dimension digits and lines come out as an averaged reduction of the
// drawing does, not as every few rows and columns of its pixels.
void OrderSheetTests::aTaskDrawingOnScreenReadsAsOnPaper()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    SheetFolder folder;
    // What the drawing window draws, captured on a screen of twice the
    // pixels: the card shows it at well under half its size.
    QImage drawing(750, 300, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    {
        // The painter has to finish before the image is saved, which the end of this block
        // ensures.
        QPainter painter(&drawing);
        painter.scale(2, 2);
        DrawSlab(painter, QRect(0, 0, 375, 150), QStringLiteral("3200"), QStringLiteral("1600"), QStringLiteral("20"));
    }
    // Named after the first task's code, so the print takes this picture and does not draw its
    // own.
    QVERIFY(drawing.save(folder.file(QStringLiteral("Temp/") + testCode(901) + QStringLiteral(".bmp")), "BMP"));
    Form4001 *window = openFixedOrder();
    QVERIFY(window);
    chooseProduct(window);
    window->AddTask(task(1, QStringLiteral("方形"), QStringLiteral("自定义"), QStringLiteral("3200")));
    QTest::keyClick(window->Grid1, Qt::Key_F10);
    sheet::SheetGrid *sheet = printSheet();
    QVERIFY(sheet);
    form9001 *view = WindowRegistry::find<form9001>();
    view->resize(1100, 800);
    view->show();
    // Grabbing before the window is on screen could catch it without its final layout.
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QImage shot = sheet->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    saveShot(QStringLiteral("graphic-drawing-on-screen.png"));
    // Where the renderer puts the picture: inside its block by 2, its shape kept, centred.
    const QRectF box = QRectF(sheet->cellRect(8, 1)).adjusted(2, 2, -2, -2);
    // The smaller of the two ratios makes the whole drawing fit without distortion. The sheet must
    // really shrink it, or there would be nothing to test.
    const qreal scale = std::min(box.width() / drawing.width(), box.height() / drawing.height());
    QVERIFY(scale < 1);
    const QSizeF size(drawing.width() * scale, drawing.height() * scale);
    const QRect target = QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size).toRect();
    // The smooth transformation averages the pixels that fall together, which gives the picture
    // the screen is measured against.
    const QImage expected = drawing.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The dimension line under the slab shows whole, as in the drawing
    // averaged down, not broken where a coarse scaling skips its rows.
    const QImage shown = shot.copy(target);
    // The ink of a line and the rows beside it (a line may fall between
    // two rows of pixels).
    auto inkAround = [](const QImage &image, int y) {
        qint64 ink = 0;
        for (int row = std::max(0, y - 2); row <= std::min(image.height() - 1, y + 2); ++row)
            for (int x = 0; x < image.width(); ++x)
                ink += 255 - qGray(image.pixel(x, row));
        return ink;
    };
    // Counts the clearly dark pixels of one row; the pale fringe that averaging leaves beside a
    // line does not count.
    auto darkInRow = [](const QImage &image, int y) {
        int dark = 0;
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
        return dark;
    };
    // Every long line across the drawing: the slab's edges and the line
    // that carries the length.
    int lines = 0;
    // Leaves out two rows at top and bottom, so that the five rows around y always lie inside the
    // picture.
    for (int y = 2; y < expected.height() - 2; ++y) {
        // Only rows dark over at least a third of the width count as lines: in a picture 300
        // pixels wide that takes 100. Digits and short strokes stay below it.
        if (darkInRow(expected, y) < target.width() / 3)
            continue;
        ++lines;
        // The screen must keep at least 80 % of the ink, written with whole numbers: for an
        // expected 1000, 800 passes and 799 does not. Skipped pixel rows would lose a thin line
        // almost entirely.
        QVERIFY2(inkAround(shown, y) * 10 >= inkAround(expected, y) * 8,
                 qPrintable(QStringLiteral("row %1: %2 of %3").arg(y).arg(inkAround(shown, y)).arg(inkAround(expected, y))));
    }
    // Without this the test would pass when no line was found and the loop compared nothing.
    QVERIFY(lines >= 2);
}

#include "tst_ordersheets.moc"
