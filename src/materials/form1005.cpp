/*
 * Configures the shared category window for raw-material categories and lets other code lay out
 * its list again through FrmInit1005.
 */
#include "materials/form1005.h"

#include "designs/categorytable.h"
#include "grids/gridlayout.h"
#include "materials/form1006.h"
#include "materials/form1007.h"
#include "platform/windowregistry.h"

CategoryWindowDescriptor Form1005::design()
{
    CategoryWindowDescriptor d;
    d.name = QStringLiteral("Form1005");
    d.caption = QStringLiteral("    原料类别    ");
    d.table = &CategoryTables::yllb();
    d.layout = &GridLayouts::yllb();
    d.note = QStringLiteral("注释：对原料类别进行管理，当新添加类别在树型列表中没有显示时，请点击“刷新”按钮。");
    // Kept as functions, so building the descriptor does not fetch either dialog; the registry is
    // asked when they are called.
    d.addDialog = [] { return WindowRegistry::get<Form1006>(); };
    d.modifyDialog = [] { return WindowRegistry::get<Form1007>(); };
    return d;
}

Form1005::Form1005()
    : CategoryWindow(design())
{
}

void FrmInit1005()
{
    // A null result means there is no open window to lay out, and the call does nothing.
    if (Form1005 *window = WindowRegistry::find<Form1005>())
        window->layOutList();
}
