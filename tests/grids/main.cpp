#include "support/testmain.h"

QObject *makeGridLayoutTests();
QObject *makeColumnPersistenceTests();
QObject *makeForm001Tests();
QObject *makeForm002Tests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeGridLayoutTests,
        makeColumnPersistenceTests,
        makeForm001Tests,
        makeForm002Tests,
    });
}
