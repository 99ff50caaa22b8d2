/*
 * Checks the sheet model and its helpers through public calls: a test builds its own sheet,
 * changes it, and compares what the sheet then reports. Tables of cases come from the functions
 * ending in _data, whose column names and types must match the QFETCH lines of the paired test. No
 * test shares state with another, so they can run in any order. Model calls take the row first and
 * the column second, while QRect and QPoint carry the column as x and the row as y. The moc
 * include at the end is needed because the QObject class is declared in a .cpp file.
 */
#include "platform/grid/colorvalue.h"
#include "platform/grid/gridtypes.h"
#include "platform/grid/numberdisplay.h"
#include "platform/grid/range.h"
#include "platform/grid/sheetmodel.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

using namespace sheet;

namespace {

// A list laid out as the loaders do: hidden columns 0 and 1, captions in row 0.
void fillGrid(SheetModel &m, int rows, int cols)
{
    m.setCols(cols);
    m.setRows(rows);
    // The text of a cell is its own row and column, so after a shift, cut or move the text tells
    // where the cell came from: "4,3" read at row 3 means that row 4 moved up by one.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m.setText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a _data partner runs once per table row,
// and the others run once.
class SheetModelTests : public QObject
{
    Q_OBJECT

private slots:
    void rowCutsAndGrowthKeepOnlyWhatFits_data();
    void rowCutsAndGrowthKeepOnlyWhatFits();
    void columnCutsDropContentWidthsAndFormats_data();
    void columnCutsDropContentWidthsAndFormats();
    void countsBelowTheFixedOnesAreRefused();

    void addItemFillsFromColumnOne_data();
    void addItemFillsFromColumnOne();
    void addItemRaisesNoCellChange();

    void cellChangedComesOnlyForChangingWrites_data();
    void cellChangedComesOnlyForChangingWrites();

    void mergedBlockReadsAndWritesThroughItsFirstCell();
    void mergeKeepsTheTextWrittenBelowVisible();
    void mergeReplacesOverlappingMerges();
    void removingRowsShrinksAndShiftsMerges();
    void rangeStructureCommandsShiftEverything_data();
    void rangeStructureCommandsShiftEverything();

    void bordersLastSettingWins();
    void rangeEdgesWriteTheRightSegments_data();
    void rangeEdgesWriteTheRightSegments();

    void alignmentCodesDecode_data();
    void alignmentCodesDecode();
    void invalidAlignmentChangesNothing();
    void cellAlignmentOverridesColumnAlignment();

    void numberColumnShowsDecimalsButKeepsTheText_data();
    void numberColumnShowsDecimalsButKeepsTheText();

    void colorValuesHaveRedInTheLowByte_data();
    void colorValuesHaveRedInTheLowByte();

    void movingAColumnMovesItsCellsAndSettings();
    void movingIntoAMultiColumnMergeIsRefused();
    void sortMovesWholeRowsAndReportsOldRows_data();
    void sortMovesWholeRowsAndReportsOldRows();
    void sortIsRefusedWhileDataRowsHoldMerges();

    void hugeRowCountsCostNothingUntilUsed();
    void columnTextsReadARowRange();
    void missingPictureAddsNothing();
};

// Row 0 is a fixed caption row, so 1 is the smallest count tried here. The expected height follows
// from 30 + r for kept rows and is the default 20 for appended ones.
void SheetModelTests::rowCutsAndGrowthKeepOnlyWhatFits_data()
{
    QTest::addColumn<int>("newRows");
    QTest::addColumn<QString>("lastText");     // text of row newRows - 1, column 3
    QTest::addColumn<int>("lastHeight");
    QTest::addColumn<int>("merges");

    // 6 rows x 4 cols; row heights 30 + r; merges (1,1)-(2,2) and (3,1)-(5,2).
    QTest::newRow("cut to 1 keeps the caption row") << 1 << "0,3" << 30 << 0;
    // Rows 0..3 remain. The merge over rows 3..5 would lose two of its rows and is dropped whole
    // rather than shortened, while the one over rows 1..2 stays, so one merge is left.
    QTest::newRow("cut inside the second merge drops it") << 4 << "3,3" << 33 << 1;
    QTest::newRow("same count keeps everything") << 6 << "5,3" << 35 << 2;
    QTest::newRow("growth appends empty default rows") << 8 << "" << 20 << 2;
}

void SheetModelTests::rowCutsAndGrowthKeepOnlyWhatFits()
{
    QFETCH(int, newRows);
    QFETCH(QString, lastText);
    QFETCH(int, lastHeight);
    QFETCH(int, merges);

    SheetModel m;
    fillGrid(m, 6, 4);
    for (int r = 0; r < 6; ++r)
        m.setRowHeight(r, 30 + r);
    // The four-number QRect is left, top, width, height: this one covers columns 1..2 and rows
    // 1..2, the next one columns 1..2 and rows 3..5. Column 3 stays outside both, so the texts
    // read there are not redirected to a merge.
    m.merge(QRect(1, 1, 2, 2));
    m.merge(QRect(1, 3, 2, 3));

    QVERIFY(m.setRows(newRows));
    QCOMPARE(m.rows(), newRows);
    QCOMPARE(m.text(newRows - 1, 3), lastText);
    QCOMPARE(m.rowHeight(newRows - 1), lastHeight);
    QCOMPARE(int(m.merges().size()), merges);
    // Cut rows come back empty.
    m.setRows(8);
    QCOMPARE(m.text(7, 3), QString());
    // After a cut to 4 and growth to 8, row 4 is a new row with no text and height 20. After a cut
    // to 6 it was never removed and still has "4,3" and height 34.
    QCOMPARE(m.text(4, 3), newRows > 4 ? QStringLiteral("4,3") : QString());
    QCOMPARE(m.rowHeight(4), newRows > 4 ? 34 : 20);
}

// The merge spans columns 2..3. A cut to 3 columns leaves only half of it, so it goes completely;
// a cut to 4 leaves both columns and the merge survives.
void SheetModelTests::columnCutsDropContentWidthsAndFormats_data()
{
    QTest::addColumn<int>("newCols");
    QTest::addColumn<int>("merges");

    QTest::newRow("cut to 2 as the loaders do") << 2 << 0;
    QTest::newRow("cut through a merge drops it") << 3 << 0;
    QTest::newRow("cut after the merge keeps it") << 4 << 1;
}

void SheetModelTests::columnCutsDropContentWidthsAndFormats()
{
    QFETCH(int, newCols);
    QFETCH(int, merges);

    SheetModel m;
    fillGrid(m, 3, 6);
    for (int c = 0; c < 6; ++c) {
        m.setColumnWidth(c, 100 + c);
        m.setColumnAlignment(c, 14);
        m.setColumnFormat(c, 5);
    }
    m.merge(QRect(2, 1, 2, 2));   // columns 2..3, rows 1..2

    QVERIFY(m.setCols(newCols));
    QCOMPARE(int(m.merges().size()), merges);
    // Row 0 lies above the merge, so this reads the last kept column's own text. With newCols 3
    // that is "0,2", and its width is 102.
    QCOMPARE(m.text(0, newCols - 1), QStringLiteral("0,%1").arg(newCols - 1));
    QCOMPARE(m.columnWidth(newCols - 1), 100 + newCols - 1);

    // Grown columns are new: default width, general alignment, no format, empty.
    m.setCols(6);
    // The settings given to these columns before the cut must not return with them. Widths,
    // alignments and formats are thus discarded together with the texts.
    for (int c = newCols; c < 6; ++c) {
        QCOMPARE(m.text(0, c), QString());
        QCOMPARE(m.columnWidth(c), m.defaultColumnWidth());
        QCOMPARE(m.columnAlignment(c), Align::General);
        QCOMPARE(m.columnFormat(c), NumberFormat::General);
    }
}

void SheetModelTests::countsBelowTheFixedOnesAreRefused()
{
    SheetModel m;
    // Design settings come before the layout: the counts grow to hold them.
    QVERIFY(m.setFixedCols(3));
    // The new sheet had fewer columns than the three fixed ones asked for, so the call raised the
    // count. Later cuts are then checked against that number: 2 is refused, 3 itself is allowed.
    QCOMPARE(m.cols(), 3);
    QVERIFY(!m.setCols(2));
    QVERIFY(m.setCols(3));
    // A refused count leaves the earlier one in force, which the next line confirms.
    QVERIFY(!m.setFixedCols(-1));
    QCOMPARE(m.fixedCols(), 3);
    // Five rows make the refusal below visible: the count must still be 5 afterwards, not 1 and
    // not the fixed 2.
    m.setRows(5);
    QVERIFY(m.setFixedRows(2));
    QVERIFY(!m.setRows(1));
    QCOMPARE(m.rows(), 5);
    QVERIFY(!m.lastError().isEmpty());
    QVERIFY(m.setRows(2));   // both caption rows stay
    // Row 1 is one of the two fixed rows, so removing it is refused just like cutting below them.
    QVERIFY(!m.removeItem(1));
    QCOMPARE(m.rows(), 2);
}

// Tabs part the text into cells. Filling starts at column 1 whatever the number of fixed columns,
// and column 0 is never written.
void SheetModelTests::addItemFillsFromColumnOne_data()
{
    QTest::addColumn<int>("fixedCols");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cells");   // columns 0..4 of the new row

    const QString e;
    QTest::newRow("fewer pieces") << 1 << "a\tb" << QStringList{e, "a", "b", e, e};
    QTest::newRow("equal pieces") << 1 << "a\tb\tc\td" << QStringList{e, "a", "b", "c", "d"};
    // Six pieces meet the four columns 1..4. The last two are dropped, and the sheet does not gain
    // columns for them.
    QTest::newRow("surplus dropped") << 1 << "a\tb\tc\td\te\tf" << QStringList{e, "a", "b", "c", "d"};
    QTest::newRow("empty text") << 1 << "" << QStringList{e, e, e, e, e};
    // The two leading tabs stand for empty pieces in columns 1 and 2, so "c" lands in column 3.
    QTest::newRow("empty pieces keep positions") << 1 << "\t\tc" << QStringList{e, e, e, "c", e};
    QTest::newRow("two fixed columns still from column 1") << 2 << "code\tname" << QStringList{e, "code", "name", e, e};
    QTest::newRow("line break stays in the cell") << 1 << "a\nb\tc" << QStringList{e, "a\nb", "c", e, e};
}

void SheetModelTests::addItemFillsFromColumnOne()
{
    QFETCH(int, fixedCols);
    QFETCH(QString, text);
    QFETCH(QStringList, cells);

    SheetModel m;
    m.setCols(5);
    m.setRows(1);
    m.setFixedCols(fixedCols);
    // The default is set before the row is added because the new row takes its height from it. A
    // value other than 20 shows that the setting was used.
    m.setDefaultRowHeight(23);
    const int r = m.addItem(text);
    QCOMPARE(r, 1);
    QCOMPARE(m.rows(), 2);
    QCOMPARE(m.rowHeight(r), 23);
    QStringList got;
    for (int c = 0; c < 5; ++c)
        got << m.text(r, c);
    QCOMPARE(got, cells);
}

// Adding or removing a whole row is not a cell edit, so a listener on cellTextChanged hears
// nothing even though texts appear and vanish.
void SheetModelTests::addItemRaisesNoCellChange()
{
    SheetModel m;
    m.setCols(4);
    m.setRows(1);
    QSignalSpy spy(&m, &SheetModel::cellTextChanged);
    m.addItem(u"a\tb\tc");
    m.removeItem(1);
    m.addItem(u"x");
    QCOMPARE(spy.count(), 0);
}

// The raised column serves twice: it is the expected return value of setText and tells whether one
// signal or none is expected.
void SheetModelTests::cellChangedComesOnlyForChangingWrites_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("raised");

    QTest::newRow("new text") << "a" << "b" << true;
    QTest::newRow("same text") << "a" << "a" << false;
    QTest::newRow("cleared") << "a" << "" << true;
    QTest::newRow("empty stays empty") << "" << "" << false;
    QTest::newRow("case counts") << "a" << "A" << true;
}

void SheetModelTests::cellChangedComesOnlyForChangingWrites()
{
    QFETCH(QString, before);
    QFETCH(QString, written);
    QFETCH(bool, raised);

    SheetModel m;
    m.setCols(3);
    m.setRows(3);
    m.setText(1, 2, before);
    // The spy is attached after the first text is written, so only the second write is counted.
    QSignalSpy spy(&m, &SheetModel::cellTextChanged);
    QCOMPARE(m.setText(1, 2, written), raised);
    QCOMPARE(spy.count(), raised ? 1 : 0);
    if (raised)
        QCOMPARE(spy.at(0), (QVariantList{1, 2}));
    QCOMPARE(m.text(1, 2), written);
}

// Reads and writes anywhere in a merged block go to its top left cell. The other cells keep their
// own texts underneath.
void SheetModelTests::mergedBlockReadsAndWritesThroughItsFirstCell()
{
    SheetModel m;
    fillGrid(m, 5, 5);
    QVERIFY(m.merge(QRect(QPoint(1, 1), QPoint(3, 2))));   // rows 1..2, cols 1..3
    // The first cell already had text when the block was merged, so that text shows in the whole
    // block and hides "2,3" here.
    QCOMPARE(m.text(2, 3), QStringLiteral("1,1"));
    QCOMPARE(m.blockAt(2, 2), QRect(QPoint(1, 1), QPoint(3, 2)));
    QSignalSpy spy(&m, &SheetModel::cellTextChanged);
    m.setText(2, 3, QStringLiteral("block"));
    QCOMPARE(m.text(1, 1), QStringLiteral("block"));
    // The signal names the cell that was really changed, (1, 1), not the address (2, 3) passed to
    // setText.
    QCOMPARE(spy.at(0), (QVariantList{1, 1}));
    // The hidden texts come back when the block is split.
    m.unmerge(QRect(2, 2, 1, 1));
    // The write went to (1, 1), so this cell still has its original text. A rectangle of one cell
    // inside the block was enough to split all of it.
    QCOMPARE(m.text(2, 3), QStringLiteral("2,3"));
    QCOMPARE(m.text(1, 1), QStringLiteral("block"));
}

void SheetModelTests::mergeKeepsTheTextWrittenBelowVisible()
{
    // The task grid writes captions into row 1 and then merges rows 0 and 1.
    SheetModel m;
    m.setCols(6);
    m.setRows(2);
    m.setFixedRows(2);
    for (int c = 2; c <= 5; ++c)
        m.setText(1, c, QStringLiteral("caption %1").arg(c));
    // Each merge joins two rows of one column. The upper cell is empty and the lower one has the
    // caption, so the merge must make the lower text readable through the upper cell; otherwise
    // the caption would disappear.
    for (int c = 2; c <= 5; ++c)
        QVERIFY(m.merge(QRect(c, 0, 1, 2)));
    for (int c = 2; c <= 5; ++c) {
        QCOMPARE(m.text(0, c), QStringLiteral("caption %1").arg(c));
        QCOMPARE(m.displayText(1, c), QStringLiteral("caption %1").arg(c));
    }
    // Merge first, write afterwards works too.
    m.merge(QRect(QPoint(0, 0), QPoint(1, 1)));
    // With columns 0..1 and rows 0..1 already merged, the write to (1, 1) is redirected to (0, 0).
    m.setText(1, 1, QStringLiteral("late"));
    QCOMPARE(m.text(0, 0), QStringLiteral("late"));
}

// A new merge removes those it touches instead of uniting with them. The third one shares cell (1,
// 2) with the first, so the first vanishes and (1, 1) is a single cell again, while the block
// starting at (4, 4) is untouched.
void SheetModelTests::mergeReplacesOverlappingMerges()
{
    SheetModel m;
    fillGrid(m, 6, 6);
    m.merge(QRect(QPoint(1, 1), QPoint(2, 2)));
    m.merge(QRect(QPoint(4, 4), QPoint(5, 5)));
    m.merge(QRect(QPoint(2, 1), QPoint(4, 1)));   // overlaps the first only
    QCOMPARE(int(m.merges().size()), 2);
    QCOMPARE(m.blockAt(1, 1), QRect(1, 1, 1, 1));
    QCOMPARE(m.blockAt(1, 3), QRect(QPoint(2, 1), QPoint(4, 1)));
    QCOMPARE(m.blockAt(5, 5), QRect(QPoint(4, 4), QPoint(5, 5)));
}

// Removing one row treats merges differently from cutting the row count: a merge that loses a row
// shrinks instead of being dropped.
void SheetModelTests::removingRowsShrinksAndShiftsMerges()
{
    SheetModel m;
    fillGrid(m, 8, 4);
    m.merge(QRect(QPoint(1, 2), QPoint(2, 4)));   // rows 2..4
    m.merge(QRect(QPoint(3, 6), QPoint(3, 7)));   // rows 6..7 of column 3
    QVERIFY(m.removeItem(3));
    QCOMPARE(m.rows(), 7);
    // Row 3 was inside rows 2..4, so the block now ends at row 3. The other block lay below it and
    // moved from rows 6..7 to rows 5..6.
    QCOMPARE(m.blockAt(2, 1), QRect(QPoint(1, 2), QPoint(2, 3)));
    QCOMPARE(m.blockAt(5, 3), QRect(QPoint(3, 5), QPoint(3, 6)));
    QCOMPARE(m.text(3, 3), QStringLiteral("4,3"));   // rows below moved up
    // Row 6 is now the lower half of the second block. One cell is left, and a single cell is not
    // kept as a merge.
    QVERIFY(m.removeItem(6));
    QCOMPARE(m.blockAt(5, 3), QRect(3, 5, 1, 1));   // shrank to one cell: gone
    QCOMPARE(int(m.merges().size()), 1);
}

// Two rows or columns are inserted before the selection, or the selected two are deleted, so
// whatever stood at index 3 moves to 5 or to 1. After inserting rows, (3, 3) shows the old (1, 3);
// after deleting rows, the old (5, 3).
void SheetModelTests::rangeStructureCommandsShiftEverything_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QString>("textAt3x3");
    QTest::addColumn<QRect>("merge");        // where the merge of rows 3..4, cols 3..4 went
    QTest::addColumn<QPoint>("thickLeft");   // (c, r) of the left border first set at (3, 3)

    // Selection rows 1..2, cols 1..2 on a 6 x 6 sheet.
    QTest::newRow("insert rows") << "insertRows" << 8 << 6 << "1,3" << QRect(3, 5, 2, 2) << QPoint(3, 5);
    QTest::newRow("insert cols") << "insertCols" << 6 << 8 << "3,1" << QRect(5, 3, 2, 2) << QPoint(5, 3);
    QTest::newRow("delete rows") << "deleteRows" << 4 << 6 << "5,3" << QRect(3, 1, 2, 2) << QPoint(3, 1);
    QTest::newRow("delete cols") << "deleteCols" << 6 << 4 << "3,5" << QRect(1, 3, 2, 2) << QPoint(1, 3);
}

void SheetModelTests::rangeStructureCommandsShiftEverything()
{
    QFETCH(QString, command);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QString, textAt3x3);
    QFETCH(QRect, merge);
    QFETCH(QPoint, thickLeft);

    SheetModel m;
    fillGrid(m, 6, 6);
    m.merge(QRect(3, 3, 2, 2));
    m.setText(3, 3, QStringLiteral("3,3"));
    m.setLeftBorder(3, 3, Line::Thick);
    // The corners are given as row, column, row, column.
    Range selection(&m, 1, 1, 2, 2);
    // Any command other than the first three names runs deleteCols, so a new table entry also
    // needs its own branch here.
    const bool ok = command == "insertRows" ? selection.insertRows()
                  : command == "insertCols" ? selection.insertCols()
                  : command == "deleteRows" ? selection.deleteRows()
                                            : selection.deleteCols();
    QVERIFY(ok);
    QCOMPARE(m.rows(), rows);
    QCOMPARE(m.cols(), cols);
    QCOMPARE(m.text(3, 3), textAt3x3);
    // The row comes from top() and the column from left(), because blockAt takes the row first.
    // The same swap is made for the border point below.
    QCOMPARE(m.blockAt(merge.top(), merge.left()), merge);
    QCOMPARE(m.leftBorder(thickLeft.y(), thickLeft.x()), Line::Thick);
    QCOMPARE(m.text(0, 0), QStringLiteral("0,0"));   // fixed cells never go
}

// Neighbouring cells share one border segment, so the right edge of column 4 is read as the left
// border of column 5, and the bottom edge of row 4 as the top border of row 5.
void SheetModelTests::bordersLastSettingWins()
{
    SheetModel m;
    m.setCols(6);
    m.setRows(6);
    // The sheet builds: thin inside and outline, then a thick outline.
    Range block(&m, 1, 1, 4, 4);
    for (Edge e : {Edge::InsideHorizontal, Edge::InsideVertical, Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
        block.setBorder(e, Line::Thin);
    for (Edge e : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
        block.setBorder(e, Line::Thick);
    QCOMPARE(m.leftBorder(2, 1), Line::Thick);
    QCOMPARE(m.leftBorder(2, 5), Line::Thick);
    QCOMPARE(m.topBorder(1, 3), Line::Thick);
    QCOMPARE(m.topBorder(5, 3), Line::Thick);
    // Thick went to the four outer edges only, so the inner lines keep the thin setting from the
    // first pass.
    QCOMPARE(m.leftBorder(2, 3), Line::Thin);
    QCOMPARE(m.topBorder(3, 2), Line::Thin);
    // A neighbouring block shares the segment; its later setting wins.
    Range(&m, 1, 5, 4, 5).setBorder(Edge::Left, Line::None);
    QCOMPARE(m.leftBorder(2, 5), Line::None);
    QCOMPARE(m.leftBorder(0, 5), Line::None);   // outside the block: untouched
}

// The numbers 0..5 are cast to Edge in the test, so the table depends on the order of that enum's
// values. The right edge is expected on left segments of column 3 and the bottom edge on top
// segments of row 3.
void SheetModelTests::rangeEdgesWriteTheRightSegments_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<QList<QPoint>>("tops");    // (c, r) of top segments set
    QTest::addColumn<QList<QPoint>>("lefts");   // (c, r) of left segments set

    // Block rows 1..2, columns 1..2.
    QTest::newRow("left") << 0 << QList<QPoint>{} << QList<QPoint>{{1, 1}, {1, 2}};
    QTest::newRow("right") << 1 << QList<QPoint>{} << QList<QPoint>{{3, 1}, {3, 2}};
    QTest::newRow("top") << 2 << QList<QPoint>{{1, 1}, {2, 1}} << QList<QPoint>{};
    QTest::newRow("bottom") << 3 << QList<QPoint>{{1, 3}, {2, 3}} << QList<QPoint>{};
    // A block two columns wide has a single inner vertical line, at the left of column 2, with one
    // segment for each of rows 1 and 2.
    QTest::newRow("inside vertical") << 4 << QList<QPoint>{} << QList<QPoint>{{2, 1}, {2, 2}};
    QTest::newRow("inside horizontal") << 5 << QList<QPoint>{{1, 2}, {2, 2}} << QList<QPoint>{};
}

void SheetModelTests::rangeEdgesWriteTheRightSegments()
{
    QFETCH(int, edge);
    QFETCH(QList<QPoint>, tops);
    QFETCH(QList<QPoint>, lefts);

    SheetModel m;
    m.setCols(5);
    m.setRows(5);
    Range(&m, 2, 2, 1, 1).setBorder(Edge(edge), Line::Thin);   // corners given reversed
    // The loops run to 5 on a 5 by 5 sheet because index 5 is the closing line after the last row
    // or column. Checking both kinds of segment everywhere also proves that no other one was set.
    for (int r = 0; r <= 5; ++r) {
        for (int c = 0; c <= 5; ++c) {
            QCOMPARE(m.topBorder(r, c) == Line::Thin, tops.contains(QPoint(c, r)));
            QCOMPARE(m.leftBorder(r, c) == Line::Thin, lefts.contains(QPoint(c, r)));
        }
    }
}

// Apart from 0, the codes here equal 4 times a horizontal part (1 left, 2 centre, 3 right) plus a
// vertical part (1 top, 2 centre, 3 bottom): 14 is 4 * 3 + 2, right and centred. Only code 0 looks
// at the numeric flag, putting numbers right and texts left.
void SheetModelTests::alignmentCodesDecode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<int>("flags");

    const int L = Qt::AlignLeft, H = Qt::AlignHCenter, R = Qt::AlignRight;
    const int T = Qt::AlignTop, V = Qt::AlignVCenter, B = Qt::AlignBottom;
    QTest::newRow("5 left top") << 5 << false << (L | T);
    QTest::newRow("6 left centre") << 6 << false << (L | V);
    QTest::newRow("7 left bottom") << 7 << false << (L | B);
    QTest::newRow("9 centre top") << 9 << false << (H | T);
    QTest::newRow("10 centre") << 10 << false << (H | V);
    QTest::newRow("11 centre bottom") << 11 << false << (H | B);
    QTest::newRow("13 right top") << 13 << false << (R | T);
    QTest::newRow("14 right centre") << 14 << true << (R | V);
    QTest::newRow("15 right bottom") << 15 << false << (R | B);
    QTest::newRow("0 general text") << 0 << false << (L | V);
    QTest::newRow("0 general number") << 0 << true << (R | V);
}

void SheetModelTests::alignmentCodesDecode()
{
    QFETCH(int, code);
    QFETCH(bool, numeric);
    QFETCH(int, flags);

    QVERIFY(isAlignmentCode(code));
    QCOMPARE(int(toQtAlignment(Align(code), numeric)), flags);
}

void SheetModelTests::invalidAlignmentChangesNothing()
{
    SheetModel m;
    m.setCols(3);
    m.setRows(3);
    // A valid setting comes first so that the refused codes have something to spoil. Code 14 must
    // still be in force after the loop.
    m.setColumnAlignment(1, 14);
    for (int code : {1, 3, 4, 8, 12, 16, -1}) {
        QVERIFY2(!isAlignmentCode(code), qPrintable(QString::number(code)));
        QVERIFY(!m.setColumnAlignment(1, code));
        QVERIFY(!Range(&m, 1, 1, 2, 2).setAlignment(code));
    }
    QCOMPARE(m.columnAlignment(1), Align::RightCenter);
    // The cell has no alignment of its own, since the range calls were refused too, and so it
    // reports that of its column.
    QCOMPARE(m.cellAlignment(1, 1), Align::RightCenter);
    QVERIFY(!m.lastError().isEmpty());
}

void SheetModelTests::cellAlignmentOverridesColumnAlignment()
{
    SheetModel m;
    m.setCols(4);
    m.setRows(3);
    m.setColumnAlignment(2, 6);
    Range(&m, 0, 1, 0, 3).setAlignment(10);   // header centring after the columns
    m.setColumnAlignment(2, 14);             // does not clear the header's setting
    // The header cell has its own setting and ignores both column values. The cell below follows
    // the later column value, 14, and column 3 was given none, so its data cell is General.
    QCOMPARE(m.cellAlignment(0, 2), Align::CenterCenter);
    QCOMPARE(m.cellAlignment(1, 2), Align::RightCenter);
    QCOMPARE(m.cellAlignment(2, 3), Align::General);
}

void SheetModelTests::numberColumnShowsDecimalsButKeepsTheText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");

    QTest::newRow("pads") << "1234.5" << 2 << "1234.50";
    // A binary double holds 2.675 as slightly less than that, and rounding the double would give
    // 2.67. The result 2.68 needs rounding by the decimal digits of the text.
    QTest::newRow("rounds half away from zero") << "2.675" << 2 << "2.68";
    // The value is exactly halfway. Rounding to the even digit would give -0.12; away from zero
    // gives -0.13.
    QTest::newRow("negative half") << "-0.125" << 2 << "-0.13";
    QTest::newRow("tiny value shows zero") << "0.00025" << 3 << "0.000";
    QTest::newRow("no decimals") << "12.5" << 0 << "13";
    QTest::newRow("carry into a new digit") << "99.996" << 2 << "100.00";
    QTest::newRow("blanks around") << " 7 " << 1 << "7.0";
    QTest::newRow("not a number stays") << "abc" << 2 << "abc";
    QTest::newRow("empty stays") << "" << 2 << "";
    // Once all shown digits are zero the minus sign is dropped as well.
    QTest::newRow("negative zero loses its sign") << "-0.001" << 2 << "0.00";
}

void SheetModelTests::numberColumnShowsDecimalsButKeepsTheText()
{
    QFETCH(QString, stored);
    QFETCH(int, decimals);
    QFETCH(QString, shown);

    SheetModel m;
    m.setCols(3);
    m.setRows(2);
    m.setColumnFormat(2, 5);
    m.setColumnDecimals(2, decimals);
    m.setText(1, 2, stored);
    QCOMPARE(m.displayText(1, 2), shown);
    QCOMPARE(m.text(1, 2), stored);
    // Format 0 shows the stored text as it is, even though the number of decimals is still set.
    // Nothing was lost by the rounding, because it affects only the display.
    m.setColumnFormat(2, 0);
    QCOMPARE(m.displayText(1, 2), stored);
}

// A value is red + 256 * green + 65536 * blue. For 0xFFFFC0 the low byte 0xC0 gives red 192, and
// green and blue are 255.
void SheetModelTests::colorValuesHaveRedInTheLowByte_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("color");

    QTest::newRow("red") << quint32(0xFF) << QColor(255, 0, 0);
    QTest::newRow("blue") << quint32(0xFF0000) << QColor(0, 0, 255);
    QTest::newRow("light cyan") << quint32(0xFFFFC0) << QColor(192, 255, 255);
    QTest::newRow("grey frame") << quint32(0x808080) << QColor(128, 128, 128);
    QTest::newRow("list blue") << quint32(148 + 256 * 190 + 65536 * 231) << QColor(148, 190, 231);
}

void SheetModelTests::colorValuesHaveRedInTheLowByte()
{
    QFETCH(quint32, value);
    QFETCH(QColor, color);

    QCOMPARE(colorFromValue(value), color);
}

void SheetModelTests::movingAColumnMovesItsCellsAndSettings()
{
    SheetModel m;
    fillGrid(m, 4, 7);
    m.setColumnWidth(5, 55);
    m.setColumnAlignment(5, 14);
    m.setColumnFormat(5, 5);
    m.setColumnDecimals(5, 3);
    m.setCellBackColor(2, 5, Qt::red);
    // The second argument is the index the column has after the move, not a gap between columns,
    // so moving back is simply the call with both numbers swapped.
    QVERIFY(m.moveColumn(5, 3));
    // Column 5 now stands at 3; the two it passed moved right by one.
    QCOMPARE(m.text(0, 3), QStringLiteral("0,5"));
    QCOMPARE(m.text(0, 4), QStringLiteral("0,3"));
    QCOMPARE(m.text(0, 5), QStringLiteral("0,4"));
    QCOMPARE(m.text(2, 3), QStringLiteral("2,5"));
    QCOMPARE(m.text(0, 6), QStringLiteral("0,6"));
    QCOMPARE(m.columnWidth(3), 55);
    QCOMPARE(m.columnAlignment(3), Align::RightCenter);
    QCOMPARE(m.columnDecimals(3), 3);
    QCOMPARE(m.cellBackColor(2, 3), QColor(Qt::red));
    // Position 5 now has the former column 4, which had no cell colour, so an invalid QColor comes
    // back. The red went along with the moved column.
    QCOMPARE(m.cellBackColor(2, 5), QColor());
    // And back to the right.
    QVERIFY(m.moveColumn(3, 5));
    for (int c = 0; c < 7; ++c)
        QCOMPARE(m.text(3, c), QStringLiteral("3,%1").arg(c));
}

// A merge across several columns would be torn apart by moving one of its columns or dropping
// another into it, so both are refused. A merge within one column does not stand in the way and
// moves along.
void SheetModelTests::movingIntoAMultiColumnMergeIsRefused()
{
    SheetModel m;
    fillGrid(m, 3, 8);
    m.merge(QRect(QPoint(3, 0), QPoint(5, 0)));   // caption over columns 3..5
    m.merge(QRect(QPoint(2, 0), QPoint(2, 1)));   // two-row caption of column 2
    QVERIFY(!m.moveColumn(4, 7));   // a column of the block
    QVERIFY(!m.moveColumn(7, 4));   // dropped into the block
    QCOMPARE(m.text(1, 4), QStringLiteral("1,4"));
    // Columns 2..6 each move right by one to make room. The caption block goes from 3..5 to 4..6,
    // and the two-row caption from column 2 to column 3.
    QVERIFY(m.moveColumn(7, 2));    // before the block: everything shifts right
    QCOMPARE(m.blockAt(0, 4), QRect(QPoint(4, 0), QPoint(6, 0)));
    QCOMPARE(m.blockAt(1, 3), QRect(QPoint(3, 0), QPoint(3, 1)));
    QCOMPARE(m.text(1, 2), QStringLiteral("1,7"));
}

// In a number column, "9" comes before "10", which a text comparison would reverse. Entries that
// are not numbers stay at the end in both directions, so descending order is not just the
// ascending result reversed.
void SheetModelTests::sortMovesWholeRowsAndReportsOldRows_data()
{
    QTest::addColumn<bool>("numberColumn");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("sorted");

    QTest::newRow("numbers ascend numerically, non-numbers last")
        << true << int(Qt::AscendingOrder) << QStringList{"10", "9", "x", "-1", "9.5"}
        << QStringList{"-1", "9", "9.5", "10", "x"};
    QTest::newRow("numbers descend, non-numbers still last")
        << true << int(Qt::DescendingOrder) << QStringList{"10", "", "9", "100"}
        << QStringList{"100", "10", "9", ""};
    // By pinyin these read a, li, wang, zhang. Sorting by code point would put 张 first and 阿 last.
    QTest::newRow("texts by pinyin")
        << false << int(Qt::AscendingOrder) << QStringList{"张", "李", "阿", "王"}
        << QStringList{"阿", "李", "王", "张"};
    QTest::newRow("equal keys stay in order")
        << false << int(Qt::AscendingOrder) << QStringList{"b", "a", "b", "a"}
        << QStringList{"a", "a", "b", "b"};
}

void SheetModelTests::sortMovesWholeRowsAndReportsOldRows()
{
    QFETCH(bool, numberColumn);
    QFETCH(int, order);
    QFETCH(QStringList, values);
    QFETCH(QStringList, sorted);

    SheetModel m;
    m.setCols(4);
    m.setRows(1);
    m.setText(0, 2, QStringLiteral("caption"));
    if (numberColumn)
        m.setColumnFormat(2, 5);
    // Row 0 is the caption, so item i lands in row i + 1. Its code and height both encode i, which
    // lets the checks below recognise the row wherever it goes.
    for (int i = 0; i < values.size(); ++i) {
        m.addItem(QStringLiteral("code%1\t%2").arg(i).arg(values[i]));
        m.setRowHeight(i + 1, 20 + i);
    }
    std::vector<int> oldRowOf;
    QVERIFY(m.sortRows(2, Qt::SortOrder(order), &oldRowOf));
    QCOMPARE(m.text(0, 2), QStringLiteral("caption"));
    QStringList got;
    for (int r = 1; r < m.rows(); ++r) {
        got << m.text(r, 2);
        // The list starts at the first data row, hence r - 1, and holds the row number before
        // sorting. In the first case "-1" comes from row 4, so entry 0 is 4, the code is "code3"
        // and the height is 23.
        const int old = oldRowOf[size_t(r - 1)];
        // The code and the height travel with the row.
        QCOMPARE(m.text(r, 1), QStringLiteral("code%1").arg(old - 1));
        QCOMPARE(m.rowHeight(r), 20 + old - 1);
    }
    QCOMPARE(got, sorted);
}

void SheetModelTests::sortIsRefusedWhileDataRowsHoldMerges()
{
    SheetModel m;
    fillGrid(m, 4, 4);
    m.merge(QRect(QPoint(1, 1), QPoint(2, 1)));
    // The merge lies in data row 1, so sorting could pull its cells apart. The call is refused
    // before any row moves, as the next line shows.
    QVERIFY(!m.sortRows(3, Qt::DescendingOrder));
    QCOMPARE(m.text(1, 3), QStringLiteral("1,3"));
    m.unmerge(QRect(1, 1, 1, 1));
    QVERIFY(m.sortRows(3, Qt::DescendingOrder));
    QCOMPARE(m.text(1, 3), QStringLiteral("3,3"));
}

// Ten million rows by ten million columns could not be held if every cell took memory, so unused
// cells, rows and columns must be implied by defaults.
void SheetModelTests::hugeRowCountsCostNothingUntilUsed()
{
    SheetModel m;
    QVERIFY(m.setRows(10000000));
    QVERIFY(m.setCols(10000000));
    // The offset of a row is the sum of the heights above it, and asking for the row count itself
    // gives the height of the whole sheet.
    QCOMPARE(m.rowOffset(10000000), qint64(10000000) * 20);
    // Pixel 100000003 is 3 pixels into a row 20 high, so it belongs to row 5000000.
    QCOMPARE(m.rowAt(qint64(5000000) * 20 + 3), 5000000);
    m.setRowHeight(3, 0);
    // A row of height 0 adds nothing, so the total falls by exactly one default height.
    QCOMPARE(m.rowOffset(10000000), qint64(10000000) * 20 - 20);
    QCOMPARE(m.text(9999999, 9999999), QString());
    QVERIFY(m.setRows(1));
    QCOMPARE(m.rows(), 1);
}

void SheetModelTests::columnTextsReadARowRange()
{
    SheetModel m;
    fillGrid(m, 5, 3);
    // The arguments are column, first row and last row, with the last row included.
    QCOMPARE(m.columnTexts(2, 2, 4), (QStringList{"2,2", "3,2", "4,2"}));
    // A last row past the end is clipped to row 4. A column outside the sheet, as in the next
    // line, gives an empty list.
    QCOMPARE(m.columnTexts(2, 3, 99), (QStringList{"3,2", "4,2"}));
    QCOMPARE(m.columnTexts(7, 1, 2), QStringList());
}

void SheetModelTests::missingPictureAddsNothing()
{
    SheetModel m;
    // A failed load must leave no entry behind, so the lookup of the same key gives a null
    // pointer.
    QVERIFY(!m.images().add(QStringLiteral("/nonexistent/picture.bmp"), QStringLiteral("k")));
    QVERIFY(m.images().image(QStringLiteral("k")) == nullptr);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The pictures are encoded in memory so that the test needs no file. The inner block ends the
    // buffer's life before the bytes are used.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    QVERIFY(m.images().addData(png, QStringLiteral("k")));
    image.fill(Qt::blue);
    QByteArray second;
    {
        QBuffer buffer(&second);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    QVERIFY(m.images().addData(second, QStringLiteral("k")));   // a key is replaced
    // PNG is lossless, so the pixel can be compared exactly. Blue proves that the second picture
    // took the place of the first.
    QCOMPARE(m.images().image(QStringLiteral("k"))->pixelColor(1, 1), QColor(Qt::blue));
}

// The object is created without a parent, so the caller owns it and has to delete it.
QObject *makeSheetModelTests()
{
    return new SheetModelTests;
}

#include "tst_sheetmodel.moc"
