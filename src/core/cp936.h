#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Conversion between Unicode text and the Simplified Chinese code page 936
// (GBK), the code page of the INI files and of the pinyin codes, whatever the
// system's own code page is.
namespace Cp936 {

// A character the code page cannot represent becomes the single byte '?'.
QByteArray encode(QStringView text);
// A byte sequence that is not code page 936 becomes U+FFFD, one per byte.
QString decode(QByteArrayView bytes);

} // namespace Cp936
