#pragma once

#include "designs/categorydialog.h"

// Adds a storage location with its warehouse.
class Form1020 final : public CategoryDialog
{
    Q_OBJECT
public:
    Form1020();

    static CategoryDialogDescriptor design();
};
