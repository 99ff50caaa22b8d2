#include "support/windowcleanup.h"

#include "app/mdimain.h"
#include "platform/windowregistry.h"
#include "support/messagescript.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <algorithm>

void closeAllWindows()
{
    QList<QPointer<QWidget>> open;
    for (QWidget *window : WindowRegistry::windows())
        open.append(window);
    if (MDImain *main = WindowRegistry::find<MDImain>()) {
        MessageScript script;
        script.answer(MessageAnswer::Ok);
        main->close();
    }
    // Closing the main window closes what it holds; a window closed once is
    // no longer listed and is not asked again.
    for (QWidget *window : WindowRegistry::windows())
        window->close();
    const auto allGone = [&open] {
        return std::all_of(open.cbegin(), open.cend(), [](const QPointer<QWidget> &w) { return w.isNull(); });
    };
    // A dialog whose modal run a test left behind is only hidden by close.
    if (!QTest::qWaitFor(allGone, 1000)) {
        for (const QPointer<QWidget> &window : std::as_const(open))
            delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(allGone());
}
