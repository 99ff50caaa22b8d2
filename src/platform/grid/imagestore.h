#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

namespace sheet {

// The pictures a sheet shows in its cells, by key. A picture is read when it
// is added, so it stays valid when its file goes, and its original bytes are
// kept for saving the sheet.
class ImageStore
{
public:
    // Reads the file now; a key already present gets the new picture.
    // A missing or unreadable file adds nothing and gives false.
    bool add(const QString &path, const QString &key);
    bool addData(const QByteArray &bytes, const QString &key);
    void remove(const QString &key);
    void clear();

    const QImage *image(const QString &key) const;
    QByteArray data(const QString &key) const;
    QStringList keys() const;

private:
    struct Entry {
        QImage image;
        QByteArray bytes;
    };
    QHash<QString, Entry> m_entries;
};

} // namespace sheet
