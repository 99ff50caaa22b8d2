#include "support/testmain.h"

QObject *makeProductListTests();
QObject *makeProductCategoryTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeProductListTests,
        makeProductCategoryTests,
    });
}
