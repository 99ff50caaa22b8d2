#pragma once

#include "designs/querycondition.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class DbScope;
struct GridSettingsTable;
namespace sheet { class SheetGrid; }

// The fields of a settings table by caption, read afresh: the column
// settings may have changed since the list was laid out. False with
// *errorText when the table cannot be read.
bool ReadListFields(DbScope &scope, const GridSettingsTable &t, QHash<QString, QueryField> *fields,
                    QString *errorText);

// What a list fill selects, in the grid's current column order: the record
// code for column 1, then for every later column the field its caption
// names; a column whose caption has no settings row stays empty.
struct ListSelect
{
    QStringList fields;  // the select list
    QList<int> cells;    // per grid column from 1 on: its field, or -1
};

// Nothing when a caption's field expression is not a column of the
// settings' data table.
std::optional<ListSelect> BuildListSelect(const sheet::SheetGrid &grid,
                                          const QHash<QString, QueryField> &fields,
                                          const GridSettingsTable &t, const QString &keyColumn);

enum class ListFill {
    Filled,
    NotRun,    // the select could not run; the grid is untouched
    CutShort,  // a read failed part way; the grid is back to its header row
};

// Appends the rows of "SELECT <fields> FROM <table><tail>" to the grid, a
// block at a time, and repaints it once. `tail` is program text (" WHERE
// ...", " ORDER BY ..."); every value goes in `values`.
ListFill FillList(DbScope &scope, sheet::SheetGrid &grid, const ListSelect &select,
                  const QString &table, const QString &tail, const QVariantList &values,
                  QString *errorText);
