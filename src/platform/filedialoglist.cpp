/*
 * Puts a proxy over a file dialog's model that writes file sizes and modification dates in the
 * default QLocale, and sizes the date and type columns to fit; other data passes through
 * unchanged.
 */
#include "platform/filedialoglist.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QTreeView>

#include <algorithm>

void FileDialogList::install(QFileDialog &dialog)
{
    // The dialog is the proxy's parent and so deletes it.
    dialog.setProxyModel(new FileDialogList(&dialog));
    auto *list = dialog.findChild<QTreeView *>();
    if (!list)
        return;
    const QFontMetrics metrics = list->fontMetrics();
    const QString margin = QStringLiteral("MM");
    // Day, month, hour and minute all have two digits here (28, 12, 22, 28), so padding or its
    // absence cannot make the sample too short.
    const QString longest = QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(22, 28)), QLocale::ShortFormat);
    list->header()->resizeSection(ModifiedColumn, metrics.horizontalAdvance(longest + margin));
    // Starting from the present width means the column can only grow.
    int type = list->header()->sectionSize(TypeColumn);
    const QMimeDatabase mimes;
    for (const char *name : {"x.xlsx", "x.csv", "x.html", "x.xml"}) {
        // MatchExtension goes by the name alone, so these files need not exist.
        const QString comment =
            mimes.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension).comment();
        type = std::max(type, metrics.horizontalAdvance(comment + margin));
    }
    list->header()->resizeSection(TypeColumn, type);
}

QVariant FileDialogList::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole)
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, not the proxy's.
    const QModelIndex source = mapToSource(index);
    if (index.column() == ModifiedColumn) {
        const QDateTime modified = files->lastModified(source);
        return modified.isValid() ? QLocale().toString(modified, QLocale::ShortFormat) : QString();
    }
    // Folders fall through to the model's own text.
    if (index.column() == SizeColumn && source.isValid() && !files->isDir(source))
        return QLocale().formattedDataSize(files->size(source));
    return QIdentityProxyModel::data(index, role);
}
