#pragma once

#include <QList>

#include <functional>

class MDImain;
class QWidget;

// One way to a window: the user's steps before the last one, and the last
// step, which shows the window.
struct Route
{
    const char *name;      // the row name and the screenshot's
    const char *window;    // objectName of the window it shows
    std::function<void(MDImain *)> before;
    std::function<void(MDImain *)> last;
    std::function<void(QWidget *)> close = {};
};

// Every way a user opens a window, as the window tour takes them.
const QList<Route> &windowRoutes();
// The route of that name; null if there is none.
const Route *windowRoute(const char *name);
// A click on the console tile whose picture is named so.
void clickConsoleTile(const char *picture);
