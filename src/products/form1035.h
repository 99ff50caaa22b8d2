#pragma once

#include "designs/categorydialog.h"

// 产品类别添加: adds a product category and appends it to the open Form1034.
class Form1035 final : public CategoryDialog
{
    Q_OBJECT
public:
    Form1035();

    static CategoryDialogDescriptor design();
};
