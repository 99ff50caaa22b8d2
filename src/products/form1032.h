#pragma once

#include "designs/recorddialog.h"

// 产品属性修改: changes the product named by Lab_code and rewrites row
// Lab_row of the open product list Form1030. The standard slab columns and
// the process text are left to the formula editor.
class Form1032 final : public RecordDialog
{
    Q_OBJECT
public:
    Form1032();

    static RecordDialogDescriptor design();
};
