#pragma once

#include "designs/recorddialog.h"

// 客户档案添加: new customers into kh_table.
class Form1012 final : public RecordDialog
{
    Q_OBJECT
public:
    Form1012();

    static RecordDialogDescriptor design();
};
