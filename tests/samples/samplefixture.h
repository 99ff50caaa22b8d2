#pragma once

#include "support/datafixtures.h"
#include "support/fixedplaces.h"

#include "samples/form5001.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Money with 2 decimals, quantities with none.
class MoneyPlaces : public FixedPlaces
{
public:
    MoneyPlaces()
        : FixedPlaces({.quantity = 0, .money = 2})
    {
    }
};

QString sampleCode(int n);
// A stored sample, all 18 columns: name, issue date 2026-01-n, the customer
// copies, mode, quantity and prices, return date, the rest from n.
QVariantList sampleRow(int n, const QString &name, const QString &mode, double quantity, double deposit,
                       double sale, const QString &customerKey = {});
// A stored customer: code, number, name, pinyin code last.
QVariantList customerRow(int n, const QString &id, const QString &name);
bool storeCustomers(const QList<QVariantList> &rows);

// The sample list shown and exposed, or null.
Form5001 *openSampleList();
// Fills the list through the query dialog with every sample (数量 at least
// -1e9); false when the query reported anything.
bool listAllSamples(Form5001 *list);
// The stored samples' columns as text by ordinal, ordered by code.
QList<QStringList> storedSamples();
int columnOf(const Form5001 *list, const QString &caption);
