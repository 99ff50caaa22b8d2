/*
 * Completes the shared partner list design for customers with this window's name, title, layout,
 * column settings and three dialogs, and lays out its columns again on request.
 */
#include "partners/form1011.h"

#include "grids/gridlayout.h"
#include "partners/form1012.h"
#include "partners/form1013.h"
#include "partners/form1014.h"
#include "partners/partnerside.h"
#include "platform/windowregistry.h"

ListWindowDescriptor Form1011::design()
{
    ListWindowDescriptor d = PartnerDesign::listWindow(PartnerSide::customers());
    d.name = QStringLiteral("Form1011");
    d.title = QStringLiteral("    客户档案    ");
    d.layout = &GridLayouts::kh();
    d.columnSettingsKey = QStringLiteral("form1011");
    // Set for customers only; the supplier list keeps the descriptor's own value.
    d.multiSelect = false;
    d.addDialog = [] { return WindowRegistry::get<Form1012>(); };
    d.modifyDialog = [] { return WindowRegistry::get<Form1013>(); };
    d.queryDialog = [] { return WindowRegistry::get<Form1014>(); };
    return d;
}

Form1011::Form1011()
    : ListWindow(design())
{
}

void FrmInit1011()
{
    if (Form1011 *window = WindowRegistry::find<Form1011>())
        window->layOutColumns();
}
