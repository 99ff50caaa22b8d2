/*
 * Checks what the sheet draws, on screen and into images: text inside its cells, borders, merged
 * blocks, pictures and fonts. A test fills a SheetGrid or a bare SheetModel and then reads the
 * result in one of three ways: pixels grabbed from the grid's viewport, pixels painted by
 * SheetRenderer into a QImage, or the text runs that sheetinspection::paintedRuns() records. A
 * grab needs the grid shown and exposed first. The pixel tests find text and dark lines through a
 * grey threshold, the run tests compare strings, font sizes and boxes.
 */
#include "fitcases.h"
#include "support/imagecompare.h"
#include "support/sheetinspection.h"

#include "platform/grid/fontsubstitutes.h"
#include "platform/grid/range.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"
#include "platform/grid/sheetrenderer.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QApplication>
#include <QBuffer>
#include <QFontInfo>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace sheet;

namespace {

// Dark text and strong lines count as ink; pale lines and light fills don't, such as the 239 grey
// used below. The test goes by brightness, not hue: pure red has a grey value of 87 and would
// count.
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 110;
}

// A list with two caption rows: 名称 and 客户 span both rows, "尺寸(mm)"
// spans the three size columns in row 0 with 长/宽/高 below it.
std::unique_ptr<SheetGrid> makeTwoRowHeaderList()
{
    // Builds the list that the overlap test and the golden image test share, so a change here also
    // changes what the stored picture must show.
    auto grid = std::make_unique<SheetGrid>();
    // The preset comes first so that the explicit settings after it win.
    grid->applyListPreset();
    grid->setCols(7);
    grid->setRows(2);
    // The two rows that exist here are both captions; the data rows are appended below them by
    // addItem().
    grid->setFixedRows(2);
    grid->setDefaultFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    // Columns 0 and 1 have no width, so the visible part starts at column 2 and the tests loop
    // from there. The visible columns add up to 266 units, less than the width of 314 set at the
    // end.
    const int widths[] = {0, 0, 70, 64, 44, 44, 44};
    for (int c = 0; c < 7; ++c)
        grid->setColumnWidth(c, widths[c]);
    grid->setRowHeight(0, 22);
    grid->setRowHeight(1, 22);
    // These two captions are put in the lower row before the merge, yet the merged block starts in
    // row 0. The overlap test wants ink in the block, so the text must survive the merge.
    grid->setCellText(1, 2, QStringLiteral("名称"));
    grid->setCellText(1, 3, QStringLiteral("客户"));
    grid->range(0, 2, 1, 2).merge();
    grid->range(0, 3, 1, 3).merge();
    grid->range(0, 4, 0, 6).merge();
    grid->setCellText(0, 4, QStringLiteral("尺寸(mm)"));
    grid->setCellText(1, 4, QStringLiteral("长"));
    grid->setCellText(1, 5, QStringLiteral("宽"));
    grid->setCellText(1, 6, QStringLiteral("高"));
    grid->range(0, 2, 1, 6).setAlignment(10);
    // With one decimal 800.25 shows as 800.3, a tie that goes up; the overlap test compares that
    // text.
    for (int c = 4; c <= 6; ++c) {
        grid->setColumnFormat(c, 5);
        grid->setColumnDecimals(c, 1);
    }
    // Tabs separate the cells, and the first field goes to column 1, which has no width. The name
    // thus lands in column 2, the customer in 3 and the sizes in 4 to 6.
    grid->addItem(QStringLiteral("T1\t人造石台面\t华东公司\t1200\t600\t20"));
    grid->addItem(QStringLiteral("T2\t窗台板\t李先生\t800.25\t300\t15"));
    grid->addItem(QStringLiteral("T3\t浴室柜面\t王女士\t1500\t550\t18"));
    grid->refresh();
    grid->resize(314, 132);
    return grid;
}

} // namespace

// aTextFitsItsCell() takes its rows from fitcase::addRows(), as the print test for cells does, so
// drawing and paper are held to the same cases and expectations.
class SheetRenderTests : public QObject
{
    Q_OBJECT

private slots:
    void twoRowHeaderListRendersWithoutOverlaps();
    void twoRowHeaderListMatchesTheGoldenImage();
    void bordersInsideMergedBlocksAreHidden();
    void scaledPainterGivesTheSameLayout();
    void picturesFitTheirBlockKeepingTheirShape();
    void sheetNamesMapToFontsWithChineseGlyphs_data();
    void sheetNamesMapToFontsWithChineseGlyphs();
    void printSheetShowsHeadingsBordersAndWrappedText();
    void aTextFitsItsCell_data() { fitcase::addRows(); }
    void aTextFitsItsCell();
    void aTypedLongNumberIsNeverCutOnScreen();
};

void SheetRenderTests::twoRowHeaderListRendersWithoutOverlaps()
{
    auto grid = makeTwoRowHeaderList();
    grid->show();
    // A window that isn't exposed yet may not have its final layout, so the grab waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    // Cell rectangles are in the viewport's coordinates and index this picture directly, which
    // holds at a device pixel ratio of 1.
    const QImage shot = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QDir::temp().filePath(QStringLiteral("vorlune-grid-list.png")));

    // Every text stays inside its cell: no ink on any column boundary, in
    // the data rows and in the caption rows.
    for (int c = 2; c < grid->cols(); ++c) {
        for (int r = 0; r < grid->rows(); ++r) {
            const QRect cell = grid->cellRect(r, c);
            for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
                QVERIFY2(!isInk(shot.pixel(cell.left(), y)), qPrintable(QStringLiteral("ink on the left edge of %1,%2").arg(r).arg(c)));
                QVERIFY2(!isInk(shot.pixel(cell.right(), y)), qPrintable(QStringLiteral("ink on the right edge of %1,%2").arg(r).arg(c)));
            }
        }
    }
    // Every text cell shows something.
    for (int r = 0; r < grid->rows(); ++r) {
        for (int c = 2; c < grid->cols(); ++c) {
            // Cells covered by a merge are skipped, as their block is tested once at its top-left
            // cell: (1, 2) lies in the block that starts at (0, 2). The QPoint is column first,
            // then row.
            if (grid->model()->blockAt(r, c).topLeft() != QPoint(c, r))
                continue;
            // One pixel less on each side keeps the cell's lines out of the count.
            const QRect cell = grid->cellRect(r, c).adjusted(1, 1, -1, -1);
            int ink = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    ink += isInk(shot.pixel(x, y)) ? 1 : 0;
            QVERIFY2(ink > 4, qPrintable(QStringLiteral("cell %1,%2 shows nothing").arg(r).arg(c)));
        }
    }
    // The caption merged over two rows has no line between them, the single
    // captions below "尺寸(mm)" do.
    const QColor line = grid->listColor(6);
    const QRect twoRows = grid->cellRect(0, 2);
    // The last pixel row of row 0, where the line under it is drawn. For the merged caption this
    // height is the middle of the block, for the size columns the border between two captions.
    const int midY = grid->cellRect(1, 4).top() - 1;
    QVERIFY(QColor(shot.pixel(twoRows.left() + 3, midY)) != line);
    QCOMPARE(QColor(shot.pixel(grid->cellRect(1, 4).left() + 3, midY)), line);
    // Numbers show their decimal and sit on the right.
    QCOMPARE(grid->displayText(3, 4), QStringLiteral("800.3"));
}

void SheetRenderTests::twoRowHeaderListMatchesTheGoldenImage()
{
    auto grid = makeTwoRowHeaderList();
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    const QImage shot = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The path starts at the source tree named by the environment variable, so the test can run
    // from any build directory. Without the variable the path is relative and the picture is
    // normally not found.
    const QString golden = QDir(qEnvironmentVariable("VORLUNE_SOURCE_DIR")).filePath(QStringLiteral("tests/grid/golden/twoRowHeaderList.png"));
    const QImage expected(golden);
    // A missing picture is a failure, not a skip. The current rendering is saved and its path
    // reported, so it can be looked at and stored as the golden image.
    if (expected.isNull()) {
        const QString actual = QDir::temp().filePath(QStringLiteral("twoRowHeaderList.png"));
        shot.save(actual);
        QFAIL(qPrintable(QStringLiteral("no golden image at %1; this run's image is %2").arg(golden, actual)));
    }
    // The sizes are compared first, so a changed layout is reported as such and not as a share of
    // differing pixels.
    QCOMPARE(shot.size(), expected.size());
    // Loose: glyph shapes may differ between font versions; layout, colours,
    // lines and merges may not.
    const double share = DifferingShare(shot, expected, 60);
    QVERIFY2(share < 0.03, qPrintable(QStringLiteral("%1% of the image differs").arg(share * 100, 0, 'f', 1)));
}

void SheetRenderTests::bordersInsideMergedBlocksAreHidden()
{
    SheetModel m;
    m.setCols(5);
    m.setRows(5);
    // Equal cells of 40 x 20 make the positions easy to work out: cell (r, c) starts at x = 40c, y
    // = 20r. The 3 x 3 range therefore covers x 40 to 160 and y 20 to 80.
    for (int i = 0; i < 5; ++i) {
        m.setColumnWidth(i, 40);
        m.setRowHeight(i, 20);
    }
    Range block(&m, 1, 1, 3, 3);
    for (Edge e : {Edge::InsideHorizontal, Edge::InsideVertical, Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
        block.setBorder(e, Line::Thin);
    // Merged after the borders were set, so the inner lines are already there and the renderer has
    // to leave them out.
    Range(&m, 1, 1, 2, 2).merge();

    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    SheetRenderer(m).paint(&p, QRect(0, 0, 5, 5), QPointF(0, 0), RenderOptions());
    // The painter is ended before the picture's pixels are read.
    p.end();

    const auto black = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 80; };
    QVERIFY(!black(80, 30));   // vertical line inside the merged block (x 40..120, y 20..60)
    QVERIFY(!black(60, 40));   // horizontal line inside it
    QVERIFY(black(40, 30));    // the block's left edge
    // Same x as the first point but one row below the block: this shows that the line is missing
    // only where cells are merged.
    QVERIFY(black(80, 70));    // the vertical line in row 3, outside the block
    QVERIFY(black(160, 50));   // the outline's right edge
    QVERIFY(black(60, 60));    // the line below the block
}

void SheetRenderTests::scaledPainterGivesTheSameLayout()
{
    SheetModel m;
    m.setCols(4);
    m.setRows(4);
    m.setColumnWidth(1, 50);
    m.setRowHeight(2, 30);
    Range(&m, 1, 1, 2, 2).setBackColor(QColor(255, 0, 0));

    // Paints the sheet with the painter scaled and the picture enlarged to match. The origin (10,
    // 5) is in sheet units, so it must scale too.
    auto render = [&m](qreal scale) {
        QImage image(int(300 * scale), int(120 * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(scale, scale);
        SheetRenderer(m).paint(&p, QRect(0, 0, 4, 4), QPointF(10, 5), RenderOptions());
        return image;
    };
    const QImage one = render(1);
    const QImage three = render(3);
    // Red block: columns 1..2 (x 10+64 .. 10+64+50+64), rows 1..2 (y 5+20 .. 5+20+20+30).
    const QRect red(QPoint(74, 25), QPoint(74 + 114 - 1, 25 + 50 - 1));
    // The corners show a shift of a single unit, which the centre alone would hide. At scale 3 a
    // unit is 3 x 3 pixels and QPoint(1, 1) picks the middle one: (74, 25) is read at (223, 76).
    for (const QPoint &pt : {red.topLeft(), red.bottomRight(), red.center()}) {
        QCOMPARE(QColor(one.pixel(pt)), QColor(255, 0, 0));
        QCOMPARE(QColor(three.pixel(pt * 3 + QPoint(1, 1))), QColor(255, 0, 0));
    }
    // The unit diagonally outside the corner must stay white in both pictures, so the block isn't
    // drawn too large.
    QCOMPARE(QColor(one.pixel(red.topLeft() - QPoint(1, 1))), QColor(Qt::white));
    QCOMPARE(QColor(three.pixel((red.topLeft() - QPoint(1, 1)) * 3)), QColor(Qt::white));
}

void SheetRenderTests::picturesFitTheirBlockKeepingTheirShape()
{
    SheetModel m;
    m.setCols(4);
    m.setRows(3);
    for (int c = 0; c < 4; ++c)
        m.setColumnWidth(c, 50);
    m.setRowHeight(1, 60);
    QImage picture(40, 20, QImage::Format_RGB32);   // 2:1, blue
    picture.fill(QColor(0, 0, 255));
    // The image store is given encoded bytes, so the picture is written as a PNG into memory
    // first.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QVERIFY(m.images().addData(png, QStringLiteral("{task}")));
    Range(&m, 1, 1, 1, 3).merge();                      // block 150 x 60 at (50, 20)
    m.setImageKey(1, 1, QStringLiteral("{task}"));
    m.setImageKey(2, 1, QStringLiteral("{unknown}"));   // shows nothing

    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    SheetRenderer(m).paint(&p, QRect(0, 0, 4, 3), QPointF(0, 0), RenderOptions());
    p.end();
    // Inside 2 units: 146 x 56 gives 112 x 56 at 2:1, centred.
    const auto blue = [&image](int x, int y) { return QColor(image.pixel(x, y)) == QColor(0, 0, 255); };
    // Centred on (125, 50), the picture covers x 69 to 181 and y 22 to 78. So 70 and 180 are blue
    // while 65 and 185 are not, and y 23 is blue while 21 is not. A picture stretched to the block
    // would fail at 65 and 185.
    QVERIFY(blue(125, 50));
    QVERIFY(blue(125 - 55, 50));
    QVERIFY(blue(125 + 55, 50));
    QVERIFY(!blue(125 - 60, 50));
    QVERIFY(!blue(125 + 60, 50));
    QVERIFY(blue(125, 23));
    QVERIFY(!blue(125, 21));
    // y 90 is in row 2, whose key isn't in the store: nothing is drawn there, nor does the picture
    // above spill into it.
    for (int x = 50; x < 200; x += 10)
        QVERIFY(!blue(x, 90));
}

void SheetRenderTests::sheetNamesMapToFontsWithChineseGlyphs_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("song") << QStringLiteral("宋体");
    QTest::newRow("tahoma") << QStringLiteral("Tahoma");
    QTest::newRow("courier") << QStringLiteral("Courier New");
}

void SheetRenderTests::sheetNamesMapToFontsWithChineseGlyphs()
{
    QFETCH(QString, name);

    // The substitutes must be registered before the fonts are created and looked up.
    installFontSubstitutes();
    const QFont font(name, 9);
    // The family the system really picks for the name comes first, then the substitutes; one of
    // them with the glyph is enough.
    const QStringList chain = QStringList{QFontInfo(font).family()} + QFont::substitutes(name);
    bool chinese = false;
    for (const QString &family : chain)
        chinese = chinese || QRawFont::fromFont(QFont(family, 9)).supportsCharacter(U'料');
    QVERIFY2(chinese, qPrintable(chain.join(u',')));
    // Substitutes are wanted even where the named font is installed, so the result doesn't hang on
    // one machine's fonts.
    QVERIFY(!QFont::substitutes(name).isEmpty());
}

void SheetRenderTests::printSheetShowsHeadingsBordersAndWrappedText()
{
    SheetGrid grid;
    grid.applySheetPreset();
    grid.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    grid.setCols(6);
    grid.setRows(6);
    grid.setColumnWidth(0, 30);
    for (int c = 1; c < 6; ++c)
        grid.setColumnWidth(c, 60);
    grid.setRowHeight(1, 40);
    // The title block is row 1, columns 1 to 5; the wrapped text further down gets rows 2 and 3 of
    // columns 1 and 2, 120 units wide. Its 12 full-width characters at 9 points need about 144, so
    // one line can't hold them.
    grid.range(1, 1, 1, 5).merge();
    grid.setCellText(1, 1, QStringLiteral("生  产  指  令  单"));
    grid.range(1, 1, 1, 1).setFontSize(14);
    grid.range(1, 1, 1, 1).setFontBold(true);
    grid.range(1, 1, 1, 1).setAlignment(10);
    grid.range(2, 1, 3, 2).merge();
    grid.range(2, 1, 2, 1).setWrapText(true);
    grid.range(2, 1, 2, 1).setAlignment(5);
    grid.setCellText(2, 1, QStringLiteral("工艺说明：边角打磨后抛光"));
    grid.range(2, 3, 2, 5).setBackColor(QColor(239, 239, 239));
    grid.setCellText(2, 3, QStringLiteral("生产单号"));
    Range all = grid.range(1, 1, 4, 5);
    // Inner lines are thin and the outline thick, set over ranges that are merged already; the
    // inner ones must not show inside the title.
    for (Edge e : {Edge::InsideHorizontal, Edge::InsideVertical})
        all.setBorder(e, Line::Thin);
    for (Edge e : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
        all.setBorder(e, Line::Thick);
    grid.resize(360, 160);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QDir::temp().filePath(QStringLiteral("vorlune-grid-sheet.png")));

    // Empty fixed cells show the headings; row 0 and column 0 stay unwritten.
    QCOMPARE(grid.cellText(0, 1), QString());
    // The cell has no text of its own, so ink in it can only be the heading. The inset of 2 pixels
    // keeps the lines out.
    int headingInk = 0;
    const QRect a = grid.cellRect(0, 1).adjusted(2, 2, -2, -2);
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            headingInk += isInk(shot.pixel(x, y)) ? 1 : 0;
    QVERIFY(headingInk > 3);
    // The thick outline is drawn; no line runs through the merged title.
    const QRect title = grid.cellRect(1, 1);
    QVERIFY(isInk(shot.pixel(title.left(), title.center().y())));
    // Any cell of a merged block gives the rectangle of the whole block.
    QCOMPARE(grid.cellRect(1, 2), title);
    // Where column 2 would start, 3 pixels below the title's top and so above its centred text:
    // ink here would be a border inside the block.
    QVERIFY(!isInk(shot.pixel(int(grid.model()->columnOffset(2)), title.top() + 3)));
    // The wrapped text uses more than one line of its block.
    const QRect wrapped = grid.cellRect(2, 1).adjusted(1, 1, -1, -1);
    // Counts pixel rows that hold ink. A line in a 12 pixel font can't fill more than 16 of them,
    // so a higher count proves a second line.
    int inkRows = 0;
    for (int y = wrapped.top(); y <= wrapped.bottom(); ++y) {
        bool ink = false;
        for (int x = wrapped.left() + 1; x < wrapped.right() && !ink; ++x)
            ink = isInk(shot.pixel(x, y));
        inkRows += ink ? 1 : 0;
    }
    QVERIFY2(inkRows > 16, qPrintable(QString::number(inkRows)));
}

// What the renderer draws for a cell, recorded at the printer's resolution
// in the font it draws in.
void SheetRenderTests::aTextFitsItsCell()
{
    const fitcase::Case fit = fitcase::fetch();
    const auto &[text, width, height, align, wrap, numberFormat, expect] = fit;
    installFontSubstitutes();
    SheetModel m;
    fitcase::build(m, fit);
    const QList<sheetinspection::Run> runs = sheetinspection::paintedRuns(m, QRect(1, 1, 1, 1));
    QVERIFY(!runs.isEmpty());
    // Recorded boxes are in printer pixels and widths in units of 1/96 inch; s converts between
    // them.
    const qreal s = sheetinspection::PrinterDpi / 96.0;
    const QRectF cell(0, 0, width * s, height * s);
    // Text keeps 2 units from the left and right edges. One printer pixel on each side is allowed
    // for rounding.
    const QRectF inner = cell.adjusted(2 * s - 1, -1, -2 * s + 1, 1);
    QString shown;
    // The pieces are joined to the text as shown. Lines of one cell must share one font size, so
    // the first run's size can stand for them all.
    for (const sheetinspection::Run &run : runs) {
        shown += run.text;
        QCOMPARE(run.font.pixelSize(), runs.first().font.pixelSize());
    }
    // The size is in sheet units: 9 points are 12, and the floor of 6 points is 8.
    const int px = runs.first().font.pixelSize();
    const QString whole = m.displayText(1, 1);
    auto inside = [&] {
        for (const sheetinspection::Run &run : runs) {
            if (!inner.contains(run.box))
                return false;
        }
        return true;
    };
    switch (expect) {
    case fitcase::Expect::Whole:
        QCOMPARE(px, 12);
        QCOMPARE(shown, whole);
        QVERIFY(inside());
        break;
    case fitcase::Expect::Smaller:
        // 8 to 11: reduced, but not below the floor, and with no character lost.
        QVERIFY2(px >= 8 && px < 12, qPrintable(QString::number(px)));
        QCOMPARE(shown, whole);
        QVERIFY(inside());
        break;
    case fitcase::Expect::Marks:
        QVERIFY(QRegularExpression(QStringLiteral("^#+$")).match(shown).hasMatch());
        QVERIFY(inside());
        break;
    case fitcase::Expect::Wrapped:
        QCOMPARE(px, 12);
        QVERIFY(runs.size() >= 2);
        QCOMPARE(shown, whole);
        QVERIFY(inside());
        break;
    case fitcase::Expect::Cut: {
        // At the floor, from the left edge on, whatever the alignment: the
        // whole characters that fit and "…" saying the rest is left out.
        QCOMPARE(px, 8);
        QCOMPARE(runs.size(), 1);
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        const QString start = shown.chopped(1);
        // Something must be left of the text, and something must be missing, or the "…" would be
        // wrong.
        QVERIFY(!start.isEmpty() && start.size() < whole.size());
        QVERIFY(whole.startsWith(start));
        // A character outside the basic plane takes two QChars; a cut between them would leave
        // half a character.
        QVERIFY(!start.back().isHighSurrogate());
        QVERIFY(inside());
        QVERIFY(std::abs(runs.first().box.left() - 2 * s) <= 1);
        // The gap at the right must be under 8 units, about one full-width character at the floor
        // size.
        QVERIFY(runs.first().box.right() > inner.right() - 8 * s);
        // After its last whole character: one more does not fit.
        const QString next = whole.mid(start.size(), whole.at(start.size()).isHighSurrogate() ? 2 : 1);
        // The metrics are in sheet units, so the width is multiplied by s before it is compared
        // with the box in printer pixels.
        const QFontMetricsF fm(runs.first().font);
        QVERIFY(fm.horizontalAdvance(start + next + QChar(0x2026)) * s > inner.width() - 2);
        break;
    }
    case fitcase::Expect::CutLines:
        // The lines the box holds, each whole; no half line at the bottom.
        QCOMPARE(px, 8);
        QVERIFY(runs.size() >= 2);
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(whole.startsWith(shown.chopped(1)));
        QVERIFY(inside());
        break;
    }
}

// The print view's sheet on screen: a long number typed into a narrow cell
// shows whole in a smaller font or, in a number column, as # marks, never
// its last digits only; a code of digits is a text and is cut with "…".
void SheetRenderTests::aTypedLongNumberIsNeverCutOnScreen()
{
    installFontSubstitutes();
    SheetGrid grid;
    grid.applySheetPreset();
    grid.setSheetMode(true);
    grid.setDefaultFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    grid.resize(400, 200);
    grid.setRows(5);
    grid.setCols(5);
    grid.setColumnWidth(1, 40);
    grid.setColumnWidth(2, 40);
    // No row number beside the row, so any ink left of the cell is the number's.
    grid.setCellText(1, 0, QStringLiteral(" "));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The typed number goes to this cell, column 1 of row 1, which is 40 units wide. Less 2 on
    // each side that leaves 36 for "1224.00".
    grid.setCurrentCell(1, 1);
    // The first key opens the editor, which takes the rest.
    QTest::keyClick(grid.viewport(), Qt::Key_1);
    QLineEdit *editor = grid.findChild<QLineEdit *>();
    QVERIFY(editor);
    // The "1" that opened the editor is already in it, so these keys complete "1224.00". Return
    // commits the text, which QTRY_COMPARE waits for.
    QTest::keyClicks(editor, QStringLiteral("224.00"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid.cellText(1, 1), QStringLiteral("1224.00"));
    // Column 2 is made a number column, so its long value must turn into # marks. Column 1 is not,
    // which is why the digits in row 2 count as text.
    grid.setColumnNumber(2, true);
    grid.setCellText(1, 2, QStringLiteral("9999999.99"));
    grid.setCellText(2, 1, QStringLiteral("123456789012"));
    // Moves the current cell away, so its frame or an editor can't be taken for ink of the cells
    // under test.
    grid.setCurrentCell(3, 3);
    QApplication::processEvents();
    const QImage shot = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect one = grid.cellRect(1, 1);
    const QRect two = grid.cellRect(1, 2);
    // Ink of cell 1 stays inside it: the first digit is not pushed out on the left.
    auto inkColumns = [&shot](const QRect &band) {
        // Returns the first and last pixel column with ink in the band, over the picture's whole
        // width. Both stay -1 when there is none, and the check against the cell's left edge then
        // fails.
        int first = -1;
        int last = -1;
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = band.top() + 2; y < band.bottom() - 1; ++y) {
                if (isInk(shot.pixel(x, y))) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        }
        return std::pair{first, last};
    };
    // Both cells are measured together, since they touch: ink must not leave the pair on the left
    // or the right. The runs below tell which text is whose.
    const auto [first, last] = inkColumns(one.united(two));
    QVERIFY(first >= one.left());
    QVERIFY2(last <= two.right(), qPrintable(QStringLiteral("%1 %2 %3").arg(first).arg(last).arg(two.right())));
    SheetModel &m = *grid.model();
    // The rectangles are column, row, width, height: (1, 1) is the typed number, (2, 1) the number
    // column, and (1, 2) further down the code in row 2.
    const QList<sheetinspection::Run> runsOne = sheetinspection::paintedRuns(m, QRect(1, 1, 1, 1));
    const QList<sheetinspection::Run> runsTwo = sheetinspection::paintedRuns(m, QRect(2, 1, 1, 1));
    // The count is checked before first() is used, which needs a list that isn't empty.
    QCOMPARE(runsOne.size(), 1);
    QCOMPARE(runsOne.first().text, QStringLiteral("1224.00"));
    QVERIFY(runsOne.first().font.pixelSize() < 12);
    QCOMPARE(runsTwo.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^#+$")).match(runsTwo.first().text).hasMatch());
    const QList<sheetinspection::Run> runsCode = sheetinspection::paintedRuns(m, QRect(1, 2, 1, 1));
    QCOMPARE(runsCode.size(), 1);
    QVERIFY(runsCode.first().text.endsWith(QChar(0x2026)));
    QVERIFY(QStringLiteral("123456789012").startsWith(runsCode.first().text.chopped(1)));
}

// Gives callers outside this file a new test object without a parent; they own it.
QObject *makeSheetRenderTests()
{
    return new SheetRenderTests;
}

#include "tst_sheetrender.moc"
