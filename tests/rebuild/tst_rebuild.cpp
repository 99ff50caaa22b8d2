// The build and the program folder it makes, built as scripts/run builds it
// from a copy of the source tree (the checkout and its build stay as they
// are): the user's database file and settings survive a rebuild whatever
// changed in the source, a deleted database file is made afresh, and the
// folder holds what the README lists, nothing more.

#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/inifile.h"
#include "core/programfolder.h"
#include "core/runsql.h"
#include "core/storedpassword.h"

#include "sourcetree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The same names serve in the program folder and in the source tree's settings folder.
const QStringList settingsFiles{"Options.ini", "base_set.ini", "Basic_set.ini"};

// A file that can't be read gives the same empty result as an empty file, so a caller comparing
// two results must rule out empty where that matters.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives true only when the file took the whole text; in append mode what it already holds stays in
// front.
bool append(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(text) == text.size();
}

// The names in the first column of the README's table of the program folder.
QStringList readmeProgramFolder(const QString &readme)
{
    const QString text = QString::fromUtf8(contents(readme));
    // The leading line break ties the match to the start of a line, so the same words inside a
    // paragraph don't count.
    const qsizetype section = text.indexOf(QStringLiteral("\n## Where things live"));
    if (section < 0)
        return {};
    static const QRegularExpression name(QStringLiteral("`([^`]+)`"));
    QStringList names;
    bool inTable = false;
    // Skips the line break with section + 1 and then the heading itself with mid(1), since the
    // heading starts with "## " and would end the loop on its first round.
    for (const QString &line : text.mid(section + 1).split(u'\n').mid(1)) {
        if (line.startsWith(QLatin1String("## ")))
            break;
        // Text between the heading and the table is passed over; after the table has begun, the
        // first line without a bar ends it.
        if (!line.startsWith(u'|')) {
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        // Part 0 is the empty text before the first bar, so part 1 is the first cell. A row such
        // as "| `a`, `b/` | text |" gives the names a and b/.
        const QString cell = line.section(u'|', 1, 1);
        for (const QRegularExpressionMatch &match : name.globalMatch(cell))
            names << match.captured(1);
    }
    return names;
}

// found stays false both when the query fails and when no such user exists.
struct Row
{
    bool found = false;
    QString password;
};

// Looks one user up in the database of the given folder. It points the process-wide program folder
// and database kind there for this one query and clears both again, so the caller must not rely on
// earlier values of them.
Row userRow(const QString &folder, const QString &name)
{
    Row row;
    ProgramFolder::setPath(folder);
    Db::DbKind = QStringLiteral("1");
    {
        // The inner block ends the result and the scope before the connection beneath them is
        // released.
        DbScope scope;
        DbResult rs = RunSql(scope, QStringLiteral("select * from user_table where user_name = ?"), {name});
        if (rs && !rs->eof()) {
            row.found = true;
            row.password = rs->text(QStringLiteral("user_password"));
        }
    }
    DbConnection::releaseLocal();
    ProgramFolder::reset();
    Db::DbKind.clear();
    return row;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and these tests build on one another: the
// rebuild test records the user's files and adds a seed row, and the last test looks for both.
// Moving a slot changes what the later ones find.
class BuildTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void programFolderHoldsWhatTheReadmeLists();
    void rebuildKeepsTheUsersDatabaseAndSettings();
    void initToolNeverReplacesAFile();
    void deletedDatabaseIsMadeAfreshFromTheSource();

private:
    QString source() const { return m_work.filePath(QStringLiteral("source")); }
    QString buildFolder() const { return QDir(source()).filePath(QStringLiteral("build")); }
    QString folder() const { return QDir(buildFolder()).filePath(QStringLiteral("bin")); }
    QString database() const { return QDir(folder()).filePath(QStringLiteral("data/Kerdu_2011.db")); }
    // Builds what scripts/run builds: the program and its folder.
    void build();
    void run(const QString &program, const QStringList &arguments);

    QTemporaryDir m_work{QStringLiteral(VORLUNE_BUILD_TEST_WORK "/copy-XXXXXX")};
    // Output of the latest run(), which the rebuild test searches for the recompiled file.
    QString m_log;
    // The settings files as the user left them, by name: filled in the rebuild test and compared
    // again after the database is made afresh.
    QMap<QString, QByteArray> m_userFiles;
};

// Runs a program to its end and fails the current test unless it exits normally with 0. A failing
// QVERIFY leaves only this function, so a caller with more to do must ask currentTestFailed()
// afterwards.
void BuildTests::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    QVERIFY2(process.waitForFinished(1500000), qPrintable(program));
    // Stored before the exit is checked, so that the failure message can quote the end of the
    // output.
    m_log = QString::fromLocal8Bit(process.readAll());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             qPrintable(arguments.join(u' ') + u'\n' + m_log.right(4000)));
}

void BuildTests::build()
{
    run(QStringLiteral(VORLUNE_CMAKE),
        {QStringLiteral("--build"), buildFolder(), QStringLiteral("--parallel"), QStringLiteral("4"),
         QStringLiteral("--target"), QStringLiteral("vorlune")});
}

void BuildTests::initTestCase()
{
    QVERIFY(m_work.isValid());
    const QDir from(qEnvironmentVariable("VORLUNE_SOURCE_DIR"));
    for (const QString &entry : sourceEntries)
        QVERIFY2(copyTree(from.filePath(entry), QDir(source()).filePath(entry)), qPrintable(entry));
    // The build folder inside the copy as build/ is inside the checkout, so
    // that ccache finds what the checkout's build compiled.
    run(QStringLiteral(VORLUNE_CMAKE), {QStringLiteral("-S"), source(), QStringLiteral("-B"), buildFolder(),
                                        QStringLiteral("-G"), QStringLiteral(VORLUNE_GENERATOR),
                                        QStringLiteral("-DCMAKE_BUILD_TYPE=" VORLUNE_BUILD_TYPE)});
    // Without this return the build would start in a folder whose configuration failed, and its
    // errors would bury the first one.
    if (QTest::currentTestFailed())
        return;
    build();
}

// Compares in both directions: first each listed name must exist, then each entry on disk must be
// accounted for.
void BuildTests::programFolderHoldsWhatTheReadmeLists()
{
    const QStringList listed = readmeProgramFolder(QDir(source()).filePath(QStringLiteral("README.md")));
    // A heading or table that was not found gives an empty list, and the loop below would then
    // pass without checking anything.
    QVERIFY2(listed.contains(QStringLiteral("vorlune")), qPrintable(listed.join(u' ')));

    const QDir root(folder());
    for (const QString &name : listed) {
        const QFileInfo entry(root.filePath(name));
        QVERIFY2(entry.exists(), qPrintable(name));
        // A name with a slash at its end stands for a folder in the README, one without it for a
        // file.
        QCOMPARE(entry.isDir(), name.endsWith(u'/'));
    }
    // Each entry is listed, lies in a listed folder, or holds a listed file.
    QStringList unlisted;
    QDirIterator it(folder(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // Folders get a slash too, so that names compare whole: "data/" is a prefix of "data/x.db"
        // but not of "database.txt".
        const QString name = root.relativeFilePath(entry.filePath()) + (entry.isDir() ? QStringLiteral("/") : QString());
        // If only "data/x.db" is listed, the folder "data/" is covered because it leads there,
        // while "data/y.db" is not. If "data/" itself is listed, both files are.
        const bool covered = std::any_of(listed.begin(), listed.end(), [&](const QString &l) {
            return l == name || (l.endsWith(u'/') && name.startsWith(l)) || (entry.isDir() && l.startsWith(name));
        });
        if (!covered)
            unlisted << name;
    }
    QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join(u' ')));
}

// Makes the folder the user's own, changes three kinds of source, builds again and expects the
// user's files byte for byte as before.
void BuildTests::rebuildKeepsTheUsersDatabaseAndSettings()
{
    // The user enters a record and makes the settings their own.
    ProgramFolder::setPath(folder());
    Db::DbKind = QStringLiteral("1");
    {
        DbScope scope;
        QVERIFY(!RunSql(scope,
                        QStringLiteral("insert into user_table (user_name, user_password, user_qx) values (?, ?, ?)"),
                        {QStringLiteral("王工"), QStringLiteral("x"), QStringLiteral("操作员")})
                     .failed());
    }
    // The connection is let go before the database file is read as bytes below, and the scope that
    // used it has ended by then.
    DbConnection::releaseLocal();
    const QDir root(folder());
    WriteIni(root.filePath(QStringLiteral("Options.ini")), QStringLiteral("print_view"),
             QStringLiteral("vendor_footer"), QStringLiteral("石材厂自用"));
    WriteIni(root.filePath(QStringLiteral("base_set.ini")), QStringLiteral("base_set"), QStringLiteral("bz_tj"),
             QStringLiteral("立方厘米"));
    WriteIni(root.filePath(QStringLiteral("Basic_set.ini")), QStringLiteral("print_set"),
             QStringLiteral("fx"), QStringLiteral("2"));
    ProgramFolder::reset();
    Db::DbKind.clear();
    for (const QString &name : settingsFiles) {
        m_userFiles[name] = contents(root.filePath(name));
        const QByteArray shipped = contents(QDir(source()).filePath(QStringLiteral("settings/") + name));
        // A settings file equal to the shipped one would prove nothing, since replacing it could
        // not be noticed.
        QVERIFY2(m_userFiles[name] != shipped, qPrintable(name));
    }
    const QByteArray database = contents(this->database());
    // Two unreadable files would both read as empty and compare equal later, so the first reading
    // must hold something.
    QVERIFY(!database.isEmpty());

    // The source changes: the database service, the shipped rows, a shipped
    // settings file.
    const QDir src(source());
    // Valid code that changes nothing at run time, but makes the file newer and so due for
    // compiling.
    QVERIFY(append(src.filePath(QStringLiteral("src/core/programfolder.cpp")),
                   "\nnamespace {\n[[maybe_unused]] const int changedSource = 1;\n}\n"));
    // This row would turn up if the build filled the database again; the last test expects it in
    // the new file.
    QVERIFY(append(src.filePath(QStringLiteral("data/seed.sql")),
                   "\nINSERT INTO user_table (user_name, user_password, user_qx) "
                   "VALUES ('seeded', '{hashed:1}', '操作员');\n"));
    QVERIFY(append(src.filePath(QStringLiteral("settings/Options.ini")), "[shipped]\r\nchanged=1\r\n"));

    build();
    if (QTest::currentTestFailed())
        return;
    // Shows that the build did take up the changed source, so the files below did not stay the
    // same merely because nothing ran.
    QVERIFY2(m_log.contains(QLatin1String("programfolder.cpp")), qPrintable(m_log.right(4000)));
    // Compared before userRow() opens the database, so that any difference comes from the build
    // alone.
    QVERIFY(contents(this->database()) == database);
    for (const QString &name : settingsFiles)
        QVERIFY2(contents(root.filePath(name)) == m_userFiles.value(name), qPrintable(name));
    QVERIFY(userRow(folder(), QStringLiteral("王工")).found);
    QVERIFY(!userRow(folder(), QStringLiteral("seeded")).found);
}

// Calls the tool directly on a folder that already has a database. It must refuse with exit code 1
// and a reason, leave the file's bytes alone and leave no .new file beside it.
void BuildTests::initToolNeverReplacesAFile()
{
    const QByteArray database = contents(this->database());
    QProcess tool;
    tool.start(QDir(buildFolder()).filePath(QStringLiteral("tools/vorlune-initdb")),
               {QStringLiteral("--local"), folder()});
    // Also false when the tool could not be started, so the exit code below comes from a real run.
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY2(tool.readAllStandardError().contains("never replaced"), "no reason given");
    QVERIFY(contents(this->database()) == database);
    QVERIFY(!QFileInfo::exists(this->database() + QStringLiteral(".new")));
}

// With the file gone the same build must make it again, this time from the seed file the rebuild
// test has extended.
void BuildTests::deletedDatabaseIsMadeAfreshFromTheSource()
{
    QVERIFY(QFile::remove(database()));
    build();
    if (QTest::currentTestFailed())
        return;

    // An encrypted file of the current shipped rows, with the initial
    // password hashed; the settings stay the user's.
    QVERIFY(!contents(database()).startsWith("SQLite format 3"));
    // The user's own record went with the deleted file, whereas the appended seed row arrives with
    // the new one.
    QVERIFY(!userRow(folder(), QStringLiteral("王工")).found);
    QVERIFY(userRow(folder(), QStringLiteral("seeded")).found);
    const Row admin = userRow(folder(), QStringLiteral("Admin"));
    QVERIFY(admin.found);
    // The stored text must have the hashed form and still match the initial password, so neither
    // plain text nor a hash of something else passes.
    QVERIFY2(StoredPassword::isHashed(admin.password), qPrintable(admin.password));
    QVERIFY(StoredPassword::matches(QStringLiteral("9517"), admin.password));
    const QDir root(folder());
    // These are the copies taken before the first rebuild, so the settings must have outlasted two
    // builds.
    for (const QString &name : settingsFiles)
        QVERIFY2(contents(root.filePath(name)) == m_userFiles.value(name), qPrintable(name));
}

// The class is known only in this file, so main.cpp gets its test object through this function.
QObject *makeBuildTests()
{
    return new BuildTests;
}

#include "tst_rebuild.moc"
