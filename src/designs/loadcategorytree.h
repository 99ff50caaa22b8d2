#pragma once

#include <QString>

class KeyedTree;
struct CategoryTable;

// Empties the tree and fills it from every row of the category table, read
// by one query and built in memory: the tops, their middles (a depth of 3)
// and their leaves (BuildCategoryTree). Leaves keep the table's order, or
// the code-unit order of `leafOrder`'s values. A failed read is shown as a
// database failure and leaves the tree empty; false then.
bool LoadCategoryTree(KeyedTree &tree, const CategoryTable &table, int depth = 3,
                      const QString &leafOrder = {});
