/*
 * Shows a window through the registered Shower, or with plain show() and raise() while none is
 * set.
 */
#include "platform/childwindows.h"

#include <QWidget>

namespace {

ChildWindows::Shower &shower()
{
    static ChildWindows::Shower registered;
    return registered;
}

} // namespace

namespace ChildWindows {

void setMaximisedShower(Shower s)
{
    // Setting an empty Shower brings back the plain way.
    shower() = std::move(s);
}

void showMaximised(QWidget *window)
{
    if (shower()) {
        shower()(window);
        return;
    }
    window->show();
    window->raise();
}

} // namespace ChildWindows
