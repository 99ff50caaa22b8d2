/*
 * Passes the three partner test factories to the shared runner and returns its exit code.
 */
#include "support/testmain.h"

QObject *makePartnerListTests();
QObject *makePartnerDialogTests();
QObject *makePartnerQueryTests();

int main(int argc, char **argv)
{
    return runTestObjects(argc, argv, {
        makePartnerListTests,
        makePartnerDialogTests,
        makePartnerQueryTests,
    });
}
