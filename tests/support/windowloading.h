#pragma once

#include "platform/loadtimer.h"
#include "platform/windowregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

// Shows window W, after `before` has set it up as its opener would, and
// waits until its first load has run; null when it never did.
template<class W>
W *OpenLoaded(const std::function<void(W *)> &before = {})
{
    W *window = WindowRegistry::get<W>();
    QSignalSpy loaded(window->Timer1, &LoadTimer::loaded);
    if (before)
        before(window);
    window->show();
    return QTest::qWaitFor([&] { return loaded.count() >= 1; }, 10000) ? window : nullptr;
}
