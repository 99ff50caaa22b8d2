#pragma once

#include "app/windowopeners.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

class ChildWindowTabs;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class StatusPanels;

// The main window: the child windows in an MDI area with a tab per open
// child window, the menu bar that opens the windows of every part of the
// program, and a five-panel status bar whose panels 3 and 4 show the
// logged-in user's role and name. Created through WindowRegistry after the
// login; closing it asks first and then closes every window.
class MDImain final : public QMainWindow
{
    Q_OBJECT
public:
    MDImain();
    ~MDImain() override;

    void load();

    // Shows `window` as `how` says; a window that is already open comes to
    // the front unchanged. Returns the window, or nullptr for a modal one
    // (the call returns when it has closed, and it may be gone).
    QWidget *showWindow(QWidget *window, ShowAs how);

    static void OpenInBrowser(const QString &address);
    void OpenNewPurchaseReceipt();

    QMdiArea *mdiArea() const { return m_area; }
    ChildWindowTabs *RevMDITabsCtl1;
    StatusPanels *StatusBar1;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenus();
    void showUser();
    void updateEntries();
    void panelClicked(int panel);
    void layOutPanels();
    void closeEveryWindow();
    QMdiSubWindow *subWindowOf(const QWidget *window) const;
    void used(QMdiSubWindow *sub);
    void closing(QMdiSubWindow *sub);

    QMdiArea *m_area;
    // Menu entries that open a window.
    struct Entry
    {
        QAction *action;
        QString window;
        bool administratorOnly;
    };
    QList<Entry> m_entries;
    // The child windows, the one used last first.
    QList<QPointer<QMdiSubWindow>> m_used;
    // The child window that was in use when each child window was opened.
    QHash<const QMdiSubWindow *, QPointer<QMdiSubWindow>> m_openers;
    // The child window whose close event is under way.
    QPointer<QWidget> m_closing;
};
