/*
 * Hands the makers of the reliability test objects to runTestObjects, whose result becomes the
 * exit status.
 */
#include "support/testmain.h"

QObject *makeKilledSaveTests();
QObject *makeUnreachableTests();
QObject *makeTwoUserTests();
QObject *makeDroppedNetworkTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeKilledSaveTests,
        makeUnreachableTests,
        makeTwoUserTests,
        makeDroppedNetworkTests,
    });
}
