#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

// The file dialog's list as Qt's file model gives it, with the sizes and the
// dates in the program's locale: the model writes them in the system's,
// which on a station set up in English reads "1 bytes" and "27 Dec 2026".
class FileDialogList final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Gives a file dialog's list this model, its date column the width of
    // a date in this form and its type column the width of the types of
    // the files the program writes.
    static void install(QFileDialog &dialog);

    // QFileSystemModel's columns: name, size, type, date modified.
    static constexpr int SizeColumn = 1;
    static constexpr int TypeColumn = 2;
    static constexpr int ModifiedColumn = 3;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
