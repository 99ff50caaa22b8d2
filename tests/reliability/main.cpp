#include "support/testmain.h"

QObject *makeKilledSaveTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeKilledSaveTests,
    });
}
