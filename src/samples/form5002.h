#pragma once

#include "designs/recorddialog.h"

// 样板记录添加: new sample records into ybjl_table, the customer picked
// into Lab_code.
class Form5002 final : public RecordDialog
{
    Q_OBJECT
public:
    Form5002();

    static RecordDialogDescriptor design();
};
