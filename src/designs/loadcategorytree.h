#pragma once

class KeyedTree;
struct CategoryTable;

// Empties the tree and fills it from every row of the category table: the
// tops, their middles and their leaves (BuildCategoryTree). A failed read is
// shown as a database failure and leaves the tree empty; false then.
bool LoadCategoryTree(KeyedTree &tree, const CategoryTable &table);
