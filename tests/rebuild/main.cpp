#include "support/testmain.h"

#include <QByteArray>
#include <QtGlobal>

QObject *makeBuildTests();

int main(int argc, char **argv)
{
    // Without a compiler cache the first build of the copy compiles the whole
    // program, which on a small machine busy with the other tests takes longer
    // than Qt Test's five minutes per function; CTest's time-out still bounds it.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray("1500000"));
    return runTestObjects(argc, argv, {makeBuildTests});
}
