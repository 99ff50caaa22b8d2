/*
 * Turns Form1002's descriptor into the one for editing an existing raw material, so whatever
 * design() does not override, such as the field list, follows Form1002.
 */
#include "materials/form1003.h"

#include "materials/form1002.h"

RecordDialogDescriptor Form1003::design()
{
    RecordDialogDescriptor d = Form1002::design();
    d.name = QStringLiteral("Form1003");
    d.caption = QStringLiteral("原料属性修改");
    d.note = QStringLiteral("注释：对原料信息进行修改，修改完成后点击“保存”按钮。");
    d.save = RecordDialogDescriptor::Save::Update;
    // The copied descriptor carries Form1002's setting, so this must come after the copy.
    d.closeFirstInTabOrder = false;
    return d;
}

Form1003::Form1003()
    : RecordDialog(design())
{
}
