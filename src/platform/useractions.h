#pragma once

#include <QObject>

class QEvent;

// Counts the user's actions. Each key press or mouse press of the user
// starts one; everything that follows from it, the timers it starts
// included, belongs to it until the next press.
class UserActions final : public QObject
{
    Q_OBJECT
public:
    // The number of the action under way.
    static quint64 current();

    // For application-wide filters that act on a press before the others
    // see it: the press is counted before its action runs. Each press is
    // counted once, however many filters and widgets it passes.
    static void notice(const QEvent *event);

    // While one exists, the user's presses answer a message about the
    // action under way and start no new action.
    class Aside
    {
    public:
        Aside();
        ~Aside();
        Aside(const Aside &) = delete;
        Aside &operator=(const Aside &) = delete;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    static void install();
};
