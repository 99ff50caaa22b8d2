#pragma once

#include "designs/listwindow.h"

// 产品属性表: the product list over cpsx_table.
class Form1030 final : public ListWindow
{
    Q_OBJECT
public:
    Form1030();

    static ListWindowDescriptor design();
};

// Lays out the open Form1030's list from cpsx_grid_set and leaves it with
// no data row. Does nothing when the window is not open.
void FrmInit1030();
