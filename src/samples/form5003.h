#pragma once

#include "designs/recorddialog.h"

// 样板记录修改: changes the sample record named by Lab_code, the customer
// key in kh_code.
class Form5003 final : public RecordDialog
{
    Q_OBJECT
public:
    Form5003();

    static RecordDialogDescriptor design();
};
