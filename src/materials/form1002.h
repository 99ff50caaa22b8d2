#pragma once

#include "designs/recorddialog.h"

// 原料属性添加: adds raw materials to ylsx_table and appends each one to
// the open raw-material list Form1001.
class Form1002 final : public RecordDialog
{
    Q_OBJECT
public:
    Form1002();

    static RecordDialogDescriptor design();
};

// The fields both raw-material dialogs edit, in Enter order.
QList<RecordField> RawMaterialFields();
