#include "support/testmain.h"

#include <QByteArray>
#include <QtGlobal>

QObject *makeInspectionTests();
QObject *makeWindowTourTests();
QObject *makeLocalInputCorpusTests();
QObject *makeServerInputCorpusTests();
QObject *makeQueryCorpusTests();
QObject *makeKeyboardWalkTests();
QObject *makeTotalBoxTests();

int main(int argc, char **argv)
{
    // One data-driven function walks every window on both back ends, which
    // takes longer than Qt Test's five minutes per function; CTest's own
    // time-out still bounds the program.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray("840000"));
    return runTestObjects(argc, argv, {
        makeInspectionTests,
        makeWindowTourTests,
        makeLocalInputCorpusTests,
        makeServerInputCorpusTests,
        makeQueryCorpusTests,
        makeKeyboardWalkTests,
        makeTotalBoxTests,
    });
}
