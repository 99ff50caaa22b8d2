/*
 * Turns Form1016's design into the modify dialog; fields and owner carry over, so changes there
 * reach this dialog too.
 */
#include "partners/form1017.h"

#include "partners/form1016.h"

RecordDialogDescriptor Form1017::design()
{
    RecordDialogDescriptor d = Form1016::design();
    d.name = QStringLiteral("Form1017");
    d.caption = QStringLiteral("供应商档案修改");
    d.note = QStringLiteral("注释：对供应商信息进行修改，修改完成后点击“保存”按钮。");
    d.save = RecordDialogDescriptor::Save::Update;
    return d;
}

Form1017::Form1017()
    : RecordDialog(design())
{
}
