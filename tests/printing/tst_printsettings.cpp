// The stored print settings as the preview applies them, and the page
// footer it writes.

#include "printfolder.h"

#include "core/setting.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "support/messagescript.h"
#include "printing/printsettings.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QTimer>

using namespace sheet;

namespace {

// What one member of the page setup reads, as a number.
double member(const PageSetup &ps, const QString &key)
{
    if (key == u"fx")
        return ps.orientation();
    if (key == u"papersize")
        return ps.paperSize();
    if (key == u"gridline")
        return ps.printGridlines;
    if (key == u"BlackAndWhite")
        return ps.blackAndWhite;
    if (key == u"sp_jz")
        return ps.centerHorizontally;
    if (key == u"cz_jz")
        return ps.centerVertically;
    if (key == u"left_bj")
        return ps.margin(Margin::Left);
    if (key == u"right_bj")
        return ps.margin(Margin::Right);
    if (key == u"top_bj")
        return ps.margin(Margin::Top);
    if (key == u"bottom_bj")
        return ps.margin(Margin::Bottom);
    if (key == u"page_top")
        return ps.margin(Margin::Header);
    // Reached for page_foot, the one key of the twelve not tested above.
    return ps.margin(Margin::Footer);
}

} // namespace

class PrintSettingsTests : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void shippedFileGivesDefaults();
    void missingFileAppliesNothing();
    void footer_data();
    void footer();
    void previewReportsAndStillOpens();
};

// Each row gives one key, its text in the file, the member's value afterwards and whether a
// problem is reported. Where one is reported, the member keeps its starting value.
void PrintSettingsTests::conversions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("expected");   // the member afterwards
    QTest::addColumn<bool>("reported");
    // Before each case the sheet is landscape, Letter, every switch on and
    // every margin 1.
    QTest::newRow("fx 1") << "fx" << "1" << 1.0 << false;
    QTest::newRow("fx 2") << "fx" << "2" << 2.0 << false;
    // Only 1 stands for portrait here; an empty value counts as landscape and isn't reported.
    QTest::newRow("fx empty") << "fx" << "" << 2.0 << false;
    // The file holds an index and the sheet a code one higher, so 8 gives 9; 256 is taken as it
    // is.
    QTest::newRow("paper 8") << "papersize" << "8" << 9.0 << false;
    QTest::newRow("paper 0") << "papersize" << "0" << 1.0 << false;
    QTest::newRow("paper 256") << "papersize" << "256" << 256.0 << false;
    QTest::newRow("paper 27") << "papersize" << "27" << 28.0 << false;
    // One is added before rounding: 7.5 + 1 is 8.5, which rounds to the even 8. Rounding first
    // would give 9.
    QTest::newRow("paper 7.5 to even") << "papersize" << "7.5" << 8.0 << false;
    // The highest index that works is 40; 41 is reported and Letter stays.
    QTest::newRow("paper 41 refused") << "papersize" << "41" << 1.0 << true;
    QTest::newRow("paper text") << "papersize" << "A4" << 1.0 << true;
    QTest::newRow("paper empty") << "papersize" << "" << 1.0 << true;
    QTest::newRow("grid 1") << "gridline" << "1" << 1.0 << false;
    QTest::newRow("grid 0") << "gridline" << "0" << 0.0 << false;
    QTest::newRow("grid False") << "gridline" << "False" << 0.0 << false;
    // A switch needs a number or a word such as False; empty text is refused and the switch stays
    // on.
    QTest::newRow("grid empty") << "gridline" << "" << 1.0 << true;
    QTest::newRow("mono text") << "BlackAndWhite" << "yes" << 1.0 << true;
    QTest::newRow("centre h 0") << "sp_jz" << "0" << 0.0 << false;
    // Any number but 0 turns a switch on, and 2 is not reported.
    QTest::newRow("centre v 2") << "cz_jz" << "2" << 1.0 << false;
    QTest::newRow("left 2.5") << "left_bj" << "2.5" << 2.5 << false;
    // A margin takes the number its text begins with: 2.5cm gives 2.5, 2,5 stops at the comma and
    // gives 2, and abc gives 0. None of these is reported.
    QTest::newRow("left 2.5cm") << "left_bj" << "2.5cm" << 2.5 << false;
    QTest::newRow("left comma") << "left_bj" << "2,5" << 2.0 << false;
    QTest::newRow("right letters") << "right_bj" << "abc" << 0.0 << false;
    QTest::newRow("top empty") << "top_bj" << "" << 0.0 << false;
    QTest::newRow("bottom 3") << "bottom_bj" << "3" << 3.0 << false;
    // A negative margin is refused, so the header keeps its 1.
    QTest::newRow("header negative") << "page_top" << "-1" << 1.0 << true;
    QTest::newRow("footer 0.8") << "page_foot" << "0.8" << 0.8 << false;
}

// Writes a file with a single key, applies it to a sheet whose members all have known values, then
// checks that member and the eleven others.
void PrintSettingsTests::conversions()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(double, expected);
    QFETCH(bool, reported);
    PrintFolder folder;
    folder.write(QStringLiteral("Basic_set.ini"), QStringLiteral("[print_set]\r\n%1=%2\r\n").arg(key, value).toUtf8());
    SheetModel m;
    PageSetup &ps = m.pageSetup();
    ps.setOrientation(2);
    ps.setPaperSize(1);
    ps.printGridlines = ps.blackAndWhite = ps.centerHorizontally = ps.centerVertically = true;
    for (int i = 0; i < 6; ++i)
        ps.setMargin(Margin(i), 1);
    // A copy, while ps is a reference into the model and sees what is applied.
    const PageSetup before = ps;
    QStringList reports;
    ApplyPrintSettings(m, [&reports](const QString &text) { reports << text; });
    QCOMPARE(reports.size(), reported ? 1 : 0);
    if (reported)
        QVERIFY(!reports.first().isEmpty());
    QCOMPARE(member(ps, key), expected);
    // Only that key's member changed.
    PageSetup other = ps;
    // The key under test is skipped; any other that differs from the copy was changed without
    // being in the file.
    for (const char *k : {"fx", "papersize", "gridline", "BlackAndWhite", "sp_jz", "cz_jz", "left_bj", "right_bj",
                             "top_bj", "bottom_bj", "page_top", "page_foot"})
        if (key != QLatin1String(k))
            QCOMPARE(member(other, QLatin1String(k)), member(before, QLatin1String(k)));
}

void PrintSettingsTests::shippedFileGivesDefaults()
{
    PrintFolder folder;
    SheetModel m;
    // Starts from landscape, so portrait afterwards must come from the file.
    m.pageSetup().setOrientation(2);
    QStringList reports;
    ApplyPrintSettings(m, [&reports](const QString &text) { reports << text; });
    QCOMPARE(reports, QStringList());
    const PageSetup &ps = m.pageSetup();
    QCOMPARE(ps.orientation(), 1);
    QCOMPARE(ps.paperSize(), 9);
    QVERIFY(!ps.printGridlines && !ps.blackAndWhite && !ps.centerHorizontally && !ps.centerVertically);
    // In centimetres, in the order of the Margin values.
    const double margins[6] = {2, 2, 3, 3, 2, 2};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(ps.margin(Margin(i)), margins[i]);
}

void PrintSettingsTests::missingFileAppliesNothing()
{
    PrintFolder folder;
    QVERIFY(QFile::remove(folder.file(QStringLiteral("Basic_set.ini"))));
    SheetModel m;
    m.pageSetup().setPaperSize(5);
    // Taken after paper 5 is set, so falling back to default values would show as a difference.
    const PageSetup before = m.pageSetup();
    QStringList reports;
    ApplyPrintSettings(m, [&reports](const QString &text) { reports << text; });
    QCOMPARE(reports, QStringList());
    QVERIFY(m.pageSetup() == before);
}

// The serial number appears only under the order sheet's title with its blanks exactly as written.
// The same title without them gets the plain footer, though its number cell is filled.
void PrintSettingsTests::footer_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("vendor");   // empty: the setting's default
    QTest::addColumn<QString>("footer");
    QTest::newRow("order sheet") << "生  产  指  令  单" << "20240101001" << "" << " Vorlune   SN:20240101001 &P/&N";
    QTest::newRow("no number") << "生  产  指  令  单" << "" << "" << " Vorlune   SN: &P/&N";
    QTest::newRow("title without blanks") << "生产指令单" << "20240101001" << "" << " Vorlune &P/&N";
    QTest::newRow("other sheet") << "原料使用量汇总统计表" << "" << "石材厂 电话 0571-1234" << " 石材厂 电话 0571-1234 &P/&N";
}

void PrintSettingsTests::footer()
{
    QFETCH(QString, title);
    QFETCH(QString, number);
    QFETCH(QString, vendor);
    QFETCH(QString, footer);
    PrintFolder folder;
    // Written only when the row names a text, so the other rows use the setting's default.
    if (!vendor.isEmpty())
        WriteSetting(VendorFooterTextSetting, vendor);
    SheetModel m;
    // Large enough for the number cell at row 2, column 6.
    m.reset(5, 8);
    m.setText(1, 1, title);
    m.setText(2, 6, number);
    QCOMPARE(PageFooterText(m), footer);
}

void PrintSettingsTests::previewReportsAndStillOpens()
{
    PrintFolder folder;
    // Two values can't be used, papersize=x and the empty gridline, while fx and left_bj are good
    // and must still be applied.
    folder.write(QStringLiteral("Basic_set.ini"), "[print_set]\r\nfx=2\r\npapersize=x\r\ngridline=\r\nleft_bj=4\r\n");
    form9001 *view = WindowRegistry::get<form9001>();
    view->show();
    view->Grid1->setCellText(1, 1, QStringLiteral("生  产  指  令  单"));
    view->Grid1->setCellText(2, 6, QStringLiteral("SN1"));
    MessageScript script;
    // One answer for each of the two problems, queued before the preview starts.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    bool previewed = false;
    // Declared before it is assigned, so that the lambda can pass itself to the timer again.
    std::function<void()> look;
    look = [&] {
        // The preview is modal and holds up trigger() until it closes. This check runs from its
        // event loop and rejects it; otherwise the test would hang here.
        if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            previewed = true;
            dialog->reject();
            return;
        }
        // No preview yet, perhaps because a message is still up: look again in 20 ms.
        QTimer::singleShot(20, view, look);
    };
    // Set before the trigger, as nothing after it runs while the preview is open.
    QTimer::singleShot(0, view, look);
    view->findChild<QAction *>(QStringLiteral("T_yl"))->trigger();
    QVERIFY(previewed);
    QCOMPARE(script.shown().size(), 2);
    for (const MessageScript::Shown &box : script.shown()) {
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.icon, MessageIcon::Exclamation);
    }
    const PageSetup &ps = view->Grid1->model()->pageSetup();
    QCOMPARE(ps.orientation(), 2);
    // The refused paper value leaves the sheet's own 9 in place.
    QCOMPARE(ps.paperSize(), 9);
    QCOMPARE(ps.margin(Margin::Left), 4.0);
    // The number comes from the cell at row 2, column 6, filled above.
    QCOMPARE(ps.footer, QStringLiteral(" Vorlune   SN:SN1 &P/&N"));
}

QObject *makePrintSettingsTests()
{
    return new PrintSettingsTests;
}

#include "tst_printsettings.moc"
