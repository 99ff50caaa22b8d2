#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>


struct GridSettingsTable;

// What a settings row tells a query about the field its caption names.
struct QueryField
{
    QString type;  // "text", "combo", "date", or a range kind such as "money"
    QString zd;    // the field expression, accepted only when it names a column
};

// The words of a query dialog's relation and comparison boxes, as a
// condition row holds them.
namespace QueryWords {
inline const QString And = QStringLiteral("并且");
inline const QString Or = QStringLiteral("或者");
inline const QString Equal = QStringLiteral("等于");
inline const QString NotEqual = QStringLiteral("不等于");
} // namespace QueryWords

// One condition row as the user left it: the relation to the rows above
// ("并且" gives AND, anything else OR; row 1 has none), the caption of the
// field, the comparison ("等于" or else "not equal"), and the value boxes of
// every kind; the field's type decides which of them counts.
struct QueryConditionRow
{
    QString relation;
    QString caption;
    QString comparison;
    QString text;    // a text field's value
    QString choice;  // a listed field's value
    QDate from;      // a date field's range, both days included
    QDate to;
    QString low;     // a number field's range, both ends included
    QString high;
};

// The WHERE text of a query and the values bound to its "?" marks, or why
// the rows make no condition.
struct QueryCondition
{
    enum class Error {
        None,
        NoCondition,        // no row takes part
        StartsWithRelation, // the first row taking part is not row 1
        UncheckedField,     // a field expression that is not a column
        BadBound,           // a range bound that is not a number
    };
    Error error = Error::None;
    QString where;
    QVariantList values;

    bool isValid() const { return error == Error::None; }
};

// Joins the rows in order without brackets, so AND binds before OR; a range
// is one AND pair and stays together. Rows whose caption names no field, or
// a field of another type, take no part. Invalid (with the first error met)
// when no row takes part, when the first row taking part is not row 1, when
// a field expression is not a column of the settings' data table, or when a
// range bound is not a number. Values always go into the value list.
QueryCondition BuildQueryCondition(const QList<QueryConditionRow> &rows,
                                   const QHash<QString, QueryField> &fields,
                                                  const GridSettingsTable &settings,
                                                  const QStringList &rangeKinds);
