/*
 * Turns the condition rows of a query dialog into one WHERE text with a "?" for each value, and a
 * list of those values in the same order. A row finds its field by caption, and the field's type
 * decides which of the row's boxes count and which comparison is written. Text and values must
 * grow in step, because they are matched by position.
 */
#include "designs/querycondition.h"

#include "core/numberparse.h"
#include "grids/fieldexpression.h"

namespace {

// Starts from a fresh condition, so text and values gathered from earlier rows are dropped.
QueryCondition invalid(QueryCondition::Error error)
{
    QueryCondition condition;
    condition.error = error;
    return condition;
}

} // namespace

QueryCondition BuildQueryCondition(const QList<QueryConditionRow> &rows,
                                   const QHash<QString, QueryField> &fields,
                                   const GridSettingsTable &settings, const QStringList &rangeKinds)
{
    QueryCondition condition;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QueryConditionRow &row = rows.at(i);
        const auto found = fields.constFind(row.caption);
        if (found == fields.constEnd())
            continue;
        const QString &kind = found->type;
        const bool text = kind == QLatin1String("text");
        const bool combo = kind == QLatin1String("combo");
        const bool date = kind == QLatin1String("date");
        const bool range = rangeKinds.contains(kind);
        if (!text && !combo && !date && !range)
            continue;
        const std::optional<QString> field = CheckedFieldExpression(settings, found->zd);
        if (!field)
            return invalid(QueryCondition::Error::UncheckedField);
        // A first condition below row 1 would start with its relation.
        if (condition.where.isEmpty() && i > 0)
            return invalid(QueryCondition::Error::StartsWithRelation);
        // If rows 1 and 3 take part, row 3's own relation joins them; row 2's is skipped with its
        // row.
        if (i > 0)
            condition.where += row.relation == QueryWords::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        if (text || combo) {
            const bool equal = row.comparison == QueryWords::Equal;
            condition.where += QStringLiteral("%1 %2 ?").arg(*field, equal ? QStringLiteral("=")
                                                                           : QStringLiteral("<>"));
            condition.values << (text ? row.text : row.choice);
        } else if (date) {
            // Compared as dates; the day after the upper end keeps the whole
            // of that day in a timestamp field.
            condition.where += QStringLiteral("%1 >= ? AND %1 < ?").arg(*field);
            // An upper day of 2011-01-15 is bound as 2011-01-16, and the strict < leaves the 16th
            // itself out.
            condition.values << row.from << row.to.addDays(1);
        } else {
            // A low bound above the high one is not refused; it matches nothing.
            if (!IsNumeric(row.low) || !IsNumeric(row.high))
                return invalid(QueryCondition::Error::BadBound);
            condition.where += QStringLiteral("%1 >= ? AND %1 <= ?").arg(*field);
            condition.values << Val(row.low) << Val(row.high);
        }
    }
    if (condition.where.isEmpty())
        return invalid(QueryCondition::Error::NoCondition);
    return condition;
}
