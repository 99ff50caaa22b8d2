#include "materials/form1006.h"

#include "materials/categorytable.h"
#include "materials/form1005.h"
#include "platform/windowregistry.h"

namespace {

OwnerList categoryList()
{
    Form1005 *window = WindowRegistry::find<Form1005>();
    return window ? window->ownerList() : OwnerList{};
}

CategoryDialogDescriptor form1006Descriptor()
{
    CategoryDialogDescriptor d;
    d.name = QStringLiteral("Form1006");
    d.caption = QStringLiteral("原料类别添加");
    d.table = &CategoryTables::rawMaterials();
    d.labels = {QStringLiteral("原料分类:"), QStringLiteral("父 分 类:"), QStringLiteral("爷 分 类:")};
    d.blankMessages = {QStringLiteral("原料类别不允许为空!"), QStringLiteral("父类别不允许为空!"),
                       QStringLiteral("爷类别不允许为空!")};
    d.duplicateOnModify = QStringLiteral("原料类别名称重复,请重新录入!");
    d.note = QStringLiteral("注释：原料类别分为三级，如下图");
    d.pictureLeaf = QStringLiteral("原料分类");
    d.owner = categoryList;
    return d;
}

} // namespace

Form1006::Form1006()
    : CategoryDialog(form1006Descriptor())
{
}
