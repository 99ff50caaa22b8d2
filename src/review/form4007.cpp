/*
 * Describes the task list window and keeps its totals and remembered row in step with the listed
 * rows. The query button brings up Form4008, which fills this list and then calls showTotals; the
 * other main button hands the chosen row's task code to OpenOrderForReview. When Form4009 deletes
 * a task it calls taskDeleted, so the list follows without a new query. CurrentRow is the state
 * these paths share, and 0 means that no row is chosen.
 */
#include "review/form4007.h"

#include "core/columntotal.h"
#include "core/dbscope.h"
#include "core/defaultunits.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "grids/gridlayout.h"
#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"
#include "review/form4008.h"
#include "review/reviewopen.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The last column of the list captioned `caption`; 0 (the empty fixed column) when none.
int columnCaptioned(const sheet::SheetGrid &grid, const QString &caption)
{
    // Row 0 holds the captions. The search starts at column 2, so the fixed column 0 and the task
    // code in column 1 cannot match, and 0 stays free to mean not found.
    int found = 0;
    for (int c = 2; c < grid.cols(); ++c) {
        if (grid.cellText(0, c) == caption)
            found = c;
    }
    return found;
}

} // namespace

ListWindowDescriptor Form4007::design()
{
    ListWindowDescriptor d;
    d.name = QStringLiteral("Form4007");
    d.title = QStringLiteral("       生产指令单查询       ");
    d.note = QStringLiteral("注释：点击“查询”按钮后查找出生产记录，选择相应记录后可查看具体生产单情况。");
    d.dataTable = QStringLiteral("scd_mx_table");
    d.keyColumn = QStringLiteral("scd_mx_code");
    d.layout = &GridLayouts::scdcx();
    d.columnSettingsKey = QStringLiteral("form4007");
    d.buttons = {
        {QStringLiteral("Command1"), QStringLiteral("查询(F3)"), 105, 1170, Qt::Key_F3,
         [](ListWindow &w) { static_cast<Form4007 &>(w).Command1_Click(); }},
        {QStringLiteral("command4"), QStringLiteral("查看生产指令单(F5)"), 1395, 2100, Qt::Key_F5,
         [](ListWindow &w) { static_cast<Form4007 &>(w).command4_Click(); }},
        settingsButton(3720),
        closeButton(5070),
    };
    d.dividers = {3615, 4965};
    // The box names are keys: the constructor looks up Text2, Combo1 and Combo2 by them, so a name
    // must be changed in both places.
    d.totals = {ListTotalBox::box(QStringLiteral("Label2"), QStringLiteral("体积合计"), 150, QStringLiteral("Text1"),
                                  1050, 1500)
                    .withUnit(QStringLiteral("Combo1"),
                              {QStringLiteral("立方米"), QStringLiteral("立方厘米"), QStringLiteral("立方毫米")},
                              [] { return DefaultVolumeUnit; }, 2610, 1300),
                ListTotalBox::box(QStringLiteral("Label3"), QStringLiteral("重量合计"), 4200, QStringLiteral("Text2"),
                                  5100, 1500)
                    .withUnit(QStringLiteral("Combo2"),
                              {QStringLiteral("公斤"), QStringLiteral("千克"), QStringLiteral("克")},
                              [] { return DefaultWeightUnit; }, 6660, 1300)};
    // The list shows totals, not a count.
    d.countBox.clear();
    // The cast holds because the constructor passes this descriptor to a Form4007's own base; it
    // must not be used to build another list window.
    d.rowsChanged = [](ListWindow &list, ListRowsChange change) {
        static_cast<Form4007 &>(list).rowsChanged(change);
    };
    return d;
}

Form4007::Form4007()
    : ListWindow(design())
{
    Text2 = totalBox(QStringLiteral("Text2"));
    Combo1 = unitBox(QStringLiteral("Combo1"));
    Combo2 = unitBox(QStringLiteral("Combo2"));
}

void Form4007::rowsChanged(ListRowsChange change)
{
    // A remembered row belongs to the rows that were there before.
    if (change != ListRowsChange::Rewritten && change != ListRowsChange::Appended)
        CurrentRow = 0;
}

void Form4007::Command1_Click()
{
    Form4008 *dialog = WindowRegistry::get<Form4008>();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void Form4007::command4_Click()
{
    // Row 0 is the caption row, so it is refused together with a remembered row beyond the present
    // end of the grid.
    if (CurrentRow <= 0 || CurrentRow >= Grid1->rows())
        return;
    const QString taskCode = Grid1->cellText(CurrentRow, 1);
    if (!taskCode.isEmpty())
        OpenOrderForReview(taskCode);
}

void Form4007::showTotals()
{
    DbScope scope;
    // Columns are looked up by caption at each call, so the totals do not depend on fixed column
    // positions. The 1 is the first data row, just below the captions.
    const double volume = ColumnTotalInUnitValue(scope, *Grid1, 1, columnCaptioned(*Grid1, QStringLiteral("总体积")),
                                                 columnCaptioned(*Grid1, QStringLiteral("体积单位")),
                                                 Combo1->currentText());
    const double weight = ColumnTotalInUnitValue(scope, *Grid1, 1, columnCaptioned(*Grid1, QStringLiteral("总重量")),
                                                 columnCaptioned(*Grid1, QStringLiteral("重量单位")),
                                                 Combo2->currentText());
    Text1->setText(Format(volume, FmtVolume));
    Text2->setText(Format(weight, FmtQuantity));
}

void Form4007::taskDeleted(const QString &taskCode)
{
    for (int r = 1; r < Grid1->rows(); ++r) {
        if (Grid1->cellText(r, 1) == taskCode) {
            // Removal shifts the later rows up, so the remembered row number could point to
            // another task and is cleared. The loop ends here, since its row index no longer fits
            // the grid.
            Grid1->removeItem(r);
            CurrentRow = 0;
            showTotals();
            return;
        }
    }
}

void FrmInit4007()
{
    if (Form4007 *window = WindowRegistry::find<Form4007>())
        window->columnSettingsSaved();
}
