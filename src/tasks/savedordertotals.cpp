/*
 * Builds and runs one update of an order's header totals. Views with a change counter also raise
 * it and name it in the condition; others match by code alone.
 */
#include "tasks/savedordertotals.h"

#include "core/runsql.h"
#include "orders/orderheader.h"
#include "orders/orderview.h"
#include "platform/parameterlabel.h"
#include "tasks/orderversion.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariantList>

bool UpdateSavedOrderTotals(DbScope &scope, const OrderView &view, QString *error)
{
    // The order must follow the question marks in the statement: value, then unit, three times.
    QVariantList values{NumberValue(view.Text1->text()), TextValue(view.Combo1->currentText()),
                        NumberValue(view.Text2->text()), TextValue(view.Combo2->currentText()),
                        NumberValue(view.Text3->text()), TextValue(view.Combo3->currentText())};
    QString sql = QStringLiteral("update scd_table set scd_tjhj = ?, scd_tjdw = ?, scd_zlhj = ?, scd_zldw = ?, "
                                 "scd_ylzlhj = ?, scd_ylzldw = ?");
    // A view that read the change counter raises it, and only on the row it read.
    const int version = ViewVersion(view);
    if (version >= 0) {
        sql += QStringLiteral(", scd_ver = ? where scd_code = ? and scd_ver = ?");
        // With version 7 the row is set to 8 where it still holds 7. An update that matches no row
        // still returns true, so CheckOrderVersion has to run first in the same transaction.
        values << version + 1 << view.scd_code->text() << version;
    } else {
        sql += QStringLiteral(" where scd_code = ?");
        values << view.scd_code->text();
    }
    const DbResult result = RunSql(scope, sql, values);
    if (result.failed()) {
        if (error)
            *error = result.errorText();
        return false;
    }
    return true;
}
