/*
 * Runs the code list, region and location tests together in one program.
 */
#include "support/testmain.h"

QObject *makeCodeListTests();
QObject *makeRegionTests();
QObject *makeLocationTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeCodeListTests,
        makeRegionTests,
        makeLocationTests,
    });
}
