/*
 * Completes the shared add dialog for customers with its own name and the Form1011 list as owner.
 */
#include "partners/form1012.h"

#include "partners/form1011.h"
#include "partners/partnerside.h"

RecordDialogDescriptor Form1012::design()
{
    RecordDialogDescriptor d = PartnerDesign::addDialog(PartnerSide::customers());
    d.name = QStringLiteral("Form1012");
    d.owner = OpenOwnerList<Form1011>();
    return d;
}

Form1012::Form1012()
    : RecordDialog(design())
{
}
