#include "platform/windowregistry.h"
#include "platform/controlrules.h"

#include <QObject>

#include <algorithm>
#include <vector>

namespace {

struct Entry
{
    std::type_index type;
    QPointer<QWidget> window;
};

// In order of creation.
std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}

// The classes whose constructors are running. Referring to one of them from
// its own constructor has no window to return yet.
std::vector<std::type_index> &creating()
{
    static std::vector<std::type_index> types;
    return types;
}

// A closed window is deleted later, when the event loop gets to it; Qt
// clears WA_DeleteOnClose the moment it schedules that deletion, and the
// window is hidden by then. Until the deletion the window must already count
// as gone, so that referring to it again creates a new one. A dialog running
// exec() clears the flag too, for the length of the run, but stays visible.
bool isOpen(const QWidget *window)
{
    return window && (window->testAttribute(Qt::WA_DeleteOnClose) || window->isVisible());
}

void forget(const QObject *window)
{
    auto &list = entries();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [window](const Entry &e) { return !e.window || e.window.data() == window; }),
               list.end());
}

} // namespace

QList<QWidget *> WindowRegistry::windows()
{
    QList<QWidget *> open;
    for (auto it = entries().rbegin(); it != entries().rend(); ++it) {
        if (isOpen(it->window))
            open.append(it->window);
    }
    return open;
}

QWidget *WindowRegistry::lookup(std::type_index type)
{
    const auto &busy = creating();
    if (std::find(busy.begin(), busy.end(), type) != busy.end())
        qFatal("WindowRegistry: %s is referred to from its own constructor; "
               "move that reference into its load()", type.name());
    for (const Entry &e : entries()) {
        if (e.type == type && isOpen(e.window))
            return e.window;
    }
    return nullptr;
}

void WindowRegistry::beginCreating(std::type_index type)
{
    creating().push_back(type);
}

void WindowRegistry::add(std::type_index type, QWidget *window)
{
    creating().pop_back();
    window->setAttribute(Qt::WA_DeleteOnClose);
    ControlRules::apply(window);
    entries().push_back({type, window});
    QObject::connect(window, &QObject::destroyed, [window] { forget(window); });
}
