#include "support/testmain.h"

QObject *makeOrderNumberTests();
QObject *makeOrderSaveTests();
QObject *makeFormulaFillTests();
QObject *makeOrderWindowTests();
QObject *makeOrderSheetTests();
QObject *makeStyleChooserTests();
QObject *makeTaskComposerTests();
QObject *makeTaskQuantityTests();
QObject *makeSavedOrderWriteTests();
QObject *makeTaskAdderTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeOrderNumberTests,
        makeOrderSaveTests,
        makeFormulaFillTests,
        makeOrderWindowTests,
        makeOrderSheetTests,
        makeStyleChooserTests,
        makeTaskComposerTests,
        makeTaskQuantityTests,
        makeSavedOrderWriteTests,
        makeTaskAdderTests,
    });
}
