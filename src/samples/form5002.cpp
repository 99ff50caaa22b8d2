/*
 * Sets up the shared sample record dialog for adding, with Lab_code as its customer key label.
 */
#include "samples/form5002.h"

#include "samples/form5001.h"
#include "samples/sampledesign.h"

RecordDialogDescriptor Form5002::design()
{
    RecordDialogDescriptor d = SampleDesign::addDialog(QStringLiteral("Lab_code"));
    d.name = QStringLiteral("Form5002");
    d.owner = OpenOwnerList<Form5001>();
    return d;
}

Form5002::Form5002()
    : RecordDialog(design())
{
}
