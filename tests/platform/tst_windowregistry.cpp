/*
 * Checks a registry that keeps one window per class and creates it when it is first referred to.
 * get() returns the registered window or creates one, registers it and runs its load(), while
 * find() just looks. Closing a window takes it out of the registry at once, though the object
 * itself is deleted later by the event loop. The registry and the load counters are static and
 * outlast a test, so init() and cleanup() must run around each one.
 */
#include "platform/windowregistry.h"

#include "support/windowcleanup.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Windows that count their loads, so a test sees whether referring to a
// window ran its load again.
struct Loads
{
    // The counters are static because the registry constructs the windows itself and a test cannot
    // hand them anything.
    static inline int first = 0;
    static inline int second = 0;
    static inline QWidget *seenBySelf = nullptr;
};

class FirstWindow final : public QWidget
{
public:
    // The window must be registered before load() runs. Otherwise get() here would create another
    // window, whose load would do the same without end.
    void load()
    {
        ++Loads::first;
        // A window's load that refers to its own class gets itself.
        Loads::seenBySelf = WindowRegistry::get<FirstWindow>();
    }
};

class SecondWindow final : public QWidget
{
public:
    void load() { ++Loads::second; }
};

// Its load refers to another window, as a main window opens its console.
class OpenerWindow final : public QWidget
{
public:
    void load() { WindowRegistry::get<SecondWindow>(); }
};

class DialogWindow final : public QDialog
{
public:
    void load() {}
};

} // namespace

class WindowRegistryTests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { closeAllWindows(); }

    void referringCreatesOnceAndLoadsOnce();
    void findNeverCreates();
    void closedWindowIsCreatedAnewAtOnce();
    void windowsAreListedNewestFirst();
    void windowInsideAnMdiAreaStaysTheSame();
    void closingTheSubWindowForgetsTheWindow();
    void dialogRunningModallyStaysTheSame();
};

void WindowRegistryTests::init()
{
    // Without this reset a count would carry over, and a check such as "second is 0" would depend
    // on the order of the tests.
    Loads::first = Loads::second = 0;
    Loads::seenBySelf = nullptr;
}

void WindowRegistryTests::referringCreatesOnceAndLoadsOnce()
{
    FirstWindow *window = WindowRegistry::get<FirstWindow>();
    QVERIFY(window);
    QCOMPARE(Loads::first, 1);
    QCOMPARE(Loads::seenBySelf, window);
    QCOMPARE(WindowRegistry::get<FirstWindow>(), window);
    QCOMPARE(Loads::first, 1);
    // The class does not set this attribute itself; it comes from the registry.
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
}

void WindowRegistryTests::findNeverCreates()
{
    QCOMPARE(WindowRegistry::find<SecondWindow>(), nullptr);
    QCOMPARE(Loads::second, 0);
    SecondWindow *window = WindowRegistry::get<SecondWindow>();
    QCOMPARE(WindowRegistry::find<SecondWindow>(), window);
    QCOMPARE(WindowRegistry::find<FirstWindow>(), nullptr);
}

void WindowRegistryTests::closedWindowIsCreatedAnewAtOnce()
{
    // QPointer turns null when the window is deleted, which lets the test tell closed from
    // deleted.
    QPointer<FirstWindow> old = WindowRegistry::get<FirstWindow>();
    old->show();
    QVERIFY(old->close());
    // Not yet deleted, but already gone for the registry.
    QVERIFY(old);
    QCOMPARE(WindowRegistry::find<FirstWindow>(), nullptr);
    QVERIFY(!WindowRegistry::windows().contains(old.data()));

    FirstWindow *fresh = WindowRegistry::get<FirstWindow>();
    // The old window still exists here, so the new one cannot have been given the same address.
    QVERIFY(fresh != old.data());
    QCOMPARE(Loads::first, 2);
    QTRY_VERIFY(!old);
    // The late deletion of the old window must not remove the entry of its successor.
    QCOMPARE(WindowRegistry::find<FirstWindow>(), fresh);
}

void WindowRegistryTests::windowsAreListedNewestFirst()
{
    OpenerWindow *opener = WindowRegistry::get<OpenerWindow>();
    FirstWindow *first = WindowRegistry::get<FirstWindow>();
    // find() is enough, because the opener's load has already created this window.
    SecondWindow *second = WindowRegistry::find<SecondWindow>();
    QVERIFY(second);
    // The opener is registered before its load opens the second window.
    QCOMPARE(WindowRegistry::windows(), (QList<QWidget *>{first, second, opener}));
    // Deleting a window without closing it takes it off the list too.
    delete second;
    QCOMPARE(WindowRegistry::windows(), (QList<QWidget *>{first, opener}));
}

void WindowRegistryTests::windowInsideAnMdiAreaStaysTheSame()
{
    QMdiArea area;
    SecondWindow *window = WindowRegistry::get<SecondWindow>();
    // The area wraps the window in a subwindow, which becomes its parent. The window is no longer
    // top-level, yet the registry must still find it.
    QMdiSubWindow *sub = area.addSubWindow(window);
    sub->show();
    QCOMPARE(WindowRegistry::get<SecondWindow>(), window);
    QCOMPARE(Loads::second, 1);
    // The window is a child of the subwindow by now and is deleted with it.
    delete sub;
}

void WindowRegistryTests::closingTheSubWindowForgetsTheWindow()
{
    QMdiArea area;
    area.show();
    QPointer<SecondWindow> window = WindowRegistry::get<SecondWindow>();
    QPointer<QMdiSubWindow> sub = area.addSubWindow(window);
    sub->show();
    // Closing the subwindow closes the window inside it, and that is what the registry has to
    // notice.
    QVERIFY(sub->close());
    QCOMPARE(WindowRegistry::find<SecondWindow>(), nullptr);
    QTRY_VERIFY(!window);
    QTRY_VERIFY(!sub);
}

void WindowRegistryTests::dialogRunningModallyStaysTheSame()
{
    QPointer<DialogWindow> dialog = WindowRegistry::get<DialogWindow>();
    // The address is saved now because the QPointer is null once exec() returns.
    const void *created = dialog.data();
    const void *seen = nullptr;
    // exec() blocks until the dialog ends, so the lookup is queued to run in the dialog's own
    // event loop. QDialog turns delete-on-close off during that time, and the registry must still
    // know the window.
    QTimer::singleShot(0, dialog, [&] {
        seen = WindowRegistry::find<DialogWindow>();
        dialog->accept();
    });
    QCOMPARE(dialog->exec(), int(QDialog::Accepted));
    QVERIFY(seen == created);
    // The run deletes the dialog at its end, since it deletes on close.
    QVERIFY(!dialog);
    QCOMPARE(WindowRegistry::find<DialogWindow>(), nullptr);
}

QObject *makeWindowRegistryTests()
{
    return new WindowRegistryTests;
}

#include "tst_windowregistry.moc"
