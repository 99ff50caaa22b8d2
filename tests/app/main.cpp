#include "support/testmain.h"

#include <QtGlobal>

QObject *makeConsoleTests();
QObject *makeMainWindowTests();
QObject *makeLoginTests();
QObject *makeStartupTests();
QObject *makeUserTests();
QObject *makeProgramExitTests();
int runProgramChild(int argc, char **argv);

int main(int argc, char **argv)
{
    // The exit test runs this program again as the program it watches end.
    if (qEnvironmentVariableIsSet("VORLUNE_PROGRAM_CHILD"))
        return runProgramChild(argc, argv);
    return runTestObjects(argc, argv, {
        makeMainWindowTests,
        makeConsoleTests,
        makeStartupTests,
        makeLoginTests,
        makeUserTests,
        makeProgramExitTests,
    });
}
