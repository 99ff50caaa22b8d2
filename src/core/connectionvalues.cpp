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

bool isPort(const QString &text)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}

} // namespace

ServerAddress serverAddress(const QString &server)
{
    const QString value = server.trimmed();
    if (value.startsWith(u'/'))
        return {value, {}, true};
    qsizetype split = value.lastIndexOf(u',');
    QString host;
    if (split >= 0) {
        host = value.left(split).trimmed();
    } else if (value.startsWith(u'[') && value.contains(QLatin1String("]:"))) {
        split = value.indexOf(QLatin1String("]:")) + 1;
        host = value.mid(1, split - 2);
    } else if (value.count(u':') == 1) {
        // More than one ":" is an IPv6 address without a port.
        split = value.indexOf(u':');
        host = value.left(split).trimmed();
    } else {
        return {value, {}, true};
    }
    const QString port = value.mid(split + 1).trimmed();
    return {host, port, isPort(port)};
}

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
    const ServerAddress address = serverAddress(ConnServer);
    // A port that is no port number is passed on as written, braced: the
    // connection is refused before it is tried (see DbConnection).
    const QString port = address.port.isEmpty() ? QString() : QStringLiteral(";port=") + odbcValue(address.port);
    return QStringLiteral("Driver={%1};UseDeclareFetch=1;Fetch=1000;%2;server=%3%4;uid=%5;pwd=%6;database=%7")
        .arg(driver, ServerSession::linkOptions(), odbcValue(address.host), port, odbcValue(ConnUid),
             odbcValue(ConnPwd), odbcValue(ConnDatabase));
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
