#pragma once

#include "designs/recorddialog.h"

// 产品属性添加: adds products to cpsx_table and appends each one to the open
// product list Form1030.
class Form1031 final : public RecordDialog
{
    Q_OBJECT
public:
    Form1031();

    static RecordDialogDescriptor design();
};

// The fields both product dialogs edit, in Enter order.
QList<RecordField> ProductFields();
