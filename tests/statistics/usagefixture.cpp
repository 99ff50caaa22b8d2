/*
 * Fills the raw-material usage and workshop tables with known rows, then drives the statistics
 * windows over them the way a user would. Storing comes first, so that a run has rows to read;
 * setConditions() or runByF3() then enters the conditions, and the grid readers turn what the
 * windows show into plain strings and row numbers for a test to compare. The windows come from
 * WindowRegistry, while the readers work on whichever window the caller passes in.
 */
#include "statistics/usagefixture.h"

#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"
#include "statistics/form4010.h"
#include "statistics/form4011.h"
#include "statistics/form4012.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

// Pads n with zeros to twelve digits, so 3 ends in 000000000003. The fixed width makes text order
// agree with numeric order, which the sorted result of detailCodes() relies on.
QString usageLineCode(int n)
{
    return QStringLiteral("{20000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

QList<UsageLine> usageLines()
{
    const QVariant none;
    return {
        // Material A001 in September and on 1 October, with two models
        // (one empty) and two origins.
        {1, QDate(2011, 9, 5), QDate(2011, 9, 4), QStringLiteral("白玉"), QStringLiteral("一车间"),
         QStringLiteral("A001"), QStringLiteral("石英砂"), QStringLiteral("砂"), QStringLiteral("粗"),
         QStringLiteral("40目"), QStringLiteral("江苏"), 100, 100.0},
        {2, QDate(2011, 10, 1), QDate(2011, 9, 30), QStringLiteral("O'Neil石"), QStringLiteral("二车间"),
         QStringLiteral("A001"), QStringLiteral("石英砂"), QStringLiteral("砂"), QString(),
         QStringLiteral("40目"), QStringLiteral("安徽"), 50, 200.0},
        // B002 for a product named by blanks only.
        {3, QDate(2011, 9, 20), QDate(2011, 9, 20), QStringLiteral("   "), QStringLiteral("三车间"),
         QStringLiteral("B002"), QStringLiteral("树脂"), QStringLiteral("树脂"), QStringLiteral("X1"),
         QString(), QString(), 30, 310.0},
        // Product 灰石 in November: C003 without cost, its alias once null
        // and once empty; D004 with a null model.
        {4, QDate(2011, 11, 11), QDate(2011, 11, 10), QStringLiteral("灰石"), QStringLiteral("一车间"),
         QStringLiteral("C003"), QStringLiteral("颜料"), none, QStringLiteral("M"), QString(), QString(), 5, none},
        {5, QDate(2011, 11, 12), QDate(2011, 11, 10), QStringLiteral("灰石"), QStringLiteral("一车间"),
         QStringLiteral("D004"), QStringLiteral("固化剂"), QStringLiteral("固"), none, QString(), QString(), 8, 40.0},
        {6, QDate(2011, 11, 13), QDate(2011, 11, 10), QStringLiteral("灰石"), QStringLiteral("一车间"),
         QStringLiteral("C003"), QStringLiteral("颜料"), QString(), QStringLiteral("M"), QString(), QString(), 7, none},
    };
}

// Replaces the whole table, so a second call drops the lines of the first and an empty list clears
// it.
bool storeUsageLines(const QList<UsageLine> &lines)
{
    QList<QVariantList> rows;
    for (const UsageLine &l : lines) {
        // Values are matched to columns by position alone, so their order must follow the table's.
        // Each line gets its own order id, such as {order-1}.
        rows.append({usageLineCode(l.n), QStringLiteral("20110905%1").arg(l.n, 3, 10, QLatin1Char('0')),
                     l.produced, QStringLiteral("张三"), l.made, QStringLiteral("P%1").arg(l.n), l.product,
                     l.workshop, QStringLiteral("说明"), QStringLiteral("%1").arg(l.n, 2, 10, QLatin1Char('0')),
                     l.number, l.name, l.alias, 12.5, l.usage, QStringLiteral("千克"), l.model, l.size,
                     l.origin, QStringLiteral("{order-%1}").arg(l.n), l.usage, QStringLiteral("千克"), 2.0,
                     QStringLiteral("千克"), l.cost});
    }
    return storeRows(QStringLiteral("scd_pf_table"), rows);
}

bool storeWorkshops()
{
    return storeRows(QStringLiteral("sccj_table"),
                     {{QStringLiteral("{w1}"), QStringLiteral("01"), QStringLiteral("一车间")},
                      {QStringLiteral("{w3}"), QStringLiteral("02"), QStringLiteral("三车间")}});
}

Form4010 *openSummary()
{
    Form4010 *window = WindowRegistry::get<Form4010>();
    window->resize(1400, 700);
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

Form4011 *setConditions(const UsageRunInput &in)
{
    Form4011 *dialog = WindowRegistry::get<Form4011>();
    const auto tick = [](QCheckBox *box, bool on) {
        // A click toggles the box, so one already in the wanted state must be left alone. Clicking
        // also emits clicked(), which setChecked() would not.
        if (box->isChecked() != on)
            box->click();
    };
    tick(dialog->Check1, in.productionDates);
    if (in.productionDates) {
        dialog->DT_sc[0]->setDate(in.productionFrom);
        dialog->DT_sc[1]->setDate(in.productionTo);
    }
    tick(dialog->Check2, in.orderDates);
    if (in.orderDates) {
        dialog->DT_zd[0]->setDate(in.orderFrom);
        dialog->DT_zd[1]->setDate(in.orderTo);
    }
    dialog->TXT_cpmc->setText(in.product);
    // Sets the text without choosing a list item, so a workshop absent from the list can be
    // entered too.
    dialog->Com_CJ->setEditText(in.workshop);
    tick(dialog->Check3, in.model);
    tick(dialog->Check4, in.size);
    tick(dialog->Check5, in.origin);
    return dialog;
}

void runByF3(const UsageRunInput &input)
{
    Form4011 *dialog = setConditions(input);
    dialog->show();
    QTest::keyClick(dialog->TXT_cpmc, Qt::Key_F3);
    dialog->close();
}

// Row 0 holds the captions and is skipped, so grid row r lands at index r - 1.
QStringList summaryRows(const Form4010 *summary)
{
    QStringList rows;
    const sheet::SheetGrid &g = *summary->Grid1;
    for (int r = 1; r < g.rows(); ++r) {
        QStringList cells;
        for (int c = 2; c <= 10 && c < g.cols(); ++c)
            cells << g.cellText(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList detailCodes(const Form4012 *detail)
{
    QStringList codes;
    for (int r = 1; r < detail->Grid1->rows(); ++r)
        codes << detail->Grid1->cellText(r, 1);
    codes.sort();
    return codes;
}

void chooseRow(Form4010 *summary, int row)
{
    summary->Grid1->setCurrentCell(row, 2);
}

// Matches by prefix and returns the first hit as a grid row, fit for chooseRow(). "A001" would
// also match a row starting with A0010; ending the keys with "|" closes the cell. Empty keys match
// the first row.
int summaryRowOf(const Form4010 *summary, const QString &keys)
{
    const QStringList rows = summaryRows(summary);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).startsWith(keys))
            return int(i) + 1;
    }
    return -1;
}

// Finds the grid by its object name and compares whole captions in row 0, ignoring column 0. A
// widget without such a grid gives -1, as an unknown caption does.
int captionColumn(const QWidget *list, const QString &caption)
{
    const auto *grid = list->findChild<sheet::SheetGrid *>(QStringLiteral("Grid1"));
    for (int c = 1; grid && c < grid->cols(); ++c) {
        if (grid->cellText(0, c) == caption)
            return c;
    }
    return -1;
}
