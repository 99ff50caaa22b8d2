#include "support/testmain.h"

QObject *makeBuildTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {makeBuildTests});
}
