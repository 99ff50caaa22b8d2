#include "materials/form1005.h"

#include "core/dbscope.h"
#include "core/databasefailure.h"
#include "grids/gridlayout.h"
#include "grids/gridsettingstable.h"
#include "materials/categorytable.h"
#include "materials/form1006.h"
#include "materials/form1007.h"
#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"

namespace {

CategoryWindowDescriptor form1005Descriptor()
{
    CategoryWindowDescriptor d;
    d.name = QStringLiteral("Form1005");
    d.caption = QStringLiteral("    原料类别    ");
    d.table = &CategoryTables::rawMaterials();
    d.settings = &GridSettingsTables::yllb();
    d.note = QStringLiteral("注释：对原料类别进行管理，当新添加类别在树型列表中没有显示时，请点击“刷新”按钮。");
    d.layOutList = FrmInit1005;
    d.addDialog = [] { return WindowRegistry::get<Form1006>(); };
    d.modifyDialog = [] { return WindowRegistry::get<Form1007>(); };
    return d;
}

} // namespace

Form1005::Form1005()
    : CategoryWindow(form1005Descriptor())
{
}

void FrmInit1005()
{
    Form1005 *window = WindowRegistry::find<Form1005>();
    if (!window)
        return;
    DbScope scope;
    QString error;
    if (!LoadGridLayout(scope, *window->Grid1, GridLayouts::rawMaterialCategories(), &error))
        ShowDatabaseFailure(error);
    // The record code stays in the list for modify and delete, out of sight.
    window->Grid1->setColumnWidth(0, 0);
}
