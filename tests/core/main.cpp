/*
 * Runs the core tests as one program by handing runTestObjects a list of factories; a new test
 * class needs its factory both declared here and added to the list, or it does not run.
 */
#include "support/testmain.h"

QObject *makeBlockRowsTests();
QObject *makeCodeTests();
QObject *makeColumnTotalTests();
QObject *makeDatabaseTests();
QObject *makeDatabaseFailureTests();
QObject *makeDisplayFormatTests();
QObject *makeIniTests();
QObject *makeKeptConnectionTests();
QObject *makeNumberTests();
QObject *makeRowStreamTests();
QObject *makeUnitConversionTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeDatabaseTests,
        makeDatabaseFailureTests,
        makeIniTests,
        makeNumberTests,
        makeCodeTests,
        makeDisplayFormatTests,
        makeUnitConversionTests,
        makeColumnTotalTests,
        makeRowStreamTests,
        makeKeptConnectionTests,
        makeBlockRowsTests,
    });
}
