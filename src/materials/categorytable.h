#pragma once

#include <QString>

// A table of three-level categories: one row per leaf, carrying the names of
// its two upper levels, keyed by a record code. The statements every
// category window and dialog runs are built from this description only.
struct CategoryTable
{
    QString table;   // "yllb_table"
    QString code;    // "yllb_code"
    QString top;     // "yllb_yname"
    QString middle;  // "yllb_fname"
    QString leaf;    // "yllb_name"

    // Every row: code, top, middle, leaf, in the table's own order.
    QString selectAll() const;
    // The row whose code is the one parameter.
    QString selectByCode() const;
    // The rows whose leaf name equals the one parameter.
    QString selectByLeaf() const;
    // An empty result set on the table, for adding a row through it.
    QString selectNone() const;
};

namespace CategoryTables {

const CategoryTable &rawMaterials();   // yllb_table
const CategoryTable &products();       // cplb_table

} // namespace CategoryTables
