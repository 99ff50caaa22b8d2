#include "production/taskchooser.h"

void OpenTaskChooser(const QString &productCode, const QString &callerTag)
{
    Q_UNUSED(productCode);
    Q_UNUSED(callerTag);
}
