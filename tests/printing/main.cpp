/*
 * Hands the makers of four printing test objects to one runner, whose result becomes the exit
 * code.
 */
#include "support/testmain.h"

QObject *makePrintViewTests();
QObject *makePrintProtocolTests();
QObject *makePrintSettingsTests();
QObject *makeForm003Tests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makePrintViewTests,
        makePrintProtocolTests,
        makePrintSettingsTests,
        makeForm003Tests,
    });
}
