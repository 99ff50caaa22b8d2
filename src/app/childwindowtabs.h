#pragma once

#include <QList>
#include <QTabBar>

class QMdiArea;
class QMdiSubWindow;

// One tab per open child window of an MDI area, in the order the windows
// were opened, captioned with the window's title. The tab of the active
// child window is the current one; choosing a tab activates its window.
class ChildWindowTabs final : public QTabBar
{
    Q_OBJECT
public:
    explicit ChildWindowTabs(QMdiArea *area, QWidget *parent = nullptr);

    // Starts following a child window of the area; it keeps a tab while it
    // is shown and loses it when it is hidden or closed.
    void track(QMdiSubWindow *window);

    // The child windows behind the tabs, left to right.
    QList<QMdiSubWindow *> tabWindows() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void forget(QObject *window);
    void sync();
    void choose(int index);

    QMdiArea *m_area;
    // In the order they were first tracked.
    QList<QMdiSubWindow *> m_tracked;
    QList<QMdiSubWindow *> m_shown;
    bool m_syncing = false;
};
