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
    // One object only, when CTest runs a program's objects side by side.
    const QByteArray only = qgetenv("VORLUNE_TEST_OBJECT");
    int failed = 0;
    bool ran = false;
    for (auto factory : factories) {
        std::unique_ptr<QObject> tests(factory());
        // One test class can run as several objects, told apart by their names.
        const QByteArray name = tests->objectName().isEmpty() ? QByteArray(tests->metaObject()->className())
                                                              : tests->objectName().toLatin1();
        if (!only.isEmpty() && only != name)
            continue;
        ran = true;
        if (QTest::qExec(tests.get(), argc, argv) != 0)
            ++failed;
    }
    // A misspelt object name must not pass by running nothing.
    if (!ran) {
        qWarning("no test object named %s", only.constData());
        return 1;
    }
    return failed;
}
