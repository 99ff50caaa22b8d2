#pragma once

#include "designs/categorydialog.h"

// 产品类别修改: changes the names of one product category and its row in the
// open Form1034.
class Form1036 final : public CategoryDialog
{
    Q_OBJECT
public:
    Form1036();

    static CategoryDialogDescriptor design();
};
