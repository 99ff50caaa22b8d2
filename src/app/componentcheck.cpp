/*
 * Copies the listed component files from the program folder's ocx folder to a configured folder
 * that lacks them. run takes the names in order and reports which were copied and which failed;
 * one failure does not stop the rest.
 */
#include "app/componentcheck.h"

#include "app/startsettings.h"
#include "core/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QStringList &ComponentCheck::files()
{
    static const QStringList names{
        QStringLiteral("COMCTL32.OCX"),  QStringLiteral("COMDLG32.OCX"), QStringLiteral("FlexCell.ocx"),
        QStringLiteral("FM20.DLL"),      QStringLiteral("MSCOMCT2.OCX"), QStringLiteral("MSCOMCTL.OCX"),
        QStringLiteral("RevMDITabs.ocx"), QStringLiteral("TABCTL32.OCX"), QStringLiteral("xpbutton.ocx"),
        QStringLiteral("yfDNetMenu.ocx"),
    };
    return names;
}

QString ComponentCheck::sourceFolder()
{
    return ProgramFolder::file(QStringLiteral("ocx"));
}

QString ComponentCheck::destinationFolder()
{
    const QString folder = ReadSetting(ComponentFolderSetting);
    return QDir::isAbsolutePath(folder) ? folder : ProgramFolder::file(folder);
}

ComponentCheck::Result ComponentCheck::run()
{
    Result result;
    const QDir source(sourceFolder());
    const QDir destination(destinationFolder());
    for (const QString &name : files()) {
        const QString from = source.filePath(name);
        const QString to = destination.filePath(name);
        // A file skipped here appears in neither list of the result.
        if (!QFileInfo(from).isFile() || QFileInfo::exists(to))
            continue;
        // mkpath on "." creates the folder itself with its parents and also succeeds when it
        // exists. It runs only once a copy is due, so a check with nothing to copy creates no
        // folder.
        if (destination.mkpath(QStringLiteral(".")) && QFile::copy(from, to)) {
            result.copied.append(name);
        } else {
            result.failed.append(name);
            qWarning("component check: cannot copy %s to %s", qPrintable(from), qPrintable(to));
        }
    }
    return result;
}
