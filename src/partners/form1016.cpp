/*
 * Completes the shared add dialog for suppliers with its own name and the Form1015 list as owner.
 */
#include "partners/form1016.h"

#include "partners/form1015.h"
#include "partners/partnerside.h"

RecordDialogDescriptor Form1016::design()
{
    RecordDialogDescriptor d = PartnerDesign::addDialog(PartnerSide::suppliers());
    d.name = QStringLiteral("Form1016");
    d.owner = OpenOwnerList<Form1015>();
    return d;
}

Form1016::Form1016()
    : RecordDialog(design())
{
}
