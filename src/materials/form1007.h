#pragma once

#include "designs/categorydialog.h"

// Changes the names of one raw-material category.
class Form1007 final : public CategoryDialog
{
    Q_OBJECT
public:
    Form1007();

    static CategoryDialogDescriptor design();
};
