#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <type_traits>
#include <typeindex>
#include <typeinfo>

// Every window of the program exists at most once. Referring to a window
// through get() creates it the first time (constructing it, then running its
// load()), and returns the same window until it closes: windows are destroyed
// when they close, and a destroyed window is forgotten, so the next reference
// creates it anew.
//
// A window class is default-constructible and has a public `void load()`:
// its constructor builds the controls, load() does what the window does when
// it is loaded. load() runs after the window is registered, so a window that
// its own load refers to (directly or through another window) is this one.
class WindowRegistry final
{
public:
    WindowRegistry() = delete;

    template<class W>
    static W *get()
    {
        static_assert(std::is_base_of_v<QWidget, W>, "a window is a QWidget");
        if (QWidget *open = lookup(typeid(W)))
            return static_cast<W *>(open);
        beginCreating(typeid(W));
        W *window = new W();
        add(typeid(W), window);
        window->load();
        return window;
    }

    // The open window of that class, or nullptr; never creates one.
    template<class W>
    static W *find()
    {
        static_assert(std::is_base_of_v<QWidget, W>, "a window is a QWidget");
        return static_cast<W *>(lookup(typeid(W)));
    }

    // The open windows, the most recently created first.
    static QList<QWidget *> windows();

private:
    static QWidget *lookup(std::type_index type);
    static void beginCreating(std::type_index type);
    static void add(std::type_index type, QWidget *window);
};
