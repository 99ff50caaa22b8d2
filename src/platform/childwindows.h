#pragma once

#include <functional>

class QWidget;

// How a window shows another one as a maximised child of the main window
// without knowing the main window: the main window registers its way while
// it exists; without one the window is shown on its own.
namespace ChildWindows {

using Shower = std::function<void(QWidget *window)>;

void setMaximisedShower(Shower shower);
// Shows the window maximised among the main window's children, or brings it
// to the front when it is already shown there.
void showMaximised(QWidget *window);

} // namespace ChildWindows
