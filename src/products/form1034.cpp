/*
 * Describes the product category window for CategoryWindow and names its add and modify dialogs,
 * which are fetched from the registry when called. FrmInit1034() lays out the list again if the
 * window is open and otherwise does nothing, since find() is used there and not get().
 */
#include "products/form1034.h"

#include "designs/categorytable.h"
#include "grids/gridlayout.h"
#include "platform/windowregistry.h"
#include "products/form1035.h"
#include "products/form1036.h"

CategoryWindowDescriptor Form1034::design()
{
    CategoryWindowDescriptor d;
    d.name = QStringLiteral("Form1034");
    d.caption = QStringLiteral("    产品类别    ");
    d.table = &CategoryTables::cplb();
    // Its layout sets the default row height of 20 as well.
    d.layout = &GridLayouts::cplb();
    d.note = QStringLiteral("注释：对产品类别进行管理，当新添加类别在树型列表中没有显示时，请点击“刷新”按钮。");
    d.addDialog = [] { return WindowRegistry::get<Form1035>(); };
    d.modifyDialog = [] { return WindowRegistry::get<Form1036>(); };
    return d;
}

Form1034::Form1034()
    : CategoryWindow(design())
{
}

void FrmInit1034()
{
    if (Form1034 *window = WindowRegistry::find<Form1034>())
        window->layOutList();
}
