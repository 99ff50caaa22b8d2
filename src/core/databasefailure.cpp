#include "core/databasefailure.h"

#include "core/connectionlatch.h"
#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/runsql.h"
#include "platform/messageservice.h"
#include "platform/useractions.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>

#include <initializer_list>

namespace {

// SQLite's primary result codes (the low byte of an extended code).
constexpr int SqliteError = 1;
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteIoError = 10;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADatabase = 26;

// PostgreSQL's state for a lock not granted within the lock time-out.
constexpr const char *LockNotAvailable = "55P03";
// ... and for a disk that is full on the server.
constexpr const char *DiskFullState = "53100";

const QString WrongKey = QStringLiteral("无法读取数据库文件：密码不正确或文件不是本系统的数据库，"
                                        "请检查 Options.ini 中 [local_database] 的 password 设置。");
const QString MissingFile = QStringLiteral("找不到数据库文件，请检查程序文件夹下的 data\\Kerdu_2011.db 是否存在。");
const QString CannotOpen = QStringLiteral("无法打开数据库文件，请检查程序文件夹下的 data\\Kerdu_2011.db 及其读写权限。");
const QString ReadOnly = QStringLiteral("数据库文件是只读的，无法保存，请检查数据库文件及其文件夹的写入权限。");
const QString Damaged = QStringLiteral("数据库文件已损坏，请用备份的数据库文件替换它。");
const QString Unreachable = QStringLiteral("无法连接数据库服务器，请检查 Options.ini 中的服务器地址、"
                                           "服务器是否已启动以及网络连接。");
const QString BadServerAddress = QStringLiteral("Options.ini 中的服务器地址不正确：端口应为 1 到 65535 之间的数字，"
                                                "请检查 [conn] 的 SERVER 设置。");
const QString LoginRefused = QStringLiteral("数据库服务器拒绝登录，请检查 Options.ini 中的用户名、密码和数据库名称。");
const QString DriverMissing = QStringLiteral("找不到数据库驱动程序，请检查 Options.ini 中的 DRIVER 设置"
                                             "以及该驱动程序是否已安装。");
const QString FileBusy = QStringLiteral("数据库文件正被其他程序使用，请稍后再操作。");
const QString DiskFull = QStringLiteral("磁盘空间已满，无法保存，请腾出磁盘空间。");
const QString FileIoError = QStringLiteral("读写数据库文件出错，请检查数据库文件、其文件夹的写入权限以及磁盘。");
const QString RecordBusy = QStringLiteral("该记录正被其他用户使用，请稍后再操作。");
const QString Again = QStringLiteral("，请重新操作！");
const QString QueryFailed = QStringLiteral("读取数据失败。");
const QString SaveFailed = QStringLiteral("保存数据失败。");
const QString DeleteFailed = QStringLiteral("删除数据失败。");

// The cases we know, each told by its own sentence alone: what is wrong
// and what to check, no engine text beside it.
bool isCaseSentence(const QString &text)
{
    for (const QString *sentence : {&WrongKey, &MissingFile, &CannotOpen, &ReadOnly, &Damaged, &Unreachable,
                                    &BadServerAddress, &LoginRefused, &DriverMissing, &FileBusy, &DiskFull,
                                    &FileIoError, &RecordBusy}) {
        if (text == *sentence)
            return true;
    }
    return false;
}

bool mentions(const QString &text, std::initializer_list<const char *> phrases)
{
    for (const char *phrase : phrases) {
        if (text.contains(QLatin1String(phrase), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A file the program can read but not write, or a folder it cannot write,
// shows first as an I/O error or a journal that cannot be opened, when the
// journal beside the file is written or removed at a commit.
bool fileIsReadOnly()
{
    const QFileInfo file(Db::localDatabasePath());
    return file.exists() && file.isReadable()
           && (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable());
}

// A page of the file that cannot be decrypted while rows are read comes
// back as a plain error with the engine's generic words and nothing of its
// own: the statement itself was accepted when it was prepared.
bool isUnreadablePage(int code, const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return code == SqliteError
           && (text == QLatin1String("SQL logic error or missing database") || text == QLatin1String("SQL logic error"));
}

QString localSentence(const QSqlError &error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    if (!numeric)
        return {};
    if (isUnreadablePage(code, error))
        return Damaged;
    switch (code) {
    case SqliteNotADatabase:
        return WrongKey;
    case SqliteReadOnly:
        return ReadOnly;
    case SqliteIoError:
        return fileIsReadOnly() ? ReadOnly : FileIoError;
    case SqliteCorrupt:
        return Damaged;
    case SqliteCantOpen:
        return fileIsReadOnly() ? ReadOnly : CannotOpen;
    case SqliteFull:
        return DiskFull;
    case SqliteBusy:
    case SqliteLocked:
        return FileBusy;
    default:
        return {};
    }
}

// The engine's own text, its first line only, without its severity word:
// psqlODBC's further lines hold the DETAIL of the failure with the row's
// values, and the driver's class words ("Unable to fetch row") are none of
// the user's business.
QString engineLine(const QSqlError &error)
{
    QString text = withoutSecrets(error.databaseText()).trimmed();
    const qsizetype end = text.indexOf(u'\n');
    if (end >= 0)
        text.truncate(end);
    text = text.trimmed();
    while (text.endsWith(u';'))
        text.chop(1);
    static const QRegularExpression severity(
        QStringLiteral("^(?:(?:ERROR|FATAL|PANIC|WARNING|错误|致命错误)\\s*[:：]\\s*)+"));
    text.remove(severity);
    return text.trimmed();
}

// ODBC reports only texts, from the driver manager and the driver: a failed
// connection is told apart by them, and of a failed statement only a lock
// not granted in time and a link that broke under it; any other failed
// statement is told by what it was doing.
QString serverSentence(const QSqlError &error)
{
    if (error.type() != QSqlError::ConnectionError) {
        const QString text = error.nativeErrorCode() + u' ' + error.databaseText();
        if (mentions(text, {LockNotAvailable, "lock timeout"}))
            return RecordBusy;
        if (mentions(text, {DiskFullState, "No space left on device"}))
            return DiskFull;
        if (IsBrokenServerLink(error))
            return Unreachable;
        return {};
    }
    const QString text = error.text();
    if (mentions(text, {"Driver not loaded", "Data source name not found", "Can't open lib",
                        "specified driver could not be loaded", "IM002", "IM003"}))
        return DriverMissing;
    if (mentions(text, {"authentication failed", "role \"", "database \"", "no pg_hba.conf entry",
                        "permission denied", "login failed", "28000", "28P01"}))
        return LoginRefused;
    return Unreachable;
}

} // namespace

// A connection that the network or the server dropped under a statement:
// the driver's state 08xxx or libpq's words for it.
bool IsBrokenServerLink(const QSqlError &error)
{
    const QString text = error.nativeErrorCode() + u' ' + error.databaseText();
    return error.nativeErrorCode().startsWith(QLatin1String("08"))
           || mentions(text, {"server closed the connection", "connection timed out", "could not receive data",
                              "could not send data", "no connection to the server", "connection to server",
                              "terminating connection", "Connection reset", "Broken pipe",
                              "the connection has been closed", "connection was lost"});
}

bool IsDatabaseFileFailure(const QSqlError &error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    return numeric
           && (code == SqliteReadOnly || code == SqliteIoError || code == SqliteCorrupt || code == SqliteFull
               || code == SqliteCantOpen || code == SqliteNotADatabase || isUnreadablePage(code, error));
}

DbAction ActionOfStatement(const QString &sql)
{
    const QString text = sql.trimmed();
    if (text.startsWith(QLatin1String("delete"), Qt::CaseInsensitive))
        return DbAction::Delete;
    if (text.startsWith(QLatin1String("insert"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("update"), Qt::CaseInsensitive))
        return DbAction::Save;
    return DbAction::Query;
}

QString DatabaseErrorText(const QSqlError &error, bool server, DbAction action)
{
    const QString sentence = server ? serverSentence(error) : localSentence(error);
    if (!sentence.isEmpty())
        return sentence;
    if (error.type() == QSqlError::TransactionError)
        action = DbAction::Save;
    const QString &failed = action == DbAction::Save     ? SaveFailed
                            : action == DbAction::Delete ? DeleteFailed
                                                         : QueryFailed;
    return failed + engineLine(error);
}

QString DatabaseFailureMessage(const QString &errorText)
{
    if (errorText.isEmpty())
        return QStringLiteral("数据库操作失败") + Again;
    if (isCaseSentence(errorText))
        return errorText;
    return errorText + Again;
}

QString BadServerAddressText()
{
    return BadServerAddress;
}

QString MissingDatabaseFileText()
{
    return MissingFile;
}

void ShowDatabaseFailure(const QString &errorText)
{
    if (!ConnectionLatch::takeMessage())
        return;
    const UserActions::Aside aside;
    MessageService::box(DatabaseFailureMessage(errorText), QStringLiteral("系统提示"), MessageButtons::Ok,
                        MessageIcon::Critical);
}

void ShowDatabaseFailure(const DbResult &result)
{
    ShowDatabaseFailure(result.errorText());
}
