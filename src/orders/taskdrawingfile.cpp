/*
 * Forms the path from the task code alone, without checking for the file.
 */
#include "orders/taskdrawingfile.h"

#include "core/programfolder.h"

QString TaskDrawingPath(const QString &taskCode)
{
    return ProgramFolder::file(QStringLiteral("Temp/") + taskCode + QStringLiteral(".bmp"));
}
