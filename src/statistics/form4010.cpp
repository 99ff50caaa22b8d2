/*
 * Runs the raw material usage summary and keeps its outcome for later use. Command1_Click() opens
 * the condition dialog, which calls runStatistics(); the run fills the grid and boxes, then stores
 * the condition text in Label8, its values in ConditionValues and the split in ConditionSplit. The
 * chosen row is held in CurrentRow and Label4, and the detail button checks it before showing
 * Form4012. The print button writes the grid and both box texts into a template sheet.
 */
#include "statistics/form4010.h"

#include "core/columntotal.h"
#include "core/dbscope.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/programfolder.h"
#include "grids/gridlayout.h"
#include "platform/childwindows.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"
#include "printing/printsheetbuild.h"
#include "statistics/form4011.h"
#include "statistics/form4012.h"
#include "statistics/usagereports.h"
#include "statistics/usagesummaryfill.h"

#include <QLineEdit>

namespace {

// The descriptor's callbacks receive the base type. The cast relies on design() being used for a
// Form4010, as its constructor does.
Form4010 &self(ListWindow &list)
{
    return static_cast<Form4010 &>(list);
}


} // namespace

ListWindowDescriptor Form4010::design()
{
    ListWindowDescriptor d;
    d.name = QStringLiteral("Form4010");
    d.title = QStringLiteral("         原料使用量汇总统计         ");
    d.note = QStringLiteral("注释：对原料使用量进行统计，点击“汇总统计”按钮设置查询条件。");
    d.layout = &GridLayouts::ylsytj();
    // The list is written and printed by position: its columns stay put.
    d.storesOrder = false;
    d.storesWidth = true;
    d.columnSettingsKey = QStringLiteral("form4010");
    d.buttons = {
        {QStringLiteral("Command1"), QStringLiteral("汇总统计(F3)"), 90, 1470, Qt::Key_F3,
         [](ListWindow &w) { self(w).Command1_Click(); }},
        {QStringLiteral("Command2"), QStringLiteral("查看详细信息(F5)"), 1770, 1710, Qt::Key_F5,
         [](ListWindow &w) { self(w).Command2_Click(); }},
        {QStringLiteral("command4"), QStringLiteral("导出打印(F9)"), 3510, 1455, Qt::Key_F9,
         [](ListWindow &w) { self(w).command4_Click(); }},
        ListWindow::settingsButton(4995),
        ListWindow::closeButton(6345),
    };
    d.dividers = {1665, 6255};
    d.totals = {ListTotalBox::box(QStringLiteral("Label2"), QStringLiteral("原料数量"), 150, QStringLiteral("Text1"), 1000, 1500),
                ListTotalBox::box(QStringLiteral("Label3"), QStringLiteral("成本合计"), 2900, QStringLiteral("Text2"), 3750, 1500)};
    // The run writes the count itself; a settings save keeps it.
    d.countBox.clear();
    d.rowsChanged = [](ListWindow &list, ListRowsChange change) { self(list).rowsChanged(change); };
    return d;
}

Form4010::Form4010()
    : ListWindow(design())
{
    Text2 = totalBox(QStringLiteral("Text2"));
    Label3 = totalLabel(QStringLiteral("Label3"));
    // Label8 and Label4 stay hidden: they carry the condition and the chosen row as text and are
    // not meant to be read on screen.
    Label8 = new ParameterLabel(QStringLiteral("Label8"), Frame1);
    Label8->hide();
    Label4 = new ParameterLabel(QStringLiteral("Label4"), Frame1);
    Label4->hide();
    Grid1->setAllowUserSort(false);
    // Label4 and CurrentRow hold the same row number in two forms, so they must be written
    // together, as nothingChosen() does too.
    connect(Grid1, &sheet::SheetGrid::currentCellChanged, this, [this](int row, int) {
        Label4->setText(QString::number(row));
        CurrentRow = row;
    });
}

void Form4010::rowsChanged(ListRowsChange change)
{
    if (change == ListRowsChange::Loaded) {
        Text1->setText(QStringLiteral("0"));
        Text2->setText(QStringLiteral("0"));
    }
    // Emptied by the column settings: the totals stay, no row is chosen.
    if (change == ListRowsChange::LaidOut)
        nothingChosen();
}

// Row 0 is the caption row, so 0 can stand for no choice and fails the lower bound in
// Command2_Click().
void Form4010::nothingChosen()
{
    CurrentRow = 0;
    Label4->setText(QStringLiteral("0"));
}

void Form4010::Command1_Click()
{
    WindowRegistry::get<Form4011>()->exec();
}

void Form4010::Command2_Click()
{
    // With 3 materials rows() is 4, so rows 1 to 3 pass. The upper bound stops a row number that
    // the grid no longer has.
    if (CurrentRow < 1 || CurrentRow >= Grid1->rows())
        return;
    // An open detail keeps its lines: it only comes to the front.
    if (Form4012 *open = WindowRegistry::find<Form4012>()) {
        ChildWindows::showMaximised(open);
        return;
    }
    ChildWindows::showMaximised(WindowRegistry::get<Form4012>());
}

void Form4010::command4_Click()
{
    PrintSheetBuild build = PrintSheetBuild::fromTemplate(u"ylhztj.cel");
    if (!build)
        return;
    // A template without the nine print columns takes nothing.
    if (build.sheet().cols() < UsageSummaryReportColumns) {
        build.fail(QStringLiteral("不能打开文件。") + u'\n' + ProgramFolder::file(QStringLiteral("grid/ylhztj.cel")));
        return;
    }
    UsageSummaryReportSheet(*Grid1, Text1->text(), Text2->text(), build.sheet());
}

// The kept condition is cleared before the run and set again only when a material is listed. A
// failed or empty run therefore cannot leave an earlier condition beside the new grid.
void Form4010::runStatistics(const UsageConditions &conditions)
{
    // Painting the wait panel lets events run; a second F3 must not start
    // another run inside this one.
    if (m_running)
        return;
    // Each way out below must lower this flag, or no later run would start.
    m_running = true;
    picLOAD->appear();
    Label8->setText(QString());
    ConditionValues.clear();
    ConditionSplit = {};
    nothingChosen();

    const UsageSummaryStatement statement = BuildUsageSummary(conditions);
    QString error;
    DbScope scope;
    // An invalid condition ends the test at once, so the grid is filled only from a valid one.
    if (!statement.condition.isValid() || !FillUsageSummary(scope, statement, *Grid1, &error)) {
        // The flag is lowered after runFailed(), so another F3 is still refused while its message
        // box is open.
        runFailed();
        m_running = false;
        return;
    }
    Text1->setText(QString::number(Grid1->rows() - 1));
    // Summed from the grid itself, so this must come after the fill.
    Text2->setText(Format(ColumnTotal(*Grid1, UsageSummaryColumns::Cost), FmtMoney));
    // A grid with only its caption row gives a count of 0 and keeps the condition empty.
    if (Grid1->rows() > 1) {
        Label8->setText(statement.condition.where);
        ConditionValues = statement.condition.values;
        ConditionSplit = conditions.split;
    }
    // Filling the grid can move the current cell, which would choose a row through
    // currentCellChanged, so the choice is dropped again.
    nothingChosen();
    picLOAD->hide();
    m_running = false;
}

void Form4010::runFailed()
{
    Grid1->setRows(1);
    nothingChosen();
    Text1->setText(QStringLiteral("0"));
    // The wait picture goes before the message box opens, since the box holds up everything after
    // it.
    picLOAD->hide();
    MessageService::box(QStringLiteral("统计条件错误!"), QStringLiteral("系统提示"), MessageButtons::Ok,
                        MessageIcon::Information);
}

void FrmInit4010()
{
    if (Form4010 *window = WindowRegistry::find<Form4010>())
        window->columnSettingsSaved();
}
