#include "core/databasefailure.h"

#include "core/connectionlatch.h"
#include "core/dbconnection.h"
#include "core/runsql.h"
#include "platform/messageservice.h"
#include "platform/useractions.h"

#include <QSqlError>

#include <initializer_list>

namespace {

// SQLite's primary result codes (the low byte of an extended code).
constexpr int SqliteReadOnly = 8;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADatabase = 26;

const QString WrongKey = QStringLiteral("无法读取数据库文件：密码不正确或文件不是本系统的数据库，"
                                        "请检查 Options.ini 中 [local_database] 的 password 设置。");
const QString MissingFile = QStringLiteral("找不到数据库文件，请检查程序文件夹下的 data\\Kerdu_2011.db 是否存在。");
const QString CannotOpen = QStringLiteral("无法打开数据库文件，请检查程序文件夹下的 data\\Kerdu_2011.db 及其读写权限。");
const QString ReadOnly = QStringLiteral("数据库文件是只读的，无法保存，请检查数据库文件及其文件夹的写入权限。");
const QString Damaged = QStringLiteral("数据库文件已损坏，请用备份的数据库文件替换它。");
const QString Unreachable = QStringLiteral("无法连接数据库服务器，请检查 Options.ini 中的服务器地址、"
                                           "服务器是否已启动以及网络连接。");
const QString LoginRefused = QStringLiteral("数据库服务器拒绝登录，请检查 Options.ini 中的用户名、密码和数据库名称。");
const QString DriverMissing = QStringLiteral("找不到数据库驱动程序，请检查 Options.ini 中的 DRIVER 设置"
                                             "以及该驱动程序是否已安装。");

bool mentions(const QString &text, std::initializer_list<const char *> phrases)
{
    for (const char *phrase : phrases) {
        if (text.contains(QLatin1String(phrase), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString localSentence(const QSqlError &error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    if (!numeric)
        return {};
    switch (code) {
    case SqliteNotADatabase:
        return WrongKey;
    case SqliteReadOnly:
        return ReadOnly;
    case SqliteCorrupt:
        return Damaged;
    case SqliteCantOpen:
        return CannotOpen;
    default:
        return {};
    }
}

// ODBC reports only texts, from the driver manager and the driver; only a
// failed connection is told apart, a failed statement keeps its own text.
QString serverSentence(const QSqlError &error)
{
    if (error.type() != QSqlError::ConnectionError)
        return {};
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

bool IsDatabaseFileFailure(const QSqlError &error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    return numeric
           && (code == SqliteReadOnly || code == SqliteCorrupt || code == SqliteCantOpen || code == SqliteNotADatabase);
}

QString DatabaseErrorText(const QSqlError &error, bool server)
{
    const QString engine = withoutSecrets(error.text().trimmed());
    const QString sentence = server ? serverSentence(error) : localSentence(error);
    return sentence + engine;
}

QString MissingDatabaseFileText(const QString &path)
{
    return MissingFile + QStringLiteral("database file not found: %1").arg(path);
}

void ShowDatabaseFailure(const QString &errorText)
{
    if (!ConnectionLatch::takeMessage())
        return;
    const QString error = errorText.isEmpty() ? QStringLiteral("数据库操作失败") : errorText;
    const UserActions::Aside aside;
    MessageService::box(error + QStringLiteral("，请重新操作！"), QStringLiteral("系统提示"),
                        MessageButtons::Ok, MessageIcon::Critical);
}

void ShowDatabaseFailure(const DbResult &result)
{
    ShowDatabaseFailure(result.errorText());
}
