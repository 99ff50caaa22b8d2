/*
 * Builds the SQL of a usage run and of the detail behind one of its rows; nothing is executed
 * here. The dialog's conditions become condition rows, which BuildQueryCondition turns into a text
 * with "?" markers and a list of values. Summary and detail both write their keys through
 * UsageKeyExpression, so the texts of a summary row find the lines that were summed into it.
 */
#include "statistics/usagestatement.h"

#include "grids/gridsettingstable.h"

#include <QHash>

namespace {

// A condition row finds its database field through its caption, so both sides use these constants.
const QString ProductionDate = QStringLiteral("生产日期");
const QString OrderDate = QStringLiteral("制单日期");
const QString Product = QStringLiteral("产品名称");
const QString Workshop = QStringLiteral("生产车间");

// The condition fields, checked against scd_pf_table like every settings field.
const QHash<QString, QueryField> &conditionFields()
{
    static const QHash<QString, QueryField> fields{
        {ProductionDate, {QStringLiteral("date"), QStringLiteral("scd_pf_scrq")}},
        {OrderDate, {QStringLiteral("date"), QStringLiteral("scd_pf_zdrq")}},
        {Product, {QStringLiteral("text"), QStringLiteral("scd_pf_cpmc")}},
        {Workshop, {QStringLiteral("text"), QStringLiteral("scd_pf_sccj")}},
    };
    return fields;
}

QueryConditionRow dateRow(const QString &caption, const QDate &from, const QDate &to)
{
    QueryConditionRow row;
    row.relation = QueryWords::And;
    row.caption = caption;
    row.from = from;
    row.to = to;
    return row;
}

// The comparison is equality: a part of a product or workshop name does not match.
QueryConditionRow textRow(const QString &caption, const QString &text)
{
    QueryConditionRow row;
    row.relation = QueryWords::And;
    row.caption = caption;
    row.comparison = QueryWords::Equal;
    row.text = text;
    return row;
}

} // namespace

QStringList UsageGroupKeys(const UsageSplit &split)
{
    QStringList keys{QStringLiteral("scd_pf_ylid"), QStringLiteral("scd_pf_ylmc"), QStringLiteral("scd_pf_bm")};
    if (split.model)
        keys << QStringLiteral("scd_pf_xh");
    if (split.size)
        keys << QStringLiteral("scd_pf_gg");
    if (split.origin)
        keys << QStringLiteral("scd_pf_cd");
    return keys;
}

QString UsageKeyExpression(const QString &column)
{
    // In SQL a comparison with NULL is never true, so lines without a value would be lost from the
    // detail. This way NULL and the empty text share one group and are found together.
    return QStringLiteral("COALESCE(%1, '')").arg(column);
}

UsageSummaryStatement BuildUsageSummary(const UsageConditions &conditions)
{
    QList<QueryConditionRow> rows;
    if (conditions.productionDates)
        rows << dateRow(ProductionDate, conditions.productionFrom, conditions.productionTo);
    if (conditions.orderDates)
        rows << dateRow(OrderDate, conditions.orderFrom, conditions.orderTo);
    if (!conditions.product.isEmpty())
        rows << textRow(Product, conditions.product);
    if (!conditions.workshop.isEmpty())
        rows << textRow(Workshop, conditions.workshop);

    UsageSummaryStatement statement;
    statement.condition = BuildQueryCondition(rows, conditionFields(), GridSettingsTables::get(u"ylsymxtj"), {});
    statement.keys = UsageGroupKeys(conditions.split);
    // The keys are already set here, but sql stays empty.
    if (!statement.condition.isValid())
        return statement;

    QStringList selected;
    QStringList grouped;
    for (const QString &key : statement.keys) {
        // The alias gives the expression its plain column name back, as in COALESCE(scd_pf_bm, '')
        // AS scd_pf_bm, because FillUsageSummary reads the result by that name.
        selected << QStringLiteral("%1 AS %2").arg(UsageKeyExpression(key), key);
        grouped << UsageKeyExpression(key);
    }
    // One arg() call with all three texts replaces the markers in a single pass, so a percent sign
    // inside the condition is not taken for a marker.
    statement.sql = QStringLiteral("SELECT %1, SUM(scd_pf_bzyl) AS scd_pf_bzyl, SUM(scd_pf_cbje) AS scd_pf_cbje"
                                   " FROM scd_pf_table WHERE %2 GROUP BY %3 ORDER BY %3")
                        .arg(selected.join(QStringLiteral(", ")), statement.condition.where,
                             grouped.join(QStringLiteral(", ")));
    return statement;
}

QueryCondition BuildUsageDetailCondition(const QString &summaryWhere, const QVariantList &summaryValues,
                                         const UsageSplit &split, const UsageRowKeys &row)
{
    QueryCondition condition;
    // An empty text would otherwise become "()", which is no valid condition.
    if (summaryWhere.isEmpty()) {
        condition.error = QueryCondition::Error::NoCondition;
        return condition;
    }
    // The brackets keep the run's condition one term, so the keys narrow all of it, whatever
    // operators it holds.
    condition.where = QLatin1Char('(') + summaryWhere + QLatin1Char(')');
    condition.values = summaryValues;
    // Adds marker and value together, which keeps the values in marker order: after a run with two
    // values the number is the third.
    const auto add = [&condition](const char *column, const QString &text) {
        condition.where += QStringLiteral(" AND %1 = ?").arg(UsageKeyExpression(QLatin1String(column)));
        condition.values << text;
    };
    add("scd_pf_ylid", row.number);
    add("scd_pf_ylmc", row.name);
    add("scd_pf_bm", row.alias);
    // A row of a run without this split can cover several models and shows none; comparing with
    // its empty text would drop those lines.
    if (split.model)
        add("scd_pf_xh", row.model);
    if (split.size)
        add("scd_pf_gg", row.size);
    if (split.origin)
        add("scd_pf_cd", row.origin);
    return condition;
}
