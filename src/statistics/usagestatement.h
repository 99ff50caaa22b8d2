#pragma once

#include "designs/querycondition.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Which attributes a usage run splits the materials by, beyond number,
// name and alias.
struct UsageSplit
{
    bool model = false;
    bool size = false;
    bool origin = false;
};

// The conditions of a usage run as the condition dialog holds them. A text
// is a condition when it is not empty; blanks count.
struct UsageConditions
{
    bool productionDates = false;
    QDate productionFrom;
    QDate productionTo;
    bool orderDates = false;
    QDate orderFrom;
    QDate orderTo;
    QString product;
    QString workshop;
    UsageSplit split;
};

// One summing statement of a run: its condition (with "?" markers and the
// values in marker order), its group keys, and the whole SELECT.
struct UsageSummaryStatement
{
    QueryCondition condition;
    QStringList keys;   // the scd_pf_table columns, in select order
    QString sql;        // empty when the condition is invalid
};

// The group key columns: number, name and alias, then model, size
// and origin as split.
QStringList UsageGroupKeys(const UsageSplit &split);

// A key as it takes part in grouping and comparing: a missing value is the
// empty text.
QString UsageKeyExpression(const QString &column);

// The conditions joined with AND (date ranges over whole days, both ends
// included), the engine summing usage and cost per group.
UsageSummaryStatement BuildUsageSummary(const UsageConditions &conditions);

// The lines behind one summary row: the run's condition and values, then
// number, name and alias, and every attribute the run split by, compared
// with the row's text (the empty text included).
struct UsageRowKeys
{
    QString number;
    QString name;
    QString alias;
    QString model;
    QString size;
    QString origin;
};
QueryCondition BuildUsageDetailCondition(const QString &summaryWhere, const QVariantList &summaryValues,
                                         const UsageSplit &split, const UsageRowKeys &row);
