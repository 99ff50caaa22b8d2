/*
 * Describes the raw-material query to QueryDialog: which grid settings and key column it works
 * with, which list it refills and which fields offer ready-made values.
 */
#include "materials/form1004.h"

#include "grids/gridsettingstable.h"
#include "materials/form1001.h"

QueryDialogDescriptor Form1004::design()
{
    QueryDialogDescriptor d;
    d.name = QStringLiteral("Form1004");
    d.caption = QStringLiteral("原料属性查询");
    d.settings = &GridSettingsTables::get(u"ylsx");
    d.keyColumn = QStringLiteral("ylsx_code");
    // Looked up on each design() call, so a dialog serves the list that is open when it is
    // constructed.
    d.owner = OpenOwnerList<Form1001>();
    // Each entry ties a field caption to the table and column that supply its choices: 产地 offers
    // the dq_cname values of dq_table.
    d.valueLists = {
        QueryValueList::fromColumn(QStringLiteral("产地"), QStringLiteral("dq_table"), QStringLiteral("dq_cname")),
        QueryValueList::fromColumn(QStringLiteral("包装"), QStringLiteral("bz_table"), QStringLiteral("bz_name")),
        QueryValueList::fromColumn(QStringLiteral("计量单位"), QStringLiteral("jldw_table"), QStringLiteral("jldw_name")),
        QueryValueList::fromColumn(QStringLiteral("原料类别"), QStringLiteral("yllb_table"), QStringLiteral("yllb_name")),
    };
    return d;
}

Form1004::Form1004()
    : QueryDialog(design())
{
}
