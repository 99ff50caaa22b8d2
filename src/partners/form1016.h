#pragma once

#include "designs/recorddialog.h"

// 供应商档案添加: new suppliers into gys_table.
class Form1016 final : public RecordDialog
{
    Q_OBJECT
public:
    Form1016();

    static RecordDialogDescriptor design();
};
