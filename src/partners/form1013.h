#pragma once

#include "designs/recorddialog.h"

// 客户档案修改: changes one customer of the list.
class Form1013 final : public RecordDialog
{
    Q_OBJECT
public:
    Form1013();

    static RecordDialogDescriptor design();
};
