#include "app/program.h"

#include "app/form1.h"
#include "app/qtmissingtexts.h"
#include "platform/controlrules.h"
#include "platform/windowregistry.h"
#include "tasks/taskadders.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTranslator>

namespace {

// Qt's own texts (the print preview, the print, page and file dialogs, the
// text boxes' context menus) in Chinese, from Qt's shipped translations.
void loadQtTranslations()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        qWarning("Qt's Chinese translations (qtbase_zh_CN.qm) are missing in %s", qPrintable(folder));
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    // Asked first (the last installed is asked first); it answers only the
    // few texts that file lacks and passes every other one on.
    QCoreApplication::installTranslator(new QtMissingTexts(qApp));
}

} // namespace

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vorlune"));
    // Qt's own dialogs and date pickers speak Chinese. The program's own
    // number and date texts never go through the default locale: they are
    // made by core/numberformat and core/valuetext in fixed forms.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    loadQtTranslations();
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
