/*
 * Holds decoded pictures together with their original bytes in a hash by key. Files and raw bytes
 * both end up in addData(), which decodes before it stores, so bytes that fail to decode leave an
 * existing picture under that key untouched.
 */
#include "platform/grid/imagestore.h"

#include <QFile>

#include <algorithm>

namespace sheet {

bool ImageStore::add(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return addData(file.readAll(), key);
}

bool ImageStore::addData(const QByteArray &bytes, const QString &key)
{
    QImage image;
    if (!image.loadFromData(bytes))
        return false;
    m_entries.insert(key, Entry{image, bytes});
    return true;
}

void ImageStore::remove(const QString &key)
{
    m_entries.remove(key);
}

void ImageStore::clear()
{
    m_entries.clear();
}

// The pointer leads into the hash, so don't keep it across an add, remove or clear.
const QImage *ImageStore::image(const QString &key) const
{
    auto it = m_entries.constFind(key);
    return it == m_entries.constEnd() ? nullptr : &it->image;
}

QByteArray ImageStore::data(const QString &key) const
{
    return m_entries.value(key).bytes;
}

QStringList ImageStore::keys() const
{
    QStringList list = m_entries.keys();
    // QHash has no fixed order; sorting makes the list repeatable.
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace sheet
