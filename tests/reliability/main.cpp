#include "support/testmain.h"

QObject *makeKilledSaveTests();
QObject *makeUnreachableTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeKilledSaveTests,
        makeUnreachableTests,
    });
}
