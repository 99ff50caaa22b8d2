/*
 * Runs the include check's tests as a program of their own.
 */
#include "support/testmain.h"

QObject *makeLayerTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {makeLayerTests});
}
