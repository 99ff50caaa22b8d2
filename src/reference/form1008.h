#pragma once

#include "designs/categorywindow.h"

// The region window over dq_table: a tree of large regions, provinces and
// cities beside the list of cities.
class Form1008 final : public CategoryWindow
{
    Q_OBJECT
public:
    Form1008();

    static CategoryWindowDescriptor design();
    // dq_table as a three-level category table: region, province, city.
    static const CategoryTable &table();
};

// Lays out the open Form1008's list from dq_grid_set.
void FrmInit1008();
