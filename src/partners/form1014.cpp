/*
 * Completes the shared customer query design, which already has its caption, with a name and
 * Form1011 as owner.
 */
#include "partners/form1014.h"

#include "partners/form1011.h"
#include "partners/partnerside.h"

QueryDialogDescriptor Form1014::design()
{
    QueryDialogDescriptor d = PartnerDesign::queryDialog(PartnerSide::customers());
    d.name = QStringLiteral("Form1014");
    d.owner = OpenOwnerList<Form1011>();
    return d;
}

Form1014::Form1014()
    : QueryDialog(design())
{
}
