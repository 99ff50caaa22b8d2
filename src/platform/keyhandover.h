#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The keys typed while a modal window opens over another one go to the
// opening window, in the order they were typed, for as long as it is open.
//
// Until the window system has given the new window the keyboard focus, it
// still sends the typed keys to the window behind, which the modal window
// already blocks, so they would reach no control at all. On X they are kept
// here and handed to the new window once it has the focus, together with
// the keys typed meanwhile, so that none overtakes another. A key that the
// toolkit still delivers to a control of the window behind goes to the new
// window's focused control instead (its search box before anything else).
class KeyHandOver final : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // `window` is the opening window, `first` the control that takes the
    // keys while the window has no focused control yet, `behind` the window
    // that opened it.
    KeyHandOver(QWidget *window, QWidget *first, QWidget *behind);
    ~KeyHandOver() override;

    KeyHandOver(const KeyHandOver &) = delete;
    KeyHandOver &operator=(const KeyHandOver &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *receiver() const;
    void sendKept();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_first;
    QPointer<QWidget> m_behind;
    bool m_native = false;
    // Whether the window system has given the opening window the focus.
    bool m_focused = false;
    // Raw key events kept until the window has the focus, and how many of
    // those sent back to it are still on their way.
    QList<QByteArray> m_kept;
    int m_inFlight = 0;
};
