#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// What the source tree's top CMakeLists.txt builds from.
inline const QStringList sourceEntries{"CMakeLists.txt", "README.md", "bench",    "cmake", "data",
                                       "grid",           "settings",  "src",      "tests", "tools"};

// Copies a file or a folder with everything in it, hidden files included.
inline bool copyTree(const QString &from, const QString &to)
{
    if (QFileInfo(from).isFile())
        return QDir().mkpath(QFileInfo(to).absolutePath()) && QFile::copy(from, to);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!copyTree(entry.filePath(), QDir(to).filePath(entry.fileName())))
            return false;
    }
    return true;
}
