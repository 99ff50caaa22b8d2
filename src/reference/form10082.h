#pragma once

#include "designs/categorydialog.h"

// Changes one region row chosen in the region window.
class Form10082 final : public CategoryDialog
{
    Q_OBJECT
public:
    Form10082();

    static CategoryDialogDescriptor design();
};
