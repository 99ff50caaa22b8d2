#pragma once

#include "support/datafixtures.h"

#include <QByteArray>
#include <QList>
#include <QTest>

// Test rows over configured windows: a column of descriptions after the
// back end, each description crossed with both back ends, tagged
// "<description> <case> local" and "... server".
template<class Configured>
void addConfiguredColumns(const char *column)
{
    addBackendColumn();
    QTest::addColumn<const Configured *>(column);
}

template<class Configured>
void addConfiguredRows(const char *column, const QList<const Configured *> &all)
{
    addConfiguredColumns<Configured>(column);
    for (const Configured *configured : all)
        addBackendCase(configured->name.constData(), configured);
}

// The rows of one case for one description, its own values after it.
template<class Configured, typename... Values>
void addConfiguredCase(const Configured &configured, const char *caseName, const Values &...values)
{
    addBackendCase((configured.name + ' ' + caseName).constData(), &configured, values...);
}
