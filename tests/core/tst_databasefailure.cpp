/*
 * Tests what the user reads when the database fails, and how often. The tests set up a
 * TestDatabase, cause a fault, run a statement through a DbScope and pass the resulting error to
 * ShowDatabaseFailure, while a MessageScript answers the box and records its text. Faults of the
 * connection or the file must be in place before the statement that is to meet them. The Db::Conn
 * settings, the local connection and the ConnectionLatch are shared by all the tests, so the latch
 * is reset before each run. The last two tests send key presses to a window, because a new user
 * action is what permits another connection attempt and another message.
 */
#include "support/datafixtures.h"
#include "support/fakeserver.h"
#include "support/lostserver.h"

#include "core/connectionlatch.h"
#include "core/databasefailure.h"
#include "core/inifile.h"
#include "core/programfolder.h"
#include "core/rowstream.h"
#include "platform/grid/rowblock.h"
#include "support/messagescript.h"
#include "support/readonlyfile.h"
#include "platform/useractions.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

namespace {

// What a failed statement shows: the box's text, or why there was none.
QString shownFailure(const DbResult &result)
{
    // A wrong number of boxes is returned as text, such as "<0 boxes>", so the caller's comparison
    // with the expected sentence fails and prints the count.
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    ShowDatabaseFailure(result);
    if (script.shown().size() != 1)
        return QStringLiteral("<%1 boxes>").arg(script.shown().size());
    return script.shown().at(0).text;
}

// Overwrites every page of the file after the first with other bytes.
bool damage(const QString &path)
{
    QFile file(path);
    // Three pages of 4096 bytes make 12288 bytes; a shorter file is refused, as it would leave too
    // little to overwrite.
    if (!file.open(QIODevice::ReadWrite) || file.size() < 3 * 4096)
        return false;
    const qint64 size = file.size();
    // The first 4096 bytes stay as they were. The damaged case expects another sentence than the
    // wrong key case, so the two must not look alike to the engine.
    file.seek(4096);
    QByteArray noise(int(size - 4096), '\0');
    // The pattern is fixed, so each run damages the file in the same way: the first bytes are 7,
    // 138 and 13 (2 * 131 + 7 = 269, less 256).
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 131 + 7) & 0xff);
    return file.write(noise) == noise.size();
}

// Both strings are searched for in the text shown to the user, so they must be too unusual to
// occur in a sentence by chance.
const QString LocalKeyText = QStringLiteral("vorlune-wrong-key-7Q");
const QString ServerPassword = QStringLiteral("vorlune-s3cret-pw");

} // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name ending in
// _data, which supplies its rows. Because Q_OBJECT stands in a source file, the .moc include at
// the end is needed for the class to link.
class DatabaseFailureTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row, not just once for each function. A connection
    // failure remembered from one row would otherwise keep the next from making its own attempt.
    void init() { ConnectionLatch::reset(); }

    void commonFailuresAreToldInOurWords_data();
    void commonFailuresAreToldInOurWords();

    void statementFailuresSayWhatFailed_data();
    void statementFailuresSayWhatFailed();

    void everyFailureTakesOneMessageForm_data();
    void everyFailureTakesOneMessageForm();

    void oneActionMakesOneConnectionAttempt();
    void oneActionShowsOneFailure_data() { addBackendColumn(); addBackendRows(); }
    void oneActionShowsOneFailure();
};

void DatabaseFailureTests::commonFailuresAreToldInOurWords_data()
{
    // The failure column is the key that the test's if-chain compares, and it can differ from the
    // row's name: the row "read-only file" carries "read-only". A row whose key has no branch
    // leaves the database intact, so the test stops at its check that the statement failed.
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("wrong key") << Backend::Local << "wrong key"
                               << "无法读取数据库文件：密码不正确或文件不是本系统的数据库，"
                                  "请检查 Options.ini 中 [local_database] 的 password 设置。";
    QTest::newRow("missing file") << Backend::Local << "missing file"
                                  << "找不到数据库文件，请检查程序文件夹下的 data\\Kerdu_2011.db 是否存在。";
    QTest::newRow("read-only file") << Backend::Local << "read-only"
                                    << "数据库文件是只读的，无法保存，请检查数据库文件及其文件夹的写入权限。";
    QTest::newRow("damaged file") << Backend::Local << "damaged"
                                  << "数据库文件已损坏，请用备份的数据库文件替换它。";
    QTest::newRow("server unreachable") << Backend::Server << "unreachable"
                                        << "无法连接数据库服务器，请检查 Options.ini 中的服务器地址、"
                                           "服务器是否已启动以及网络连接。";
    QTest::newRow("login refused") << Backend::Server << "login refused"
                                   << "数据库服务器拒绝登录，请检查 Options.ini 中的用户名、密码和数据库名称。";
    // Expects the same sentence as a refused login, which is why that sentence names the database
    // as well as the user name and password.
    QTest::newRow("database not on the server") << Backend::Server << "no database"
                                                << "数据库服务器拒绝登录，请检查 Options.ini 中的用户名、密码和数据库名称。";
    QTest::newRow("driver missing") << Backend::Server << "driver missing"
                                    << "找不到数据库驱动程序，请检查 Options.ini 中的 DRIVER 设置"
                                       "以及该驱动程序是否已安装。";
}

void DatabaseFailureTests::commonFailuresAreToldInOurWords()
{
    QFETCH(Backend, backend);
    QFETCH(QString, failure);
    QFETCH(QString, sentence);
    // The working database comes first, and each branch below then breaks one thing about it, so
    // the failure has a single cause.
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QString options = ProgramFolder::file(QStringLiteral("Options.ini"));
    QString statement = QStringLiteral("select * from user_table");

    if (failure == "wrong key") {
        // The connection is let go so that the scope below has to open the file with the password
        // just written; one already open would not notice the change.
        DbConnection::releaseLocal();
        WriteIni(options, QStringLiteral("local_database"), QStringLiteral("password"), LocalKeyText);
    } else if (failure == "missing file") {
        QVERIFY(makeDatabaseUnreachable(backend));
    } else if (failure == "read-only") {
        // Running as root, a file's mode does not stop writes; the engine
        // is told to refuse them instead, with the same failure.
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("PRAGMA query_only = 1")).failed());
        // The default select would succeed under query_only, so this case needs a statement that
        // writes. Setting user_name to itself changes no data even if it did run.
        statement = QStringLiteral("update user_table set user_name = user_name");
    } else if (failure == "damaged") {
        // The file is rewritten only after the connection is let go, so the next read comes from
        // the damaged pages and not from what an open connection still holds.
        DbConnection::releaseLocal();
        QVERIFY(damage(Db::localDatabasePath()));
    } else if (failure == "unreachable") {
        Db::ConnServer = db.folder() + QStringLiteral("/no-server-here");
    } else if (failure == "login refused") {
        Db::ConnUid = QStringLiteral("vorlune_nobody");
        // The refused password is the marker text, so the check at the end can tell whether a
        // password reached the message.
        Db::ConnPwd = ServerPassword;
    } else if (failure == "no database") {
        Db::ConnDatabase = QStringLiteral("vorlune_no_such_database");
        Db::ConnPwd = ServerPassword;
    } else if (failure == "driver missing") {
        Db::ConnDriver = QStringLiteral("Vorlune No Such Driver");
        Db::ConnPwd = ServerPassword;
    }

    // Opened only after the fault is in place. Whether the connection or the statement fails, the
    // error is read from the one DbResult.
    DbScope scope;
    const DbResult result = RunSql(scope, statement);
    QVERIFY(result.failed());
    const QString text = shownFailure(result);
    // Our sentence alone: no engine text, nothing to "do again" beside it.
    QCOMPARE(text, sentence);
    // The text already equals the sentence here, so these checks guard the table itself: a
    // sentence that contained a key or password would pass the comparison but fail now.
    QVERIFY2(!text.contains(LocalKeyText) && !text.contains(Db::localDatabasePassword()), qPrintable(text));
    QVERIFY2(!text.contains(ServerPassword), qPrintable(text));
    // ConnPwd outlives the test, so the marker is not left in it for the next one.
    Db::ConnPwd.clear();
}

void DatabaseFailureTests::statementFailuresSayWhatFailed_data()
{
    // An empty engine column means that the sentence must stand alone. Otherwise it names a piece
    // of the engine's message that must appear between our sentence and the closing request,
    // compared without regard to case.
    addBackendColumn();
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("engine");
    addBackendCase("constraint", QStringLiteral("constraint"), QStringLiteral("保存数据失败。"), QStringLiteral("unique"));
    addBackendCase("trigger", QStringLiteral("trigger"), QStringLiteral("删除数据失败。"), QStringLiteral("rejected"));
    addBackendCase("query", QStringLiteral("query"), QStringLiteral("读取数据失败。"), QStringLiteral("no_such_table"));
    // Local only, since the case works by changing the permissions of the database file and its
    // folder.
    QTest::newRow("read-only at commit local")
        << Backend::Local << QStringLiteral("read-only at commit")
        << QStringLiteral("数据库文件是只读的，无法保存，请检查数据库文件及其文件夹的写入权限。") << QString();
}

// One sentence of ours, the engine's first line, never its DETAIL line with
// the row's values, never the driver's own words.
void DatabaseFailureTests::statementFailuresSayWhatFailed()
{
    QFETCH(Backend, backend);
    QFETCH(QString, failure);
    QFETCH(QString, sentence);
    QFETCH(QString, engine);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // The name holds "secret-value", which the word list at the end forbids in the message. This
    // is how a leak of row contents would be noticed.
    QVERIFY(storeRows(QStringLiteral("jldw_table"), {{"{K}", "01", "米-secret-value"}}));
    const bool server = backend == Backend::Server;
    // Kept outside the block so that the scope and any transaction are finished before the box is
    // shown.
    QString error;
    {
        DbScope scope;
        if (failure == "constraint") {
            // The new row has another first value, "{L}" against "{K}", but the same jldw_id "01",
            // so it is this index that refuses it.
            QVERIFY(!RunSql(scope, QStringLiteral("create unique index jldw_unique on jldw_table (jldw_id)")).failed());
            const DbResult r = RunSql(scope, QStringLiteral("insert into jldw_table values (?, ?, ?)"),
                                      {QStringLiteral("{L}"), QStringLiteral("01"), QStringLiteral("米-secret-value")});
            QVERIFY(r.failed());
            error = r.errorText();
        } else if (failure == "trigger") {
            if (server) {
                // The exception's detail carries the row's name on purpose: PostgreSQL reports it
                // as a separate DETAIL line, which must not reach the user.
                QVERIFY(!RunSql(scope, QStringLiteral(
                                           "create function jldw_refuse() returns trigger language plpgsql as $$ begin "
                                           "raise exception 'rejected' using detail = 'row ' || old.jldw_name; end $$"))
                             .failed());
                QVERIFY(!RunSql(scope, QStringLiteral("create trigger jldw_refuse before delete on jldw_table "
                                                      "for each row execute function jldw_refuse()"))
                             .failed());
            } else {
                // SQLite has no detail field, so the trigger raises the bare message that the
                // engine column looks for.
                QVERIFY(!RunSql(scope, QStringLiteral("create trigger jldw_refuse before delete on jldw_table "
                                                      "begin select raise(fail, 'rejected'); end"))
                             .failed());
            }
            const DbResult r = RunSql(scope, QStringLiteral("delete from jldw_table"));
            QVERIFY(r.failed());
            error = r.errorText();
        } else if (failure == "query") {
            const DbResult r = RunSql(scope, QStringLiteral("select * from no_such_table"));
            QVERIFY(r.failed());
            error = r.errorText();
        } else {
            // The file and its folder become read-only between the change
            // and its commit.
            const QString path = Db::localDatabasePath();
            const QString folder = QFileInfo(path).absolutePath();
            // The update must succeed inside the open transaction before the permissions change;
            // otherwise the update would fail and the commit would not be what is tested.
            DbTransaction transaction(scope);
            QVERIFY(transaction.isActive());
            QVERIFY(!RunSql(scope, QStringLiteral("update jldw_table set jldw_id = ?"), {QStringLiteral("02")}).failed());
            QVERIFY(setReadOnly(path, true));
            // The folder matters as well as the file, because SQLite creates its journal beside
            // the database.
            QVERIFY(setReadOnly(folder, true));
            const bool committed = transaction.commit();
            // The error is read and the permissions are put back before the result is checked. A
            // failing QVERIFY leaves the function at once and would otherwise leave the folder
            // read-only.
            error = transaction.errorText();
            QVERIFY(setReadOnly(folder, false));
            QVERIFY(setReadOnly(path, false));
            QVERIFY(!committed);
        }
    }
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    ShowDatabaseFailure(error);
    QCOMPARE(script.shown().size(), 1);
    const QString text = script.shown().at(0).text;
    if (engine.isEmpty()) {
        QCOMPARE(text, sentence);
    } else {
        QVERIFY2(text.startsWith(sentence), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("，请重新操作！")), qPrintable(text));
        QVERIFY2(text.contains(engine, Qt::CaseInsensitive), qPrintable(text));
        // Makes sure that something stands between the two fixed parts. For a failed read both are
        // 7 characters long, so the text must have more than 14.
        QVERIFY2(text.size() > sentence.size() + QStringLiteral("，请重新操作！").size(), qPrintable(text));
    }
    // Checked for every case, including those where our sentence stands alone. The line break in
    // the list keeps the message to a single line.
    for (const char *word : {"DETAIL", "secret-value", "QODBC", "Unable to", "\n", "ERROR", "FATAL"})
        QVERIFY2(!text.contains(QString::fromUtf8(word)), qPrintable(text));
    // The failed commit must leave the old value: the update wrote "02", and a fresh scope must
    // still read "01".
    if (failure == "read-only at commit") {
        DbScope scope;
        DbResult rs = RunSql(scope, QStringLiteral("select jldw_id from jldw_table"));
        QVERIFY(rs && !rs->eof());
        QCOMPARE(rs->text(QStringLiteral("jldw_id")), QStringLiteral("01"));
    }
}

namespace {

// Its length is also used to cut the engine's part out of a message, so it must match the ending
// exactly, punctuation included.
const QString Again = QStringLiteral("，请重新操作！");

// What a list fill of the statement reports when it fails.
QString listFillError(const QString &sql)
{
    // read() ends the loop both at the end of the rows and on an error, so only failed()
    // afterwards tells the two apart. Taking the rows out after each read empties the block for
    // the next one.
    DbScope scope;
    RowStream rows(scope, sql);
    sheet::RowBlock block;
    while (rows.read(block, {0}))
        block.takeRows();
    return rows.failed() ? rows.errorText() : QStringLiteral("<the fill did not fail>");
}

// The one failure of the case, as the operation that met it reports it.
QString failureOf(const QString &failure, Backend backend)
{
    // Returns the error text of the case, or a note in angle brackets when the case could not be
    // set up. Such a note matches no expected message, so the test fails and shows which step went
    // wrong. Where a failure differs by backend, the server branch comes first and the branch
    // without that condition serves the local file.
    const bool server = backend == Backend::Server;
    if (failure == "lost server in a list fill") {
        // The caller stores 3000 rows for this case, so the loss is meant to come halfway, after
        // the fill has already taken rows.
        if (!loseServerAfterRows(QStringLiteral("jldw_table"), 1500))
            return QStringLiteral("<no view>");
        return listFillError(QStringLiteral("select jldw_name from jldw_table"));
    }
    if (failure == "refused statement")
        return RunSql(*std::make_unique<DbScope>(), QStringLiteral("select * from no_such_table")).errorText();
    if (failure == "refused statement in a list fill")
        return listFillError(QStringLiteral("select * from no_such_table"));
    if (failure == "lock time-out" && server) {
        // Another station holds the row; this one waits a short while only.
        DbScope holder;
        // This transaction is never committed here, so its row lock lasts until the function
        // returns. The second scope needs a connection of its own, or it would not have to wait.
        DbTransaction held(holder);
        if (RunSql(holder, QStringLiteral("update jldw_table set jldw_name = ?"), {QStringLiteral("占")}).failed())
            return QStringLiteral("<not held>");
        DbScope scope;
        DbTransaction waiting(scope);
        // PostgreSQL counts lock_timeout in milliseconds, and "set local" holds only within a
        // transaction, which is why the waiting transaction is opened first.
        if (RunSql(scope, QStringLiteral("set local lock_timeout = 300")).failed())
            return QStringLiteral("<no time-out>");
        return RunSql(scope, QStringLiteral("update jldw_table set jldw_name = ?"), {QStringLiteral("等")}).errorText();
    }
    if (failure == "lock time-out") {
        // Another connection to the file holds its write lock.
        QString error;
        // A separate connection is opened for the lock, since a connection does not block itself.
        const auto other = DbConnection::openFile(Db::localDatabasePath(), Db::localDatabasePassword(), false, &error);
        if (!other)
            return error;
        QSqlQuery hold(other->database());
        // "begin immediate" takes SQLite's write lock at once, without any change having to be
        // made first.
        if (!hold.exec(QStringLiteral("begin immediate")))
            return QStringLiteral("<not held>");
        DbScope scope;
        // The text is stored before the rollback, so the lock is still held while the update runs
        // and is given up before returning.
        const QString text =
            RunSql(scope, QStringLiteral("update jldw_table set jldw_name = ?"), {QStringLiteral("等")}).errorText();
        hold.exec(QStringLiteral("rollback"));
        return text;
    }
    if (failure == "full disk" && server) {
        // The server's disk as the engine reports it full.
        DbScope scope;
        // The function must exist before the trigger that names it. The errcode gives the
        // exception the code of a real full disk, so it can be recognised without filling one.
        for (const char *sql :
             {"create function jldw_full() returns trigger language plpgsql as $$ begin raise exception "
              "'could not extend file \"base/16384/16385\": No space left on device' using errcode = 'disk_full'; "
              "end $$",
              "create trigger jldw_full before insert on jldw_table for each row execute function jldw_full()"}) {
            if (RunSql(scope, QString::fromUtf8(sql)).failed())
                return QStringLiteral("<no trigger>");
        }
        return RunSql(scope, QStringLiteral("insert into jldw_table values (?, ?, ?)"),
                      {QStringLiteral("{F}"), QStringLiteral("02"), QStringLiteral("满")})
            .errorText();
    }
    if (failure == "full disk") {
        // The file may not grow by a page more.
        DbScope scope;
        DbResult pages = RunSql(scope, QStringLiteral("PRAGMA page_count"));
        if (!pages || pages->eof())
            return QStringLiteral("<no page count>");
        // The limit equals the present size: a file of 20 pages gets a limit of 20. Inserts can
        // then use only the space already inside the file.
        const QString limit = QStringLiteral("PRAGMA max_page_count = %1").arg(pages->field(0).toLongLong());
        pages->close();
        if (RunSql(scope, limit).failed())
            return QStringLiteral("<no limit>");
        // The character takes 3 bytes in UTF-8, so a name is about 6000 bytes, more than a
        // 4096-byte page. Free space in the file may still hold the first rows, hence up to 200
        // tries.
        const QString name(2000, QChar(u'满'));
        for (int i = 0; i < 200; ++i) {
            const DbResult r = RunSql(scope, QStringLiteral("insert into jldw_table values (?, ?, ?)"),
                                      {QStringLiteral("{F%1}").arg(i), QStringLiteral("02"), name});
            if (r.failed()) {
                // SQLite keeps max_page_count for the connection, so letting it go here and after
                // the loop keeps the limit from reaching later statements.
                DbConnection::releaseLocal();
                return r.errorText();
            }
        }
        DbConnection::releaseLocal();
        return QStringLiteral("<never full>");
    }
    return QStringLiteral("<unknown case>");
}

} // namespace

void DatabaseFailureTests::everyFailureTakesOneMessageForm_data()
{
    // With alone set, message is the whole text of the box; without it, message is only the
    // beginning.
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("alone");
    QTest::addColumn<QString>("message");
    // Where we know the case, our sentence alone.
    const QString lost = QStringLiteral("无法连接数据库服务器，请检查 Options.ini 中的服务器地址、"
                                        "服务器是否已启动以及网络连接。");
    const QString full = QStringLiteral("磁盘空间已满，无法保存，请腾出磁盘空间。");
    QTest::newRow("lost server in a list fill server") << Backend::Server << "lost server in a list fill" << true
                                                       << lost;
    QTest::newRow("lock time-out server") << Backend::Server << "lock time-out" << true
                                          << QStringLiteral("该记录正被其他用户使用，请稍后再操作。");
    // The wording differs from the server's because SQLite locks the whole file, while the server
    // locks the single record.
    QTest::newRow("lock time-out local") << Backend::Local << "lock time-out" << true
                                         << QStringLiteral("数据库文件正被其他程序使用，请稍后再操作。");
    QTest::newRow("full disk server") << Backend::Server << "full disk" << true << full;
    QTest::newRow("full disk local") << Backend::Local << "full disk" << true << full;
    // Otherwise what failed, the engine's first line and "do it again"
    // (the message column holds what comes before the engine's line).
    const QString read = QStringLiteral("读取数据失败。");
    addBackendCase("refused statement", QStringLiteral("refused statement"), false, read);
    addBackendCase("refused statement in a list fill", QStringLiteral("refused statement in a list fill"), false,
                   read);
}

void DatabaseFailureTests::everyFailureTakesOneMessageForm()
{
    QFETCH(Backend, backend);
    QFETCH(QString, failure);
    QFETCH(bool, alone);
    QFETCH(QString, message);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // A list long enough to come in several blocks.
    QList<QVariantList> rows;
    // One row is enough for the other cases, but it has to be there: an update that matches no row
    // would take no row lock. Row 7 of the long list is "{K7}", "0007", "单位7".
    const int count = failure == "lost server in a list fill" ? 3000 : 1;
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("{K%1}").arg(i), QStringLiteral("%1").arg(i, 4, 10, QChar(u'0')),
                     QStringLiteral("单位%1").arg(i)});
    QVERIFY(storeRows(QStringLiteral("jldw_table"), rows));

    const QString error = failureOf(failure, backend);
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    ShowDatabaseFailure(error);
    QCOMPARE(script.shown().size(), 1);
    const QString text = script.shown().at(0).text;
    // The box must show just what DatabaseFailureMessage makes of the error, so the last check
    // below can compare messages without opening a second box.
    QCOMPARE(text, DatabaseFailureMessage(error));
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    if (alone) {
        QCOMPARE(text, message);
        return;
    }
    QVERIFY2(text.startsWith(message) && text.endsWith(Again), qPrintable(text));
    // Cuts off both fixed parts to leave the engine's line. With 7 characters in each, a text of
    // 40 leaves 26.
    const QString engine = text.mid(message.size()).chopped(Again.size());
    QVERIFY2(engine.contains(QStringLiteral("no_such_table")), qPrintable(text));
    for (const char *word : {"ERROR", "FATAL", "Unable to", "QODBC", "\n"})
        QVERIFY2(!text.contains(QString::fromUtf8(word)), qPrintable(text));
    // A list fill says it in the same words as any other read.
    if (failure == "refused statement in a list fill")
        QCOMPARE(text, DatabaseFailureMessage(failureOf(QStringLiteral("refused statement"), backend)));
}

void DatabaseFailureTests::oneActionMakesOneConnectionAttempt()
{
    TestDatabase db(Backend::Server);
    REQUIRE_DATABASE(db);
    // Stands in for the server and counts the connection attempts, which the messages alone would
    // not reveal.
    FakeServer server(FakeServer::Kind::Closing);
    QVERIFY(server.isListening());
    Db::ConnServer = server.folder();
    // Receives the key presses that mark user actions, so it has to be on the screen before the
    // first one is sent.
    QLineEdit box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    MessageScript script;
    // Two answers for the whole test, one for each action that is expected to show a box.
    script.answer(MessageAnswer::Ok);
    script.answer(MessageAnswer::Ok);
    // One action: three scopes, one after the other.
    for (int i = 0; i < 3; ++i) {
        // Each round opens and closes its own scope, so nothing but the remembered failure holds
        // back a second attempt.
        DbScope scope;
        const DbResult result = RunSql(scope, QStringLiteral("select * from user_table"));
        QVERIFY(result.failed());
        ShowDatabaseFailure(result);
    }
    QCOMPARE(server.attempts(), 1);
    QCOMPARE(script.shown().size(), 1);

    // A key the user presses while the failure is shown belongs to it.
    {
        // While this object lives, the Return key counts as part of the message and not as a new
        // action. The statement after it must therefore fail without reaching the server, and the
        // count stays at 1.
        const UserActions::Aside aside;
        QTest::keyClick(&box, Qt::Key_Return);
    }
    {
        DbScope scope;
        QVERIFY(RunSql(scope, QStringLiteral("select * from user_table")).failed());
    }
    QCOMPARE(server.attempts(), 1);

    // The next key press is the next action, which tries again, once.
    QTest::keyClick(&box, Qt::Key_F5);
    for (int i = 0; i < 2; ++i) {
        DbScope scope;
        const DbResult result = RunSql(scope, QStringLiteral("select * from user_table"));
        QVERIFY(result.failed());
        ShowDatabaseFailure(result);
    }
    // Two more scopes add one attempt and one box, which brings both totals from 1 to 2.
    QCOMPARE(server.attempts(), 2);
    QCOMPARE(script.shown().size(), 2);
}

void DatabaseFailureTests::oneActionShowsOneFailure()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    const QString path = Db::localDatabasePath();
    const QString kept = db.folder() + QStringLiteral("/kept.db");
    // Remembered so that the server case can be undone later by putting the name back.
    const QString serverDatabase = Db::ConnDatabase;
    if (backend == Backend::Local) {
        // The file is renamed and not deleted, since the same database has to return later in the
        // test. The connection is let go first, so the next scope has to look for the file.
        DbConnection::releaseLocal();
        QVERIFY(QFile::rename(path, kept));
    } else {
        QVERIFY(makeDatabaseUnreachable(backend));
    }
    QLineEdit box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    MessageScript script;
    // A single answer for three failing rounds, as only the first of them may show a box.
    script.answer(MessageAnswer::Ok);
    for (int i = 0; i < 3; ++i) {
        DbScope scope;
        ShowDatabaseFailure(RunSql(scope, QStringLiteral("select * from user_table")));
    }
    QCOMPARE(script.shown().size(), 1);

    // Once the database is back, the user's next action reaches it.
    if (backend == Backend::Local)
        QVERIFY(QFile::rename(kept, path));
    else
        Db::ConnDatabase = serverDatabase;
    // The database is back already, but the key press is what begins a new action and ends the
    // hold of the earlier failure.
    QTest::keyClick(&box, Qt::Key_F5);
    DbScope scope;
    const DbResult result = RunSql(scope, QStringLiteral("select * from user_table"));
    QVERIFY2(result, qPrintable(result.errorText()));
}

QObject *makeDatabaseFailureTests()
{
    // Created without a parent, so whoever calls this has to delete it.
    return new DatabaseFailureTests;
}

#include "tst_databasefailure.moc"
