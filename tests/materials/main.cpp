/*
 * Runs the four materials suites in one executable by handing their factory functions to the
 * shared test runner.
 */
#include "support/testmain.h"

QObject *makeCategoryWindowTests();
QObject *makeQueryDialogTests();
QObject *makeListWindowTests();
QObject *makeRecordDialogTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeCategoryWindowTests,
        makeQueryDialogTests,
        makeListWindowTests,
        makeRecordDialogTests,
    });
}
