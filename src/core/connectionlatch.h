#pragma once

#include <QString>

// One user action makes at most one attempt to reach the database. After a
// failed attempt, every later scope of the same action fails at once with
// the same text, without trying again, and only the first failure is shown.
//
// A user action is as UserActions counts them: everything that follows from
// one key press or mouse press of the user, timers it started included; the
// presses that answer the failure's own message box start none. A change of
// the database the connection values name ends the latch too.
class ConnectionLatch final
{
public:
    ConnectionLatch() = delete;

    // The failure of this action's attempt, if one failed.
    static bool isSet();
    static QString error();
    // A connection attempt failed with this text.
    static void set(const QString &error);
    // Starts a new action.
    static void reset();

    // Whether a database failure may be shown now: false once the failure
    // of this action's attempt has been shown.
    static bool takeMessage();
};
