#pragma once

#include "designs/listwindow.h"

// 客户档案: the list over kh_table.
class Form1011 final : public ListWindow
{
    Q_OBJECT
public:
    Form1011();

    static ListWindowDescriptor design();
};

// Lays out the open Form1011's list from its settings table and leaves it
// with no data row. Does nothing when the window is not open.
void FrmInit1011();
