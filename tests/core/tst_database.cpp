/*
 * Tests the database layer on both back ends, the local SQLite file and the PostgreSQL server. A
 * test with a backend column opens a TestDatabase for that back end and sends its statements
 * through RunSql on a DbScope; its row counts rest on the rows such a database starts with. Other
 * tests cover one back end only, or how Options.ini and the Db values choose and describe the
 * connection. Those values and the program folder are shared by the whole process, so tests that
 * set them without a TestDatabase put them back at the end.
 */
#include "support/datafixtures.h"
#include "support/testdatabase.h"

#include "core/preparedstatement.h"

#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/inifile.h"
#include "core/programfolder.h"
#include "core/runsql.h"
#include "core/storedpassword.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QTest>



namespace {

// Runs the statement in a scope of its own and returns the first field of the first row. A failed
// statement or an empty result gives -1, so an error can never pass for a count of 0.
qlonglong countRows(const QString &sql, const QVariantList &params = {})
{
    DbScope scope;
    DbResult rs = RunSql(scope, sql, params);
    if (!rs || rs->eof())
        return -1;
    return rs->field(0).toLongLong();
}

} // namespace

class DatabaseTests : public QObject
{
    Q_OBJECT

private slots:
    void statementKindFollowsTheFirstWord_data();
    void statementKindFollowsTheFirstWord();

    // Qt Test finds a data function by the test's name with _data added. Those that only choose
    // the back end are written here in place.
    void queryWithoutRowsIsAtEofAtOnce_data() { addBackendColumn(); addBackendRows(); }
    void queryWithoutRowsIsAtEofAtOnce();

    void deleteByUnknownValueChangesNothing_data() { addBackendColumn(); addBackendRows(); }
    void deleteByUnknownValueChangesNothing();

    void missingTableGivesNoResultAndRaisesNothing_data() { addBackendColumn(); addBackendRows(); }
    void missingTableGivesNoResultAndRaisesNothing();

    void selectStarFollowsTheTableColumnOrder_data() { addBackendColumn(); addBackendRows(); }
    void selectStarFollowsTheTableColumnOrder();

    void resultSetStaysUpdatableAfterOtherStatements_data() { addBackendColumn(); addBackendRows(); }
    void resultSetStaysUpdatableAfterOtherStatements();

    void nameWithApostropheIsInsertedFoundAndDeleted_data() { addBackendColumn(); addBackendRows(); }
    void nameWithApostropheIsInsertedFoundAndDeleted();

    void emptyTextIsStoredAsEmptyNeverNull_data();
    void emptyTextIsStoredAsEmptyNeverNull();

    void fieldWriteConvertsToTheColumnType_data() { addBackendColumn(); addBackendRows(); }
    void fieldWriteConvertsToTheColumnType();

    void textEqualsIsCaseSensitiveAndLikeIsNot_data() { addBackendColumn(); addBackendRows(); }
    void textEqualsIsCaseSensitiveAndLikeIsNot();

    void failedTransactionLeavesNothingWritten_data() { addBackendColumn(); addBackendRows(); }
    void failedTransactionLeavesNothingWritten();

    void committedTransactionKeepsEveryRow_data() { addBackendColumn(); addBackendRows(); }
    void committedTransactionKeepsEveryRow();

    void wrongLocalPasswordGivesNoResult();
    void missingLocalFileGivesNoResult();
    void unknownKindChoosesTheServerWithEmptyValues();
    void connectionValuesAreReadOnlyForTheServerKind();
    void quotedConnectionValuesCannotAddAttributes();
    void serverAddressGivesTheConnectionStringItsPort_data();
    void serverAddressGivesTheConnectionStringItsPort();
    void serverOnAPortOfItsOwnIsReached_data();
    void serverOnAPortOfItsOwnIsReached();
    void serverPasswordNeverAppearsInErrors();
    void shippedFileIsEncryptedAndHoldsTheShippedRows();
};

void DatabaseTests::emptyTextIsStoredAsEmptyNeverNull_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("road");
    for (const char *road : {"bound insert", "bound update", "prepared insert", "new row", "changed row"})
        addBackendCase(road, QString::fromLatin1(road));
}

// However an empty text reaches the database, as a null QString or as "",
// it is stored as "" on both back ends.
void DatabaseTests::emptyTextIsStoredAsEmptyNeverNull()
{
    QFETCH(Backend, backend);
    QFETCH(QString, road);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    // The row starts with both texts filled. It can therefore meet the last check only on the
    // roads that overwrite it, bound update and changed row; on the others the new row {N} has to.
    QVERIFY(storeRows(QStringLiteral("jldw_table"), {{"{K}", "01", "米"}}));
    // The two compare equal as QStrings, but isNull() is true for the first and false for the
    // second, and a null one could end up as SQL null.
    const QString nothing;
    const QString empty = QStringLiteral("");
    DbScope scope;
    if (road == "bound insert") {
        QVERIFY(!RunSql(scope, QStringLiteral("insert into jldw_table (jldw_code, jldw_id, jldw_name) values (?, ?, ?)"),
                        {QStringLiteral("{N}"), nothing, empty}).failed());
    } else if (road == "bound update") {
        QVERIFY(!RunSql(scope, QStringLiteral("update jldw_table set jldw_id = ?, jldw_name = ?"), {nothing, empty})
                     .failed());
    } else if (road == "prepared insert") {
        PreparedStatement insert(scope, QStringLiteral("insert into jldw_table (jldw_code, jldw_id, jldw_name) values (?, ?, ?)"));
        QVERIFY2(insert.run({QStringLiteral("{N}"), nothing, QVariant(nothing)}), qPrintable(insert.errorText()));
    } else {
        DbResult rs = RunSql(scope, QStringLiteral("select * from jldw_table"));
        QVERIFY(rs);
        // Only the new row calls addNew(). For the changed row the writes below go to the current
        // row, the first one of the select.
        if (road == "new row") {
            QVERIFY(rs->addNew());
            QVERIFY(rs->setField(QStringLiteral("jldw_code"), QStringLiteral("{N}")));
        }
        QVERIFY(rs->setField(QStringLiteral("jldw_id"), nothing));
        QVERIFY(rs->setField(QStringLiteral("jldw_name"), QVariant(nothing)));
        QVERIFY2(rs->update(), qPrintable(rs->errorText()));
    }
    // The first check looks for nulls in the whole table; the second shows that the empty texts
    // really were written, since a write that did nothing would pass the first.
    QCOMPARE(countRows(QStringLiteral("select count(*) from jldw_table where jldw_id is null or jldw_name is null")), 0);
    QVERIFY(countRows(QStringLiteral("select count(*) from jldw_table where jldw_id = '' and jldw_name = ''")) >= 1);
}

void DatabaseTests::statementKindFollowsTheFirstWord_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("action");
    QTest::newRow("delete") << "delete from hs_table where hs_dw1 = ?" << true;
    QTest::newRow("upper-case insert") << "INSERT INTO x VALUES (1)" << true;
    QTest::newRow("mixed-case update") << "UpDate x set a = 1" << true;
    QTest::newRow("select") << "select * from user_table" << false;
    QTest::newRow("leading spaces") << "   select * from user_table" << false;
    // Only a space ends the first word. Here the word is "delete\tfrom", which is no known action,
    // so the statement counts as a query.
    QTest::newRow("tab does not end the word") << "delete\tfrom x" << false;
    QTest::newRow("line break does not end the word") << "delete\nfrom x" << false;
    // Anything but the known action words is a query, even a statement that returns no rows.
    QTest::newRow("create is a query") << "create table t (a text)" << false;
}

void DatabaseTests::statementKindFollowsTheFirstWord()
{
    QFETCH(QString, sql);
    QFETCH(bool, action);
    QCOMPARE(isActionStatement(sql), action);
}

void DatabaseTests::queryWithoutRowsIsAtEofAtOnce()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from user_table where user_name = ?"),
                         {QStringLiteral("nobody")});
    QVERIFY(rs);
    QVERIFY(!rs.failed());
    QVERIFY(rs->eof());
    QCOMPARE(rs->recordCount(), 0);
    // The columns are known although no row came back, which is what lets addNew() work on an
    // empty result.
    QCOMPARE(rs->fieldCount(), 3);
    rs->close();
}

void DatabaseTests::deleteByUnknownValueChangesNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    const qlonglong before = countRows(QStringLiteral("select count(*) from hs_table"));
    // Without rows to lose, the comparison at the end would prove nothing; this also rules out the
    // -1 of a failed count.
    QVERIFY(before > 0);
    DbScope scope;
    DbResult result = RunSql(scope, QStringLiteral("delete from hs_table where hs_dw1 = ?"),
                             {QStringLiteral("{00000000-0000-0000-0000-000000000000}")});
    // An action statement has no record set, so its result is false even on success. Only failed()
    // tells success from an error, and callers that delete, insert or update have to ask that.
    QVERIFY(!result);
    QVERIFY(!result.failed());
    QCOMPARE(countRows(QStringLiteral("select count(*) from hs_table")), before);
}

void DatabaseTests::missingTableGivesNoResultAndRaisesNothing()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from no_such_table"));
    QVERIFY(!rs);
    QVERIFY(rs.failed());
    // The caller gets the failure as a state and a text, not as an exception, so it has to look at
    // one of them before using the result.
    QVERIFY(!rs.errorText().isEmpty());
    // The scope stays usable after a failed statement.
    QVERIFY(RunSql(scope, QStringLiteral("select * from dot_set")));
}

void DatabaseTests::selectStarFollowsTheTableColumnOrder()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    DbScope scope;
    // One 斤 is 500 克. The pair of units picks a single row, which the end of the test relies on.
    DbResult rs = RunSql(scope, QStringLiteral("select * from hs_table where hs_dw1 = ? and hs_dw2 = ?"),
                         {QStringLiteral("斤"), QStringLiteral("克")});
    QVERIFY(rs);
    QVERIFY(!rs->eof());
    QCOMPARE(rs->fieldName(0).toLower(), QStringLiteral("hs_dw1"));
    QCOMPARE(rs->field(0).toString(), QStringLiteral("斤"));
    QCOMPARE(rs->field(1).toString(), QStringLiteral("克"));
    QCOMPARE(rs->field(2).typeId(), QMetaType::Double);
    QCOMPARE(rs->field(2).toDouble(), 500.0);
    // Field names are found whatever their case; the column itself is hs_sl2.
    QCOMPARE(rs->field(QStringLiteral("HS_SL2")).toDouble(), 500.0);
    rs->moveNext();
    QVERIFY(rs->eof());
    // Past the last row a field gives an invalid variant, not the value of the row just left.
    QVERIFY(!rs->field(0).isValid());
}

void DatabaseTests::resultSetStaysUpdatableAfterOtherStatements()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    DbScope scope;
    // This record set stays open while the loop sends six other statements through the same scope,
    // and it must still know its table, columns and rows afterwards.
    DbResult users = RunSql(scope, QStringLiteral("select * from user_table"));
    QVERIFY(users);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(RunSql(scope, QStringLiteral("select * from hs_table")));
        QVERIFY(!RunSql(scope, QStringLiteral("delete from hs_table where hs_dw1 = ?"), {QStringLiteral("x")}).failed());
    }
    QVERIFY(users->addNew());
    QVERIFY(users->setField(QStringLiteral("user_name"), QStringLiteral("张三")));
    // Position 1 is user_password; fields may be written by position or by name within one row.
    QVERIFY(users->setField(1, QStringLiteral("pw")));
    QVERIFY(users->setField(QStringLiteral("user_qx"), QStringLiteral("操作员")));
    QVERIFY2(users->update(), qPrintable(users->errorText()));

    // A changed row is written back by its original values.
    QVERIFY(users->setField(QStringLiteral("user_password"), QStringLiteral("pw2")));
    // The added row stays current after its first update(), so this one changes its password from
    // "pw" to "pw2" and adds nothing. The count at the end is therefore 2: Admin and 张三.
    QVERIFY2(users->update(), qPrintable(users->errorText()));
    users->close();

    DbResult check = RunSql(scope, QStringLiteral("select user_password, user_qx from user_table where user_name = ?"),
                            {QStringLiteral("张三")});
    QVERIFY(check && !check->eof());
    QCOMPARE(check->text(QStringLiteral("user_password")), QStringLiteral("pw2"));
    QCOMPARE(check->text(QStringLiteral("user_qx")), QStringLiteral("操作员"));
    QCOMPARE(countRows(QStringLiteral("select count(*) from user_table")), 2);
}

void DatabaseTests::nameWithApostropheIsInsertedFoundAndDeleted()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    // Apostrophe, quotation marks, semicolon and the comment sign would each change a statement if
    // the name were joined into its text. It has to arrive as a value, both as a bound parameter
    // and through the statement that update() makes.
    const QString name = QStringLiteral("O'Brien's \"stone\"; --");
    {
        // The block ends the scope before countRows() opens its own, so the row is looked for from
        // outside the scope that wrote it.
        DbScope scope;
        DbResult rs = RunSql(scope, QStringLiteral("select * from user_table where user_name = ?"), {name});
        QVERIFY(rs && rs->eof());
        QVERIFY(rs->addNew());
        QVERIFY(rs->setField(0, name));
        QVERIFY(rs->update());
    }
    QCOMPARE(countRows(QStringLiteral("select count(*) from user_table where user_name = ?"), {name}), 1);
    {
        DbScope scope;
        DbResult rs = RunSql(scope, QStringLiteral("select * from user_table where user_name = ?"), {name});
        QVERIFY(rs && !rs->eof());
        QCOMPARE(rs->text(QStringLiteral("user_name")), name);
        QVERIFY(!RunSql(scope, QStringLiteral("delete from user_table where user_name = ?"), {name}).failed());
    }
    QCOMPARE(countRows(QStringLiteral("select count(*) from user_table where user_name = ?"), {name}), 0);
    // Admin is still there, so the delete met only the row with the odd name.
    QCOMPARE(countRows(QStringLiteral("select count(*) from user_table")), 1);
}

void DatabaseTests::fieldWriteConvertsToTheColumnType()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from hs_table"));
    QVERIFY(rs);
    QVERIFY(rs->addNew());
    QVERIFY(rs->setField(0, 12));                           // a number into a text column
    QVERIFY(rs->setField(1, QStringLiteral("立方分米")));
    QVERIFY(rs->setField(2, QStringLiteral(" 0.25 ")));     // text into a double column
    QVERIFY(!rs->setField(2, QStringLiteral("abc")));      // refused, value kept
    // The refused "abc" does not spoil the row: it is stored with the 0.25 written before it.
    QVERIFY(rs->update());

    // The number 12 is found again as the text "12", without decimals or blanks.
    DbResult check = RunSql(scope, QStringLiteral("select * from hs_table where hs_dw1 = ?"), {QStringLiteral("12")});
    QVERIFY(check && !check->eof());
    QCOMPARE(check->field(0).typeId(), QMetaType::QString);
    QCOMPARE(check->field(2).typeId(), QMetaType::Double);
    QCOMPARE(check->field(2).toDouble(), 0.25);

    DbResult dots = RunSql(scope, QStringLiteral("select * from dot_set"));
    QVERIFY(dots && !dots->eof());
    QCOMPARE(dots->field(0).typeId(), QMetaType::LongLong);
    // A double goes into an integer column as a whole number: 3.0 is stored as 3.
    QVERIFY(dots->setField(QStringLiteral("dot_sl"), 3.0));
    QVERIFY(dots->update());
    // The helper returns the first field, whatever it is; here that is the value of dot_sl and not
    // a number of rows.
    QCOMPARE(countRows(QStringLiteral("select dot_sl from dot_set")), 3);
}

void DatabaseTests::textEqualsIsCaseSensitiveAndLikeIsNot()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    QCOMPARE(countRows(QStringLiteral("select count(*) from user_table where user_name = ?"), {QStringLiteral("admin")}), 0);
    QCOMPARE(countRows(QStringLiteral("select count(*) from user_table where user_name = ?"), {QStringLiteral("Admin")}), 1);
    // SQLite's LIKE ignores the case of ASCII letters, while PostgreSQL's own LIKE does not. Both
    // back ends must find "Admin" by "%DM%", so the server's statement cannot run with its plain
    // LIKE.
    QCOMPARE(countRows(QStringLiteral("select count(*) from user_table where user_name like ?"), {QStringLiteral("%DM%")}), 1);
    // The keyword may be in upper case too. Six rows fit three units of volume, each converted
    // into the two others.
    QCOMPARE(countRows(QStringLiteral("select count(*) from hs_table where hs_dw1 LIKE ?"), {QStringLiteral("%立方%")}), 6);
}

void DatabaseTests::failedTransactionLeavesNothingWritten()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    {
        DbScope scope;
        // Declared after the scope and so destroyed before it: the rollback runs while the scope
        // still exists.
        DbTransaction transaction(scope);
        QVERIFY2(transaction.isActive(), qPrintable(transaction.errorText()));
        DbResult rs = RunSql(scope, QStringLiteral("select * from user_table"));
        QVERIFY(rs);
        QVERIFY(rs->addNew());
        QVERIFY(rs->setField(0, QStringLiteral("half-way")));
        QVERIFY(rs->update());
        QVERIFY(!RunSql(scope, QStringLiteral("delete from hs_table where hs_dw1 = ?"), {QStringLiteral("克")}).failed());
        // PostgreSQL refuses further work in a transaction once a statement has failed, whereas
        // SQLite goes on. Rolling back the whole leaves the same state on both.
        QVERIFY(RunSql(scope, QStringLiteral("insert into no_such_table values (1)")).failed());
        // Going out of scope without commit rolls everything back.
    }
    QCOMPARE(countRows(QStringLiteral("select count(*) from user_table")), 1);
    // The three 克 rows deleted above are back. Both counts use new scopes, so they see what is
    // really stored.
    QCOMPARE(countRows(QStringLiteral("select count(*) from hs_table where hs_dw1 = ?"), {QStringLiteral("克")}), 3);
}

void DatabaseTests::committedTransactionKeepsEveryRow()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    {
        DbScope scope;
        DbTransaction transaction(scope);
        QVERIFY(transaction.isActive());
        DbResult rs = RunSql(scope, QStringLiteral("select * from user_table"));
        for (const char *name : {"甲", "乙"}) {
            QVERIFY(rs->addNew());
            QVERIFY(rs->setField(0, QString::fromUtf8(name)));
            QVERIFY(rs->update());
        }
        // Without this call the end of the block would roll both rows back.
        QVERIFY(transaction.commit());
    }
    // Admin and the two rows added one after the other through the same record set.
    QCOMPARE(countRows(QStringLiteral("select count(*) from user_table")), 3);
}

void DatabaseTests::wrongLocalPasswordGivesNoResult()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    // Only the ini value changes, with no call to release or reload anything. The next statement
    // must notice it and not be answered by a connection opened with the former password.
    WriteIni(ProgramFolder::file(QStringLiteral("Options.ini")), QStringLiteral("local_database"),
             QStringLiteral("password"), QStringLiteral("not-the-password"));

    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from user_table"));
    QVERIFY(!rs);
    QVERIFY(rs.failed());
    // A delete gives a false result even when it works, so failed() is what counts here.
    QVERIFY(RunSql(scope, QStringLiteral("delete from user_table where user_name = ?"), {QStringLiteral("Admin")}).failed());

    // With the right password again the file is intact.
    WriteIni(ProgramFolder::file(QStringLiteral("Options.ini")), QStringLiteral("local_database"),
             QStringLiteral("password"), QString());
    // A count of 1 also shows that the delete above did not reach the file; if the file still did
    // not open, the helper would return -1.
    QCOMPARE(countRows(QStringLiteral("select count(*) from user_table")), 1);
}

void DatabaseTests::missingLocalFileGivesNoResult()
{
    TestDatabase db(Backend::Local);
    REQUIRE_DATABASE(db);
    // The kept connection has to go first. While it is open, Windows refuses to remove the file,
    // and other systems would let the connection go on reading a file that no longer has a name.
    DbConnection::releaseLocal();
    QVERIFY(QFile::remove(Db::localDatabasePath()));

    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from user_table"));
    // SQLite by default creates a database file that is missing, which would turn a lost file into
    // an empty one. The select has to fail instead.
    QVERIFY(!rs);
    QVERIFY(rs.failed());
    // Nothing is created in its place.
    QVERIFY(!QFile::exists(Db::localDatabasePath()));
}

void DatabaseTests::unknownKindChoosesTheServerWithEmptyValues()
{
    QTemporaryDir folder;
    // The path is set before anything is written, because ProgramFolder::file() builds the name of
    // Options.ini from it.
    ProgramFolder::setPath(folder.path());
    const QString options = ProgramFolder::file(QStringLiteral("Options.ini"));
    WriteIni(options, QStringLiteral("data_set"), QStringLiteral("lx"), QStringLiteral("3"));
    WriteIni(options, QStringLiteral("conn"), QStringLiteral("DRIVER"), QStringLiteral("PostgreSQL Unicode"));
    WriteIni(options, QStringLiteral("conn"), QStringLiteral("DATABASE"), QStringLiteral("postgres"));

    Db::loadConnectionValues();
    QCOMPARE(Db::DbKind, QStringLiteral("3"));
    QVERIFY(!Db::isLocal());
    // The file does hold a driver and a database, but kind 3 does not read them, so the values
    // stay empty.
    QVERIFY(Db::ConnDriver.isEmpty());
    QVERIFY(Db::ConnDatabase.isEmpty());

    DbScope scope;
    QVERIFY(scope.isServer());
    // With empty values no connection can be made, and that has to surface as an ordinary failed
    // result with a text.
    DbResult rs = RunSql(scope, QStringLiteral("select * from user_table"));
    QVERIFY(!rs);
    QVERIFY(rs.failed());
    QVERIFY(!rs.errorText().isEmpty());

    // Without Options.ini the kind is empty, which is the server too.
    QVERIFY(QFile::remove(options));
    // The values are kept in Db variables, so a change to the file shows only after loading again.
    Db::loadConnectionValues();
    QVERIFY(Db::DbKind.isEmpty());
    QVERIFY(!Db::isLocal());
    ProgramFolder::reset();
    Db::DbKind.clear();
}

void DatabaseTests::connectionValuesAreReadOnlyForTheServerKind()
{
    QTemporaryDir folder;
    ProgramFolder::setPath(folder.path());
    const QString options = ProgramFolder::file(QStringLiteral("Options.ini"));
    WriteIni(options, QStringLiteral("data_set"), QStringLiteral("lx"), QStringLiteral("2"));
    // Each key gets a value made from its own name, UID for example "uid-value", so two values
    // read into the wrong variables would show.
    const QStringList keys{"DRIVER", "SERVER", "UID", "PWD", "DATABASE"};
    for (const QString &key : keys)
        WriteIni(options, QStringLiteral("conn"), key, key.toLower() + QStringLiteral("-value"));

    Db::loadConnectionValues();
    QCOMPARE(Db::DbKind, QStringLiteral("2"));
    QCOMPARE(Db::ConnDriver, QStringLiteral("driver-value"));
    QCOMPARE(Db::ConnServer, QStringLiteral("server-value"));
    QCOMPARE(Db::ConnUid, QStringLiteral("uid-value"));
    QCOMPARE(Db::ConnPwd, QStringLiteral("pwd-value"));
    QCOMPARE(Db::ConnDatabase, QStringLiteral("database-value"));

    // The conn section stays in the file. Changing to the local kind must empty the values loaded
    // for the server and not merely leave them unread.
    WriteIni(options, QStringLiteral("data_set"), QStringLiteral("lx"), QStringLiteral("1"));
    Db::loadConnectionValues();
    QVERIFY(Db::isLocal());
    QVERIFY(Db::ConnDriver.isEmpty());
    QVERIFY(Db::ConnPwd.isEmpty());
    ProgramFolder::reset();
    Db::DbKind.clear();
}

void DatabaseTests::quotedConnectionValuesCannotAddAttributes()
{
    TestDatabase db(Backend::Server);
    REQUIRE_DATABASE(db);
    // Keeps the name of the real test database, needed first as part of the password and later to
    // connect again.
    const QString target = Db::ConnDatabase;

    // A password that tries to switch the database stays one value.
    Db::ConnDatabase = QStringLiteral("vorlune_no_such_database");
    // Inside braces a closing brace is written twice, so the password becomes {x}};database={...}.
    // Were it written once, it would end the value, and the rest would count as a database
    // attribute naming the real database. The connection would then succeed, although ConnDatabase
    // names one that does not exist.
    Db::ConnPwd = QStringLiteral("x};database={") + target;
    QVERIFY(Db::serverConnectionString().contains(QStringLiteral("pwd={x}};database={")));
    {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("select * from user_table")));
    }

    // A value with ";" reaches the server whole: the trust login ignores
    // the password, so the connection succeeds.
    Db::ConnDatabase = target;
    Db::ConnPwd = QStringLiteral("a;database=postgres");
    // The value with ";" is put in braces, while the plain database name is written without them
    // and comes last.
    QVERIFY(Db::serverConnectionString().endsWith(QStringLiteral("pwd={a;database=postgres};database=") + target));
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from user_table"));
    QVERIFY2(rs, qPrintable(rs.errorText()));
    Db::ConnPwd.clear();
}

void DatabaseTests::serverAddressGivesTheConnectionStringItsPort_data()
{
    QTest::addColumn<QString>("server");
    // The expected piece runs on to "uid=", so anything extra between the address and the next
    // attribute makes the case fail.
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("valid");

    QTest::newRow("host") << "db.workshop" << "server=db.workshop;uid=" << true;
    QTest::newRow("host,port") << "db.workshop,5433" << "server=db.workshop;port=5433;uid=" << true;
    QTest::newRow("host:port") << "10.0.0.7:6543" << "server=10.0.0.7;port=6543;uid=" << true;
    QTest::newRow("host , port, spaced") << "db.workshop , 5433" << "server=db.workshop;port=5433;uid=" << true;
    // Several colons without brackets belong to the address, so none of them starts a port. With a
    // port the brackets are needed, and they are left out of the server value.
    QTest::newRow("IPv6") << "fe80::1" << "server=fe80::1;uid=" << true;
    QTest::newRow("[IPv6]:port") << "[fe80::1]:5433" << "server=fe80::1;port=5433;uid=" << true;
    QTest::newRow("socket folder") << "/tmp/vorlune-pg.x1" << "server=/tmp/vorlune-pg.x1;uid=" << true;
    // A leading slash makes the whole text a folder, so neither the comma nor the colon splits off
    // a port.
    QTest::newRow("socket folder with , and :")
        << "/srv/pg,a:b" << "server=/srv/pg,a:b;uid=" << true;
    // The comma splits first, then each part is quoted by itself: the host contains ";" and gets
    // braces, the port 5433 does not.
    QTest::newRow("host with ; before the port")
        << "db;uid=admin,5433" << "server={db;uid=admin};port=5433;uid=" << true;
    QTest::newRow("port with ;") << "db,5433;uid=admin" << "server=db;port={5433;uid=admin};uid=" << false;
    // A wrong port is still written into the connection string; that it is wrong is reported only
    // by serverAddress().valid.
    QTest::newRow("port not a number") << "db,abc" << "server=db;port=abc;uid=" << false;
    QTest::newRow("port 0") << "db:0" << "server=db;port=0;uid=" << false;
    // The highest port is 65535, so this is the first number beyond the range.
    QTest::newRow("port too high") << "db,65536" << "server=db;port=65536;uid=" << false;
    // A comma with nothing after it writes no port attribute, yet the address counts as invalid
    // and not as a host alone.
    QTest::newRow("port left out") << "db," << "server=db;uid=" << false;
}

void DatabaseTests::serverAddressGivesTheConnectionStringItsPort()
{
    QFETCH(QString, server);
    QFETCH(QString, written);
    QFETCH(bool, valid);
    const QString before = Db::ConnServer;
    // QVERIFY2 and QCOMPARE leave the function when they fail. The guard puts the address back on
    // that way out too, so later tests keep their server.
    const auto back = qScopeGuard([&] { Db::ConnServer = before; });
    Db::ConnServer = server;
    const QString connection = Db::serverConnectionString();
    QVERIFY2(connection.contains(u';' + written), qPrintable(connection));
    // Catches a second port attribute elsewhere in the string, which the search for the expected
    // piece alone would miss.
    QCOMPARE(connection.count(QStringLiteral("port=")), written.count(QStringLiteral("port=")));
    QCOMPARE(Db::serverAddress(server).valid, valid);
}

// A cluster of the tests' own listens on 127.0.0.1 on a port of its own
// (scripts/cluster); the connection reaches it through the port written
// with the address, and a port that is no number is refused untried.
void DatabaseTests::serverOnAPortOfItsOwnIsReached_data()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("host,port") << "127.0.0.1,%1";
    QTest::newRow("host:port") << "127.0.0.1:%1";
    // The x makes the port no number, and the test uses it to tell this case from the two that
    // connect.
    QTest::newRow("bad port") << "127.0.0.1,%1x";
}

void DatabaseTests::serverOnAPortOfItsOwnIsReached()
{
    QFETCH(QString, server);
    const QString port = qEnvironmentVariable("VORLUNE_TEST_PG_TCP_PORT");
    if (port.isEmpty()) {
        // Where a server is required, a missing port is a failure; elsewhere the test is only
        // skipped.
        if (serverRequired())
            QFAIL("VORLUNE_TEST_PG_TCP_PORT is not set");
        QSKIP("no test server on a port: run scripts/test");
    }
    TestDatabase db(Backend::Server);
    REQUIRE_DATABASE(db);
    // Set after TestDatabase is ready, since these values replace the ones its connection used.
    Db::ConnServer = server.arg(port);
    Db::ConnDatabase = QStringLiteral("postgres");
    DbScope scope;
    // The server names its own port, so the answer shows which server was reached and not just
    // that one replied.
    DbResult rs = RunSql(scope, QStringLiteral("select current_setting('port')"));
    if (server.endsWith(u'x')) {
        QVERIFY(rs.failed());
        // The exact text shows that the address was refused, not that a connection was tried and
        // failed.
        QCOMPARE(rs.errorText(), BadServerAddressText());
        return;
    }
    QVERIFY2(rs && !rs->eof(), qPrintable(rs.errorText()));
    QCOMPARE(rs->field(0).toString(), port);
}

void DatabaseTests::serverPasswordNeverAppearsInErrors()
{
    TestDatabase db(Backend::Server);
    REQUIRE_DATABASE(db);
    Db::ConnPwd = QStringLiteral("s3cret-pw");
    // The server's message for an unknown database quotes its name. With the same word as the
    // password, the message is certain to contain it unless it is taken out.
    Db::ConnDatabase = QStringLiteral("s3cret-pw");   // echoed back by the server's message

    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select * from user_table"));
    QVERIFY(rs.failed());
    // An empty text would pass the next check without showing anything, so there has to be a
    // message.
    QVERIFY(!rs.errorText().isEmpty());
    QVERIFY2(!rs.errorText().contains(QStringLiteral("s3cret-pw")), qPrintable(rs.errorText()));
    Db::ConnPwd.clear();
}

void DatabaseTests::shippedFileIsEncryptedAndHoldsTheShippedRows()
{
    const QString programDir = qEnvironmentVariable("VORLUNE_PROGRAM_DIR");
    QVERIFY2(!programDir.isEmpty(), "VORLUNE_PROGRAM_DIR is not set");
    const QString path = QDir(programDir).filePath(QStringLiteral("data/Kerdu_2011.db"));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    // A plain SQLite file begins with these 16 bytes, the last of them zero. The length is given
    // so that the zero byte is part of the comparison.
    QVERIFY(file.read(16) != QByteArray("SQLite format 3\0", 16));
    file.close();

    // Drops a local connection that an earlier test may have left open, so the rows read below
    // come from the shipped file.
    DbConnection::releaseLocal();
    ProgramFolder::setPath(programDir);
    // The kind is set directly and not loaded, so the test does not depend on what an Options.ini
    // in the program folder chooses.
    Db::DbKind = QStringLiteral("1");
    {
        DbScope scope;
        const QList<QPair<QString, QStringList>> tables{
            {"user_table", {"user_name", "user_password", "user_qx"}},
            {"dot_set", {"dot_sl", "dot_je", "dot_bfb", "dot_tj"}},
            {"hs_table", {"hs_dw1", "hs_dw2", "hs_sl2"}},
        };
        for (const auto &[table, columns] : tables) {
            // A table name cannot be bound as a parameter, so it is joined to the text; the names
            // come from the fixed list above.
            DbResult rs = RunSql(scope, QStringLiteral("select * from ") + table);
            QVERIFY2(rs, qPrintable(table));
            QCOMPARE(rs->fieldCount(), columns.size());
            for (int i = 0; i < columns.size(); ++i)
                QCOMPARE(rs->fieldName(i), columns.at(i));
            QVERIFY(!rs->eof());
        }

        DbResult admin = RunSql(scope, QStringLiteral("select * from user_table where user_name = ?"),
                                {QStringLiteral("Admin")});
        QVERIFY(admin && !admin->eof());
        const QString password = admin->text(QStringLiteral("user_password"));
        // The column holds a hash, which cannot be compared with a password as text; matches()
        // does that check.
        QVERIFY2(StoredPassword::isHashed(password), qPrintable(password));
        QVERIFY(StoredPassword::matches(QStringLiteral("9517"), password));
        QCOMPARE(countRows(QStringLiteral("select count(*) from dot_set")), 1);

        // Both directions of every volume pair and every weight pair.
        const QStringList volumes{"立方米", "立方厘米", "立方毫米"};
        const QStringList weights{"千克", "公斤", "斤", "克"};
        // Three volume units give 3 * 2 = 6 pairs and four weight units 4 * 3 = 12. Each pair has
        // to be there exactly once, so a missing or a doubled conversion fails; pairs across the
        // groups are not looked for.
        for (const QStringList &group : {volumes, weights}) {
            for (const QString &from : group) {
                for (const QString &to : group) {
                    if (from == to)
                        continue;
                    QCOMPARE(countRows(QStringLiteral("select count(*) from hs_table where hs_dw1 = ? and hs_dw2 = ?"),
                                       {from, to}), 1);
                }
            }
        }
        DbResult kg = RunSql(scope, QStringLiteral("select hs_sl2 from hs_table where hs_dw1 = ? and hs_dw2 = ?"),
                             {QStringLiteral("克"), QStringLiteral("千克")});
        QVERIFY(kg && !kg->eof());
        QCOMPARE(kg->field(0).toDouble(), 0.001);
    }
    // Comes after the block, when its scope and results are gone, and before the folder is reset,
    // so no later test goes on with the shipped file.
    DbConnection::releaseLocal();
    ProgramFolder::reset();
    Db::DbKind.clear();
}

QObject *makeDatabaseTests()
{
    return new DatabaseTests;
}

#include "tst_database.moc"
