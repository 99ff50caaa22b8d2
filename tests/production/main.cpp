#include "support/testmain.h"

QObject *makeOrderNumberTests();
QObject *makeOrderSaveTests();
QObject *makeFormulaFillTests();
QObject *makeOrderWindowTests();
QObject *makeOrderSheetTests();
QObject *makeTaskComposerTests();
QObject *makeTaskQuantityTests();
QObject *makeSavedOrderWriteTests();
QObject *makeTaskQueryTests();
QObject *makeOrderReviewTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeOrderNumberTests,
        makeOrderSaveTests,
        makeFormulaFillTests,
        makeOrderWindowTests,
        makeOrderSheetTests,
        makeTaskComposerTests,
        makeTaskQuantityTests,
        makeSavedOrderWriteTests,
        makeTaskQueryTests,
        makeOrderReviewTests,
    });
}
