// What the order sheets' templates make room for: a material's model
// number and size (规格) of 12 characters and a product name of 20,
// printed whole in the plain and the graphic sheet, the sheet no wider
// than its page.

#include "support/sheetfixtures.h"
#include "support/sheetinspection.h"

#include "platform/grid/sheetrenderer.h"
#include "printing/printsettings.h"

#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace sheetfixture;

namespace {

// A product name of 20 characters.
const QString longProductName = QStringLiteral("人造石英石台面板加厚型特制款加长版本型号");

// The fixture's largest material line with its model number and
// size (规格) replaced.
QVariantList materialLine(const QString &model, const QString &size)
{
    QVariantList line = extreme::formulaLine(1, 100.0);
    line[6] = model;
    line[7] = size;
    return line;
}

// The block of the sheet whose text is `text`, or an empty rectangle.
QRect blockHolding(const sheet::SheetModel &model, const QString &text)
{
    for (int r = model.fixedRows(); r < model.rows(); ++r) {
        for (int c = model.fixedCols(); c < model.cols(); ++c) {
            if (model.text(r, c) == text)
                return model.blockAt(r, c);
        }
    }
    return {};
}

} // namespace

class OrderTemplateTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }

    void longValuesPrintWhole_data();
    void longValuesPrintWhole();
    void sheetOfLongValuesPrintsOnOnePage_data();
    void sheetOfLongValuesPrintsOnOnePage();
};

void OrderTemplateTests::longValuesPrintWhole_data()
{
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("value");      // the one of the three looked at
    QTest::addColumn<double>("points");      // the smallest size it may be drawn in
    const QString spec12 = QStringLiteral("40-70目/25公斤桶");
    for (bool graphic : {false, true}) {
        const char *sheet = graphic ? "graphic" : "plain";
        // Short model numbers on one line at the template's font.
        for (const char *model : {"UPR-196", "SQ-4070", "MEKP-M50"}) {
            QTest::addRow("%s: model number %s", sheet, model)
                << graphic << QString::fromLatin1(model) << QStringLiteral("GG1") << QStringLiteral("石英石板")
                << QString::fromLatin1(model) << 9.0;
        }
        // Twelve characters take two lines of a material row, a little
        // smaller than the template's font, which needs more height.
        QTest::addRow("%s: model number of 12 characters", sheet)
            << graphic << QStringLiteral("MEKP-M50-12A") << QStringLiteral("GG1") << QStringLiteral("石英石板")
            << QStringLiteral("MEKP-M50-12A") << 8.0;
        QTest::addRow("%s: size (规格) of 12 characters", sheet)
            << graphic << QStringLiteral("XH1") << spec12 << QStringLiteral("石英石板") << spec12 << 8.0;
        // Twenty characters on two lines of the header at its own font.
        QTest::addRow("%s: product name of 20 characters", sheet)
            << graphic << QStringLiteral("XH1") << QStringLiteral("GG1") << longProductName << longProductName << 9.0;
    }
}

void OrderTemplateTests::longValuesPrintWhole()
{
    QFETCH(bool, graphic);
    QFETCH(QString, model);
    QFETCH(QString, size);
    QFETCH(QString, product);
    QFETCH(QString, value);
    QFETCH(double, points);
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    SheetFolder folder;
    Form4001 *window = openFixedOrder(reorderedCaptions, {materialLine(model, size)});
    QVERIFY(window);
    chooseProduct(window);
    window->Text.at(5)->setText(product);
    window->AddTask(extreme::task(1));
    QTest::keyClick(window->Grid1, graphic ? Qt::Key_F10 : Qt::Key_F9);
    sheet::SheetGrid *grid = printSheet();
    QVERIFY(grid);
    const sheet::SheetModel &sheet = *grid->model();

    // As wide as the page: printed at its own size.
    QCOMPARE(sheet::SheetRenderer(sheet).printScale(sheet.pageSetup()), 1.0);
    const QRect block = blockHolding(sheet, value);
    QVERIFY2(!block.isEmpty(), qPrintable(value));
    const sheet::SheetRenderer renderer(sheet);
    const QRectF rect = renderer.blockRect(block, block, QPointF());
    const qreal k = sheetinspection::PrinterDpi / 96.0;
    const QRectF box(rect.topLeft() * k, rect.size() * k);
    QString shown;
    for (const sheetinspection::Run &run : sheetinspection::paintedRuns(sheet, block)) {
        shown += run.text;
        const qreal drawn = run.font.pixelSize() * 72.0 / 96.0;
        QVERIFY2(drawn >= points, qPrintable(QStringLiteral("\"%1\" drawn at %2 pt").arg(run.text).arg(drawn)));
        // One device pixel of rounding either way.
        QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(run.box),
                 qPrintable(QStringLiteral("\"%1\" outside its block").arg(run.text)));
    }
    QCOMPARE(sheetinspection::withoutSpaces(shown), sheetinspection::withoutSpaces(value));
}

void OrderTemplateTests::sheetOfLongValuesPrintsOnOnePage_data()
{
    QTest::addColumn<bool>("graphic");
    QTest::newRow("plain") << false;
    QTest::newRow("graphic") << true;
}

// Three materials of long model numbers and sizes (规格) and a long
// product name: every cell whole, on one page, the texts read back from
// the PDF.
void OrderTemplateTests::sheetOfLongValuesPrintsOnOnePage()
{
    QFETCH(bool, graphic);
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    SheetFolder folder;
    const QStringList models{QStringLiteral("UPR-196"), QStringLiteral("SQ-4070"), QStringLiteral("MEKP-M50")};
    QList<QVariantList> lines;
    for (int n = 1; n <= 3; ++n) {
        QVariantList line = materialLine(models.at(n - 1), QStringLiteral("40-70目/25公斤桶"));
        line[0] = testCode(200 + n);
        line[1] = QStringLiteral("0%1").arg(n);
        line[5] = n == 1 ? 50.0 : 25.0;
        lines.append(line);
    }
    Form4001 *window = openFixedOrder(reorderedCaptions, lines);
    QVERIFY(window);
    chooseProduct(window);
    window->Text.at(5)->setText(longProductName);
    window->AddTask(extreme::task(1));
    window->AddTask(extreme::task(2));
    QTest::keyClick(window->Grid1, graphic ? Qt::Key_F10 : Qt::Key_F9);
    sheet::SheetGrid *grid = printSheet();
    QVERIFY(grid);
    sheet::SheetModel &sheet = *grid->model();
    const sheetinspection::Result result = sheetinspection::inspect(sheet, graphic ? QStringLiteral("graphic") : QStringLiteral("plain"));
    QVERIFY2(result.faults.isEmpty(), qPrintable(result.faults.join(u'\n')));

    QTemporaryDir dir;
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    const QString pdf = QDir(shots.isEmpty() ? dir.path() : shots)
                            .filePath(graphic ? QStringLiteral("graphic-long-values.pdf") : QStringLiteral("plain-long-values.pdf"));
    sheet.pageSetup().footer = PageFooterText(sheet);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QVERIFY(sheet::SheetRenderer(sheet).print(&printer));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString printed = sheetinspection::withoutSpaces(QString::fromUtf8(text.readAllStandardOutput()));
    for (const QString &model : models)
        QVERIFY2(printed.contains(model), qPrintable(printed));
    QVERIFY2(printed.contains(longProductName), qPrintable(printed));
}

QObject *makeOrderTemplateTests()
{
    return new OrderTemplateTests;
}

#include "tst_ordertemplates.moc"
