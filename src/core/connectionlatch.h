#pragma once

#include <QString>

// One user action makes at most one attempt to reach the database. After a
// failed attempt, every later scope of the same action fails at once with
// the same text, without trying again, and only the first failure is shown.
//
// A user action is everything that follows from one key press or mouse
// press of the user, timers it started included. The next press (other
// than the one that closes the failure's own message box) starts a new
// action; so does a change of the database the connection values name.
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

    // While one exists, the user's presses go to a failure message and
    // start no new action.
    class Reporting
    {
    public:
        Reporting();
        ~Reporting();
        Reporting(const Reporting &) = delete;
        Reporting &operator=(const Reporting &) = delete;
    };
};
