#include "support/testmain.h"

QObject *makeInspectionTests();
QObject *makeWindowTourTests();
QObject *makeInputCorpusTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeInspectionTests,
        makeWindowTourTests,
        makeInputCorpusTests,
    });
}
