#pragma once

#include "designs/recorddialog.h"

// The design both receipt line dialogs share: the eighteen line fields of
// ls_cgrk_table, the raw-material picker from 编号 and 原料名称, and the
// amount recomputed as quantity × unit price whenever a number box is left
// or a material is picked. No key map; the focus stays on 保存() after a
// save and the dialog stays open.
namespace ReceiptLineDesign {

RecordDialogDescriptor dialog(RecordDialogDescriptor::Save save);

// Writes a stored line into the dialog's boxes, numbers in their formats.
void showLine(RecordDialog &dialog, const RecordSet &line);

} // namespace ReceiptLineDesign
