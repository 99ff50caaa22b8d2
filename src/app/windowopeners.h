#pragma once

#include <QStringView>

class QWidget;

// How a window opened from the menu or the console is shown.
enum class ShowAs {
    Separate,       // a window of its own beside the main window, not modal
    Child,          // a child window of the main window at the size it gives itself
    MaximisedChild, // a maximised child window of the main window
    Modal,          // a modal dialog; opening returns when it has closed
};

// One window that menu entries and console tiles open, by its class name.
struct WindowOpener
{
    QStringView window;
    ShowAs showAs;
    // Refers to the window: the open one, or a new one after its load.
    // nullptr while the window is not part of the program: the entries and
    // tiles that open it are shown disabled.
    QWidget *(*refer)();
    // What the opener writes into the window after referring to it and
    // before showing it; nullptr when nothing.
    void (*prepare)(QWidget *window);
};

namespace WindowOpeners {

// The opener of the named window; nullptr for a name that is not listed.
const WindowOpener *find(QStringView window);

// True when the named window is listed and part of the program.
bool canOpen(QStringView window);

// Refers to the window, writes what its opener writes, and shows it as its
// opener says; an open window comes to the front unchanged. Returns the
// window, or nullptr when it cannot be opened (nothing happens then). For a
// modal window the call returns once it has closed, and returns nullptr.
QWidget *open(QStringView window);

} // namespace WindowOpeners
