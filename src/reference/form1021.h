#pragma once

#include "designs/categorydialog.h"

// Changes one storage location chosen in the warehouse and location window.
class Form1021 final : public CategoryDialog
{
    Q_OBJECT
public:
    Form1021();

    static CategoryDialogDescriptor design();
};
