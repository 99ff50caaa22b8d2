/*
 * Runs the three purchasing test objects, giving runTestObjects their factory functions instead of
 * finished objects.
 */
#include "support/testmain.h"

QObject *makeReceiptNumberTests();
QObject *makeReceiptSaveTests();
QObject *makeReceiptLineTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeReceiptNumberTests,
        makeReceiptSaveTests,
        makeReceiptLineTests,
    });
}
