#include "reliabilitycases.h"

#include "support/datafixtures.h"
#include "support/fakeserver.h"
#include "support/messagescript.h"
#include "support/readonlyfile.h"
#include "support/windowcleanup.h"
#include "support/windowloading.h"

#include "app/form004.h"
#include "app/mdimain.h"
#include "core/connectionlatch.h"
#include "core/inifile.h"
#include "core/programfolder.h"
#include "core/session.h"
#include "designs/codelistwindow.h"
#include "platform/grid/sheetgrid.h"
#include "platform/loadtimer.h"
#include "platform/windowregistry.h"
#include "reference/form1009.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace reliability;

namespace {

// What the user is told first, by the failure's cause.
const QString WrongKey = QStringLiteral("无法读取数据库文件：密码不正确或文件不是本系统的数据库，"
                                        "请检查 Options.ini 中 [local_database] 的 password 设置。");
const QString MissingFile = QStringLiteral("找不到数据库文件，请检查程序文件夹下的 data\\Kerdu_2011.db 是否存在。");
const QString ReadOnly = QStringLiteral("数据库文件是只读的，无法保存，请检查数据库文件及其文件夹的写入权限。");
const QString Damaged = QStringLiteral("数据库文件已损坏，请用备份的数据库文件替换它。");
const QString Unreachable = QStringLiteral("无法连接数据库服务器，请检查 Options.ini 中的服务器地址、"
                                           "服务器是否已启动以及网络连接。");
const QString LoginRefused = QStringLiteral("数据库服务器拒绝登录，请检查 Options.ini 中的用户名、密码和数据库名称。");

// The user is told within 6 s of the action: the server's login time-out
// is 5 s. The tests allow twice that, so that a busy machine cannot fail
// them, while a missing time-out (which waits minutes or for ever) does.
constexpr qint64 MessageBoundMs = 12000;

// Overwrites every page after the first with other bytes.
bool damage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.size() < 3 * 4096)
        return false;
    file.seek(4096);
    QByteArray noise(int(file.size() - 4096), '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 131 + 7) & 0xff);
    return file.write(noise) == noise.size();
}

// A cause of an unreachable database, brought about and mended the way a
// user or an administrator would: in the files and the settings.
class Cause
{
public:
    Cause(const QString &name, TestDatabase &db)
        : m_name(name), m_db(db), m_options(ProgramFolder::file(QStringLiteral("Options.ini")))
    {
    }
    ~Cause() { mend(); }

    bool bringAbout()
    {
        const QString file = Db::localDatabasePath();
        if (m_name == QLatin1String("wrong key")) {
            WriteIni(m_options, QStringLiteral("local_database"), QStringLiteral("password"),
                     QStringLiteral("vorlune-wrong-key-7Q"));
            return true;
        }
        if (m_name == QLatin1String("missing file")) {
            DbConnection::releaseLocal();
            return QFile::rename(file, file + QStringLiteral(".away"));
        }
        if (m_name == QLatin1String("damaged file")) {
            DbConnection::releaseLocal();
            return QFile::copy(file, file + QStringLiteral(".backup")) && damage(file);
        }
        if (m_name == QLatin1String("read-only file")) {
            DbConnection::releaseLocal();
            return setReadOnly(file, true);
        }
        if (m_name == QLatin1String("server not running")) {
            setServer(m_db.folder() + QStringLiteral("/no-server-here"));
            return true;
        }
        if (m_name == QLatin1String("server not answering")) {
            m_server = std::make_unique<FakeServer>(FakeServer::Kind::Silent);
            setServer(m_server->folder());
            return m_server->isListening();
        }
        if (m_name == QLatin1String("wrong server password")) {
            m_server = std::make_unique<FakeServer>(FakeServer::Kind::WrongPassword);
            setServer(m_server->folder());
            Db::ConnUid = QStringLiteral("vorlune");
            m_db.writeOptions();
            WriteIni(m_options, QStringLiteral("conn"), QStringLiteral("PWD"), QStringLiteral("vorlune-s3cret-pw"));
            return m_server->isListening();
        }
        return false;
    }

    void mend()
    {
        if (m_mended)
            return;
        m_mended = true;
        const QString file = Db::localDatabasePath();
        if (m_name == QLatin1String("wrong key")) {
            WriteIni(m_options, QStringLiteral("local_database"), QStringLiteral("password"),
                     Db::LocalPasswordSetting.defaultValue.toString());
        } else if (m_name == QLatin1String("missing file")) {
            QFile::rename(file + QStringLiteral(".away"), file);
        } else if (m_name == QLatin1String("damaged file")) {
            QFile::remove(file);
            QFile::rename(file + QStringLiteral(".backup"), file);
        } else if (m_name == QLatin1String("read-only file")) {
            setReadOnly(file, false);
        } else if (m_db.backend() == Backend::Server) {
            m_server.reset();
            Db::ConnServer = m_serverFolder;
            Db::ConnUid = m_uid;
            Db::ConnPwd.clear();
            m_db.writeOptions();
        }
    }

private:
    void setServer(const QString &folder)
    {
        m_serverFolder = Db::ConnServer;
        m_uid = Db::ConnUid;
        Db::ConnServer = folder;
        m_db.writeOptions();
    }

    QString m_name;
    TestDatabase &m_db;
    QString m_options;
    QString m_serverFolder;
    QString m_uid;
    std::unique_ptr<FakeServer> m_server;
    bool m_mended = false;
};

Form004 *openLogin()
{
    Form004 *login = WindowRegistry::get<Form004>();
    login->show();
    login->activateWindow();
    return login;
}

CodeListWindow *openUnits()
{
    return OpenLoaded<Form1009>();
}

// Closes the windows while the test's database is still there: some of
// them touch it as they close.
struct WindowsClosedFirst
{
    ~WindowsClosedFirst() { closeAllWindows(); }
};

int unitCount()
{
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select count(*) from jldw_table"));
    return rs && !rs->eof() ? rs->field(0).toInt() : -1;
}

} // namespace

class UnreachableTests : public QObject
{
    Q_OBJECT

private slots:
    void init() { ConnectionLatch::reset(); }
    void cleanup()
    {
        closeAllWindows();
        Session::clear();
    }

    void loginToldWhyAndWorksOnceMended_data();
    void loginToldWhyAndWorksOnceMended();
    void readOnlyFileRefusesASaveAndTakesItOnceWritable();
};

void UnreachableTests::loginToldWhyAndWorksOnceMended_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("wrong key") << Backend::Local << "wrong key" << WrongKey;
    QTest::newRow("missing file") << Backend::Local << "missing file" << MissingFile;
    QTest::newRow("damaged file") << Backend::Local << "damaged file" << Damaged;
    QTest::newRow("server not running") << Backend::Server << "server not running" << Unreachable;
    QTest::newRow("server not answering") << Backend::Server << "server not answering" << Unreachable;
    QTest::newRow("wrong server password") << Backend::Server << "wrong server password" << LoginRefused;
}

// The login window reads the user names as it opens: the first action
// that needs the database.
void UnreachableTests::loginToldWhyAndWorksOnceMended()
{
    QFETCH(Backend, backend);
    QFETCH(QString, cause);
    QFETCH(QString, sentence);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const WindowsClosedFirst windows;
    Cause failure(cause, db);
    QVERIFY(failure.bringAbout());

    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QElapsedTimer timer;
    timer.start();
    Form004 *login = openLogin();
    QTRY_COMPARE_WITH_TIMEOUT(script.shown().size(), 1, int(MessageBoundMs));
    const qint64 waited = timer.elapsed();
    const MessageScript::Shown &box = script.shown().first();
    QCOMPARE(box.text, sentence);
    QCOMPARE(box.title, QStringLiteral("系统提示"));
    QVERIFY2(!box.text.contains(QStringLiteral("vorlune-s3cret-pw")), qPrintable(box.text));
    QVERIFY2(waited <= MessageBoundMs, qPrintable(QString::number(waited)));
    qInfo("told after %lld ms", qlonglong(waited));
    QVERIFY(login->isVisible());

    failure.mend();
    login->Combo1->setEditText(QStringLiteral("Admin"));
    login->txt[0]->setText(QStringLiteral("9517"));
    QTest::mouseClick(login->Command2, Qt::LeftButton);
    QVERIFY2(script.shown().size() == 1, qPrintable(script.messages().join(u'|')));
    QTRY_VERIFY(WindowRegistry::find<MDImain>());
    QCOMPARE(Session::userName(), QStringLiteral("Admin"));
}

// Reading works from a read-only file; the first write is refused with the
// reason, and the same action stores once the file is writable again.
void UnreachableTests::readOnlyFileRefusesASaveAndTakesItOnceWritable()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    const WindowsClosedFirst windows;
    QVERIFY(storeRows(QStringLiteral("jldw_table"), unitRows()));
    Cause failure(QStringLiteral("read-only file"), db);
    QVERIFY(failure.bringAbout());

    MessageScript script;
    CodeListWindow *units = openUnits();
    QVERIFY(units);
    QCOMPARE(units->Grid1->rows(), 4);
    script.answer(MessageAnswer::Ok);
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(units->Command1, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(script.shown().size(), 1, int(MessageBoundMs));
    QVERIFY(timer.elapsed() <= MessageBoundMs);
    QVERIFY2(script.shown().first().text.startsWith(ReadOnly), qPrintable(script.shown().first().text));
    QCOMPARE(units->Grid1->rows(), 4);

    failure.mend();
    QTest::mouseClick(units->Command1, Qt::LeftButton);
    QVERIFY2(script.shown().size() == 1, qPrintable(script.messages().join(u'|')));
    QCOMPARE(units->Grid1->rows(), 5);
    QCOMPARE(unitCount(), 4);
}

QObject *makeUnreachableTests()
{
    return new UnreachableTests;
}

#include "tst_unreachable.moc"
