#include "app/mdimain.h"

#include "app/childwindowtabs.h"
#include "app/mainwindowsettings.h"
#include "core/session.h"
#include "platform/childwindows.h"
#include "app/statuspanels.h"
#include "core/connectionvalues.h"
#include "core/databasefailure.h"
#include "core/dbscope.h"
#include "core/defaultunits.h"
#include "core/displayformats.h"
#include "platform/messageservice.h"
#include "platform/windowregistry.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

enum class Row { Menu, Item, Separator, Exit };

struct MenuRow
{
    Row kind;
    QStringView name;
    QStringView caption;
    QStringView window = {};
    bool administratorOnly = false;
};

// The menu bar, top to bottom. Top-level captions end in two spaces.
const MenuRow menuRows[] = {
    {Row::Menu, u"M_xtgl", u"系统管理  "},
    {Row::Item, u"M_dysz", u"打印设置", u"Form003"},
    // The rights text of user_table is never checked, so adding users is
    // kept to the administrator here.
    {Row::Item, u"m_yhtj", u"用户添加", u"Form005", true},
    {Row::Item, u"M_mmxg", u"密码修改", u"Form006"},
    {Row::Separator, {}, {}},
    {Row::Item, u"M_xtkzt", u"系统控制台", u"Form100"},
    {Row::Exit, u"M_exit", u"退出"},

    {Row::Menu, u"M_jcxx", u"基础信息  "},
    {Row::Item, u"M_ylsxb", u"原料属性表", u"Form1001"},
    {Row::Item, u"M_yllb", u"原料类别", u"Form1005"},
    {Row::Separator, {}, {}},
    {Row::Item, u"M_cpsxb", u"产品属性表", u"Form1030"},
    {Row::Item, u"M_cplb", u"产品类别", u"Form1034"},
    {Row::Separator, {}, {}},
    {Row::Item, u"M_dqsz", u"地区设置", u"Form1008"},
    {Row::Item, u"M_jldw", u"计量单位", u"Form1009"},
    {Row::Item, u"M_bz", u"包装管理", u"Form1010"},
    {Row::Item, u"M_khda", u"客户档案", u"Form1011"},
    {Row::Item, u"M_gysda", u"供应商档案", u"Form1015"},
    {Row::Item, u"M_ckcwsz", u"仓库/仓位设置", u"Form1019"},
    {Row::Item, u"M_sccj", u"生产车间", u"Form1037"},

    {Row::Menu, u"M_scgl", u"生产管理  "},
    {Row::Item, u"M_cppf", u"产品配方", u"Form3001"},
    {Row::Separator, {}, {}},
    {Row::Item, u"M_sczld", u"生产指令单", u"Form4001"},
    {Row::Item, u"M_zldcx", u"指令单查询", u"Form4007"},
    {Row::Separator, {}, {}},
    {Row::Item, u"M_ylsyltj", u"原料使用量统计", u"Form4010"},

    {Row::Menu, u"M_ybgl", u"样板管理  "},
    {Row::Item, u"M_ybjl", u"样板记录", u"Form5001"},
};

// Panel widths for an outer window width w: 1.5/10, 2.5/10 and three
// fifths. Each edge is rounded on its own so that the widths add up to w.
QList<int> panelWidths(int w)
{
    const double width = w;
    const double rightEdges[] = {
        width / 10 * 1.5,
        width / 10 * 1.5 + width / 10 * 2.5,
        width / 10 * 1.5 + width / 10 * 2.5 + width / 5,
        width / 10 * 1.5 + width / 10 * 2.5 + width / 5 * 2,
    };
    QList<int> widths;
    int left = 0;
    for (double edge : rightEdges) {
        const int right = qRound(edge);
        widths.append(right - left);
        left = right;
    }
    widths.append(w - left);
    return widths;
}

// Runs until the window is hidden or gone.
void waitWhileShown(QWidget *window)
{
    QEventLoop loop;
    QPointer<QWidget> watched(window);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    struct HideWatch : QObject
    {
        QEventLoop *loop;
        explicit HideWatch(QEventLoop *l) : loop(l) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            // A minimised window is hidden by the window system, not closed.
            if (event->type() == QEvent::Hide && !event->spontaneous())
                loop->quit();
            return false;
        }
    } hideWatch(&loop);
    window->installEventFilter(&hideWatch);
    if (window->isVisible())
        loop.exec();
    if (watched)
        watched->removeEventFilter(&hideWatch);
}

} // namespace

MDImain::MDImain()
    : m_area(new QMdiArea)
{
    setObjectName(QStringLiteral("MDImain"));
    setWindowTitle(QStringLiteral("Vorlune(通用版)"));
    setWindowState(Qt::WindowMaximized);

    m_area->setObjectName(QStringLiteral("MDIClient"));
    m_area->setViewMode(QMdiArea::SubWindowView);
    // The console keeps its own size when it comes to the front over a
    // maximised list.
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    connect(m_area, &QMdiArea::subWindowActivated, this, &MDImain::used);
    RevMDITabsCtl1 = new ChildWindowTabs(m_area);
    StatusBar1 = new StatusPanels;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setPanelText(1, ReadSetting(ProductTitleSetting));
    StatusBar1->setPanelText(2, ReadSetting(ServiceTelephoneSetting));
    StatusBar1->setPanelText(5, ReadSetting(BrandSetting));
    connect(StatusBar1, &StatusPanels::panelClicked, this, &MDImain::panelClicked);

    auto *frame = new QWidget;
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(RevMDITabsCtl1);
    layout->addWidget(m_area, 1);
    layout->addWidget(StatusBar1);
    setCentralWidget(frame);

    buildMenus();
    showUser();
    connect(&Session::instance(), &Session::changed, this, [this] {
        showUser();
        updateEntries();
    });
    // Windows that open a maximised child of their own show it here.
    ChildWindows::setMaximisedShower([this](QWidget *window) { showWindow(window, ShowAs::MaximisedChild); });
    connect(this, &QObject::destroyed, [] { ChildWindows::setMaximisedShower({}); });
}

// The child windows go while the lists that follow them are still there:
// a child window destroyed later, by the base class, would reach lists
// already gone.
MDImain::~MDImain()
{
    delete m_area;
}

void MDImain::buildMenus()
{
    QMenu *menu = nullptr;
    for (const MenuRow &row : menuRows) {
        switch (row.kind) {
        case Row::Menu:
            menu = menuBar()->addMenu(row.caption.toString());
            menu->setObjectName(row.name.toString());
            menu->menuAction()->setObjectName(row.name.toString());
            break;
        case Row::Separator:
            menu->addSeparator();
            break;
        case Row::Exit: {
            QAction *action = menu->addAction(row.caption.toString());
            action->setObjectName(row.name.toString());
            connect(action, &QAction::triggered, this, &QWidget::close);
            break;
        }
        case Row::Item: {
            QAction *action = menu->addAction(row.caption.toString());
            action->setObjectName(row.name.toString());
            const QString window = row.window.toString();
            connect(action, &QAction::triggered, this, [window] { WindowOpeners::open(window); });
            m_entries.append({action, window, row.administratorOnly});
            break;
        }
        }
    }
    updateEntries();
}

void MDImain::updateEntries()
{
    for (const Entry &entry : std::as_const(m_entries)) {
        entry.action->setEnabled(WindowOpeners::canOpen(entry.window)
                                 && (!entry.administratorOnly || Session::isAdministrator()));
    }
}

void MDImain::showUser()
{
    StatusBar1->setPanelText(3, Session::roleText());
    StatusBar1->setPanelText(4, Session::userName());
}

void MDImain::load()
{
    WindowOpeners::open(u"Form100");
    loadDefaultUnits();
    Db::loadConnectionValues();
    DbScope scope;
    QString error;
    if (!loadNumberFormats(scope, &error))
        MessageService::box(DatabaseFailureMessage(error), QStringLiteral("系统提示"));
}

QMdiSubWindow *MDImain::subWindowOf(const QWidget *window) const
{
    for (QMdiSubWindow *sub : m_area->subWindowList()) {
        if (sub->widget() == window)
            return sub;
    }
    return nullptr;
}

QWidget *MDImain::showWindow(QWidget *window, ShowAs how)
{
    switch (how) {
    case ShowAs::Separate:
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    case ShowAs::Modal:
        // Not QDialog::exec(): it takes the close-deletes flag off the window
        // while it runs, and the window would no longer count as open.
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        waitWhileShown(window);
        return nullptr;
    case ShowAs::Child:
    case ShowAs::MaximisedChild:
        break;
    }

    QMdiSubWindow *sub = subWindowOf(window);
    const bool showNow = !sub || sub->isHidden();
    if (!sub) {
        QMdiSubWindow *opener = m_area->activeSubWindow();
        // A child window's size is its outer size, frame and caption included.
        const QSize outer = window->size();
        sub = m_area->addSubWindow(window);
        // A window that closes itself takes its frame with it.
        connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
        if (how == ShowAs::Child) {
            sub->resize(outer);
            // Where the area would place it depends on its size at the
            // time, which is nothing while the main window is not shown yet.
            sub->move(0, 0);
        }
        RevMDITabsCtl1->track(sub);
        m_openers.insert(sub, opener);
        window->installEventFilter(this);
        connect(sub, &QObject::destroyed, this, [this, sub] {
            m_openers.remove(sub);
            m_used.removeAll(nullptr);
        });
    }
    if (showNow) {
        if (how == ShowAs::MaximisedChild)
            sub->showMaximized();
        else
            sub->show();
    }
    m_area->setActiveSubWindow(sub);
    sub->raise();
    return window;
}

void MDImain::used(QMdiSubWindow *sub)
{
    if (!sub)
        return;
    m_used.removeAll(sub);
    m_used.prepend(sub);
}

bool MDImain::eventFilter(QObject *watched, QEvent *event)
{
    // A child window that closes gets the close event and, when it accepts
    // it, is hidden while it is still the active one. Other child windows
    // are hidden too when one is shown maximised over them.
    if (watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Close) {
            // A refused close leaves the window as it was: the hide of an
            // accepted one follows at once, before this is undone.
            m_closing = window;
            QTimer::singleShot(0, this, [this] { m_closing = nullptr; });
        } else if (event->type() == QEvent::Hide && m_closing == window) {
            m_closing = nullptr;
            if (QMdiSubWindow *sub = subWindowOf(window))
                closing(sub);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The area on its own would bring up the child window made first; the one
// that opened the closing window comes back instead, or else the one used
// last, with the focus in the control that had it.
void MDImain::closing(QMdiSubWindow *sub)
{
    const bool wasActive = m_area->activeSubWindow() == sub;
    m_used.removeAll(sub);
    if (!wasActive)
        return;
    QPointer<QMdiSubWindow> next = m_openers.value(sub);
    if (!next || next == sub || !next->isVisible()) {
        next = nullptr;
        for (const QPointer<QMdiSubWindow> &candidate : std::as_const(m_used)) {
            if (candidate && candidate != sub && candidate->isVisible()) {
                next = candidate;
                break;
            }
        }
    }
    if (!next)
        return;
    // After the area has made its own choice, as the window goes.
    QTimer::singleShot(0, this, [this, next] {
        if (next && next->isVisible())
            m_area->setActiveSubWindow(next);
    });
}

void MDImain::OpenInBrowser(const QString &address)
{
    // Whether a browser came up is not reported to the user.
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

void MDImain::OpenNewPurchaseReceipt()
{
    WindowOpeners::open(u"Form2001");
}

void MDImain::panelClicked(int panel)
{
    if (panel == 5)
        OpenInBrowser(ReadSetting(WebAddressSetting));
}

void MDImain::layOutPanels()
{
    StatusBar1->setPanelWidths(panelWidths(frameGeometry().width()));
}

void MDImain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layOutPanels();
}

void MDImain::closeEveryWindow()
{
    QList<QPointer<QWidget>> open;
    for (QWidget *window : WindowRegistry::windows()) {
        if (window != this)
            open.append(window);
    }
    // Newest first; a window that will not close does not stop the others.
    for (const QPointer<QWidget> &window : std::as_const(open)) {
        if (!window)
            continue;
        if (QMdiSubWindow *sub = subWindowOf(window))
            sub->close();
        else
            window->close();
    }
}

void MDImain::closeEvent(QCloseEvent *event)
{
    const MessageAnswer answer = MessageService::box(QStringLiteral("确定是否退出？"), QStringLiteral("系统提示"),
                                                     MessageButtons::OkCancel, MessageIcon::Question);
    if (answer != MessageAnswer::Ok) {
        event->ignore();
        return;
    }
    closeEveryWindow();
    event->accept();
}
