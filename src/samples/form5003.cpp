/*
 * Turns the shared add dialog into the modify dialog: what is not reassigned here, such as the
 * fields and the customer picker, stays as addDialog() set it.
 */
#include "samples/form5003.h"

#include "samples/form5001.h"
#include "samples/sampledesign.h"

RecordDialogDescriptor Form5003::design()
{
    RecordDialogDescriptor d = SampleDesign::addDialog(QStringLiteral("kh_code"));
    d.name = QStringLiteral("Form5003");
    d.caption = QStringLiteral("样板记录修改");
    d.note = QStringLiteral("注释：对产品样板发放记录信息进行修改，修改完成后点击“保存”按钮。");
    d.save = RecordDialogDescriptor::Save::Update;
    d.owner = OpenOwnerList<Form5001>();
    return d;
}

Form5003::Form5003()
    : RecordDialog(design())
{
}
