#include "support/testmain.h"

QObject *makeTaskQueryTests();
QObject *makeOrderReviewTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeTaskQueryTests,
        makeOrderReviewTests,
    });
}
