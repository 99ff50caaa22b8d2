/*
 * Builds the unit window from the code list preset for the jldw prefix.
 */
#include "reference/form1009.h"

CodeListDescriptor Form1009::design()
{
    CodeListDescriptor d = CodeListOfPrefix(QStringLiteral("jldw"), QStringLiteral("计量单位"));
    d.name = QStringLiteral("Form1009");
    d.caption = QStringLiteral("计量单位");
    return d;
}

Form1009::Form1009()
    : CodeListWindow(design())
{
}
