#pragma once

#include <QString>

// Settings in INI files written in code page 936. Section and key names are
// matched without regard to letter case. Nothing is cached: every read reads
// the file anew.

// The key's value with surrounding spaces removed, or the empty text when the
// file, section or key is missing. Only the first 127 bytes of the value's
// code page form are read.
QString ReadIni(const QString &file, const QString &section, const QString &key);

// Stores the first 128 characters of `value`, creating the file, section or
// key as needed and keeping every other line as it is. A write the system
// refuses is not reported; the file then keeps its old contents.
void WriteIni(const QString &file, const QString &section, const QString &key, const QString &value);

// The same read as ReadIni, under the name the login window uses.
QString GetIniValue(const QString &file, const QString &section, const QString &key);

// True when the file has the key in the section (whatever its value).
bool IniKeyExists(const QString &file, const QString &section, const QString &key);
