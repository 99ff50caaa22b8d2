/*
 * Configures the generic ListWindow for the raw-material list. design() fills one descriptor with
 * the table, key, layout, dialogs and copied columns, and the constructor passes it to the base
 * class, which does the rest. FrmInit1001 is the way in for laying out an already open window
 * again.
 */
#include "materials/form1001.h"

#include "core/displayformats.h"
#include "grids/gridlayout.h"
#include "platform/windowregistry.h"

#include "materials/form1002.h"
#include "materials/form1003.h"
#include "materials/form1004.h"

namespace {

// Pairs a control name with the column copied into it, plus an optional number format. Text and
// Combo count separately, with the same numbers as the boxes in RawMaterialFields: ylsx_sm is
// Text(8) here and box 8 there.
QList<ListModifyCopy> rawMaterialCopies()
{
    auto text = [](int i, const char *column) {
        return ListModifyCopy{QStringLiteral("Text(%1)").arg(i), QLatin1String(column), nullptr};
    };
    auto combo = [](int i, const char *column) {
        return ListModifyCopy{QStringLiteral("Combo(%1)").arg(i), QLatin1String(column), nullptr};
    };
    return {
        text(0, "ylsx_id"),
        text(1, "ylsx_name"),
        text(2, "ylsx_bm"),
        text(3, "ylsx_xh"),
        text(4, "ylsx_gg"),
        combo(0, "ylsx_cd"),
        combo(1, "ylsx_bz"),
        combo(2, "ylsx_jldw"),
        combo(3, "ylsx_yllb"),
        {QStringLiteral("Text(5)"), QStringLiteral("ylsx_jhdj"), &FmtMoney},
        {QStringLiteral("Text(6)"), QStringLiteral("ylsx_kcsx"), &FmtQuantity},
        {QStringLiteral("Text(7)"), QStringLiteral("ylsx_kcxx"), &FmtQuantity},
        text(8, "ylsx_sm"),
        text(9, "ylsx_zdy1"),
        text(10, "ylsx_zdy2"),
        text(11, "ylsx_zdy3"),
        text(12, "ylsx_zdy4"),
        text(13, "ylsx_zdy5"),
    };
}

} // namespace

ListWindowDescriptor Form1001::design()
{
    ListWindowDescriptor d;
    d.name = QStringLiteral("Form1001");
    d.title = QStringLiteral("   原料属性表     ");
    d.note = QStringLiteral("注释：对原料信息进行管理，在产品配方中会使用到原料信息。");
    d.dataTable = QStringLiteral("ylsx_table");
    d.keyColumn = QStringLiteral("ylsx_code");
    d.layout = &GridLayouts::ylsx();
    d.storesOrder = true;
    d.storesWidth = true;
    // RerunGridLoader compares this key exactly to find FrmInit1001, so both spellings must change
    // together.
    d.columnSettingsKey = QStringLiteral("form1001");
    // The lambdas put off fetching a dialog until it is asked for; building the descriptor creates
    // none.
    d.addDialog = [] { return WindowRegistry::get<Form1002>(); };
    d.modifyDialog = [] { return WindowRegistry::get<Form1003>(); };
    d.queryDialog = [] { return WindowRegistry::get<Form1004>(); };
    d.modifyCopies = rawMaterialCopies();
    return d;
}

Form1001::Form1001()
    : ListWindow(design())
{
}

void FrmInit1001()
{
    if (Form1001 *window = WindowRegistry::find<Form1001>())
        window->layOutColumns();
}
