/*
 * Describes the add dialog for the three-level product categories; Form1036 builds on this design.
 * Labels and blank messages are parallel lists running from the category to its parent and
 * grandparent, so they must keep the same order.
 */
#include "products/form1035.h"

#include "designs/categorytable.h"
#include "products/form1034.h"

CategoryDialogDescriptor Form1035::design()
{
    CategoryDialogDescriptor d;
    d.name = QStringLiteral("Form1035");
    d.caption = QStringLiteral("产品类别添加");
    d.table = &CategoryTables::cplb();
    d.labels = {QStringLiteral("产品分类:"), QStringLiteral("父 分 类:"), QStringLiteral("爷 分 类:")};
    d.blankMessages = {QStringLiteral("产品类别不允许为空!"), QStringLiteral("父类别不允许为空!"),
                       QStringLiteral("爷类别不允许为空!")};
    d.duplicateOnModify = QStringLiteral("产品类别名称重复,请重新录入!");
    d.note = QStringLiteral("注释：产品类别分为三级，如下图");
    d.pictureLeaf = QStringLiteral("产品分类");
    d.owner = OpenOwnerList<Form1034>();
    return d;
}

Form1035::Form1035()
    : CategoryDialog(design())
{
}
