#include "designs/loadcategorytree.h"

#include "core/databasefailure.h"
#include "core/runsql.h"
#include "designs/categorytable.h"
#include "designs/categorytree.h"
#include "designs/keyedtree.h"

bool LoadCategoryTree(KeyedTree &tree, const CategoryTable &table)
{
    tree.removeAll();
    QList<CategoryRow> rows;
    {
        DbScope scope;
        DbResult result = RunSql(scope, table.selectAll());
        if (!result) {
            ShowDatabaseFailure(result);
            return false;
        }
        for (; !result->eof(); result->moveNext()) {
            rows.append(CategoryRow{result->text(table.code), result->text(table.top),
                                    result->text(table.middle), result->text(table.leaf)});
        }
        result->close();
    }
    for (const CategoryNode &top : BuildCategoryTree(rows)) {
        tree.addNode(QString(), top.key, top.text);
        for (const CategoryNode &middle : top.children) {
            tree.addNode(top.key, middle.key, middle.text);
            for (const CategoryNode &leaf : middle.children)
                tree.addNode(middle.key, leaf.key, leaf.text);
        }
    }
    return true;
}
