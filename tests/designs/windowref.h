#pragma once

#include "platform/windowregistry.h"

#include <functional>
#include <memory>

// One configured window as a design test reaches it, by its design's class.
template<class Design>
struct WindowRef
{
    // The registry's window, created and loaded on first reference.
    std::function<Design *()> open;
    // The registry's open window, or null.
    std::function<Design *()> find;
    // One of its own, outside the registry and without its load.
    std::function<std::unique_ptr<Design>()> build;
};

template<class W, class Design>
WindowRef<Design> windowRef()
{
    return {[]() -> Design * { return WindowRegistry::get<W>(); },
            []() -> Design * { return WindowRegistry::find<W>(); },
            []() -> std::unique_ptr<Design> { return std::make_unique<W>(); }};
}
