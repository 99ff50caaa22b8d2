#pragma once

#include "designs/listwindow.h"
#include "designs/querydialog.h"
#include "designs/recorddialog.h"

#include <QString>

struct GridLayout;

// What the sample windows share: the list layout from ybjl_grid_set, the
// fields of the add and modify dialogs with their customer picker, and the
// columns 修改 copies.
namespace SampleDesign {

// The list's layout: "sl" columns in the quantity places, "money" in the
// money places.
const GridLayout &layout();

// The add dialog, its customer key in the hidden label `keyLabel`
// ("Lab_code"; the modify dialog's "kh_code"). A pick re-reads the
// customer into 客户编码 and 客户名称; a pick naming no customer empties
// them. Any other write of the key (the modify load) replaces them only
// when the key names a customer, so stored copies of a customer that is
// gone or was never picked stay.
RecordDialogDescriptor addDialog(const QString &keyLabel);

// The columns 修改 copies, the numbers formatted; the customer key last.
QList<ListModifyCopy> modifyCopies();
ListModifyCopy customerKeyCopy();

QList<QueryValueList> valueLists();

} // namespace SampleDesign
