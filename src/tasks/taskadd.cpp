/*
 * Turns a task request into a row of the order that the caller tag names. Both look-ups run before
 * the view is touched; then ComposeTask makes the cells, AppendTask puts them into the view and
 * the drawing is made from the same cells. Order entry stops there, while other callers have the
 * task stored at once.
 */
#include "tasks/taskadd.h"

#include "core/databasefailure.h"
#include "core/dbscope.h"
#include "core/displayformats.h"
#include "core/guidcode.h"
#include "core/runsql.h"
#include "core/unitconversion.h"
#include "orders/ordercallers.h"
#include "orders/ordertasks.h"
#include "orders/orderview.h"
#include "tasks/orderviewstate.h"
#include "tasks/savedorderwrite.h"

#include <optional>

namespace {

bool readCustomer(DbScope &scope, const QString &code, std::optional<QString> *name, QString *error)
{
    DbResult rs = RunSql(scope, QStringLiteral("select kh_name from kh_table where kh_code = ?"), {code});
    if (!rs) {
        *error = rs.errorText();
        return false;
    }
    // An unknown customer code is no failure: the name stays unset and ComposeTask writes an empty
    // customer cell.
    if (!rs->eof())
        *name = rs->text(QStringLiteral("kh_name"));
    rs->close();
    return true;
}

bool readProduct(DbScope &scope, const QString &code, const QString &taskVolumeUnit, TaskProduct *product,
                 QString *error)
{
    DbResult rs = RunSql(scope,
                         QStringLiteral("select cpsx_bzzlsl, cpsx_bztjsl, cpsx_bztjdw, cpsx_bzzldw from cpsx_table "
                                        "where cpsx_code = ?"),
                         {code});
    if (!rs) {
        *error = rs.errorText();
        return false;
    }
    if (!rs->eof()) {
        product->found = true;
        product->standardWeight = rs->field(QStringLiteral("cpsx_bzzlsl")).toDouble();
        product->standardVolume = rs->field(QStringLiteral("cpsx_bztjsl")).toDouble();
        product->weightUnit = rs->text(QStringLiteral("cpsx_bzzldw"));
        const QString standardUnit = rs->text(QStringLiteral("cpsx_bztjdw"));
        rs->close();
        // Without both standards there is no density, so the conversion is skipped and the factor
        // keeps its -1.
        if (product->standardWeight != 0 && product->standardVolume != 0)
            product->factor = ConvertUnit(scope, taskVolumeUnit, standardUnit);
        return true;
    }
    // A product that is not found also counts as a successful read; `found` stays false and the
    // weight cells come out empty.
    rs->close();
    return true;
}

} // namespace

bool AddTaskToCaller(const TaskRequest &request, qint16 quantity, const TaskDrawing &drawing)
{
    if (quantity <= 0)
        return false;
    OrderView *view = OrderViewForCaller(request.callerTag);
    if (!view)
        return false;

    DbScope scope;
    QString error;
    std::optional<QString> customer;
    TaskProduct product;
    TaskSource source = request.source;
    const bool slab = source.kind != TaskSource::Kind::VolumeStyle;
    // The product is read only after the customer succeeded, so `error` holds the first failure.
    // Slab volumes are in cubic metres whatever the source's unit field says.
    if (!readCustomer(scope, request.customerCode, &customer, &error)
        || !readProduct(scope, request.productCode, slab ? CubicMetre : source.volumeUnit, &product, &error)) {
        ShowDatabaseFailure(error);
        return false;
    }
    source.code = NewGuidCode();
    const QStringList cells =
        ComposeTask(source, quantity, customer, product, TaskFormats{FmtVolume, FmtQuantity});

    // Must be taken before AppendTask, since StoreAddedTask needs the view's state from before the
    // new row.
    const OrderViewState before = OrderViewState::take(*view);
    AppendTask(*view, cells);
    // A drawing that could not be written is reported; the task stays.
    if (slab && drawing)
        drawing(cells);
    if (IsOrderEntryCaller(request.callerTag))
        return true;
    return StoreAddedTask(scope, *view, &before);
}
