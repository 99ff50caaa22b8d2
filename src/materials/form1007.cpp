#include "materials/form1007.h"

#include "materials/categorytable.h"
#include "materials/form1005.h"
#include "platform/windowregistry.h"

namespace {

OwnerList categoryList()
{
    Form1005 *window = WindowRegistry::find<Form1005>();
    return window ? window->ownerList() : OwnerList{};
}

CategoryDialogDescriptor form1007Descriptor()
{
    CategoryDialogDescriptor d;
    d.name = QStringLiteral("Form1007");
    d.caption = QStringLiteral("原料类别修改");
    d.modifies = true;
    d.table = &CategoryTables::rawMaterials();
    d.labels = {QStringLiteral("原料分类:"), QStringLiteral("父 分 类:"), QStringLiteral("爷 分 类:")};
    d.blankMessages = {QStringLiteral("原料类别不允许为空!"), QStringLiteral("父类别不允许为空!"),
                       QStringLiteral("爷类别不允许为空!")};
    d.duplicateOnModify = QStringLiteral("原料类别名称重复,请重新录入!");
    d.note = QStringLiteral("注释：修改各分类的名称后，请点击“保存”按钮，对修改信息进行保存。");
    d.owner = categoryList;
    return d;
}

} // namespace

Form1007::Form1007()
    : CategoryDialog(form1007Descriptor())
{
}
