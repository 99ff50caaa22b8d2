/*
 * Completes the shared partner list design for suppliers with this window's name, title, layout,
 * column settings and three dialogs, and lays out its columns again on request.
 */
#include "partners/form1015.h"

#include "grids/gridlayout.h"
#include "partners/form1016.h"
#include "partners/form1017.h"
#include "partners/form1018.h"
#include "partners/partnerside.h"
#include "platform/windowregistry.h"

ListWindowDescriptor Form1015::design()
{
    ListWindowDescriptor d = PartnerDesign::listWindow(PartnerSide::suppliers());
    d.name = QStringLiteral("Form1015");
    d.title = QStringLiteral("        供应商档案管理        ");
    d.layout = &GridLayouts::gys();
    d.columnSettingsKey = QStringLiteral("form1015");
    // The dialogs are fetched when a callback runs, so building the list builds none of them.
    d.addDialog = [] { return WindowRegistry::get<Form1016>(); };
    d.modifyDialog = [] { return WindowRegistry::get<Form1017>(); };
    d.queryDialog = [] { return WindowRegistry::get<Form1018>(); };
    return d;
}

Form1015::Form1015()
    : ListWindow(design())
{
}

void FrmInit1015()
{
    if (Form1015 *window = WindowRegistry::find<Form1015>())
        window->layOutColumns();
}
