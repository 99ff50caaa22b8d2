/*
 * Runs the product list tests through the shared test runner.
 */
#include "support/testmain.h"

QObject *makeProductListTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeProductListTests,
    });
}
