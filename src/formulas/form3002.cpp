/*
 * Reuses the product query dialog's descriptor under its own name, with the formula browser as the
 * list to refill.
 */
#include "formulas/form3002.h"

#include "formulas/form3001.h"
#include "products/form1033.h"

QueryDialogDescriptor Form3002::design()
{
    QueryDialogDescriptor d = Form1033::design();
    d.name = QStringLiteral("Form3002");
    d.owner = OpenOwnerList<Form3001>();
    return d;
}

Form3002::Form3002()
    : QueryDialog(design())
{
}
