/*
 * Builds the modify dialog by copying Form1020's descriptor and overriding the name, texts, height
 * and mode; the fields stay shared.
 */
#include "reference/form1021.h"

#include "reference/form1020.h"

CategoryDialogDescriptor Form1021::design()
{
    CategoryDialogDescriptor d = Form1020::design();
    d.name = QStringLiteral("Form1021");
    d.caption = QStringLiteral("仓库/仓位 修改");
    d.modifies = true;
    d.clientHeight = 4515;
    d.note = QStringLiteral("注释：对仓库仓位信息进行修改，修改完成后点击“保存”按钮。");
    return d;
}

Form1021::Form1021()
    : CategoryDialog(design())
{
}
