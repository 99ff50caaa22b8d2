#pragma once

#include "designs/categorydialog.h"

// Adds a raw-material category.
class Form1006 final : public CategoryDialog
{
    Q_OBJECT
public:
    Form1006();

    static CategoryDialogDescriptor design();
};
