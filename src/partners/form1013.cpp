/*
 * Turns Form1012's design into the modify dialog; fields and owner carry over, so changes there
 * reach this dialog too.
 */
#include "partners/form1013.h"

#include "partners/form1012.h"

RecordDialogDescriptor Form1013::design()
{
    RecordDialogDescriptor d = Form1012::design();
    d.name = QStringLiteral("Form1013");
    d.caption = QStringLiteral("客户档案修改");
    d.note = QStringLiteral("注释：对客户信息进行修改，修改完成后点击“保存”按钮。");
    d.save = RecordDialogDescriptor::Save::Update;
    return d;
}

Form1013::Form1013()
    : RecordDialog(design())
{
}
