/*
 * Checks that the complete program ends with exit code 0, whether it is left at the login or from
 * the main window. The test starts its own executable again as a child process and passes the
 * program folder and the chosen ending in two environment variables. In the child,
 * runProgramChild() reads them and starts a repeating timer that plays the user while RunProgram()
 * runs.
 */
#include "support/datafixtures.h"

#include "app/form004.h"
#include "app/mdimain.h"
#include "app/program.h"
#include "core/programfolder.h"
#include "platform/windowregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The program run in a child process: this test program started again with
// these variables set, which runs the program's own start and end.
const char *const FolderVariable = "VORLUNE_PROGRAM_CHILD";
const char *const EndingVariable = "VORLUNE_PROGRAM_ENDING";

} // namespace

// The user of the child: ends the program at the login with 取消(C), or logs
// in and leaves the main window, answering its question with OK.
int runProgramChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramFolder::setPath(qEnvironmentVariable(FolderVariable));
    SetUpApplication();
    const bool atLogin = qEnvironmentVariable(EndingVariable) == QLatin1String("login");

    bool loggedIn = false;
    bool leaving = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        // A modal box is handled first, because nothing behind it can be used while it is open.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (box->text() == QStringLiteral("确定是否退出？"))
                box->buttons().first()->click();
            return;
        }
        Form004 *login = WindowRegistry::find<Form004>();
        if (login && login->isVisible() && !loggedIn) {
            if (atLogin) {
                login->command3->click();
                return;
            }
            // Set before the click, so that a later tick does not log in a second time while the
            // login is still visible.
            loggedIn = true;
            login->Combo1->setEditText(QStringLiteral("Admin"));
            login->txt[0]->setText(QStringLiteral("9517"));
            login->Command2->click();
            return;
        }
        MDImain *main = WindowRegistry::find<MDImain>();
        if (main && main->isVisible() && !leaving) {
            leaving = true;
            // Closing is left to a separate event: this tick returns before the exit question
            // opens, and a later tick can answer it.
            QTimer::singleShot(0, main, [main] { main->close(); });
        }
    });
    user.start(50);
    return RunProgram();
}

class ProgramExitTests : public QObject
{
    Q_OBJECT

private slots:
    void programEndsWithExitCodeZero_data();
    void programEndsWithExitCodeZero();
};

void ProgramExitTests::programEndsWithExitCodeZero_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("ending");
    addBackendCase("cancelled at the login", QStringLiteral("login"));
    addBackendCase("main window left", QStringLiteral("main"));
}

void ProgramExitTests::programEndsWithExitCodeZero()
{
    QFETCH(Backend, backend);
    QFETCH(QString, ending);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(FolderVariable), db.folder());
    environment.insert(QString::fromLatin1(EndingVariable), ending);
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(program.waitForStarted());
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    const QByteArray errors = program.readAllStandardError();
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, errors.constData());
}

QObject *makeProgramExitTests()
{
    return new ProgramExitTests;
}

#include "tst_programexit.moc"
