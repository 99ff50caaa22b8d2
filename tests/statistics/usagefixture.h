#pragma once

#include "support/datafixtures.h"
#include "support/fixedplaces.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Form4010;
class Form4011;
class Form4012;

// Quantities with 3 decimals, money and percentages with 2.
class UsagePlaces : public FixedPlaces
{
public:
    UsagePlaces()
        : FixedPlaces({.quantity = 3, .money = 2, .percent = 2})
    {
    }
};

// One raw-material line of a saved order. A null QVariant leaves its
// column null.
struct UsageLine
{
    int n;                 // its code is usageLineCode(n)
    QDate produced;        // scd_pf_scrq
    QDate made;            // scd_pf_zdrq
    QString product;
    QString workshop;
    QString number;
    QString name;
    QVariant alias;
    QVariant model;
    QString size;
    QString origin;
    double usage;          // scd_pf_bzyl, kilograms
    QVariant cost;         // scd_pf_cbje
};

QString usageLineCode(int n);
// The small set of lines most cases run over (see the .cpp for what each
// line stands for).
QList<UsageLine> usageLines();
bool storeUsageLines(const QList<UsageLine> &lines);
// The workshops of the list: 一车间 and 三车间 (二车间 is typed only).
bool storeWorkshops();

// The summary window shown and exposed, or null.
Form4010 *openSummary();
// A run through the condition dialog with its controls set as given; the
// dialog stays open until the caller closes it.
struct UsageRunInput
{
    bool productionDates = false;
    QDate productionFrom, productionTo;
    bool orderDates = false;
    QDate orderFrom, orderTo;
    QString product;
    QString workshop;
    bool model = false, size = false, origin = false;
};
Q_DECLARE_METATYPE(UsageRunInput)
Form4011 *setConditions(const UsageRunInput &input);
// Runs the statistics by F3 in the dialog, then closes it.
void runByF3(const UsageRunInput &input);

// The summary rows, columns 2 to 10 joined by "|", in list order.
QStringList summaryRows(const Form4010 *summary);
// The detail's line codes (column 1), sorted.
QStringList detailCodes(const Form4012 *detail);
// Makes row `row` of the summary current as a click does.
void chooseRow(Form4010 *summary, int row);
// The row whose first cell (原料编号) and further key cells match, or -1.
int summaryRowOf(const Form4010 *summary, const QString &keys);
int captionColumn(const QWidget *list, const QString &caption);
