/*
 * Shows the raw-material lines behind one summary row of Form4010. On opening, load() takes the
 * row number, the run's condition and split, and the row's totals from that window and keeps its
 * own copies in the hidden labels, ConditionValues and m_totals. fillLines() works from these
 * copies alone, so a change of columns can refill the list without asking the summary window
 * again. Printing hands the list and the total boxes to UsageDetailReportSheet.
 */
#include "statistics/form4012.h"

#include "core/databasefailure.h"
#include "core/dbscope.h"
#include "grids/gridlayout.h"
#include "platform/grid/sheetgrid.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "printing/form9001.h"
#include "printing/printsheetbuild.h"
#include "statistics/form4010.h"
#include "statistics/usagereports.h"

#include <QLineEdit>

namespace {

// The cast is unchecked: the button handlers get a plain ListWindow, so design() may only serve a
// Form4012.
Form4012 &self(ListWindow &list)
{
    return static_cast<Form4012 &>(list);
}


} // namespace

ListWindowDescriptor Form4012::design()
{
    ListWindowDescriptor d;
    d.name = QStringLiteral("Form4012");
    d.title = QStringLiteral("         原料使用量明细统计         ");
    d.note = QStringLiteral("注释：查看原料具体的使用情况，也就是每张生产单使用原料量。");
    d.layout = &GridLayouts::ylsymxtj();
    d.storesOrder = true;
    d.storesWidth = true;
    d.columnSettingsKey = QStringLiteral("form4012");
    d.buttons = {
        {QStringLiteral("command4"), QStringLiteral("导出打印(F9)"), 90, 1455, Qt::Key_F9,
         [](ListWindow &w) { self(w).command4_Click(); }},
        {QStringLiteral("Command5"), QStringLiteral("表格(F2)"), 1680, 1170, Qt::Key_F2,
         [](ListWindow &w) { self(w).Command5_Click(); }},
        ListWindow::closeButton(3030),
    };
    d.dividers = {1605, 2940};
    // Text4 has no caption and starts where Text3 ends, 3350 + 1500 = 4850, so the unit stands
    // directly behind the usage.
    d.totals = {ListTotalBox::box(QStringLiteral("Label2"), QStringLiteral("原料数量"), 150, QStringLiteral("Text1"), 1000, 1200),
                ListTotalBox::box(QStringLiteral("Label3"), QStringLiteral("用量合计"), 2500, QStringLiteral("Text3"), 3350, 1500),
                ListTotalBox::box(QStringLiteral("Label6"), QString(), 4850, QStringLiteral("Text4"), 4850, 700),
                ListTotalBox::box(QStringLiteral("Label5"), QStringLiteral("成本合计"), 5850, QStringLiteral("Text2"), 6700, 1500)};
    d.countBox.clear();
    return d;
}

Form4012::Form4012()
    : ListWindow(design())
{
    // The boxes are found by the names given in design(); a rename has to be made in both places.
    Text2 = totalBox(QStringLiteral("Text2"));
    Text3 = totalBox(QStringLiteral("Text3"));
    Text4 = totalBox(QStringLiteral("Text4"));
    Text4->clear();
    Label3 = totalLabel(QStringLiteral("Label3"));
    Label5 = totalLabel(QStringLiteral("Label5"));
    // Label4 keeps the summary row's number and Label8 the WHERE text.
    Label4 = new ParameterLabel(QStringLiteral("Label4"), Frame1);
    Label4->hide();
    Label8 = new ParameterLabel(QStringLiteral("Label8"), Frame1);
    Label8->hide();
    Grid1->setAllowUserSort(false);
}

void Form4012::load()
{
    ListWindow::load();
    const Form4010 *summary = WindowRegistry::find<Form4010>();
    // Without the summary window there is no row to explain, so the labels stay empty and no lines
    // are read.
    if (!summary)
        return;
    Label4->setText(summary->Label4->text());
    // Empty or non-numeric text gives row 0, for which the keys and totals come back as empty
    // texts, not as the header's captions.
    const int row = Label4->text().toInt();
    const QueryCondition condition = BuildUsageDetailCondition(
        summary->Label8->text(), summary->ConditionValues, summary->ConditionSplit,
        UsageRowOf(*summary->Grid1, row));
    // Text and values belong together: each "?" in the text takes the next value. An empty text is
    // what fillLines() reads as no condition.
    Label8->setText(condition.where);
    ConditionValues = condition.values;
    m_totals = UsageTotalsOf(*summary->Grid1, row);
    fillLines();
    // The totals are the summary row's own texts, not sums over the lines below.
    Text3->setText(m_totals.usage);
    Text4->setText(m_totals.unit);
    Text2->setText(m_totals.cost);
}

void Form4012::fillLines()
{
    QString error;
    bool filled = false;
    // Without a run's condition there is nothing the lines could match.
    if (!Label8->text().isEmpty()) {
        DbScope scope;
        QueryCondition condition;
        condition.where = Label8->text();
        condition.values = ConditionValues;
        filled = LoadUsageDetail(scope, *Grid1, condition, &error);
        if (!filled)
            ShowDatabaseFailure(error);
    } else {
        Grid1->setRows(1);
    }
    // Row 0 is the header, so a failed or skipped fill counts 0.
    Text1->setText(QString::number(Grid1->rows() - 1));
}

void Form4012::Command5_Click()
{
    ListWindow::Command5_Click();
    // Saved or cancelled: the same lines in the columns as they now stand,
    // and the totals of the opening.
    fillLines();
}

void Form4012::command4_Click()
{
    PrintSheetBuild build = PrintSheetBuild::onCurrentSheet();
    if (!build)
        return;
    // The report starts from a new sheet, so nothing of the one shown before stays.
    if (form9001 *view = WindowRegistry::find<form9001>()) {
        view->Grid1->newFile();
        view->NewSheetDefaults(1);
    }
    // The braces fill UsageDetailReportTotals in field order: count, cost, usage, unit. All four
    // are texts, so a swapped pair would still compile.
    UsageDetailReportSheet(*Grid1, {Text1->text(), Text2->text(), Text3->text(), Text4->text()}, build.sheet());
}

void FrmInit4012()
{
    if (Form4012 *window = WindowRegistry::find<Form4012>())
        window->columnSettingsSaved();
}
