/*
 * Redirects keys on two levels while a modal window opens. The native filter works on raw X
 * events: it holds copies of key events in m_kept until a focus-in for the new window arrives.
 * sendKept then posts them back through the X server, with m_inFlight counting those not yet
 * returned. The Qt event filter works on key events already on their way to a widget, and re-sends
 * those meant for the window behind to the control that receiver() picks.
 */
#include "platform/keyhandover.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#ifdef VORLUNE_XCB_KEYS
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

KeyHandOver::KeyHandOver(QWidget *window, QWidget *first, QWidget *behind)
    : m_window(window)
    , m_first(first)
    , m_behind(behind ? behind->window() : nullptr)
{
    qApp->installEventFilter(this);
#ifdef VORLUNE_XCB_KEYS
    m_native = QGuiApplication::platformName() == QLatin1String("xcb");
    if (m_native)
        qApp->installNativeEventFilter(this);
#endif
}

KeyHandOver::~KeyHandOver()
{
    if (m_native)
        qApp->removeNativeEventFilter(this);
    qApp->removeEventFilter(this);
}

QWidget *KeyHandOver::receiver() const
{
    if (!m_window)
        return nullptr;
    QWidget *focused = m_window->focusWidget();
    return focused ? focused : m_first.data();
}

bool KeyHandOver::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // m_behind holds a top-level window, so this matches a key for any control inside it.
    if (!widget || !m_behind || widget->window() != m_behind)
        return false;
    QWidget *to = receiver();
    if (!to)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    QKeyEvent copy(type, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), ushort(key->count()));
    // The copy passes through this same filter again and goes on, because its receiver is not in
    // the window behind.
    QCoreApplication::sendEvent(to, &copy);
    return true;
}

bool KeyHandOver::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#ifdef VORLUNE_XCB_KEYS
    if (!m_window || eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    // The top bit marks an event that a client sent with send_event, so it is masked off before
    // the kind is compared.
    const uint8_t kind = event->response_type & 0x7f;
    const auto mine = xcb_window_t(m_window->winId());
    if (kind == XCB_FOCUS_IN) {
        const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        if (focus->event == mine && focus->detail != XCB_NOTIFY_DETAIL_POINTER) {
            m_focused = true;
            sendKept();
        }
        return false;
    }
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
        return false;
    auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
    const bool sentBack = (event->response_type & 0x80) != 0 && key->event == mine;
    if (sentBack && m_inFlight > 0) {
        --m_inFlight;
        return false;
    }
    // Keys for the window behind before the focus came, and every key while
    // earlier ones are still kept or on their way, go in turn.
    if (m_inFlight == 0 && m_kept.isEmpty() && (m_focused || key->event == mine))
        return false;
    // A key event is one whole X event of 32 bytes, the size send_event takes.
    static_assert(sizeof(xcb_key_press_event_t) == 32);
    QByteArray raw(reinterpret_cast<const char *>(event), int(sizeof(xcb_key_press_event_t)));
    auto *kept = reinterpret_cast<xcb_key_press_event_t *>(raw.data());
    kept->response_type = kind;
    kept->event = mine;
    kept->child = XCB_NONE;
    m_kept.append(raw);
    // With two keys kept, the focus-in sends both and m_inFlight is 2. A third key arriving now is
    // kept and sent at once, making 3. The returning events count it down to 0, and only then does
    // a new key pass directly.
    if (m_focused)
        sendKept();
    return true;
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
    return false;
#endif
}

void KeyHandOver::sendKept()
{
#ifdef VORLUNE_XCB_KEYS
    if (!m_window || m_kept.isEmpty())
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto mine = xcb_window_t(m_window->winId());
    for (const QByteArray &raw : std::as_const(m_kept)) {
        const uint8_t kind = uint8_t(raw.at(0));
        xcb_send_event(connection, 0, mine,
                       kind == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       raw.constData());
        ++m_inFlight;
    }
    m_kept.clear();
    // xcb buffers its requests, so without the flush the keys could wait unsent.
    xcb_flush(connection);
#endif
}
