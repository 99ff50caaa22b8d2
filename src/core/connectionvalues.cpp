#include "core/connectionvalues.h"
#include "core/inifile.h"
#include "core/programfolder.h"

namespace Db {

namespace {

QString optionsFile()
{
    return ProgramFolder::file(QStringLiteral("Options.ini"));
}

// The shipped file is created with this password; a site that re-keys its
// file sets [local_database] password in Options.ini.
constexpr auto kDefaultLocalPassword = "Kerdu@2011-local";

// A value that could end or open an attribute is braced, with "}" doubled;
// others are written bare, since some drivers keep braces as part of a
// value they do not expect to be quoted.
QString odbcValue(const QString &value)
{
    const bool plain = !value.contains(u';') && !value.contains(u'{') && !value.contains(u'}')
        && value == value.trimmed();
    if (plain)
        return value;
    QString quoted = value;
    quoted.replace(u'}', QStringLiteral("}}"));
    return u'{' + quoted + u'}';
}

} // namespace

bool isLocal()
{
    return DbKind == QLatin1String("1");
}

void loadConnectionValues()
{
    const QString file = optionsFile();
    DbKind = ReadIni(file, QStringLiteral("data_set"), QStringLiteral("lx"));
    const bool server = DbKind == QLatin1String("2");
    const auto conn = [&](const char *key) {
        return server ? ReadIni(file, QStringLiteral("conn"), QString::fromLatin1(key)) : QString();
    };
    ConnDriver = conn("DRIVER");
    ConnServer = conn("SERVER");
    ConnUid = conn("UID");
    ConnPwd = conn("PWD");
    ConnDatabase = conn("DATABASE");
}

QString serverConnectionString()
{
    // The driver name is always braced, as driver names hold spaces.
    QString driver = ConnDriver;
    driver.replace(u'}', QStringLiteral("}}"));
    return QStringLiteral("Driver={%1};server=%2;uid=%3;pwd=%4;database=%5")
        .arg(driver, odbcValue(ConnServer), odbcValue(ConnUid), odbcValue(ConnPwd),
             odbcValue(ConnDatabase));
}

QString localDatabasePassword()
{
    const QString value = ReadIni(optionsFile(), QStringLiteral("local_database"), QStringLiteral("password"));
    return value.isEmpty() ? QString::fromLatin1(kDefaultLocalPassword) : value;
}

QString localDatabasePath()
{
    return ProgramFolder::file(QStringLiteral("data/Kerdu_2011.db"));
}

} // namespace Db
