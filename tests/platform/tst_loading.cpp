/*
 * Checks the parts a form uses to load its data: conversion from twips to pixels, a hidden label
 * that signals its writes, a wait picture, a timer that starts the load and a guard against nested
 * runs. The load tests follow one path: a LoadTimer gets an action, its timer fires once the event
 * loop runs, the wait picture is visible during the action, and the loaded signal tells the test
 * that it may check the outcome. Nothing loads until events are handled, so the state right after
 * construction can be checked first.
 */
#include "platform/loadtimer.h"
#include "platform/parameterlabel.h"
#include "platform/reentryguard.h"
#include "platform/twips.h"
#include "platform/waitpicture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Runs an action each time a widget is shown.
class ShowWatcher final : public QObject
{
public:
    // Qt drops the filter when either the watcher or the widget is destroyed, so neither has to be
    // unhooked by hand.
    ShowWatcher(QWidget *widget, std::function<void()> action)
        : m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    // The filter sees the event before the widget does, so the action runs in the middle of the
    // show.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_action();
        // False passes the event on to the widget; true would swallow it.
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

class LoadingTests : public QObject
{
    Q_OBJECT

private slots:
    void twipsRoundToTheNearestPixel_data();
    void twipsRoundToTheNearestPixel();
    void twipsGeometryPlacesWidgets();

    void parameterLabelNotifiesInsideTheWrite();

    void waitPictureIsHiddenUntilItAppears();

    void loadTimerLoadsOnceUnderTheWaitPicture();
    void loadTimerRefreshLoadsAgain();
    void refreshDuringALoadStartsNoSecondLoad();
    void guardRefusesANestedRun();
};

// QTest calls this first and then runs the test once per row. A pixel is 15 twips, so 7.0 gives
// 0.47 and drops to 0, while 7.5 gives exactly 0.5 and rises to 1.
void LoadingTests::twipsRoundToTheNearestPixel_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("one pixel") << 15.0 << 1;
    QTest::newRow("below half") << 7.0 << 0;
    QTest::newRow("half rounds up") << 7.5 << 1;
    // -7.5 gives -0.5, which must become -1; adding 0.5 and taking the floor would give 0.
    QTest::newRow("negative half rounds away") << -7.5 << -1;
    QTest::newRow("console width") << 15000.0 << 1000;
    QTest::newRow("login client width") << 7770.0 << 518;
}

void LoadingTests::twipsRoundToTheNearestPixel()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(Twips::toPixels(twips), pixels);
}

void LoadingTests::twipsGeometryPlacesWidgets()
{
    QWidget parent;
    QWidget child(&parent);
    // The numbers are rounded one by one: 40 / 15 = 2.67 gives 3, 14800 / 15 = 986.67 gives 987
    // and 7450 / 15 = 496.67 gives 497.
    Twips::setGeometry(&child, 40, 0, 14800, 7450);
    QCOMPARE(child.geometry(), QRect(3, 0, 987, 497));
    // Reading back multiplies the stored pixels by 15, so 3, 987 and 497 return as 45, 14805 and
    // 7455, not as the values that were set.
    QCOMPARE(Twips::geometry(&child), QRect(45, 0, 14805, 7455));
    Twips::move(&child, 150, 300);
    Twips::resize(&child, 4995, 660);
    QCOMPARE(child.geometry(), QRect(10, 20, 333, 44));
    QCOMPARE(Twips::rect(15, 30, 45, 60), QRect(1, 2, 3, 4));
}

void LoadingTests::parameterLabelNotifiesInsideTheWrite()
{
    QWidget window;
    auto *label = new ParameterLabel(QStringLiteral("Lab_code"), &window);
    QStringList loaded;
    connect(label, &ParameterLabel::textChanged, this, [&](const QString &code) { loaded.append(code); });
    window.show();

    QCOMPARE(label->objectName(), QStringLiteral("Lab_code"));
    // The parent is already shown, so the label is invisible because it is hidden itself.
    QVERIFY(!label->isVisible());
    label->setText(QStringLiteral("A01"));
    // No events are handled between the write and this check, so the signal must have been sent
    // inside setText().
    QCOMPARE(loaded, QStringList{QStringLiteral("A01")});
    // The same code written again loads the record again.
    label->setText(QStringLiteral("A01"));
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(label->text(), QStringLiteral("A01"));
    // Writes through the property notify too.
    label->setProperty("text", QStringLiteral("B02"));
    QCOMPARE(loaded.last(), QStringLiteral("B02"));
}

void LoadingTests::waitPictureIsHiddenUntilItAppears()
{
    QWidget window;
    window.resize(600, 400);
    auto *picture = new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), &window);
    window.show();
    QCOMPARE(picture->objectName(), QStringLiteral("picLOAD"));
    QVERIFY(!picture->isVisible());
    // 4935 by 660 twips is 329 by 44 pixels.
    QCOMPARE(picture->size(), Twips::size(4935, 660));
    QCOMPARE(picture->label()->objectName(), QStringLiteral("Label10"));
    QCOMPARE(picture->label()->text(), QStringLiteral("正在处理数据，请稍候......"));
    QCOMPARE(picture->label()->pos(), Twips::point(1440, 210));
    picture->appear();
    QVERIFY(picture->isVisible());
}

void LoadingTests::loadTimerLoadsOnceUnderTheWaitPicture()
{
    QWidget window;
    auto *picture = new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), &window);
    int loads = 0;
    bool pictureShownWhileLoading = false;
    // The action notes the picture's state from inside the load, because the picture is hidden
    // again by the time the checks run.
    auto *loader = new LoadTimer(&window, 50, picture, [&] {
        ++loads;
        pictureShownWhileLoading = picture->isVisible();
    });
    QSignalSpy loaded(loader, &LoadTimer::loaded);
    window.show();

    QCOMPARE(loader->timer()->objectName(), QStringLiteral("Timer1"));
    QCOMPARE(loader->timer()->interval(), 50);
    QVERIFY(loader->timer()->isActive());
    QTRY_COMPARE(loaded.count(), 1);
    QCOMPARE(loads, 1);
    QVERIFY(pictureShownWhileLoading);
    QVERIFY(!picture->isVisible());
    QVERIFY(!loader->timer()->isActive());
    QVERIFY(!loader->isLoading());
}

void LoadingTests::loadTimerRefreshLoadsAgain()
{
    QWidget window;
    int loads = 0;
    // The load depends neither on a wait picture, which may be null, nor on the window being
    // shown.
    auto *loader = new LoadTimer(&window, 10, nullptr, [&] { ++loads; });
    QSignalSpy loaded(loader, &LoadTimer::loaded);
    QTRY_COMPARE(loaded.count(), 1);
    // start() arms the timer again; the second load then comes from the event loop like the first.
    loader->start();
    QVERIFY(loader->timer()->isActive());
    QTRY_COMPARE(loaded.count(), 2);
    QCOMPARE(loads, 2);
}

void LoadingTests::refreshDuringALoadStartsNoSecondLoad()
{
    QWidget window;
    auto *picture = new WaitPicture(QStringLiteral("正在处理数据，请稍候......"), &window);
    int loads = 0;
    auto *loader = new LoadTimer(&window, 10, picture, [&] { ++loads; });
    QSignalSpy loaded(loader, &LoadTimer::loaded);
    bool refreshedWhileLoading = false;
    // A refresh click that is waiting when the picture appears runs while
    // the load lets events run.
    ShowWatcher watcher(picture, [&] {
        // The zero timer puts the refresh off until events are next handled, which happens inside
        // the load. Calling start() directly would run it within the show event instead.
        QTimer::singleShot(0, &window, [&] {
            refreshedWhileLoading = loader->isLoading();
            loader->start();
        });
    });
    window.show();

    QTRY_COMPARE(loaded.count(), 1);
    QVERIFY(refreshedWhileLoading);
    QCOMPARE(loads, 1);
    // The refused start leaves no timer armed, so no load follows later either.
    QVERIFY(!loader->timer()->isActive());
}

void LoadingTests::guardRefusesANestedRun()
{
    ReentryGuard guard;
    int outer = 0;
    int inner = 0;
    // Starts as true so that the refusal has to change it.
    bool nestedRan = true;
    QVERIFY(guard.run([&] {
        ++outer;
        // A failing QVERIFY returns from the lambda alone, and the test function goes on.
        QVERIFY(guard.busy());
        nestedRan = guard.run([&] { ++inner; });
    }));
    QCOMPARE(outer, 1);
    QCOMPARE(inner, 0);
    QVERIFY(!nestedRan);
    QVERIFY(!guard.busy());
    // The guard is free again after the outer run, so this action is carried out.
    QVERIFY(guard.run([&] { ++inner; }));
    QCOMPARE(inner, 1);
}

QObject *makeLoadingTests()
{
    return new LoadingTests;
}

#include "tst_loading.moc"
