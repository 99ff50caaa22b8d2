/*
 * Completes the shared supplier query design, which already has its caption, with a name and
 * Form1015 as owner.
 */
#include "partners/form1018.h"

#include "partners/form1015.h"
#include "partners/partnerside.h"

QueryDialogDescriptor Form1018::design()
{
    QueryDialogDescriptor d = PartnerDesign::queryDialog(PartnerSide::suppliers());
    d.name = QStringLiteral("Form1018");
    d.owner = OpenOwnerList<Form1015>();
    return d;
}

Form1018::Form1018()
    : QueryDialog(design())
{
}
