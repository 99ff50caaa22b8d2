/*
 * Runs the five groups of sheet tests in one program by handing their factory functions, in order,
 * to a shared runner.
 */
#include "support/testmain.h"

QObject *makeSheetModelTests();
QObject *makeSheetGridTests();
QObject *makeSheetRenderTests();
QObject *makeSheetPrintTests();
QObject *makeSheetFilesTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeSheetModelTests,
        makeSheetGridTests,
        makeSheetRenderTests,
        makeSheetPrintTests,
        makeSheetFilesTests,
    });
}
