#pragma once

#include "designs/categorydialog.h"

// Adds a city with its province, large region and area code.
class Form10081 final : public CategoryDialog
{
    Q_OBJECT
public:
    Form10081();

    static CategoryDialogDescriptor design();
};
