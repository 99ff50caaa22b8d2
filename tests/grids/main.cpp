#include "support/testmain.h"

#include <QtGlobal>

QObject *makeGridLayoutTests();
QObject *makeColumnPersistenceTests();
QObject *makeForm001Tests();
QObject *makeForm002Tests();
int runColumnDragChild(int argc, char **argv);

int main(int argc, char **argv)
{
    // The kill test runs this program again as the process it kills.
    if (qEnvironmentVariableIsSet("VORLUNE_DRAG_CHILD"))
        return runColumnDragChild(argc, argv);
    return runTestObjects(argc, argv, {
        makeGridLayoutTests,
        makeColumnPersistenceTests,
        makeForm001Tests,
        makeForm002Tests,
    });
}
