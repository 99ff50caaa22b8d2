/*
 * Sets up the warehouse and location window from a descriptor over ckcw_table, and lets
 * FrmInit1019 lay its list out again while it is open.
 */
#include "reference/form1019.h"

#include "designs/categorytable.h"
#include "grids/gridlayout.h"
#include "platform/windowregistry.h"
#include "reference/form1020.h"
#include "reference/form1021.h"

const CategoryTable &Form1019::table()
{
    // Static because the descriptor keeps a pointer to it.
    static const CategoryTable t{QStringLiteral("ckcw_table"), QStringLiteral("ckcw_code"),
                                 QStringLiteral("ckcw_kname"), QString(), QStringLiteral("ckcw_wname")};
    return t;
}

CategoryWindowDescriptor Form1019::design()
{
    CategoryWindowDescriptor d;
    d.name = QStringLiteral("Form1019");
    d.caption = QStringLiteral("    仓库/仓位设置    ");
    d.table = &table();
    d.layout = &GridLayouts::ckcw();
    d.note = QStringLiteral("注释：对仓库仓位信息进行管理，当新添加类别在树型列表中没有显示时，请点击“刷新”按钮。");
    // The dialogs are given as functions, so building the descriptor does not fetch them yet.
    d.addDialog = [] { return WindowRegistry::get<Form1020>(); };
    d.modifyDialog = [] { return WindowRegistry::get<Form1021>(); };
    // Two levels, warehouse then location, to match table(), which names no middle column.
    d.depth = 2;
    d.codeColumn = 1;
    d.listFields = {QStringLiteral("ckcw_kname"), QStringLiteral("ckcw_wname")};
    d.fillRowHeight = 0;
    d.oneTimer = true;
    d.storesWidths = false;
    d.countFollowsCells = false;
    return d;
}

Form1019::Form1019()
    : CategoryWindow(design())
{
}

void FrmInit1019()
{
    if (Form1019 *window = WindowRegistry::find<Form1019>())
        window->layOutList();
}
