#pragma once

#include "designs/categorywindow.h"

// The raw-material category window over yllb_table.
class Form1005 final : public CategoryWindow
{
    Q_OBJECT
public:
    Form1005();

    static CategoryWindowDescriptor design();
};

// Lays out the open Form1005's list from yllb_grid_set, with the record code
// column 0 hidden.
void FrmInit1005();
