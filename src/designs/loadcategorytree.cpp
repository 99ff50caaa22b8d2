/*
 * Loads a flat category table into the tree in three stages: rows are read into memory, optionally
 * sorted, then nested by BuildCategoryTree and added parent before child. The query's scope closes
 * before sorting and filling begin, so neither runs with the result set open.
 */
#include "designs/loadcategorytree.h"

#include "core/databasefailure.h"
#include "core/runsql.h"
#include "designs/categorytable.h"
#include "designs/categorytree.h"
#include "designs/keyedtree.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

bool LoadCategoryTree(KeyedTree &tree, const CategoryTable &table, int depth, const QString &leafOrder)
{
    tree.removeAll();
    const bool middles = depth > 2;
    QStringList columns{table.code, table.top, table.leaf};
    if (middles)
        columns.append(table.middle);
    const bool ordered = !leafOrder.isEmpty();
    // The order column may already be among those selected; it is then read once and serves both
    // purposes.
    if (ordered && !columns.contains(leafOrder))
        columns.append(leafOrder);
    QList<CategoryRow> rows;
    QStringList leafKeys;
    {
        DbScope scope;
        DbResult result = RunSql(scope, QStringLiteral("select %1 from %2").arg(columns.join(QStringLiteral(", ")), table.table));
        if (!result) {
            ShowDatabaseFailure(result);
            return false;
        }
        for (; !result->eof(); result->moveNext()) {
            rows.append(CategoryRow{result->text(table.code), result->text(table.top),
                                    middles ? result->text(table.middle) : QString(), result->text(table.leaf)});
            // Keeps leafKeys parallel to rows: index i in both belongs to the same record, which
            // the sort below relies on.
            if (ordered)
                leafKeys.append(result->text(leafOrder));
        }
        result->close();
    }
    if (ordered) {
        // Text order by code unit, so that "010" comes before "0571" and
        // "100" before "20" on every engine.
        QList<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        // Sorts positions instead of rows, so the comparator's lookups stay valid while elements
        // move. Keys "20", "100", "0571" give the order 2, 1, 0; rows with equal keys keep the
        // order they were read in.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return leafKeys.at(a) < leafKeys.at(b); });
        QList<CategoryRow> sorted;
        sorted.reserve(rows.size());
        for (int i : order)
            sorted.append(rows.at(i));
        rows = std::move(sorted);
    }
    for (const CategoryNode &top : BuildCategoryTree(rows, depth)) {
        tree.addNode(QString(), top.key, top.text);
        for (const CategoryNode &middle : top.children) {
            tree.addNode(top.key, middle.key, middle.text);
            for (const CategoryNode &leaf : middle.children)
                tree.addNode(middle.key, leaf.key, leaf.text);
        }
    }
    return true;
}
