/*
 * Holds one program-wide list of layout callbacks, each tied to a key and an owner. Adding,
 * removing and rerunning all begin by dropping entries whose owner is gone, so a callback does not
 * outlive its owner's registration.
 */
#include "grids/layoutcallers.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace {

struct Caller
{
    QString key;
    QPointer<const QObject> owner;
    std::function<void()> layOut;
};

std::vector<Caller> &callers()
{
    static std::vector<Caller> list;
    return list;
}

void forgetGone()
{
    // A QPointer becomes null when its object is destroyed, which marks the entry as stale.
    std::erase_if(callers(), [](const Caller &c) { return c.owner.isNull(); });
}

} // namespace

namespace LayoutCallers {

void add(const QString &key, const QObject *owner, std::function<void()> layOut)
{
    // Keeps each key unique, so rerun() can stop at the first match.
    remove(key);
    callers().push_back({key, owner, std::move(layOut)});
}

void remove(const QString &key)
{
    forgetGone();
    std::erase_if(callers(), [&key](const Caller &c) { return c.key == key; });
}

bool rerun(const QString &key)
{
    forgetGone();
    for (const Caller &caller : callers()) {
        if (caller.key == key) {
            // A copy: the layout may register or remove callers itself.
            const std::function<void()> layOut = caller.layOut;
            layOut();
            return true;
        }
    }
    return false;
}

} // namespace LayoutCallers
