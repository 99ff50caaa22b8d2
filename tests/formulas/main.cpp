/*
 * Runs the formula browser and formula editor tests as one program.
 */
#include "support/testmain.h"

QObject *makeFormulaBrowserTests();
QObject *makeFormulaEditorTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeFormulaBrowserTests,
        makeFormulaEditorTests,
    });
}
