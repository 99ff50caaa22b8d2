/*
 * Builds the shared receipt line dialog in its update mode and fills it from one stored line
 * before the user edits it.
 */
#include "purchasing/form2003.h"

#include "core/recordset.h"
#include "platform/parameterlabel.h"
#include "purchasing/receiptlinedesign.h"

namespace {

RecordDialogDescriptor design()
{
    RecordDialogDescriptor d = ReceiptLineDesign::dialog(RecordDialogDescriptor::Save::Update);
    d.name = QStringLiteral("Form2003");
    d.caption = QStringLiteral("原料修改");
    d.codeLabelName = QStringLiteral("Lab_code1");
    return d;
}

} // namespace

Form2003::Form2003()
    : RecordDialog(design())
{
}

void Form2003::showLine(const RecordSet &line, int row)
{
    // The record is handed to the base dialog as well as to the boxes, because the boxes hold only
    // formatted text.
    setLoadedRecord(line);
    ReceiptLineDesign::showLine(*this, line);
    Lab_row->setText(QString::number(row));
    Lab_code->setText(line.text(QStringLiteral("ls_cgrk_code")));
}
