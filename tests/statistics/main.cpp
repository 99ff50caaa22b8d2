/*
 * Passes the four usage test factories to runTestObjects in this order and returns its result as
 * the exit code.
 */
#include "support/testmain.h"

QObject *makeUsageStatementTests();
QObject *makeUsageSummaryTests();
QObject *makeUsageDetailTests();
QObject *makeUsageReportTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeUsageStatementTests,
        makeUsageSummaryTests,
        makeUsageDetailTests,
        makeUsageReportTests,
    });
}
