#include "support/testmain.h"

QObject *makeDatabaseTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeDatabaseTests,
    });
}
