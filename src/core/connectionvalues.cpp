#include "core/connectionvalues.h"
#include "core/programfolder.h"
#include "core/serversession.h"

namespace Db {

namespace {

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
    DbKind = ReadSetting(KindSetting);
    const bool server = DbKind == QLatin1String("2");
    const auto conn = [&](const Setting &setting) { return server ? ReadSetting(setting) : QString(); };
    ConnDriver = conn(DriverSetting);
    ConnServer = conn(ServerSetting);
    ConnUid = conn(UidSetting);
    ConnPwd = conn(PwdSetting);
    ConnDatabase = conn(DatabaseSetting);
}

QString serverConnectionString()
{
    // The driver name is always braced, as driver names hold spaces.
    QString driver = ConnDriver;
    driver.replace(u'}', QStringLiteral("}}"));
    // Selects read through a server cursor, 1000 rows a round trip, so a
    // long list never sits whole in the driver beside the grid.
    return QStringLiteral("Driver={%1};UseDeclareFetch=1;Fetch=1000;%2;server=%3;uid=%4;pwd=%5;database=%6")
        .arg(driver, ServerSession::linkOptions(), odbcValue(ConnServer), odbcValue(ConnUid), odbcValue(ConnPwd),
             odbcValue(ConnDatabase));
}

QString localDatabasePassword()
{
    return ReadSetting(LocalPasswordSetting);
}

QString localDatabasePath()
{
    return ProgramFolder::file(QStringLiteral("data/Kerdu_2011.db"));
}

} // namespace Db
