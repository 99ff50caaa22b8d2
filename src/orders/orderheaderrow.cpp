/*
 * Builds and runs the statements on an order's row in scd_table. Insert and save share one column
 * list and one value list matched by position, so a column added to one needs its value at the
 * same place in the other. The functions neither begin nor commit a transaction; they return false
 * on a failure, and the caller decides what becomes of earlier statements.
 */
#include "orders/orderheaderrow.h"

#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"

#include <QStringList>
#include <QVariantList>

namespace {

// scd_code must stay first: save leaves out index 0 of this list and the first of the values, then
// binds the key after the others.
const QStringList Columns{
    "scd_code", "scd_dh", "scd_scrq", "scd_zdr", "scd_zdrq", "scd_cpid", "scd_cpmc", "scd_cpcode",
    "scd_sccj", "scd_sm", "scd_tjhj", "scd_tjdw", "scd_zlhj", "scd_zldw", "scd_ylzlhj", "scd_ylzldw",
    "scd_zzgy", "scd_zt"};

QVariantList values(const OrderHeader &h, const QString &state, const QVariant &productCode)
{
    // An invalid production date is stored as a null date through DateValue, whose empty text
    // holds no date.
    return {h.code, TextValue(h.number), h.productionDate.isValid() ? QVariant(h.productionDate) : DateValue({}),
            TextValue(h.maker), DateValue(h.madeDate), TextValue(h.productId), TextValue(h.productName),
            productCode, TextValue(h.workshop), TextValue(h.remark), NumberValue(h.volumeTotal),
            TextValue(h.volumeUnit), NumberValue(h.weightTotal), TextValue(h.weightUnit),
            NumberValue(h.materialTotal), TextValue(h.materialUnit), TextValue(h.process), state};
}

bool ran(const DbResult &result, QString *error)
{
    if (!result.failed())
        return true;
    if (error)
        *error = result.errorText();
    return false;
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

namespace OrderHeaderRow {

bool insert(DbScope &scope, const OrderHeader &header, const QString &state, QString *error)
{
    // The placeholder gets a null string here, where TextValue would give an empty text.
    const QVariant productCode = state == PlaceholderState ? QVariant(QMetaType::fromType<QString>())
                                                           : TextValue(header.productCode);
    const QString sql = QStringLiteral("insert into scd_table (%1) values (%2)")
                            .arg(Columns.join(QStringLiteral(", ")), placeholders(Columns.size()));
    return ran(RunSql(scope, sql, values(header, state, productCode)), error);
}

bool exists(DbScope &scope, const QString &code, bool *found, QString *error)
{
    DbResult rs = RunSql(scope, TableStatements::selectByKeyForUpdate(*Schema::shipped().table("scd_table")),
                         {code});
    // On a failure *found is left as it was, so the return value has to be checked first.
    if (!rs) {
        if (error)
            *error = rs.errorText();
        return false;
    }
    *found = !rs->eof();
    rs->close();
    return true;
}

bool save(DbScope &scope, const OrderHeader &header, QString *error)
{
    QStringList sets;
    for (qsizetype i = 1; i < Columns.size(); ++i)
        sets << Columns.at(i) + QStringLiteral(" = ?");
    // Seventeen values for the set list, then the key for the where clause: 18 parameters in the
    // order of the marks.
    QVariantList params = values(header, SavedState, TextValue(header.productCode)).mid(1);
    params << header.code;
    return ran(RunSql(scope,
                      QStringLiteral("update scd_table set %1 where scd_code = ?").arg(sets.join(QStringLiteral(", "))),
                      params),
               error);
}

bool writeTotals(DbScope &scope, const QString &code, const QString &volumeTotal,
                 const QString &weightTotal, const QString &materialTotal, QString *error)
{
    return ran(RunSql(scope,
                      QStringLiteral("update scd_table set scd_tjhj = ?, scd_zlhj = ?, scd_ylzlhj = ? "
                                     "where scd_code = ?"),
                      {NumberValue(volumeTotal), NumberValue(weightTotal), NumberValue(materialTotal), code}),
               error);
}

} // namespace OrderHeaderRow
