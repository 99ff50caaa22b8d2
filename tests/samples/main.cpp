/*
 * Hands the factories of four sample test objects to the shared runner, whose result becomes the
 * exit code.
 */
#include "support/testmain.h"

QObject *makeSampleListTests();
QObject *makeSampleDialogTests();
QObject *makeSampleQueryTests();
QObject *makeSampleReportTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeSampleListTests,
        makeSampleDialogTests,
        makeSampleQueryTests,
        makeSampleReportTests,
    });
}
