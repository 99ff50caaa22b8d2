#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

// A window that closes gives the focus back to the window that was active
// when it opened, which gets it in the control that had it; without a
// window manager (or with one that chooses otherwise) no window would be
// active then, and no key would reach the program.
class WindowReturn final : public QObject
{
    Q_OBJECT
public:
    // Installs the rule for the application; once is enough.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    bool openedSince(quint64 shown, const QWidget *opener) const;

    struct Opened
    {
        QPointer<QWidget> opener; // active when the window was shown
        quint64 shown = 0;        // the order of showing
    };
    // The windows shown and not hidden since.
    QHash<const QWidget *, Opened> m_windows;
    quint64 m_shown = 0;
};
