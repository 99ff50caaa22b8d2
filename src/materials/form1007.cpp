/*
 * Derives the category edit dialog from Form1006's descriptor, so table, labels, messages and
 * owner stay the same in both.
 */
#include "materials/form1007.h"

#include "materials/form1006.h"

CategoryDialogDescriptor Form1007::design()
{
    CategoryDialogDescriptor d = Form1006::design();
    d.name = QStringLiteral("Form1007");
    d.caption = QStringLiteral("原料类别修改");
    d.modifies = true;
    d.note = QStringLiteral("注释：修改各分类的名称后，请点击“保存”按钮，对修改信息进行保存。");
    // Drops the picture text that the copy brought from Form1006.
    d.pictureLeaf.clear();
    return d;
}

Form1007::Form1007()
    : CategoryDialog(design())
{
}
