/*
 * Fills a prefix-based code list descriptor for the workshops, then sets its window name, caption,
 * placement and modeless state before the base window is built.
 */
#include "reference/form1037.h"

CodeListDescriptor Form1037::design()
{
    CodeListDescriptor d = CodeListOfPrefix(QStringLiteral("sccj"), QStringLiteral("生产车间"));
    d.name = QStringLiteral("Form1037");
    d.caption = QStringLiteral("生产车间管理");
    d.modal = false;
    d.clientWidth = 6900;
    d.frame1 = {30, -45};
    d.grid = {30, 630};
    d.frame2 = {-45, 4950};
    d.picture1 = {-15, 5070};
    d.picLoad = {990, 2760};
    return d;
}

Form1037::Form1037()
    : CodeListWindow(design())
{
}
