/*
 * Writes the three totals and their units from an order view to the scd_table row named by its
 * scd_code. The bound values follow the question marks by position, value before unit and the key
 * last, so both lists must change together.
 */
#include "production/savedordertotals.h"

#include "core/runsql.h"
#include "platform/parameterlabel.h"
#include "production/orderheader.h"
#include "production/orderview.h"

#include <QComboBox>
#include <QLineEdit>

bool UpdateSavedOrderTotals(DbScope &scope, const OrderView &view, QString *error)
{
    const DbResult result = RunSql(
        scope,
        QStringLiteral("update scd_table set scd_tjhj = ?, scd_tjdw = ?, scd_zlhj = ?, scd_zldw = ?, "
                       "scd_ylzlhj = ?, scd_ylzldw = ? where scd_code = ?"),
        {NumberValue(view.Text1->text()), TextValue(view.Combo1->currentText()), NumberValue(view.Text2->text()),
         TextValue(view.Combo2->currentText()), NumberValue(view.Text3->text()),
         TextValue(view.Combo3->currentText()), view.scd_code->text()});
    if (result.failed()) {
        if (error)
            *error = result.errorText();
        return false;
    }
    return true;
}
