#include "products/form1033.h"

#include "grids/gridsettingstable.h"
#include "products/form1030.h"

QueryDialogDescriptor Form1033::design()
{
    QueryDialogDescriptor d;
    d.name = QStringLiteral("Form1033");
    d.caption = QStringLiteral("产品属性查询");
    d.settings = &GridSettingsTables::get(u"cpsx");
    d.keyColumn = QStringLiteral("cpsx_code");
    d.owner = OpenOwnerList<Form1030>();
    // The products have no origin column; 产地 lists the regions only for a
    // settings row the user captioned so.
    d.valueLists = {
        QueryValueList::fromColumn(QStringLiteral("产地"), QStringLiteral("dq_table"), QStringLiteral("dq_cname")),
        QueryValueList::fromColumn(QStringLiteral("包装"), QStringLiteral("bz_table"), QStringLiteral("bz_name")),
        QueryValueList::fromColumn(QStringLiteral("计量单位"), QStringLiteral("jldw_table"), QStringLiteral("jldw_name")),
        QueryValueList::fromColumn(QStringLiteral("产品类别"), QStringLiteral("cplb_table"), QStringLiteral("cplb_name")),
    };
    // Conditions typed into the last three rows take no part.
    d.queriedRows = 5;
    d.badBoundKeepsList = true;
    return d;
}

Form1033::Form1033()
    : QueryDialog(design())
{
}
