#pragma once

#include <QString>

#include <functional>

class QObject;

// The lists that open the column settings dialog. A list registers its
// caller key ("form1001") and its layout routine while it is open, so the
// dialog can lay the list out again after a save without knowing any window.
namespace LayoutCallers {

// Registers `layOut` under `key` until `owner` is destroyed or the key is
// removed. A later registration of the same key replaces the earlier one.
void add(const QString &key, const QObject *owner, std::function<void()> layOut);
void remove(const QString &key);
// Runs the layout registered under `key` (compared exactly). False when no
// open list has that key: nothing is laid out then.
bool rerun(const QString &key);

} // namespace LayoutCallers
