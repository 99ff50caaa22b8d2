#pragma once

#include <QString>

struct TableDef;

// A table of three-level categories: one row per leaf, carrying the names of
// its two upper levels, keyed by a record code. The statements every
// category window and dialog runs are built from this description and the
// table's schema only.
struct CategoryTable
{
    QString table;   // "yllb_table"
    QString code;    // "yllb_code"
    QString top;     // "yllb_yname"
    QString middle;  // "yllb_fname"
    QString leaf;    // "yllb_name"

    // The table as the shipped schema declares it.
    const TableDef &def() const;

    // Every row: code, top, middle, leaf, in the table's own order.
    QString selectAll() const;
    // The rows whose leaf name equals the one parameter.
    QString selectByLeaf() const;
};

// Each named after its table's prefix.
namespace CategoryTables {

const CategoryTable &yllb();   // raw-material categories
const CategoryTable &cplb();   // product categories

} // namespace CategoryTables
