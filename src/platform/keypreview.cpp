#include "platform/keypreview.h"
#include "platform/useractions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
int normalised(int key)
{
    return key == Qt::Key_Enter ? Qt::Key_Return : key;
}
} // namespace

KeyPreview::KeyPreview(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

void KeyPreview::map(Qt::Key key, std::function<void()> action)
{
    m_actions.insert(normalised(key), std::move(action));
}

bool KeyPreview::maps(const QWidget *widget, int key)
{
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        for (const KeyPreview *preview : w->findChildren<KeyPreview *>(Qt::FindDirectChildrenOnly)) {
            if (preview->m_window == w && preview->m_actions.contains(normalised(key)))
                return true;
        }
    }
    return false;
}

bool KeyPreview::inWindow(const QWidget *widget) const
{
    return widget == m_window || m_window->isAncestorOf(widget);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    // An action that creates a window installs that window's filter while
    // the application is still walking its filter list, which shifts this
    // filter along and calls it again at once with the same delivery.
    const bool repeated = event == m_ranEvent && watched == m_ranReceiver;
    m_ranEvent = nullptr;
    m_ranReceiver = nullptr;
    if (repeated)
        return false;
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // The key starts a new user action before this window acts on it.
    UserActions::notice(event);
    auto *receiver = static_cast<QWidget *>(watched);
    if (!inWindow(receiver))
        return false;

    const int key = normalised(static_cast<QKeyEvent *>(event)->key());
    const bool handedOn = event == m_event && key == m_key && m_receiver
                          && receiver == m_receiver->parentWidget();
    m_event = event;
    m_receiver = receiver;
    m_key = key;
    if (handedOn)
        return false;

    const auto found = m_actions.constFind(key);
    if (found == m_actions.constEnd())
        return false;

    const std::function<void()> action = *found;
    const QPointer<KeyPreview> self(this);
    const QPointer<QWidget> target(receiver);
    const bool wasVisible = m_window->isVisible();
    action();
    // A closed window's controls get no keys (a dialog would react to Esc a
    // second time), and a deleted receiver can get nothing.
    if (!self || !target)
        return true;
    m_ranEvent = event;
    m_ranReceiver = receiver;
    m_event = event;
    m_receiver = receiver;
    m_key = key;
    return wasVisible && !m_window->isVisible();
}
