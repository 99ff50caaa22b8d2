/*
 * Runs the five design test classes in one program by giving their factory functions to
 * runTestObjects, whose result is the exit code.
 */
#include "support/testmain.h"

QObject *makeListWindowTests();
QObject *makeRecordDialogTests();
QObject *makeQueryDialogTests();
QObject *makeCategoryWindowTests();
QObject *makeDesignSaveTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeListWindowTests,
        makeRecordDialogTests,
        makeQueryDialogTests,
        makeCategoryWindowTests,
        makeDesignSaveTests,
    });
}
