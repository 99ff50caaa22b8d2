/*
 * Keeps one failure record for the whole process, with the user action and database target it
 * belongs to. Nothing clears it when an action ends; isSet() drops an outdated record when asked,
 * so the other queries go through it first.
 */
#include "core/connectionlatch.h"

#include "core/connectionvalues.h"
#include "platform/useractions.h"

namespace {

// The database a connection attempt goes to.
QString target()
{
    // The password is part of the target, so correcting it also allows a new attempt.
    if (Db::isLocal())
        return Db::localDatabasePath() + QLatin1Char('\n') + Db::localDatabasePassword();
    return Db::serverConnectionString();
}

struct State
{
    bool set = false;
    bool shown = false;
    quint64 action = 0;
    QString error;
    QString target;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

bool ConnectionLatch::isSet()
{
    State &s = state();
    if (s.set && (s.action != UserActions::current() || s.target != target()))
        reset();
    return s.set;
}

QString ConnectionLatch::error()
{
    return isSet() ? state().error : QString();
}

void ConnectionLatch::set(const QString &error)
{
    State &s = state();
    s.set = true;
    // A new failure may be shown even if an earlier one already was.
    s.shown = false;
    s.action = UserActions::current();
    s.error = error;
    s.target = target();
}

void ConnectionLatch::reset()
{
    State &s = state();
    s.set = false;
    s.shown = false;
    s.error.clear();
    s.target.clear();
}

bool ConnectionLatch::takeMessage()
{
    // Without a latched failure the answer is true each time, and nothing is marked as shown.
    if (!isSet())
        return true;
    State &s = state();
    if (s.shown)
        return false;
    s.shown = true;
    return true;
}
