#pragma once

#include "designs/recorddialog.h"

// 原料属性修改: changes the raw material named by Lab_code and rewrites
// row Lab_row of the open raw-material list Form1001.
class Form1003 final : public RecordDialog
{
    Q_OBJECT
public:
    Form1003();

    static RecordDialogDescriptor design();
};
