/*
 * Numbers the user's key and mouse presses through an event filter on the application, with the
 * state in one static State. notice() may be handed the same press repeatedly and counts it once.
 * current() installs the filter on first use, so the filter's counting starts there.
 */
#include "platform/useractions.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

struct State
{
    quint64 action = 0;
    // A count, so Aside objects can be nested: presses start actions again when the last one is
    // gone.
    int aside = 0;
    // The press being delivered; a press reaches several filters, and its
    // parents when a widget ignores it. A release always comes between two
    // presses and ends it.
    const QEvent *press = nullptr;
    bool installed = false;
};

State &state()
{
    static State s;
    return s;
}

bool isUserPress(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Events the program sends itself are not spontaneous and start no action.
        return event->spontaneous();
    default:
        return false;
    }
}

} // namespace

void UserActions::install()
{
    State &s = state();
    // Without an application nothing is recorded as installed, so a later call tries again.
    if (s.installed || !QCoreApplication::instance())
        return;
    s.installed = true;
    auto *watch = new UserActions(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

quint64 UserActions::current()
{
    install();
    return state().action;
}

void UserActions::notice(const QEvent *event)
{
    State &s = state();
    if (s.aside > 0 || event == s.press || !isUserPress(event))
        return;
    s.press = event;
    ++s.action;
}

bool UserActions::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease)
        state().press = nullptr;
    else
        notice(event);
    return QObject::eventFilter(watched, event);
}

UserActions::Aside::Aside()
{
    ++state().aside;
}

UserActions::Aside::~Aside()
{
    --state().aside;
}
