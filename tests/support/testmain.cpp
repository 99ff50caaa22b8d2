#include "support/testmain.h"

#include <QApplication>
#include <QTest>

#include <memory>

int runTestObjects(int argc, char **argv, std::initializer_list<QObject *(*)()> factories)
{
    QApplication app(argc, argv);
    int failed = 0;
    for (auto factory : factories) {
        std::unique_ptr<QObject> tests(factory());
        if (QTest::qExec(tests.get(), argc, argv) != 0)
            ++failed;
    }
    return failed;
}
