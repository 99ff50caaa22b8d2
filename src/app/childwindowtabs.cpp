/*
 * Keeps a row of tabs in step with the child windows of an MDI area, in both directions. Window
 * events, activation and destruction lead to sync, which derives the tabs from the tracked
 * windows. A tab picked by the user goes through choose to the area, whose activation signal leads
 * back to sync.
 */
#include "app/childwindowtabs.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

ChildWindowTabs::ChildWindowTabs(QMdiArea *area, QWidget *parent)
    : QTabBar(parent)
    , m_area(area)
{
    setObjectName(QStringLiteral("RevMDITabsCtl1"));
    setDocumentMode(true);
    setExpanding(false);
    setDrawBase(true);
    setUsesScrollButtons(true);
    connect(m_area, &QMdiArea::subWindowActivated, this, &ChildWindowTabs::sync);
    connect(this, &QTabBar::currentChanged, this, &ChildWindowTabs::choose);
}

void ChildWindowTabs::track(QMdiSubWindow *window)
{
    if (!window || m_tracked.contains(window))
        return;
    m_tracked.append(window);
    window->installEventFilter(this);
    // Compared by address only: the window is half destroyed by then.
    connect(window, &QObject::destroyed, this, &ChildWindowTabs::forget);
    sync();
}

void ChildWindowTabs::forget(QObject *window)
{
    // The window must leave m_tracked before sync runs, because sync calls isHidden on each entry
    // there.
    m_tracked.removeIf([window](const QMdiSubWindow *w) { return w == window; });
    sync();
}

bool ChildWindowTabs::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowTitleChange:
        sync();
        break;
    default:
        break;
    }
    return QTabBar::eventFilter(watched, event);
}

void ChildWindowTabs::sync()
{
    if (m_syncing)
        return;
    // Removing, adding and selecting tabs emits currentChanged; the flag keeps choose from
    // activating windows meanwhile.
    m_syncing = true;
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *window : std::as_const(m_tracked)) {
        if (!window->isHidden())
            shown.append(window);
    }
    // The order comes from m_tracked: with A, B and C tracked and B hidden the tabs are A, C, and
    // B returns to the middle once shown.
    if (shown != m_shown) {
        m_shown = shown;
        while (count() > 0)
            removeTab(count() - 1);
        for (QMdiSubWindow *window : std::as_const(m_shown))
            addTab(window->windowTitle());
    } else {
        for (int i = 0; i < m_shown.size(); ++i)
            setTabText(i, m_shown.at(i)->windowTitle());
    }
    setCurrentIndex(int(m_shown.indexOf(m_area->activeSubWindow())));
    m_syncing = false;
}

void ChildWindowTabs::choose(int index)
{
    if (m_syncing || index < 0 || index >= m_shown.size())
        return;
    m_area->setActiveSubWindow(m_shown.at(index));
}
