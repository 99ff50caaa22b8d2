/*
 * Gives a test its own temporary copy of the print files and points ProgramFolder at it, so that
 * what a test changes stays out of the source tree. The constructor copies first and sets the path
 * last; the destructor deletes the windows while that path still holds, then resets it. The
 * temporary directory, a member, goes after that.
 */
#pragma once

#include "core/programfolder.h"
#include "platform/windowregistry.h"
#include "printing/form003.h"
#include "printing/form9001.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A program folder of the test's own with the shipped print files: the
// templates in grid/, the samples and Basic_set.ini. Closes the print view
// and the settings dialog when it goes.
class PrintFolder
{
public:
    PrintFolder()
    {
        const QDir source(qEnvironmentVariable("VORLUNE_SOURCE_DIR"));
        QDir(m_dir.path()).mkpath(QStringLiteral("grid"));
        for (const char *name : {"scd.cel", "scd_tx.cel", "ylhztj.cel"})
            QFile::copy(source.filePath(QStringLiteral("grid/") + QLatin1String(name)),
                        m_dir.filePath(QStringLiteral("grid/") + QLatin1String(name)));
        // The samples come from grid/ but land at the top of the folder.
        for (const char *name : {"Sample.cel", "Sample.xml"})
            QFile::copy(source.filePath(QStringLiteral("grid/") + QLatin1String(name)), m_dir.filePath(QLatin1String(name)));
        QFile::copy(source.filePath(QStringLiteral("settings/Basic_set.ini")), m_dir.filePath(QStringLiteral("Basic_set.ini")));
        // QFile::copy carries permissions over, so a read-only source would leave a settings file
        // that refuses writing.
        for (const QString &file : QDir(m_dir.path()).entryList(QDir::Files))
            QFile(m_dir.filePath(file)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ProgramFolder::setPath(m_dir.path());
    }

    ~PrintFolder()
    {
        if (form9001 *view = WindowRegistry::find<form9001>()) {
            view->setBuilding(false);
            delete view;
        }
        delete WindowRegistry::find<Form003>();
        ProgramFolder::reset();
    }

    PrintFolder(const PrintFolder &) = delete;
    PrintFolder &operator=(const PrintFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // A file that can't be opened reads as empty bytes, just like an empty one.
    QByteArray read(const QString &name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};
