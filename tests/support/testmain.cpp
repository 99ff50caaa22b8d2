#include "support/testmain.h"

#include "app/program.h"
#include "platform/messageservice.h"

#include <QApplication>
#include <QTest>

#include <memory>

int runTestObjects(int argc, char **argv, std::initializer_list<QObject *(*)()> factories)
{
    QApplication app(argc, argv);
    // The tests drive the windows as the program sets them up.
    SetUpApplication();
    // A box that no test scripted fails the test instead of waiting for a
    // user who is not there.
    MessageService::setTestMode([](const QString &problem) {
        QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
    });
    int failed = 0;
    for (auto factory : factories) {
        std::unique_ptr<QObject> tests(factory());
        if (QTest::qExec(tests.get(), argc, argv) != 0)
            ++failed;
    }
    return failed;
}
