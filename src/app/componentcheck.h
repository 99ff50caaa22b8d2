#pragma once

#include <QString>
#include <QStringList>

// Makes sure the component files are in the component folder: each file of
// the list that the program folder's ocx folder has and the component folder
// lacks is copied there. A present file is never overwritten; a file the
// ocx folder lacks is skipped. A copy that fails is skipped too: the start
// goes on, and the failure is logged.
class ComponentCheck final
{
public:
    struct Result
    {
        QStringList copied;
        QStringList failed;
    };

    ComponentCheck() = delete;

    // The component files, in the order of the check.
    static const QStringList &files();
    static QString sourceFolder();
    // The component folder setting; relative folders lie in the program folder.
    static QString destinationFolder();

    static Result run();
};
