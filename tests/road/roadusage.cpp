/*
 * Checks the day's raw-material usage against the order's own material lines. The step opens the
 * statistics from the menu, limits them to today's orders in the query dialog, then compares the
 * grid row by row with sums read straight from the table. Fixed figures are checked on top, so an
 * error shared by table and window would still show. It needs the reviewed order saved, as the
 * figures rest on its 285 千克.
 */
#include "roadfixture.h"

#include "roadactions.h"
#include "roadsupport.h"

#include "support/messagescript.h"

#include "app/mdimain.h"
#include "platform/windowregistry.h"
#include "statistics/form4010.h"
#include "statistics/form4011.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenuBar>

using namespace road;

namespace {

// A number as a list or a box shows it, thousands separators and all.
double shownNumber(const QString &text)
{
    // "1,234.50" gives 1234.5; text that is no number, the empty one included, gives -1, which
    // matches no usage or cost expected here.
    bool ok = false;
    const double value = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
    return ok ? value : -1;
}

// Starts at zero, so the first line of a material can be added like the later ones.
struct MaterialUsage
{
    QString name;
    double usage = 0;
    double cost = 0;
};

// The order's stored material lines summed per material, read from the table.
QMap<QString, MaterialUsage> storedUsage(const QString &orderCode)
{
    // Keyed by material code; the map's sorted keys let the caller compare them with a plain list.
    QMap<QString, MaterialUsage> sums;
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select scd_pf_ylid, scd_pf_ylmc, scd_pf_bzyl, scd_pf_cbje "
                                               "from scd_pf_table where scd_pf_sscode = ?"),
                         {orderCode});
    if (!rs) {
        qWarning("scd_pf_table: %s", qPrintable(rs.errorText()));
        // An empty result makes the caller's check of the keys fail.
        return {};
    }
    for (; !rs->eof(); rs->moveNext()) {
        // Creates the entry on a material's first line and finds it again on further ones, which
        // are then summed.
        MaterialUsage &sum = sums[rs->text(QStringLiteral("scd_pf_ylid"))];
        sum.name = rs->text(QStringLiteral("scd_pf_ylmc"));
        sum.usage += rs->text(QStringLiteral("scd_pf_bzyl")).toDouble();
        sum.cost += rs->text(QStringLiteral("scd_pf_cbje")).toDouble();
    }
    return sums;
}

} // namespace

// Expects both materials of the formula and no others, which holds while the road's order is the
// only one of the day.
void Road::runUsageStatistics()
{
    QAction *usage = main() ? main()->menuBar()->findChild<QAction *>(QStringLiteral("M_ylsyltj")) : nullptr;
    QVERIFY(usage && usage->isEnabled());
    usage->trigger();
    Form4010 *summary = WindowRegistry::find<Form4010>();
    QVERIFY(summary);
    QTRY_VERIFY(summary->isVisible());
    MessageScript script;
    // The day's orders, by the date they were made.
    QVERIFY(whileShown<Form4011>([&] { QTest::keyClick(summary->Grid1, Qt::Key_F3); }, [&](Form4011 *dialog) {
        QTRY_VERIFY(dialog->Check1->hasFocus());
        bringToFront(dialog->Check2);
        dialog->Check2->setFocus();
        QTRY_VERIFY(dialog->Check2->hasFocus());
        // Toggled with the space bar, as a user would; the dates beside it already stand at today.
        QTest::keyClick(dialog->Check2, Qt::Key_Space);
        QVERIFY(dialog->Check2->isChecked());
        QCOMPARE(dialog->DT_zd[0]->date(), QDate::currentDate());
        QCOMPARE(dialog->DT_zd[1]->date(), QDate::currentDate());
        // F3 runs the query while the dialog stays open, Escape then closes it.
        QTest::keyClick(dialog->Check2, Qt::Key_F3);
        QTest::keyClick(dialog->Check2, Qt::Key_Escape);
    }));
    QVERIFY2(script.shown().isEmpty(), qPrintable(script.messages().join(u'|')));

    const QMap<QString, MaterialUsage> expected = storedUsage(m_orderCode);
    QCOMPARE(expected.keys(), (QStringList{"Y001", "Y002"}));
    const sheet::SheetGrid &grid = *summary->Grid1;
    const int id = columnOf(grid, QStringLiteral("原料编号"));
    const int name = columnOf(grid, QStringLiteral("原料名称"));
    const int used = columnOf(grid, QStringLiteral("原料使用量"));
    const int unit = columnOf(grid, QStringLiteral("计量单位"));
    const int cost = columnOf(grid, QStringLiteral("成本价格"));
    // columnOf gives -1 for a missing caption.
    QVERIFY(id > 0 && name > 0 && used > 0 && unit > 0 && cost > 0);
    // A heading and one row per material.
    QCOMPARE(grid.rows(), 1 + int(expected.size()));
    double costTotal = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        const QString material = grid.cellText(r, id);
        QVERIFY2(expected.contains(material), qPrintable(material));
        const MaterialUsage &sum = expected.value(material);
        QCOMPARE(grid.cellText(r, name), sum.name);
        QCOMPARE(grid.cellText(r, unit), Kilogram);
        // QCOMPARE allows for the tiny rounding differences of doubles, which sums need.
        QCOMPARE(shownNumber(grid.cellText(r, used)), sum.usage);
        QCOMPARE(shownNumber(grid.cellText(r, cost)), sum.cost);
        // Summed from the table's figures, not from the grid, to check the total box
        // independently.
        costTotal += sum.cost;
    }
    // 285 千克 of the reviewed order: 70 and 30 in a hundred, at 1.2 and 8.5.
    QCOMPARE(expected.value(QStringLiteral("Y001")).usage, 199.5);
    QCOMPARE(expected.value(QStringLiteral("Y002")).usage, 85.5);
    // 199.5 x 1.2, and below 85.5 x 8.5; together 966.15, the total the window shows.
    QCOMPARE(expected.value(QStringLiteral("Y001")).cost, 239.4);
    QCOMPARE(expected.value(QStringLiteral("Y002")).cost, 726.75);
    QCOMPARE(summary->Text1->text(), QString::number(expected.size()));
    QCOMPARE(shownNumber(summary->Text2->text()), costTotal);
    saveShot(summary, QStringLiteral("road-usage.png"), m_db.backend());
    QTest::keyClick(summary->Grid1, Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find<Form4010>());
}
