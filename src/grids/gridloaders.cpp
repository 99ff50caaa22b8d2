#include "grids/gridloaders.h"

#include "materials/form1001.h"
#include "products/form1030.h"

#include <QList>

#include <functional>

namespace {

struct CallerLoader
{
    const char *key;
    std::function<void()> loader;
};

// The lists that open the column settings dialog, each with its layout.
// A list joins this table when its window is built.
const QList<CallerLoader> &callerLoaders()
{
    static const QList<CallerLoader> loaders{
        {"form1001", FrmInit1001},
        {"form1030", FrmInit1030},
    };
    return loaders;
}

} // namespace

bool RerunGridLoader(const QString &key)
{
    for (const CallerLoader &caller : callerLoaders()) {
        if (key == QLatin1String(caller.key)) {
            caller.loader();
            return true;
        }
    }
    return false;
}
