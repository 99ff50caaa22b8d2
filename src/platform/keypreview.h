#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Window-level keys: sees each key pressed anywhere in a window before the
// control that has the focus does, and runs the window's action for it.
// Modifiers are not examined. A key is never swallowed: after the action it
// still reaches the focused control, unless the action closed the window.
// Keys the window does not map pass untouched.
class KeyPreview final : public QObject
{
    Q_OBJECT
public:
    explicit KeyPreview(QWidget *window);

    // Qt::Key_Enter (the keypad's) counts as Qt::Key_Return.
    void map(Qt::Key key, std::function<void()> action);

    // Whether a window that `widget` is in maps the key: the key acts there
    // wherever the focus is.
    static bool maps(const QWidget *widget, int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inWindow(const QWidget *widget) const;

    QWidget *m_window;
    QHash<int, std::function<void()>> m_actions;

    // The key press being delivered. Qt hands an ignored key press on to the
    // parent widgets, through the application's filters again each time;
    // those later deliveries must not run the action a second time.
    const QEvent *m_event = nullptr;
    QPointer<QWidget> m_receiver;
    int m_key = 0;
    // The delivery whose action has just run, until the next filter call.
    const QEvent *m_ranEvent = nullptr;
    const QObject *m_ranReceiver = nullptr;
};
