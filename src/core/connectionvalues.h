#pragma once

#include <QString>

// The database kind and the server connection values, one set for the run.
// They are set from Options.ini when the program starts and never change
// afterwards. ConnPwd is used only inside the server connection string.
namespace Db {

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

// The server connection string with every value quoted by the ODBC rules,
// so that a ";" or "}" inside a value cannot add attributes.
QString serverConnectionString();

// The password of the encrypted local database file, a setting.
QString localDatabasePassword();
QString localDatabasePath();

} // namespace Db
