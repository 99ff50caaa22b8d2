/*
 * Hands the six order test factories to runTestObjects as uncalled functions, so the runner
 * decides when each test object is built.
 */
#include "support/testmain.h"

QObject *makeOrderNumberTests();
QObject *makeOrderSaveTests();
QObject *makeFormulaFillTests();
QObject *makeOrderWindowTests();
QObject *makeOrderSheetTests();
QObject *makeOrderTemplateTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeOrderNumberTests,
        makeOrderSaveTests,
        makeFormulaFillTests,
        makeOrderWindowTests,
        makeOrderSheetTests,
        makeOrderTemplateTests,
    });
}
