/*
 * Runs the platform tests by passing the factory function of each test class to runTestObjects
 * together with the command line.
 */
#include "support/testmain.h"

QObject *makeMessageServiceTests();
QObject *makeWindowRegistryTests();
QObject *makeFieldTests();
QObject *makeControlRuleTests();
QObject *makeLoadingTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeMessageServiceTests,
        makeWindowRegistryTests,
        makeFieldTests,
        makeControlRuleTests,
        makeLoadingTests,
    });
}
