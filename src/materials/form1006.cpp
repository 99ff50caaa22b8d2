/*
 * Describes the dialog that adds a raw-material category; Form1007 starts from the same
 * descriptor.
 */
#include "materials/form1006.h"

#include "designs/categorytable.h"
#include "materials/form1005.h"

CategoryDialogDescriptor Form1006::design()
{
    CategoryDialogDescriptor d;
    d.name = QStringLiteral("Form1006");
    d.caption = QStringLiteral("原料类别添加");
    d.table = &CategoryTables::yllb();
    // Labels and blank messages run in the same order, category, parent, grandparent, and must be
    // kept in step.
    d.labels = {QStringLiteral("原料分类:"), QStringLiteral("父 分 类:"), QStringLiteral("爷 分 类:")};
    d.blankMessages = {QStringLiteral("原料类别不允许为空!"), QStringLiteral("父类别不允许为空!"),
                       QStringLiteral("爷类别不允许为空!")};
    // Set here although this dialog adds, because Form1007 copies the descriptor and turns on
    // modifies.
    d.duplicateOnModify = QStringLiteral("原料类别名称重复,请重新录入!");
    d.note = QStringLiteral("注释：原料类别分为三级，如下图");
    d.pictureLeaf = QStringLiteral("原料分类");
    d.owner = OpenOwnerList<Form1005>();
    return d;
}

Form1006::Form1006()
    : CategoryDialog(design())
{
}
