/*
 * Checks the sums shown for a list grid, with fill() building the grid from lists of cell texts.
 * ColumnTotal simply adds one column. ColumnTotalInUnit first converts each quantity into the unit
 * chosen in a combo box, using the factors in hs_table, and writes the sum as text into a line
 * edit, so its test needs a database on either back end.
 */
#include "support/datafixtures.h"

#include "core/columntotal.h"
#include "platform/grid/sheetgrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

Q_DECLARE_METATYPE(QList<QStringList>)

namespace {

// A list grid with columns 0 to 3 and one row per entry, from row 1.
void fill(sheet::SheetGrid &grid, const QList<QStringList> &rows)
{
    // Cuts the grid down to its heading row, so that addItem() appends the first entry as row 1.
    grid.setRows(1);
    grid.setCols(4);
    for (const QStringList &row : rows)
        grid.addItem(row.join(QLatin1Char('\t')));
}

} // namespace

class ColumnTotalTests : public QObject
{
    Q_OBJECT

private slots:
    void columnTotalAddsTheNumbers_data();
    void columnTotalAddsTheNumbers();

    void totalInUnitConvertsEachRow_data();
    void totalInUnitConvertsEachRow();
};

void ColumnTotalTests::columnTotalAddsTheNumbers_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<double>("total");
    QTest::newRow("header only") << QList<QStringList>{} << 0.0;
    QTest::newRow("1.5 and 2") << QList<QStringList>{{"x", "1.5"}, {"y", "2"}} << 3.5;
    QTest::newRow("blanks around a number") << QList<QStringList>{{"x", " 4 "}, {"y", "-1"}} << 3.0;
    // Here the whole cell has to be a number: "2kg" adds 0. The total by unit is more lenient and
    // reads "1.5kg" as 1.5.
    QTest::newRow("a cell that is no number counts 0")
        << QList<QStringList>{{"x", "1"}, {"y", "2kg"}, {"z", ""}} << 1.0;
}

void ColumnTotalTests::columnTotalAddsTheNumbers()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(double, total);
    sheet::SheetGrid grid;
    fill(grid, rows);
    // The 2 picks the second entry of each row, where the cases hold their numbers.
    QCOMPARE(ColumnTotal(grid, 2), total);
}

void ColumnTotalTests::totalInUnitConvertsEachRow_data()
{
    addBackendColumn();
    QTest::addColumn<QList<QStringList>>("rows"); // code, quantity, unit
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<QString>("text");
    const QString kg = QStringLiteral("千克");
    const QString g = QStringLiteral("克");
    addBackendCase("kilograms and grams", QList<QStringList>{{"a", "2", kg}, {"b", "500", g}}, 1,
                   QStringLiteral("2.5"));
    addBackendCase("a blank unit is left out", QList<QStringList>{{"a", "2", kg}, {"b", "7", ""}}, 1,
                   QStringLiteral("2"));
    addBackendCase("a blank quantity adds 0", QList<QStringList>{{"a", "", kg}, {"b", "250", g}}, 1,
                   QStringLiteral("0.25"));
    addBackendCase("a unit without conversion is left out",
                   QList<QStringList>{{"a", "3", kg}, {"b", "9", QStringLiteral("袋")}}, 1, QStringLiteral("3"));
    // Only 500 grams are left to add: 500 * 0.001 = 0.5.
    addBackendCase("starting at row 2 ignores row 1", QList<QStringList>{{"a", "2", kg}, {"b", "500", g}}, 2,
                   QStringLiteral("0.5"));
    addBackendCase("a quantity read from its leading number",
                   QList<QStringList>{{"a", "1.5kg", kg}}, 1, QStringLiteral("1.5"));
}

void ColumnTotalTests::totalInUnitConvertsEachRow()
{
    QFETCH(Backend, backend);
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, firstRow);
    QFETCH(QString, text);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    // One factor is enough for the cases: 500 克 become 0.5 千克, which with 2 千克 gives 2.5. Rows
    // already in 千克 count without a factor, and 袋, which has none, is left out.
    QVERIFY2(replaceRows(QStringLiteral("hs_table"),
                         {{QStringLiteral("克"), QStringLiteral("千克"), 0.001}}, &error),
             qPrintable(error));
    sheet::SheetGrid grid;
    fill(grid, rows);
    QLineEdit box;
    QComboBox units;
    // The first item added to an empty combo box becomes the current one, so this sets the target
    // unit.
    units.addItem(QStringLiteral("千克"));
    ColumnTotalInUnit(grid, firstRow, 2, 3, &box, &units);
    QCOMPARE(box.text(), text);
}

QObject *makeColumnTotalTests()
{
    return new ColumnTotalTests;
}

#include "tst_columntotal.moc"
