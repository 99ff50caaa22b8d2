#include "support/testmain.h"

QObject *makeConsoleTests();
QObject *makeMainWindowTests();
QObject *makeLoginTests();
QObject *makeStartupTests();
QObject *makeUserTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeMainWindowTests,
        makeConsoleTests,
        makeStartupTests,
        makeLoginTests,
        makeUserTests,
    });
}
