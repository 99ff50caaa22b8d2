/*
 * Resolves paths against a folder set by setPath(), or the application's directory while none is
 * set.
 */
#include "core/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overridePath()
{
    // Function-local, so it is constructed on first use; empty means no override.
    static QString folder;
    return folder;
}
} // namespace

namespace ProgramFolder {

QString path()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QCoreApplication::applicationDirPath();
}

QString file(const QString &relative)
{
    return QDir(path()).filePath(relative);
}

void setPath(const QString &folder)
{
    overridePath() = QDir::cleanPath(folder);
}

void reset()
{
    overridePath().clear();
}

} // namespace ProgramFolder
