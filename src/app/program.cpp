#include "app/program.h"

#include "app/form1.h"
#include "platform/controlrules.h"
#include "platform/windowregistry.h"
#include "production/taskadders.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vorlune"));
    QApplication::setWindowIcon(ProgramIcon());
    ControlRules::install();
    InstallTaskAdders();
}

QIcon ProgramIcon()
{
    QSvgRenderer renderer(QStringLiteral(":/icons/vorlune.svg"));
    QIcon icon;
    if (!renderer.isValid())
        return icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

int RunProgram()
{
    WindowRegistry::get<Form1>()->show();
    return QApplication::exec();
}
