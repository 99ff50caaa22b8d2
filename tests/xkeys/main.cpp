/*
 * Passes the factory of the key-driven window tests to the shared runner.
 */
#include "support/testmain.h"

QObject *makeXKeysTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {makeXKeysTests});
}
