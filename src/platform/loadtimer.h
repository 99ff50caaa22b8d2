#pragma once

#include "platform/reentryguard.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;
class WaitPicture;

// A window's deferred load: a one-shot timer (`Timer1`), running from the
// moment the window is created, whose handler switches it off, shows the
// wait picture and lets pending events run once so that it paints, loads,
// and hides the picture. A refresh switches the timer on again. A refresh
// pressed while a load runs (its events run while the picture paints)
// starts no second load.
class LoadTimer final : public QObject
{
    Q_OBJECT
public:
    // The timer is a child of `window`, named "Timer1", and is started at once.
    LoadTimer(QWidget *window, int intervalMs, WaitPicture *picture, std::function<void()> load);

    QTimer *timer() const { return m_timer; }
    // Switches the timer on again (a refresh button); ignored while loading.
    void start();
    bool isLoading() const { return m_guard.busy(); }

signals:
    // After each load, with the wait picture hidden again.
    void loaded();

private:
    void fire();

    QTimer *m_timer;
    QPointer<WaitPicture> m_picture;
    std::function<void()> m_load;
    ReentryGuard m_guard;
};
