/*
 * Guards a stored order against being overwritten by a view that is out of date. CheckOrderVersion
 * compares the row's counter with the one ViewVersion reads from the view, and AdvanceViewVersion
 * moves the view on after a commit.
 */
#include "tasks/orderversion.h"

#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"
#include "orders/orderview.h"
#include "platform/parameterlabel.h"

#include <QVariant>

OrderVersion CheckOrderVersion(DbScope &scope, const QString &code, int version, QString *error)
{
    DbResult rs = RunSql(scope, TableStatements::selectByKeyForUpdate(*Schema::shipped().table("scd_table")),
                         {code});
    if (!rs) {
        if (error)
            *error = rs.errorText();
        return OrderVersion::Failed;
    }
    if (rs->eof())
        return OrderVersion::Missing;
    const int stored = rs->field(QStringLiteral("scd_ver")).toInt();
    rs->close();
    return stored == version ? OrderVersion::Current : OrderVersion::Changed;
}

int ViewVersion(const OrderView &view)
{
    if (!view.scd_ver)
        return -1;
    bool ok = false;
    const int version = view.scd_ver->text().toInt(&ok);
    // A missing label and text that is not a number both give -1.
    return ok ? version : -1;
}

void AdvanceViewVersion(OrderView &view)
{
    if (view.scd_ver && ViewVersion(view) >= 0)
        view.scd_ver->setText(QString::number(ViewVersion(view) + 1));
}
