#pragma once

#include "core/setting.h"

#include <QString>

// The database kind and the server connection values, one set for the run.
// They are set from Options.ini when the program starts and never change
// afterwards. ConnPwd is used only inside the server connection string.
namespace Db {

inline constexpr Setting KindSetting{u"Options.ini", u"data_set", u"lx"};
inline constexpr Setting DriverSetting{u"Options.ini", u"conn", u"DRIVER"};
inline constexpr Setting ServerSetting{u"Options.ini", u"conn", u"SERVER"};
inline constexpr Setting UidSetting{u"Options.ini", u"conn", u"UID"};
inline constexpr Setting PwdSetting{u"Options.ini", u"conn", u"PWD"};
inline constexpr Setting DatabaseSetting{u"Options.ini", u"conn", u"DATABASE"};
// The shipped file is created with this password; a site that re-keys its
// file sets [local_database] password in Options.ini.
inline constexpr Setting LocalPasswordSetting{u"Options.ini", u"local_database", u"password", u"Kerdu@2011-local"};

inline QString DbKind;
inline QString ConnDriver;
inline QString ConnServer;
inline QString ConnUid;
inline QString ConnPwd;
inline QString ConnDatabase;

// DbKind "1" is the local database file; every other value the server.
bool isLocal();

// Reads [data_set] lx and, when it is "2", the five [conn] values of the
// program folder's Options.ini; any other kind leaves them empty.
void loadConnectionValues();

// The server as [conn] SERVER writes it: a host with an optional port,
// written "host,port" as ODBC users write it, or "host:port" ("[::1]:port"
// for an IPv6 address); a socket folder (a path) stays whole. Without a
// port the driver's default port is used. valid is false when a port is
// written but is not a number from 1 to 65535.
struct ServerAddress
{
    QString host;
    QString port;
    bool valid = true;
};
ServerAddress serverAddress(const QString &server);

// The server connection string with every value quoted by the ODBC rules,
// so that a ";" or "}" inside a value cannot add attributes; the port of
// ConnServer is an attribute of its own.
QString serverConnectionString();

// The password of the encrypted local database file, a setting.
QString localDatabasePassword();
QString localDatabasePath();

} // namespace Db
