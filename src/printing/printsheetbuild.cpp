/*
 * Brackets the writing of a sheet in the print view: startBuild shows the view, marks it as
 * building and puts up the wait panel, and finish takes the mark and the panel away again. Both
 * factories wrap the view in a PrintSheetBuild straight after startBuild, so each later return
 * leaves an object that ends the build. The object whose m_view is set owes that ending, and a
 * move passes the duty on.
 */
#include "printing/printsheetbuild.h"

#include "core/programfolder.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"
#include "platform/waitpicture.h"
#include "platform/windowregistry.h"
#include "printing/form9001.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Steps 1 to 4 of every build: the view in front, its wait panel painted.
form9001 *startBuild()
{
    form9001 *view = WindowRegistry::get<form9001>();
    view->showView();
    // The mark is set before events run, so a timer that fires in processEvents already finds the
    // view building.
    view->setBuilding(true);
    view->picLOAD->show();
    view->picLOAD->raise();
    // Paint and timer events only: a click or key now would act on a sheet
    // that is half built.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return view;
}

} // namespace

PrintSheetBuild::PrintSheetBuild(form9001 *view)
    : m_view(view)
{
}

PrintSheetBuild::PrintSheetBuild(PrintSheetBuild &&other) noexcept
    : m_view(other.m_view)
    , m_ok(other.m_ok)
{
    // The source lets go of the view, or its destructor would hide the panel and clear the mark
    // while the new object is still writing.
    other.m_view = nullptr;
    other.m_ok = false;
}

PrintSheetBuild &PrintSheetBuild::operator=(PrintSheetBuild &&other) noexcept
{
    if (this != &other) {
        finish();
        m_view = other.m_view;
        m_ok = other.m_ok;
        other.m_view = nullptr;
        other.m_ok = false;
    }
    return *this;
}

PrintSheetBuild::~PrintSheetBuild()
{
    finish();
}

void PrintSheetBuild::finish()
{
    // m_view is null after an earlier finish, after a move, or once the view is destroyed, so a
    // repeated call does nothing.
    if (!m_view)
        return;
    m_view->Grid1->refresh();
    m_view->picLOAD->hide();
    m_view->setBuilding(false);
    m_view = nullptr;
}

PrintSheetBuild PrintSheetBuild::fromTemplate(QStringView name)
{
    const QString path = ProgramFolder::file(QStringLiteral("grid/") + name.toString());
    PrintSheetBuild build(startBuild());
    // The wait panel goes before the message, which would otherwise stand
    // over a panel that waits for nothing.
    if (!QFile::exists(path)) {
        build.finish();
        MessageService::box(QStringLiteral("文件不存在。") + u'\n' + path, QStringLiteral("错误"), MessageButtons::Ok,
                            MessageIcon::Exclamation);
        return build;
    }
    if (!build.m_view->Grid1->openFile(path)) {
        build.finish();
        MessageService::box(QStringLiteral("不能打开文件。") + u'\n' + path, QStringLiteral("错误"), MessageButtons::Ok,
                            MessageIcon::Exclamation);
        return build;
    }
    build.m_ok = true;
    return build;
}

PrintSheetBuild PrintSheetBuild::onCurrentSheet()
{
    form9001 *view = WindowRegistry::get<form9001>();
    view->showView();
    view->Grid1->refresh();
    PrintSheetBuild build(startBuild());
    build.m_ok = true;
    return build;
}

void PrintSheetBuild::fail(const QString &text)
{
    // From here m_view is null: sheet() must not be called again, and the destructor has nothing
    // left to end.
    finish();
    m_ok = false;
    MessageService::box(text, QCoreApplication::applicationName(), MessageButtons::Ok, MessageIcon::Exclamation);
}

sheet::SheetGrid &PrintSheetBuild::sheet() const
{
    return *m_view->Grid1;
}
