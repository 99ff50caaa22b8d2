/*
 * Turns keys, text and clicks into xdotool calls, one process for each call, and reports whether
 * it succeeded. The public functions only build the arguments; xdotool() starts the process and
 * waits for its end with the event loop running.
 */
#include "xinput.h"

#include <QProcess>
#include <QTest>
#include <QWidget>

namespace {

// Runs xdotool while the program's events go on being handled: a modal
// window that a key opens runs its own loop inside this wait.
bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForStarted(5000)) {
        qWarning("xdotool did not start: %s", qPrintable(process.errorString()));
        return false;
    }
    // A blocking wait would keep the program from handling the very keys being sent. After 30
    // seconds the process is killed and waited for.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000)) {
        process.kill();
        process.waitForFinished();
        qWarning("xdotool %s did not finish", qPrintable(arguments.join(u' ')));
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

namespace XInput {

bool keys(const QStringList &names, int delayMs)
{
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + names);
}

bool type(const QString &text, int delayMs)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text});
}

bool click(const QWidget *widget, QPoint pos)
{
    // xdotool needs screen coordinates, and the widget must already be at its final place.
    const QPoint at = widget->mapToGlobal(pos);
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                    QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool click(const QWidget *widget)
{
    return click(widget, widget->rect().center());
}

} // namespace XInput
