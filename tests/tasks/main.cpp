/*
 * Passes the factories of the seven test classes to one runner, whose result becomes the exit
 * code; a new class needs its factory both declared and listed here.
 */
#include "support/testmain.h"

QObject *makeStyleChooserTests();
QObject *makeStyleCatalogueTests();
QObject *makeStylePictureTests();
QObject *makeTaskComposerTests();
QObject *makeTaskQuantityTests();
QObject *makeSavedOrderWriteTests();
QObject *makeTaskAdderTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makeStyleChooserTests,
        makeStyleCatalogueTests,
        makeStylePictureTests,
        makeTaskComposerTests,
        makeTaskQuantityTests,
        makeSavedOrderWriteTests,
        makeTaskAdderTests,
    });
}
