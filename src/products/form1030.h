#pragma once

#include "materials/listwindow.h"

// 产品属性表: the product list over cpsx_table.
class Form1030 final : public ListWindow
{
    Q_OBJECT
public:
    Form1030();

    static ListWindowDescriptor design();
};

// The open Form1030's grid, count box and wait picture, which the product
// dialogs write; empty when the list is not open.
OwnerList ProductList();

// Lays out the open Form1030's list from cpsx_grid_set and leaves it with
// no data row. Does nothing when the window is not open.
void FrmInit1030();
