/*
 * Hands the road tests' factory, uncalled, to the shared test runner.
 */
#include "support/testmain.h"

QObject *makeRoadTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {makeRoadTests});
}
