/*
 * Builds the packaging window from the code list preset for the bz prefix.
 */
#include "reference/form1010.h"

CodeListDescriptor Form1010::design()
{
    CodeListDescriptor d = CodeListOfPrefix(QStringLiteral("bz"), QStringLiteral("包装名称"));
    d.name = QStringLiteral("Form1010");
    d.caption = QStringLiteral("包装管理");
    return d;
}

Form1010::Form1010()
    : CodeListWindow(design())
{
}
