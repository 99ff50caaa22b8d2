#include "orders/taskdrawingmaker.h"

#include "orders/taskdrawingfile.h"

#include <QFileInfo>

namespace {

TaskDrawingMaker &maker()
{
    static TaskDrawingMaker installed;
    return installed;
}

} // namespace

void SetTaskDrawingMaker(TaskDrawingMaker drawingMaker)
{
    maker() = std::move(drawingMaker);
}

QString TaskDrawingFile(const QString &taskCode, const QString &length, const QString &width,
                        const QString &thickness)
{
    const QString path = TaskDrawingPath(taskCode);
    if (QFileInfo::exists(path))
        return path;
    // A task added on another station has its drawing only in that
    // station's Temp folder.
    if (!maker() || !maker()(taskCode, length, width, thickness))
        return {};
    return path;
}
