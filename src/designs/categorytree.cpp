/*
 * Turns flat category rows into a three-level tree by sorting them and then grouping neighbours in
 * a single pass.
 */
#include "designs/categorytree.h"

#include <algorithm>

QString TopNodeKey(const QString &top)
{
    return QLatin1Char('A') + top;
}

QString MiddleNodeKey(const QString &top, const QString &middle)
{
    // The length of the top name tells where it ends, whatever the names hold.
    return QLatin1Char('B') + QString::number(top.size()) + QLatin1Char('|') + top + middle;
}

QList<CategoryNode> BuildCategoryTree(const QList<CategoryRow> &rows)
{
    QList<CategoryRow> sorted = rows;
    // Stability keeps leaves of one pair in the order of the input rows.
    std::stable_sort(sorted.begin(), sorted.end(), [](const CategoryRow &a, const CategoryRow &b) {
        if (a.top != b.top)
            return a.top < b.top;
        return a.middle < b.middle;
    });

    QList<CategoryNode> tops;
    for (const CategoryRow &row : sorted) {
        // Comparing with the last node is enough because sorting put equal names side by side:
        // rows (a,x), (b,x), (a,y) become a with x and y, then b with x.
        if (tops.isEmpty() || tops.constLast().text != row.top)
            tops.append(CategoryNode{TopNodeKey(row.top), row.top, {}});
        QList<CategoryNode> &middles = tops.last().children;
        if (middles.isEmpty() || middles.constLast().text != row.middle)
            middles.append(CategoryNode{MiddleNodeKey(row.top, row.middle), row.middle, {}});
        middles.last().children.append(CategoryNode{row.code, row.leaf, {}});
    }
    return tops;
}
