#pragma once

#include <QList>
#include <QString>

// One leaf row of a category table as the tree needs it.
struct CategoryRow
{
    QString code;
    QString top;
    QString middle;
    QString leaf;
};

// A node of the three-level category tree.
struct CategoryNode
{
    QString key;
    QString text;
    QList<CategoryNode> children;
};

// The tree of a category table: top names as roots, each pair of top and
// middle name as a child of its top, each row as a leaf of its pair. Built
// from the rows in memory, so the tree needs one query.
//
// Tops are ordered by name, the middles of a top by name (text compared by
// code unit, the same on every engine); leaves keep the order of `rows`.
//
// Keys: a top node "A" + name; a middle node "B", the top name's length, a
// "|", the top name and the middle name, so that two different pairs never
// share a key ("ab"+"c" and "a"+"bc" stay apart); a leaf its record code.
QList<CategoryNode> BuildCategoryTree(const QList<CategoryRow> &rows);

QString TopNodeKey(const QString &top);
QString MiddleNodeKey(const QString &top, const QString &middle);
