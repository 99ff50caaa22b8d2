#pragma once

#include <QDate>
#include <QString>

// An order's header as its window shows it: the values its header row, and
// the copies in its task and material lines, are written from.
struct OrderHeader
{
    QString code;            // scd_code
    QString number;          // date part followed by the daily sequence
    QDate productionDate;
    QString maker;
    QString madeDate;        // the date made as text, yyyy-MM-dd
    QString productId;
    QString productName;
    QString productCode;     // cpsx_code
    QString workshop;
    QString remark;
    QString volumeTotal;
    QString volumeUnit;
    QString weightTotal;
    QString weightUnit;
    QString materialTotal;
    QString materialUnit;
    QString process;
};

// The states of a header row.
inline const QString PlaceholderState = QStringLiteral("0");
inline const QString SavedState = QStringLiteral("1");

// A text column's value: the empty text stays an empty text, never null.
QVariant TextValue(const QString &text);
// A number column's value from a box or cell: its number when the text is
// numeric, else 0.
double NumberValue(const QString &text);
// A date column's value from a date text (yyyy-MM-dd): the date, or a null
// date when the text holds none.
QVariant DateValue(const QString &text);
