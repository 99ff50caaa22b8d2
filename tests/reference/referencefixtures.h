#pragma once

#include "support/datafixtures.h"

#include "core/runsql.h"
#include "designs/keyedtree.h"
#include "platform/loadtimer.h"
#include "platform/windowregistry.h"

#include <QList>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

// What the reference list tests share: rows in and out of a table, the tree
// as text, and opening a window once its load has run.
namespace reference_fixtures {

using Rows = QList<QStringList>;

inline bool storeRows(const QString &table, const Rows &rows)
{
    QList<QVariantList> values;
    for (const QStringList &row : rows)
        values.append(QVariantList(row.cbegin(), row.cend()));
    QString error;
    if (!replaceRows(table, values, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return true;
}

// Every row of `table`, `columns` in order, sorted.
inline Rows storedRows(const QString &table, const QStringList &columns)
{
    DbScope scope;
    Rows rows;
    DbResult rs = RunSql(scope, QStringLiteral("select %1 from %2").arg(columns.join(QStringLiteral(", ")), table));
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (const QString &column : columns)
            row.append(rs->text(column));
        rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

inline bool runStatement(const QString &sql, const QVariantList &params)
{
    DbScope scope;
    return !RunSql(scope, sql, params).failed();
}

// The tree as indented texts, one line per node.
inline QStringList treeLines(const QTreeWidget &tree)
{
    QStringList lines;
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int depth) {
        lines.append(QString(depth, QLatin1Char(' ')) + item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

// Shows window W and waits until its first load has run.
template<class W>
W *openLoaded()
{
    W *window = WindowRegistry::get<W>();
    QSignalSpy loaded(window->Timer1, &LoadTimer::loaded);
    window->show();
    if (!QTest::qWaitFor([&] { return loaded.count() == 1; }))
        return nullptr;
    return window;
}

inline QString code(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Runs `close` when the test ends, before the test's database goes away:
// windows that touch the database as they close must find it still there.
struct ClosedAtEnd
{
    std::function<void()> close;
    ~ClosedAtEnd() { close(); }
};

} // namespace reference_fixtures
