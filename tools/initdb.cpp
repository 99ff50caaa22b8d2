// vorlune-initdb --local FOLDER
//     Creates FOLDER/data/Kerdu_2011.db, encrypted with the local database
//     password setting of FOLDER/Options.ini (or its default). An existing
//     file is never replaced: the tool then fails and leaves it as it is.
// vorlune-initdb --server FOLDER [--replace]
//     Creates the shipped tables and rows in the server database that
//     FOLDER/Options.ini names ([data_set] lx=2 and the [conn] values).

#include "core/connectionvalues.h"
#include "core/databasesetup.h"
#include "core/dbconnection.h"
#include "core/programfolder.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "vorlune-initdb: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2 || (args.at(0) != QLatin1String("--local") && args.at(0) != QLatin1String("--server")))
        return fail(QStringLiteral("usage: vorlune-initdb --local FOLDER | --server FOLDER [--replace]"));

    ProgramFolder::setPath(args.at(1));
    QString error;
    if (args.at(0) == QLatin1String("--local")) {
        if (!DatabaseSetup::createLocalFile(Db::localDatabasePath(), Db::localDatabasePassword(), &error))
            return fail(error);
        return 0;
    }

    Db::loadConnectionValues();
    if (Db::isLocal())
        return fail(QStringLiteral("Options.ini does not name a server database"));
    auto connection = DbConnection::openServer(&error);
    if (!connection)
        return fail(error);
    if (!DatabaseSetup::prepare(connection->database(), args.contains(QStringLiteral("--replace")), &error))
        return fail(error);
    return 0;
}
