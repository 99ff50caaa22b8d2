#include "support/testmain.h"

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
    });
}
