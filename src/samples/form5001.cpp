/*
 * Describes the sample list window as data and keeps its three boxes in step with the grid.
 * design() gives the base ListWindow the table, dialogs, buttons and totals, and the constructor
 * then picks up the controls by the same names. Row changes come back through the descriptor's
 * callback, and the print button hands the grid and the box texts to the report.
 */
#include "samples/form5001.h"

#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"
#include "printing/printsheetbuild.h"
#include "samples/form5002.h"
#include "samples/form5003.h"
#include "samples/form5004.h"
#include "samples/sampledesign.h"
#include "samples/samplereportsheet.h"
#include "samples/sampletotals.h"

#include <QLineEdit>

ListWindowDescriptor Form5001::design()
{
    ListWindowDescriptor d;
    d.name = QStringLiteral("Form5001");
    d.title = QStringLiteral("     样板记录     ");
    d.note = QStringLiteral("注释：对样板发放记录的管理，包括“添加”、“修改”、“删除”等操作。");
    d.dataTable = QStringLiteral("ybjl_table");
    d.keyColumn = QStringLiteral("ybjl_code");
    d.layout = &SampleDesign::layout();
    d.columnSettingsKey = QStringLiteral("form5001");
    d.lastColumn = 17;
    d.addDialog = [] { return WindowRegistry::get<Form5002>(); };
    d.modifyDialog = [] { return WindowRegistry::get<Form5003>(); };
    d.queryDialog = [] { return WindowRegistry::get<Form5004>(); };
    d.modifyCopies = SampleDesign::modifyCopies();
    // The customer key goes last because writing it makes the modify dialog read the customer
    // again. The number and name found then replace the copies written before them.
    d.modifyCopiesLast = {SampleDesign::customerKeyCopy()};
    d.buttons = standardButtons();
    // The print button spans 6360 to 6360 + 1365 = 7725, so the last standard button moves to
    // 7935, past the divider at 7815. Inserting at size() - 1 keeps that button last.
    d.buttons.last().left = 7935;
    d.buttons.insert(d.buttons.size() - 1,
                     {QStringLiteral("Command7"), QStringLiteral("导出打印(F9)"), 6360, 1365, Qt::Key_F9,
                      [](ListWindow &list) { static_cast<Form5001 &>(list).Command7_Click(); }});
    d.dividers = {3795, 7815};
    d.totals = {ListTotalBox::box(QStringLiteral("Label2"), QStringLiteral("记录数"), 150, QStringLiteral("Text1"), 780,
                                  1020, 270),
                ListTotalBox::box(QStringLiteral("Label3"), QStringLiteral("押金合计"), 2280, QStringLiteral("Text2"), 3105),
                ListTotalBox::box(QStringLiteral("Label4"), QStringLiteral("销售合计"), 4890, QStringLiteral("Text3"), 5715)};
    d.rowsChanged = [](ListWindow &list, ListRowsChange change) {
        static_cast<Form5001 &>(list).rowsChanged(change);
    };
    return d;
}

Form5001::Form5001()
    : ListWindow(design())
{
    Command7 = button(QStringLiteral("Command7"));
    Label3 = totalLabel(QStringLiteral("Label3"));
    Text2 = totalBox(QStringLiteral("Text2"));
    Label4 = totalLabel(QStringLiteral("Label4"));
    Text3 = totalBox(QStringLiteral("Text3"));
    Grid1->setFixedCols(2);
}

// The grid's row 0 holds the captions, so a grid of 4 rows shows a count of 3.
void Form5001::rowsChanged(ListRowsChange change)
{
    // The three boxes start empty.
    if (change == ListRowsChange::Loaded) {
        Text1->clear();
        Text2->clear();
        Text3->clear();
        return;
    }
    // Every change leaves the boxes matching the rows the list holds; a
    // rewritten row leaves the count alone.
    if (change != ListRowsChange::Rewritten)
        Text1->setText(QString::number(Grid1->rows() - 1));
    ShowSampleTotals(*Grid1, Text2, Text3);
}

void Form5001::Command7_Click()
{
    PrintSheetBuild build = PrintSheetBuild::onCurrentSheet();
    if (!build)
        return;
    // The report takes the box texts as they stand and sums nothing again, so paper and window
    // agree.
    SampleReportSheet(*Grid1, {Text1->text(), Text2->text(), Text3->text()}, build.sheet());
}

void FrmInit5001()
{
    if (Form5001 *window = WindowRegistry::find<Form5001>())
        window->columnSettingsSaved();
}
