/*
 * Shows small windows holding one captioned control and checks what inspectWindow reports about
 * them. The data-driven test runs each control kind at a narrow and a wide width and compares
 * whether any clipping was found. The other test gives a label ample room and looks only at
 * missing glyphs. Both wait for the window to be exposed before inspecting it.
 */
#include "windowinspection.h"

#include "platform/grid/sheetgrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The window tour relies on the caption check: it must report a caption
// wider than its control and pass one that fits.
class InspectionTests : public QObject
{
    Q_OBJECT

private slots:
    void aCaptionWiderThanItsControlIsReported_data();
    void aCaptionWiderThanItsControlIsReported();
    void aCharacterNoFontDrawsIsReported();
};

void InspectionTests::aCaptionWiderThanItsControlIsReported_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("clipped");
    for (const char *control : {"label", "button", "check", "frame", "header"}) {
        // Five kinds at two widths give ten rows, tagged like "label narrow"; 30 pixels must clip
        // the caption and 400 must not.
        QTest::newRow(QByteArray(control).append(" narrow").constData()) << QString::fromLatin1(control) << 30 << true;
        QTest::newRow(QByteArray(control).append(" wide").constData()) << QString::fromLatin1(control) << 400 << false;
    }
}

void InspectionTests::aCaptionWiderThanItsControlIsReported()
{
    QFETCH(QString, control);
    QFETCH(int, width);
    QFETCH(bool, clipped);
    const QString caption = QStringLiteral("原料属性添加(F6)");
    QWidget window;
    window.resize(600, 300);
    QWidget *w = nullptr;
    if (control == QLatin1String("label"))
        w = new QLabel(caption, &window);
    else if (control == QLatin1String("button"))
        w = new QPushButton(caption, &window);
    else if (control == QLatin1String("check"))
        w = new QCheckBox(caption, &window);
    else if (control == QLatin1String("frame"))
        w = new QGroupBox(caption, &window);
    else {
        // Any name not matched above, here "header", lands in this branch.
        auto *grid = new sheet::SheetGrid(&window);
        grid->applyListPreset();
        grid->setCols(3);
        grid->setRows(2);
        grid->setCellText(0, 1, caption);
        grid->setColumnWidth(1, width);
        w = grid;
    }
    // For the grid, the tested width is that of column 1, so the widget stays 500 wide and even
    // the 400 column fits inside it.
    w->setGeometry(0, 0, control == QLatin1String("header") ? 500 : width, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const WindowInspection seen = inspectWindow(&window);
    // Without this, a wide row would pass when no caption was found at all: 0 equals 0 and the
    // clipped list is empty.
    QVERIFY(seen.captions >= 1);
    QCOMPARE(seen.chineseCaptions, seen.captions);
    QCOMPARE(!seen.clipped.isEmpty(), clipped);
    QVERIFY(seen.missingGlyphs.isEmpty());
}

void InspectionTests::aCharacterNoFontDrawsIsReported()
{
    QWidget window;
    // A private-use character: no font on the machine has a glyph for it.
    auto *label = new QLabel(QStringLiteral("原料") + QChar(0xE000), &window);
    label->setGeometry(0, 0, 300, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const WindowInspection seen = inspectWindow(&window);
    // Exactly one entry, so the two ordinary characters before it must not add their own.
    QCOMPARE(seen.missingGlyphs.size(), 1);
}

QObject *makeInspectionTests()
{
    // Created without a parent, so the caller owns it.
    return new InspectionTests;
}

#include "tst_inspection.moc"
