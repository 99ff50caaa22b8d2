#include "support/testmain.h"

QObject *makeDesignSaveTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeDesignSaveTests,
    });
}
