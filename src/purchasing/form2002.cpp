/*
 * Builds the shared receipt line dialog in its insert mode and gives it its own window name and
 * caption.
 */
#include "purchasing/form2002.h"

#include "purchasing/receiptlinedesign.h"

namespace {

RecordDialogDescriptor design()
{
    RecordDialogDescriptor d = ReceiptLineDesign::dialog(RecordDialogDescriptor::Save::Insert);
    d.name = QStringLiteral("Form2002");
    d.caption = QStringLiteral("原料添加");
    return d;
}

} // namespace

Form2002::Form2002()
    : RecordDialog(design())
{
}
