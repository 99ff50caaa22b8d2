/*
 * Picks the raw material for a formula line that the editor has already added. The editor puts the
 * line's code into Lab_code and shows the window; the confirm button, F12 or a double click then
 * copies the chosen row into that line, column by column. Only the cells of the editor's grid
 * change here, and storing them is left to the editor's save.
 */
#include "formulas/form3004.h"

#include "designs/categorytable.h"
#include "formulas/form3003.h"
#include "formulas/formulalines.h"
#include "grids/gridlayout.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"

TreeListWindowDescriptor Form3004::design()
{
    TreeListWindowDescriptor d;
    d.name = QStringLiteral("Form3004");
    d.caption = QStringLiteral("原料选择");
    d.note = QStringLiteral("注释：选中要添加原料记录后，双击表格或点击“确定”按钮后进行添加。");
    d.noteName = QStringLiteral("Label3");
    d.tree = &CategoryTables::yllb();
    d.layout = &GridLayouts::ylsx();
    d.keyColumn = QStringLiteral("ylsx_code");
    d.categoryColumn = QStringLiteral("ylsx_yllb");
    d.fixedSize = QSize(12000, 8400);
    return d;
}

Form3004::Form3004()
    : TreeListWindow(design())
    , Command1(addButton(QStringLiteral("Command1"), QStringLiteral("确定(F12)"), Qt::Key_F12,
                         [this] { Command1_Click(); }))
    , command4(addButton(QStringLiteral("command4"), QStringLiteral("刷新(F5)"), Qt::Key_F5,
                         [this] { command4_Click(); }))
    , Command5(addButton(QStringLiteral("Command5"), QStringLiteral("关闭(Esc)"), Qt::Key_Escape,
                         [this] { Command5_Click(); }))
    , Label1(new ParameterLabel(QStringLiteral("Label1"), this))
    , Lab_code(new ParameterLabel(QStringLiteral("Lab_code"), this))
{
    Label1->hide();
    Lab_code->hide();
    connect(Grid1, &sheet::SheetGrid::doubleClicked, this, [this](int, int) { Command1_Click(); });
}

void Form3004::Command1_Click()
{
    if (chosenCode().isEmpty())
        return;
    // find(), unlike get(), opens no new editor, so a closed one is noticed here. The row is
    // searched by code because rows may have shifted since the picker was opened.
    Form3003 *editor = WindowRegistry::find<Form3003>();
    const int r = editor ? editor->rowOfLine(Lab_code->text()) : 0;
    if (r < 1) {
        // The editor was closed or has lost the line: no other line is written.
        MessageService::box(QStringLiteral("要添加原料的配方行已不存在，未添加原料！"),
                            QStringLiteral("系统提示"), MessageButtons::Ok, MessageIcon::Information);
        close();
        return;
    }
    sheet::SheetGrid &target = *editor->Grid1;
    // Columns are matched by caption, since their order may differ between the two grids. Starting
    // at 2 leaves the line its own code in column 1; a column without a counterpart keeps its
    // content.
    for (int j = 2; j < target.cols(); ++j) {
        const QString caption = target.cellText(0, j);
        if (caption == Form3003::NumberCaption) {
            target.setCellText(r, j, FormulaLines::nextNumber(target, j));
        } else if (caption == Form3003::PercentCaption) {
            // This write reaches the editor's percentChanged(), so the total is worked out again
            // without the picker asking for it.
            target.setCellText(r, j, QStringLiteral("0"));
        } else {
            for (int k = 2; k < Grid1->cols(); ++k) {
                if (Grid1->cellText(0, k) == caption)
                    target.setCellText(r, j, Grid1->cellText(CurrentRow, k));
            }
        }
    }
    close();
}

void Form3004::command4_Click()
{
    refreshTree();
}

void Form3004::Command5_Click()
{
    close();
}
