/*
 * Runs one load per timer shot, inside a guard that turns away a nested run, and emits loaded only
 * when the load really ran.
 */
#include "platform/loadtimer.h"
#include "platform/waitpicture.h"

#include <QTimer>
#include <QWidget>

LoadTimer::LoadTimer(QWidget *window, int intervalMs, WaitPicture *picture, std::function<void()> load)
    : QObject(window)
    , m_timer(new QTimer(window))
    , m_picture(picture)
    , m_load(std::move(load))
{
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, &LoadTimer::fire);
    m_timer->start();
}

void LoadTimer::start()
{
    if (!isLoading())
        m_timer->start();
}

void LoadTimer::fire()
{
    // A QTimer repeats by default; without this stop the load would be tried again at each
    // interval.
    m_timer->stop();
    const bool ran = m_guard.run([this] {
        if (m_picture)
            m_picture->appear();
        m_load();
        if (m_picture)
            m_picture->hide();
    });
    if (ran)
        emit loaded();
}
