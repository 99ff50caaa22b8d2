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

QList<CategoryNode> BuildCategoryTree(const QList<CategoryRow> &rows, int depth)
{
    const bool middles = depth > 2;
    QList<CategoryRow> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [middles](const CategoryRow &a, const CategoryRow &b) {
        if (a.top != b.top)
            return a.top < b.top;
        return middles && a.middle < b.middle;
    });

    QList<CategoryNode> tops;
    for (const CategoryRow &row : sorted) {
        if (tops.isEmpty() || tops.constLast().text != row.top)
            tops.append(CategoryNode{TopNodeKey(row.top), row.top, {}});
        if (!middles) {
            tops.last().children.append(CategoryNode{row.code, row.leaf, {}});
            continue;
        }
        QList<CategoryNode> &middleNodes = tops.last().children;
        if (middleNodes.isEmpty() || middleNodes.constLast().text != row.middle)
            middleNodes.append(CategoryNode{MiddleNodeKey(row.top, row.middle), row.middle, {}});
        middleNodes.last().children.append(CategoryNode{row.code, row.leaf, {}});
    }
    return tops;
}
