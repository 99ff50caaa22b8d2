#pragma once

#include "designs/categorywindow.h"

// The warehouse and location window over ckcw_table: a tree of warehouses
// and their locations beside the list of locations.
class Form1019 final : public CategoryWindow
{
    Q_OBJECT
public:
    Form1019();

    static CategoryWindowDescriptor design();
    // ckcw_table as a two-level category table: warehouse, location.
    static const CategoryTable &table();
};

// Lays out the open Form1019's list from ckcw_grid_set.
void FrmInit1019();
