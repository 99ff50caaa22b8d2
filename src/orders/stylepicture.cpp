/*
 * Copies pictures into the program's picture folder under a new name, and finds them again from a
 * stored path. CopyIn() reads the source fully before it touches the folder and returns an outcome
 * with either the new path or an error text. Resolve() looks by file name alone, so the folder
 * part of a stored path has no effect.
 */
#include "orders/stylepicture.h"

#include "core/guidcode.h"
#include "core/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>

namespace StylePicture {

namespace {

QString folder()
{
    return ProgramFolder::file(QStringLiteral("picture"));
}

// The stored path's last component, whichever separator it was written with.
QString lastComponent(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // Without a separator slash is -1 and the whole text is kept; "C:\pics\a.jpg" gives "a.jpg",
    // and a path ending in a separator gives an empty name.
    return path.mid(slash + 1);
}

Copy failed(const QString &error)
{
    return {Copy::Outcome::Failed, QString(), error};
}

} // namespace

QString Resolve(const QString &storedPath)
{
    const QString name = lastComponent(storedPath);
    if (name.isEmpty() || name == u"." || name == u"..")
        return QString();
    const QFileInfo file(QDir(folder()).filePath(name));
    return file.isFile() ? file.absoluteFilePath() : QString();
}

Copy CopyIn(const QString &source)
{
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull())
        return {Copy::Outcome::NotAPicture, QString(), reader.errorString()};

    QByteArray bytes;
    // A JPEG is copied byte for byte, which spares it a second lossy compression; decoding it
    // above only showed that it can be read as a picture. Other formats leave bytes empty and are
    // encoded as JPEG below.
    if (format == "jpeg" || format == "jpg") {
        QFile original(source);
        if (!original.open(QIODevice::ReadOnly))
            return failed(original.errorString());
        bytes = original.readAll();
        if (original.error() != QFileDevice::NoError)
            return failed(original.errorString());
    }

    if (!QDir().mkpath(folder()))
        return failed(QStringLiteral("无法建立文件夹 %1").arg(QDir::toNativeSeparators(folder())));
    const QString target = QDir(folder()).filePath(NewGuidCode() + QStringLiteral(".jpg"));
    // QSaveFile puts the file in place only at commit(), so an early return leaves no partial
    // picture under the target name.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return failed(out.errorString());
    if (!bytes.isEmpty()) {
        if (out.write(bytes) != bytes.size())
            return failed(out.errorString());
    } else {
        QImageWriter writer(&out, "jpeg");
        writer.setQuality(100);
        if (!writer.write(image))
            return failed(writer.errorString());
    }
    if (!out.commit())
        return failed(out.errorString());
    return {Copy::Outcome::Copied, QFileInfo(target).absoluteFilePath(), QString()};
}

} // namespace StylePicture
