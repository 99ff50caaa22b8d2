/*
 * Sets up the region window by filling in a descriptor: the three-level table, the list's layout
 * and fields, and the dialogs that add and modify a row. The window's behaviour comes from its
 * base class.
 */
#include "reference/form1008.h"

#include "designs/categorytable.h"
#include "grids/gridlayout.h"
#include "platform/windowregistry.h"
#include "reference/form10081.h"
#include "reference/form10082.h"

const CategoryTable &Form1008::table()
{
    // Static because design() and Form10081 keep its address; a plain local would be gone once
    // this returns.
    static const CategoryTable t{QStringLiteral("dq_table"), QStringLiteral("dq_code"), QStringLiteral("dq_dname"),
                                 QStringLiteral("dq_sname"), QStringLiteral("dq_cname")};
    return t;
}

CategoryWindowDescriptor Form1008::design()
{
    CategoryWindowDescriptor d;
    d.name = QStringLiteral("Form1008");
    d.caption = QStringLiteral("    地区设置    ");
    d.table = &table();
    d.layout = &GridLayouts::dq();
    d.note = QStringLiteral("注释：对地区进行管理，当新添加地区在树型列表中没有显示时，请点击“刷新”按钮。");
    d.addDialog = [] { return WindowRegistry::get<Form10081>(); };
    d.modifyDialog = [] { return WindowRegistry::get<Form10082>(); };
    d.leafOrder = QStringLiteral("dq_id");
    d.codeColumn = 1;
    d.listFields = {QStringLiteral("dq_dname"), QStringLiteral("dq_sname"), QStringLiteral("dq_cname"),
                    QStringLiteral("dq_id")};
    d.fillRowHeight = 0;
    d.oneTimer = true;
    return d;
}

Form1008::Form1008()
    : CategoryWindow(design())
{
}

void FrmInit1008()
{
    // Without an open window find gives null and nothing is laid out.
    if (Form1008 *window = WindowRegistry::find<Form1008>())
        window->layOutList();
}
