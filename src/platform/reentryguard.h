#pragma once

#include <utility>

// Keeps an operation that lets pending events run (to paint its wait
// picture) from being started again by a click or key handled meanwhile.
class ReentryGuard final
{
public:
    bool busy() const { return m_busy; }

    // Runs `operation` unless a run is already under way; false when refused.
    template<class F>
    bool run(F &&operation)
    {
        if (m_busy)
            return false;
        m_busy = true;
        struct Release
        {
            bool &flag;
            ~Release() { flag = false; }
        } release{m_busy};
        std::forward<F>(operation)();
        return true;
    }

private:
    bool m_busy = false;
};
