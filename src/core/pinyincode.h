#pragma once

#include <QChar>
#include <QString>

// The pinyin code of a name: one character for each 16-bit unit of the name,
// the initial of a Chinese character, an ASCII letter in upper case, "0" for
// other double-byte characters of code page 936, or the unit itself.
QString PinyinCode(const QString &name);

// The code character of one unit of a name.
QChar PinyinInitial(QChar ch);
