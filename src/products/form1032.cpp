/*
 * Derives the modify dialog from Form1031's design, switching the save to an update and dropping
 * the insert-only values.
 */
#include "products/form1032.h"

#include "products/form1031.h"

RecordDialogDescriptor Form1032::design()
{
    RecordDialogDescriptor d = Form1031::design();
    d.name = QStringLiteral("Form1032");
    d.caption = QStringLiteral("产品属性修改");
    d.note = QStringLiteral("注释：对产品信息进行修改，修改完成后点击“保存”按钮。");
    d.save = RecordDialogDescriptor::Save::Update;
    d.insertValues.clear();
    return d;
}

Form1032::Form1032()
    : RecordDialog(design())
{
}
