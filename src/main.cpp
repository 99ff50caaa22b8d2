#include "app/form1.h"
#include "platform/windowregistry.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorlune"));
    // The start-up window hands over to the login, the login to the main
    // window; the program ends when the last of them closes.
    WindowRegistry::get<Form1>()->show();
    return app.exec();
}
