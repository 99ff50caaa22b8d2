#pragma once

#include "designs/recorddialog.h"

// 供应商档案修改: changes one supplier of the list.
class Form1017 final : public RecordDialog
{
    Q_OBJECT
public:
    Form1017();

    static RecordDialogDescriptor design();
};
