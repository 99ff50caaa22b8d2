#include "platform/windowreturn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Windows that take the focus from their opener: not lists, tips or the
// splash picture.
bool isOwnWindow(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

} // namespace

void WindowReturn::install()
{
    static WindowReturn *rule = nullptr;
    if (rule || !qApp)
        return;
    rule = new WindowReturn(qApp);
    qApp->installEventFilter(rule);
}

bool WindowReturn::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Spontaneous ones come from the window system: a window minimised or
    // restored.
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!isOwnWindow(window))
        return false;
    if (type == QEvent::Show) {
        QWidget *opener = QApplication::activeWindow();
        m_windows.insert(window, {opener != window ? opener : nullptr, ++m_shown});
        return false;
    }
    const Opened opened = m_windows.take(window);
    // A window closing in the background leaves the focus where it is.
    QWidget *active = QApplication::activeWindow();
    if (!opened.opener || (active && active != window))
        return false;
    const QPointer<QWidget> opener = opened.opener;
    const QPointer<QWidget> closed(window);
    QTimer::singleShot(0, opener, [this, opener, closed, since = opened.shown] {
        if (!opener || !opener->isVisible() || openedSince(since, opener))
            return;
        // The window system may have chosen already.
        QWidget *now = QApplication::activeWindow();
        if (now && now != closed && now->isVisible())
            return;
        opener->activateWindow();
    });
    return false;
}

// A window shown after the closed one (the next one a closing window opens,
// while the window system has not activated it yet) has the focus by right.
bool WindowReturn::openedSince(quint64 shown, const QWidget *opener) const
{
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it) {
        if (it.value().shown > shown && it.key() != opener)
            return true;
    }
    return false;
}
