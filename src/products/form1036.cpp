/*
 * Turns Form1035's add design into the modify dialog, keeping its table, labels, messages and
 * owner, but clearing the picture's leaf text.
 */
#include "products/form1036.h"

#include "products/form1035.h"

CategoryDialogDescriptor Form1036::design()
{
    CategoryDialogDescriptor d = Form1035::design();
    d.name = QStringLiteral("Form1036");
    d.caption = QStringLiteral("产品类别修改");
    d.modifies = true;
    d.note = QStringLiteral("注释：修改各分类的名称后，请点击“保存”按钮，对修改信息进行保存。");
    d.pictureLeaf.clear();
    return d;
}

Form1036::Form1036()
    : CategoryDialog(design())
{
}
