#pragma once

#include "designs/categorywindow.h"

// 产品类别: the product category window over cplb_table.
class Form1034 final : public CategoryWindow
{
    Q_OBJECT
public:
    Form1034();

    static CategoryWindowDescriptor design();
};

// Lays out the open Form1034's list from cplb_grid_set, rows 20 high, with
// the record code column 0 hidden.
void FrmInit1034();
