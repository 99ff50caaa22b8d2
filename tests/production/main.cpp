/*
 * Builds one program from the production tests: main() passes the factories to runTestObjects(),
 * which receives functions and not finished objects.
 */
#include "support/testmain.h"

// A new test class needs both a declaration here and an entry in the list in main(); with the
// declaration alone the program still builds, but the tests don't run.
QObject *makeOrderNumberTests();
QObject *makeOrderSaveTests();
QObject *makeFormulaFillTests();
QObject *makeOrderWindowTests();
QObject *makeOrderSheetTests();
QObject *makeStyleChooserTests();
QObject *makeStyleCatalogueTests();
QObject *makeStylePictureTests();
QObject *makeTaskComposerTests();
QObject *makeTaskQuantityTests();
QObject *makeSavedOrderWriteTests();
QObject *makeTaskQueryTests();
QObject *makeOrderReviewTests();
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
        makeStyleCatalogueTests,
        makeStylePictureTests,
        makeTaskComposerTests,
        makeTaskQuantityTests,
        makeSavedOrderWriteTests,
        makeTaskQueryTests,
        makeOrderReviewTests,
        makeTaskAdderTests,
    });
}
