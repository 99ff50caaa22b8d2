/*
 * Brings up a logged-in main window for a test and takes it down again, so that windows, session
 * and log entries do not reach the next test. open() has to succeed before main() or subWindowOf()
 * is used, since the window pointer is null until then.
 */
#include "mainfixture.h"

#include "app/mdimain.h"
#include "core/session.h"
#include "support/windowcleanup.h"
#include "platform/windowregistry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

void flushDeletes()
{
    // Deferred deletes are sent before and after the ordinary events, because a handler run by
    // processEvents() may itself call deleteLater().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MainFixture::MainFixture(Backend backend, const QString &user)
    : m_db(backend)
    , m_user(user)
{
}

bool MainFixture::open()
{
    if (!m_db.isReady())
        return false;
    Session::logIn(m_user);
    m_main = WindowRegistry::get<MDImain>();
    m_main->showNormal();
    m_main->resize(1100, 760);
    return true;
}

MainFixture::~MainFixture()
{
    closeAllWindows();
    Session::clear();
    LoggingWindow::log().clear();
}

QMdiSubWindow *MainFixture::subWindowOf(const QWidget *window) const
{
    for (QMdiSubWindow *sub : m_main->mdiArea()->subWindowList()) {
        if (sub->widget() == window)
            return sub;
    }
    return nullptr;
}

LoggingWindow::LoggingWindow(const QString &name)
{
    setObjectName(name);
    setWindowTitle(name);
    resize(300, 200);
}

QStringList &LoggingWindow::log()
{
    static QStringList entries;
    return entries;
}

void LoggingWindow::closeEvent(QCloseEvent *event)
{
    log().append(objectName());
    QWidget::closeEvent(event);
}
