#include "core/connectionlatch.h"

#include "core/connectionvalues.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace {

// The database a connection attempt goes to.
QString target()
{
    if (Db::isLocal())
        return Db::localDatabasePath() + QLatin1Char('\n') + Db::localDatabasePassword();
    return Db::serverConnectionString();
}

bool isUserPress(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return event->spontaneous();
    default:
        return false;
    }
}

class PressWatch final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

struct State
{
    bool set = false;
    bool shown = false;
    int reporting = 0;
    QString error;
    QString target;
    QPointer<PressWatch> watch;
};

State &state()
{
    static State s;
    return s;
}

bool PressWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (state().reporting == 0 && isUserPress(event))
        ConnectionLatch::reset();
    return QObject::eventFilter(watched, event);
}

} // namespace

bool ConnectionLatch::isSet()
{
    State &s = state();
    if (s.set && s.target != target())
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
    s.shown = false;
    s.error = error;
    s.target = target();
    if (!s.watch && QCoreApplication::instance()) {
        s.watch = new PressWatch(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(s.watch);
    }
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
    if (!isSet())
        return true;
    State &s = state();
    if (s.shown)
        return false;
    s.shown = true;
    return true;
}

ConnectionLatch::Reporting::Reporting()
{
    ++state().reporting;
}

ConnectionLatch::Reporting::~Reporting()
{
    --state().reporting;
}
