#pragma once

#include "configuredlist.h"

#include "configuredrows.h"

#include "support/datafixtures.h"
#include "support/guiactions.h"
#include "support/listwindowfixtures.h"

#include "platform/grid/sheetgrid.h"

#include <QLineEdit>
#include <QTest>

using ListRef = const ConfiguredList *;

// The "list" column after the back end, and one row per configured list and
// back end: "raw materials local", "products server".
inline void addListColumns()
{
    addConfiguredColumns<ConfiguredList>("list");
}

inline void addListRows()
{
    addConfiguredRows("list", configuredLists());
}

template<typename... Values>
void addListCase(const ConfiguredList &list, const char *caseName, const Values &...values)
{
    addConfiguredCase(list, caseName, values...);
}

// The registry's list window, shown.
inline ListWindow *openList(const ConfiguredList &list)
{
    return showList(list.list.open());
}

inline QStringList storedCodes(const ConfiguredList &list)
{
    DbScope scope;
    QStringList codes;
    DbResult rs = RunSql(scope, QStringLiteral("select %1 from %2").arg(list.keyColumn(), list.table()));
    for (; rs && !rs->eof(); rs->moveNext())
        codes.append(rs->text(list.keyColumn()));
    codes.sort();
    return codes;
}

// The list's rows as its dialogs leave them: code, id and name.
inline QList<QStringList> listRows(const sheet::SheetGrid &grid)
{
    QList<QStringList> rows;
    for (int r = 1; r < grid.rows(); ++r)
        rows.append({grid.cellText(r, 1), grid.cellText(r, 2), grid.cellText(r, 3)});
    return rows;
}

// Three stored records of the list, all columns set.
inline QList<QVariantList> threeRecords(const ConfiguredList &list)
{
    return {list.record(1, QStringLiteral("钛白粉")), list.record(2, QStringLiteral("石英砂")),
            list.record(3, QStringLiteral("不饱和树脂"))};
}
