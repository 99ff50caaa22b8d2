/*
 * Describes the product list window as data for ListWindow: its table, key, grid layout and three
 * dialogs. The dialogs are given as functions, so they are fetched from the registry when called
 * and not while the list is being built. The modify copies come from the same ProductFields() the
 * dialogs use, which keeps box names and columns in step.
 */
#include "products/form1030.h"

#include "grids/gridlayout.h"
#include "platform/windowregistry.h"
#include "products/form1031.h"
#include "products/form1032.h"
#include "products/form1033.h"

namespace {

// Every field goes into its own box as stored: the price and stock limits
// arrive unformatted and take their formats only when the user leaves them.
QList<ListModifyCopy> productCopies()
{
    QList<ListModifyCopy> copies;
    for (const RecordField &field : ProductFields()) {
        const QString box = field.choice ? QStringLiteral("Combo(%1)") : QStringLiteral("Text(%1)");
        // Text and choice boxes are numbered separately: box 0 gives Combo(0) for a choice field
        // and Text(0) for another.
        copies.append({box.arg(field.box), field.column, nullptr});
    }
    return copies;
}

} // namespace

ListWindowDescriptor Form1030::design()
{
    ListWindowDescriptor d;
    d.name = QStringLiteral("Form1030");
    d.title = QStringLiteral("   产品属性表     ");
    d.note = QStringLiteral("注释：对产品信息的管理，包括“添加”、“修改”、“删除”等操作。");
    d.dataTable = QStringLiteral("cpsx_table");
    d.keyColumn = QStringLiteral("cpsx_code");
    d.layout = &GridLayouts::cpsx();
    d.storesOrder = true;
    d.storesWidth = false;
    d.columnSettingsKey = QStringLiteral("form1030");
    d.addDialog = [] { return WindowRegistry::get<Form1031>(); };
    d.modifyDialog = [] { return WindowRegistry::get<Form1032>(); };
    d.queryDialog = [] { return WindowRegistry::get<Form1033>(); };
    d.modifyCopies = productCopies();
    return d;
}

Form1030::Form1030()
    : ListWindow(design())
{
}

void FrmInit1030()
{
    if (Form1030 *window = WindowRegistry::find<Form1030>())
        window->layOutColumns();
}
