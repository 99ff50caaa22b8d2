#include "orders/taskchooser.h"

#include <QtGlobal>

namespace {

TaskChooserOpener &opener()
{
    static TaskChooserOpener installed;
    return installed;
}

} // namespace

void SetTaskChooserOpener(TaskChooserOpener chooserOpener)
{
    opener() = std::move(chooserOpener);
}

void OpenTaskChooser(const QString &productCode, const QString &callerTag)
{
    // A program set up without the task windows has no way to add a task.
    if (!opener())
        qFatal("OpenTaskChooser: no style chooser installed");
    opener()(productCode, callerTag);
}
