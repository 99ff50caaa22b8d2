#pragma once

#include <QString>

// The folder the program runs from: the executable's folder, with data/,
// grid/, picture/, Temp/ and the INI files beside it. Tests point it at a
// temporary folder of their own.
namespace ProgramFolder {

QString path();
// Full path of a file or folder inside the program folder.
QString file(const QString &relative);
void setPath(const QString &folder);
void reset();

} // namespace ProgramFolder
