#pragma once

#include "designs/listwindow.h"

// 供应商档案: the list over gys_table.
class Form1015 final : public ListWindow
{
    Q_OBJECT
public:
    Form1015();

    static ListWindowDescriptor design();
};

// Lays out the open Form1015's list from its settings table and leaves it
// with no data row. Does nothing when the window is not open.
void FrmInit1015();
