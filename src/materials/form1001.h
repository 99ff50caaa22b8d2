#pragma once

#include "designs/listwindow.h"

// 原料属性表: the raw-material list over ylsx_table.
class Form1001 final : public ListWindow
{
    Q_OBJECT
public:
    Form1001();

    static ListWindowDescriptor design();
};

// Lays out the open Form1001's list from ylsx_grid_set and leaves it with
// no data row. Does nothing when the window is not open.
void FrmInit1001();
