/*
 * Takes over the add dialog's design and overrides only what differs when modifying; fields,
 * checks and owner stay as Form10081 sets them.
 */
#include "reference/form10082.h"

#include "reference/form10081.h"

CategoryDialogDescriptor Form10082::design()
{
    CategoryDialogDescriptor d = Form10081::design();
    d.name = QStringLiteral("Form10082");
    d.caption = QStringLiteral("地区修改");
    d.modifies = true;
    d.clientWidth = 6705;
    d.note = QStringLiteral("注释：修改地区名称后，请点击“保存”按钮，对修改信息进行保存。");
    d.pictureLeaf.clear();
    return d;
}

Form10082::Form10082()
    : CategoryDialog(design())
{
}
