/*
 * Checks how LoadGridLayout turns the rows of a settings table into the columns of a SheetGrid,
 * and which field names CheckedFieldExpression accepts. The layout tests open a database, load a
 * layout into a fresh grid and read captions, widths and alignments back from it. One of them
 * first replaces the settings rows with its own, while the others rely on the shipped rows, whose
 * ids, codes and labels have a test of their own. For ylsx the grid starts with two fixed columns,
 * so the settings row with id 12 lands in column 2.
 */
#include "support/datafixtures.h"

#include "core/displayformats.h"
#include "grids/fieldexpression.h"
#include "grids/gridlayout.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/sheetgrid.h"
#include "platform/grid/sheetmodel.h"

#include <QSet>
#include <QTest>

// Lets the nested row list be used as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(QList<QVariantList>)

namespace {

// One ylsx_grid_set row with the given id, caption, alignment, visibility,
// width and type; the other columns as a shipped row has them.
QVariantList settingsRow(const QString &id, const QString &caption, const QString &alignment,
                         const QString &visible, int width, const QString &type = QStringLiteral("text"))
{
    // The values carry no names, so their order has to stay that of the table's columns. The
    // caption fills two of them, and the last three are the same in each row built here.
    return {id, caption, caption, alignment, visible, width, type, 1, 0, QStringLiteral("ylsx_id")};
}

// Reads row 0 across the whole grid, fixed columns included, so for ylsx the result starts with
// two empty strings before the first caption.
QStringList headers(const sheet::SheetGrid &grid)
{
    QStringList texts;
    for (int c = 0; c < grid.cols(); ++c)
        texts << grid.cellText(0, c);
    return texts;
}

// A hidden column reads back as width 0, which is how the tests tell it from a shown one.
QList<int> widths(const sheet::SheetGrid &grid)
{
    QList<int> result;
    for (int c = 0; c < grid.cols(); ++c)
        result << grid.columnWidth(c);
    return result;
}

// Gives the alignment set for the column as a whole; the header cells have their own and are
// checked apart from this.
QList<int> alignments(const sheet::SheetGrid &grid)
{
    QList<int> result;
    for (int c = 0; c < grid.cols(); ++c)
        result << grid.columnAlignment(c);
    return result;
}

} // namespace

// Qt Test pairs a slot with the _data slot of the same name and runs it once per data row. The
// one-line _data bodies repeat their test for the backends; the field expression test has no
// backend column because it needs no database.
class GridLayoutTests : public QObject
{
    Q_OBJECT

private slots:
    void layoutFollowsTheSettingsRows_data();
    void layoutFollowsTheSettingsRows();

    void shippedRawMaterialLayoutHasNumberColumns_data() { addBackendColumn(); addBackendRows(); }
    void shippedRawMaterialLayoutHasNumberColumns();

    void relayoutOfAFullListLeavesTheHeaderOnly_data() { addBackendColumn(); addBackendRows(); }
    void relayoutOfAFullListLeavesTheHeaderOnly();

    void categoryLayoutStartsAtColumnOne_data() { addBackendColumn(); addBackendRows(); }
    void categoryLayoutStartsAtColumnOne();

    void unreadableSettingsKeepTheFixedColumnsOnly_data() { addBackendColumn(); addBackendRows(); }
    void unreadableSettingsKeepTheFixedColumnsOnly();

    void shippedSettingsRowsKeepTheirRules_data() { addBackendColumn(); addBackendRows(); }
    void shippedSettingsRowsKeepTheirRules();

    void fieldExpressionMustNameAColumn_data();
    void fieldExpressionMustNameAColumn();
};

void GridLayoutTests::layoutFollowsTheSettingsRows_data()
{
    addBackendColumn();
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("alignments");

    const QString T = QStringLiteral("T");
    const QString F = QStringLiteral("F");
    const QString L = QStringLiteral("L");

    // With no settings rows just the two fixed columns remain, without caption and with width 0.
    addBackendCase("no settings rows", QList<QVariantList>{}, QStringList{QString(), QString()},
                   QList<int>{0, 0}, QList<int>{0, 0});
    // Hiding sets the width to 0 but does not remove the column: 乙 stays in column 3 and 丙 in
    // column 4, so column numbers do not depend on what is shown.
    addBackendCase("hidden row keeps its place",
                   QList<QVariantList>{settingsRow("12", "甲", L, T, 80), settingsRow("13", "乙", L, F, 90),
                                       settingsRow("14", "丙", L, T, 70)},
                   QStringList{QString(), QString(), "甲", "乙", "丙"}, QList<int>{0, 0, 80, 0, 70},
                   QList<int>{0, 0, 6, 6, 6});
    // A stored width of 0 hides a column even when its row is marked T.
    addBackendCase("shown row of width 0 is hidden",
                   QList<QVariantList>{settingsRow("12", "甲", L, T, 0), settingsRow("13", "乙", L, T, 60)},
                   QStringList{QString(), QString(), "甲", "乙"}, QList<int>{0, 0, 0, 60},
                   QList<int>{0, 0, 6, 6});
    // L gives 6, M gives 10 and R gives 14. Another text gives 0, including a lower-case letter,
    // an empty string and "r " with its trailing blank.
    addBackendCase("alignment words are exact",
                   QList<QVariantList>{settingsRow("12", "a", "L", T, 50), settingsRow("13", "b", "M", T, 50),
                                       settingsRow("14", "c", "R", T, 50), settingsRow("15", "d", "l", T, 50),
                                       settingsRow("16", "e", "", T, 50), settingsRow("17", "f", "r ", T, 50)},
                   QStringList{QString(), QString(), "a", "b", "c", "d", "e", "f"},
                   QList<int>{0, 0, 50, 50, 50, 50, 50, 50}, QList<int>{0, 0, 6, 10, 14, 0, 0, 0});
    // Visibility is compared exactly as well: "f" and an empty text leave the columns shown at 40
    // and 41, and just "F" brings the third one to 0.
    addBackendCase("only F hides",
                   QList<QVariantList>{settingsRow("12", "a", L, "f", 40), settingsRow("13", "b", L, "", 41),
                                       settingsRow("14", "c", L, "F", 42)},
                   QStringList{QString(), QString(), "a", "b", "c"}, QList<int>{0, 0, 40, 41, 0},
                   QList<int>{0, 0, 6, 6, 6});
    // Stored as 14, 12, 13 but expected as 12, 13, 14, which the widths 10, 20, 30 make visible.
    addBackendCase("columns follow the ids, not the stored order",
                   QList<QVariantList>{settingsRow("14", "c", L, T, 30), settingsRow("12", "a", L, T, 10),
                                       settingsRow("13", "b", L, T, 20)},
                   QStringList{QString(), QString(), "a", "b", "c"}, QList<int>{0, 0, 10, 20, 30},
                   QList<int>{0, 0, 6, 6, 6});
}

void GridLayoutTests::layoutFollowsTheSettingsRows()
{
    QFETCH(Backend, backend);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, alignments);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QString error;
    // Replaces the shipped rows before the layout is loaded, so the grid can show nothing but this
    // case's columns.
    QVERIFY2(replaceRows(QStringLiteral("ylsx_grid_set"), rows, &error), qPrintable(error));

    sheet::SheetGrid grid;
    DbScope scope;
    QVERIFY2(LoadGridLayout(scope, grid, GridLayouts::ylsx(), &error), qPrintable(error));

    QCOMPARE(grid.rows(), 1);
    // The fetched values hide the helper functions of the same names, so the helpers need the
    // leading :: here.
    QCOMPARE(::headers(grid), headers);
    QCOMPARE(::widths(grid), widths);
    QCOMPARE(::alignments(grid), alignments);
    QCOMPARE(grid.rowHeight(0), 25);
    QCOMPARE(grid.defaultRowHeight(), 20);
    QCOMPARE(grid.defaultFont().family(), QStringLiteral("Tahoma"));
    QCOMPARE(grid.defaultFont().pointSizeF(), 8.0);
    // The header row is centred whatever the columns' own alignment.
    for (int c = 1; c < grid.cols(); ++c)
        QCOMPARE(int(grid.model()->cellAlignment(0, c)), 10);
}

void GridLayoutTests::shippedRawMaterialLayoutHasNumberColumns()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // The decimal counts are global and would affect later tests, so they are saved here and put
    // back below. Setting 3 and 2 keeps them apart, so a column that used the wrong one would
    // show.
    const qint16 savedQuantity = DecQuantity;
    const qint16 savedMoney = DecMoney;
    DecQuantity = 3;
    DecMoney = 2;
    sheet::SheetGrid grid;
    DbScope scope;
    QString error;
    const bool loaded = LoadGridLayout(scope, grid, GridLayouts::ylsx(), &error);
    // Restored before the first check, because a failing QVERIFY2 returns at once and would skip
    // this.
    DecQuantity = savedQuantity;
    DecMoney = savedMoney;
    QVERIFY2(loaded, qPrintable(error));

    // Two fixed columns plus 18 settings rows. Ids 12 to 29 take columns 2 to 19, that is, id
    // minus 10.
    QCOMPARE(grid.cols(), 20);
    QCOMPARE(grid.cellText(0, 2), QStringLiteral("编号"));
    QCOMPARE(grid.cellText(0, 19), QStringLiteral("自定义5"));
    // Looked up by caption, so the checks below do not depend on where these columns stand.
    const int price = ::headers(grid).indexOf(QStringLiteral("进货单价"));
    const int upper = ::headers(grid).indexOf(QStringLiteral("库存上限"));
    const int name = ::headers(grid).indexOf(QStringLiteral("原料名称"));
    QCOMPARE(grid.columnFormat(price), int(sheet::NumberFormat::Number));
    // The price follows DecMoney and the stock limit DecQuantity, while the text column next to
    // them keeps the General format.
    QCOMPARE(grid.columnDecimals(price), 2);
    QCOMPARE(grid.columnFormat(upper), int(sheet::NumberFormat::Number));
    QCOMPARE(grid.columnDecimals(upper), 3);
    QCOMPARE(grid.columnFormat(name), int(sheet::NumberFormat::General));
    QCOMPARE(grid.listColor(2), QColor(255, 255, 255));
    QCOMPARE(grid.listColor(6), QColor(148, 190, 231));
}

void GridLayoutTests::relayoutOfAFullListLeavesTheHeaderOnly()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    sheet::SheetGrid grid;
    DbScope scope;
    QVERIFY(LoadGridLayout(scope, grid, GridLayouts::ylsx()));
    // Five rows on top of the header make the 6 expected below. The width of column 3 is changed
    // as well, so that the second load has something to undo.
    for (int i = 0; i < 5; ++i)
        grid.addItem(QStringLiteral("{CODE}\t%1\t名称").arg(i));
    grid.setColumnWidth(3, 333);
    QCOMPARE(grid.rows(), 6);

    QVERIFY(LoadGridLayout(scope, grid, GridLayouts::ylsx()));
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.cols(), 20);
    // Back to the stored width instead of the 333 set by hand: loading again rebuilds the columns
    // from the settings.
    QCOMPARE(grid.columnWidth(3), 120);
    QCOMPARE(grid.cellText(0, 1), QString());
}

void GridLayoutTests::categoryLayoutStartsAtColumnOne()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    sheet::SheetGrid grid;
    // Differs from the 20 that the ylsx layout sets, so it shows whether loading this layout
    // touches the default row height.
    grid.setDefaultRowHeight(33);
    DbScope scope;
    QVERIFY(LoadGridLayout(scope, grid, GridLayouts::yllb()));
    // This layout has one fixed column instead of two, so its three settings rows fill columns 1
    // to 3.
    QCOMPARE(::headers(grid),
             (QStringList{QString(), QStringLiteral("爷分类"), QStringLiteral("父分类"), QStringLiteral("原料分类")}));
    QCOMPARE(grid.columnWidth(0), 0);
    QVERIFY(grid.columnWidth(1) > 0);
    // This list keeps its own row height.
    QCOMPARE(grid.defaultRowHeight(), 33);
}

void GridLayoutTests::unreadableSettingsKeepTheFixedColumnsOnly()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    sheet::SheetGrid grid;
    DbScope scope;
    // A good load comes first, so the grid has 20 columns when the settings table disappears. The
    // failed load must then not leave that earlier layout standing.
    QVERIFY(LoadGridLayout(scope, grid, GridLayouts::ylsx()));
    QVERIFY(!RunSql(scope, QStringLiteral("drop table ylsx_grid_set")).failed());

    QString error;
    QVERIFY(!LoadGridLayout(scope, grid, GridLayouts::ylsx(), &error));
    QVERIFY(!error.isEmpty());
    // A failure returns false with an error text, yet the grid is still usable: two fixed columns
    // and a header row at its normal height.
    QCOMPARE(grid.cols(), 2);
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.rowHeight(0), 25);
}

void GridLayoutTests::shippedSettingsRowsKeepTheirRules()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    DbScope scope;

    // The ids all have two digits, so ordering them as text or as numbers gives the same sequence.
    DbResult rows = RunSql(scope, QStringLiteral("select * from ylsx_grid_set order by ylsx_grid_id"));
    QVERIFY(rows);
    QCOMPARE(rows->recordCount(), 18);
    // Sets drop duplicates, so a size of 18 after 18 rows proves that the values are distinct.
    QSet<QString> captions;
    QSet<int> codes;
    QSet<int> labels;
    int expectedId = 12;
    // expectedId moves on together with the row, so a gap or a repeated id fails at the row where
    // it occurs.
    for (; !rows->eof(); rows->moveNext(), ++expectedId) {
        QCOMPARE(rows->text(QStringLiteral("ylsx_grid_id")), QString::number(expectedId));
        captions << rows->text(QStringLiteral("ylsx_grid_name2"));
        codes << rows->field(QStringLiteral("ylsx_grid_code")).toInt();
        labels << rows->field(QStringLiteral("ylsx_grid_label")).toInt();
        const QString zd = rows->text(QStringLiteral("ylsx_grid_zd"));
        // Each shipped field name has to pass the same check that the last test exercises with bad
        // input.
        QVERIFY2(CheckedFieldExpression(GridSettingsTables::get(u"ylsx"), zd).has_value(), qPrintable(zd));
    }
    QCOMPARE(captions.size(), 18);
    for (const char *caption : {"产地", "包装", "计量单位", "原料类别"})
        QVERIFY(captions.contains(QString::fromUtf8(caption)));
    QCOMPARE(codes, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    // 18 distinct whole numbers with smallest 0 and largest 17 must be exactly 0 to 17, so no
    // label is missing or used twice.
    QCOMPARE(labels.size(), 18);
    QCOMPARE(*std::min_element(labels.begin(), labels.end()), 0);
    QCOMPARE(*std::max_element(labels.begin(), labels.end()), 17);

    DbResult categories = RunSql(scope, QStringLiteral("select * from yllb_grid_set order by yllb_grid_id"));
    QVERIFY(categories);
    QStringList ids;
    for (; !categories->eof(); categories->moveNext())
        ids << categories->text(QStringLiteral("yllb_grid_id"));
    // Category ids start at 11, not 12, which fits the single fixed column: id 11 belongs to
    // column 1.
    QCOMPARE(ids, (QStringList{"11", "12", "13"}));
}

void GridLayoutTests::fieldExpressionMustNameAColumn_data()
{
    QTest::addColumn<QString>("zd");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a column") << QStringLiteral("ylsx_name") << true;
    QTest::newRow("the record code") << QStringLiteral("ylsx_code") << true;
    // The whole text must equal a column name of the settings table's data table, letter case
    // included. Anything around a valid name, such as a second statement or a function call, gets
    // it refused.
    QTest::newRow("letter case differs") << QStringLiteral("YLSX_NAME") << false;
    QTest::newRow("a second statement") << QStringLiteral("ylsx_name; delete from ylsx_table") << false;
    QTest::newRow("an expression") << QStringLiteral("str(ylsx_jhdj)") << false;
    QTest::newRow("another table's column") << QStringLiteral("yllb_name") << false;
    QTest::newRow("empty") << QString() << false;
}

void GridLayoutTests::fieldExpressionMustNameAColumn()
{
    QFETCH(QString, zd);
    QFETCH(bool, accepted);
    // Needs no database: the decision comes from the settings table description and the text
    // alone.
    QCOMPARE(CheckedFieldExpression(GridSettingsTables::get(u"ylsx"), zd).has_value(), accepted);
    // A settings table without a data table accepts nothing.
    QVERIFY(!CheckedFieldExpression(GridSettingsTables::get(u"yllb"), zd).has_value());
}

QObject *makeGridLayoutTests()
{
    // As it has no parent, the new object is the caller's to delete.
    return new GridLayoutTests;
}

#include "tst_gridlayout.moc"
