/*
 * Creates the Qt application, sets it up and returns RunProgram's result.
 */
#include "app/program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    return RunProgram();
}
