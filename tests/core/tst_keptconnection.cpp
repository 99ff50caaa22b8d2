#include "support/messagescript.h"
#include "support/testdatabase.h"
#include "support/windowcleanup.h"

#include "core/dbconnection.h"
#include "core/dbscope.h"
#include "core/runsql.h"
#include "materials/form1001.h"
#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// The server keeps a station's connection from one operation to the next.
// Nothing of that may show: each operation sees what was committed before
// it, nothing uncommitted outlives its operation, and a connection that
// died while kept is replaced without a word to the user.

namespace {

// Another station: a connection of its own, never one of the kept ones.
class OtherStation
{
public:
    OtherStation() { m_connection = DbConnection::openServer(&m_error); }
    bool isOpen() const { return m_connection != nullptr; }
    const QString &error() const { return m_error; }

    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery query(m_connection->database());
        query.prepare(sql);
        for (int i = 0; i < params.size(); ++i)
            query.bindValue(i, params.at(i));
        if (!query.exec() || !query.next()) {
            m_error = query.lastError().text();
            return {};
        }
        return query.value(0);
    }
    bool run(const QString &sql)
    {
        QSqlQuery query(m_connection->database());
        if (query.exec(sql))
            return true;
        m_error = query.lastError().text();
        return false;
    }

private:
    std::shared_ptr<DbConnection> m_connection;
    QString m_error;
};

qlonglong count(DbScope &scope, const QString &name)
{
    DbResult rs = RunSql(scope, QStringLiteral("select count(*) from user_table where user_name = ?"), {name});
    return rs && !rs->eof() ? rs->field(0).toLongLong() : -1;
}

qlonglong countInOwnOperation(const QString &name)
{
    DbScope scope;
    return count(scope, name);
}

bool insertUser(DbScope &scope, const QString &name)
{
    return !RunSql(scope, QStringLiteral("insert into user_table (user_name) values (?)"), {name}).failed();
}

// The server process behind the operation's connection.
qlonglong backendOf(DbScope &scope)
{
    DbResult rs = RunSql(scope, QStringLiteral("select pg_backend_pid()"));
    return rs && !rs->eof() ? rs->field(0).toLongLong() : -1;
}

qlonglong backendOfOwnOperation()
{
    DbScope scope;
    return backendOf(scope);
}

} // namespace

class KeptConnectionTests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }

    void operationsInARowSeeEachOthersCommittedWrites_data() { addBackendColumn(); addBackendRows(); }
    void operationsInARowSeeEachOthersCommittedWrites();

    void theNextOperationGetsTheKeptConnection();

    void aTransactionLeftOpenIsRolledBackBeforeTheNextOperation();

    void aConnectionEndedWhileKeptIsReplacedWithoutAMessage();
};

void KeptConnectionTests::operationsInARowSeeEachOthersCommittedWrites()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);

    {
        DbScope scope;
        QVERIFY(insertUser(scope, QStringLiteral("single")));
    }
    {
        DbScope scope;
        DbTransaction transaction(scope);
        QVERIFY2(transaction.isActive(), qPrintable(transaction.errorText()));
        QVERIFY(insertUser(scope, QStringLiteral("in a transaction")));
        QVERIFY2(transaction.commit(), qPrintable(transaction.errorText()));
    }
    {
        DbScope scope;
        QCOMPARE(count(scope, QStringLiteral("single")), 1);
        QCOMPARE(count(scope, QStringLiteral("in a transaction")), 1);
        QVERIFY(!RunSql(scope, QStringLiteral("delete from user_table where user_name = ?"), {QStringLiteral("single")})
                     .failed());
    }
    QCOMPARE(countInOwnOperation(QStringLiteral("single")), 0);

    if (backend == Backend::Server) {
        // Another station sees every write committed, and this station's
        // next operation sees what the other one wrote in between.
        OtherStation other;
        QVERIFY2(other.isOpen(), qPrintable(other.error()));
        QCOMPARE(other.value(QStringLiteral("select count(*) from user_table where user_name = ?"),
                             {QStringLiteral("in a transaction")})
                     .toLongLong(),
                 1);
        QVERIFY2(other.run(QStringLiteral("insert into user_table (user_name) values ('from the other station')")),
                 qPrintable(other.error()));
        QCOMPARE(countInOwnOperation(QStringLiteral("from the other station")), 1);
    }
}

void KeptConnectionTests::theNextOperationGetsTheKeptConnection()
{
    TestDatabase db(Backend::Server);
    REQUIRE_DATABASE(db);

    const qlonglong first = backendOfOwnOperation();
    QVERIFY(first > 0);
    QCOMPARE(backendOfOwnOperation(), first);
    QCOMPARE(backendOfOwnOperation(), first);

    // Operations that overlap each hold a connection of their own.
    DbScope outer;
    QCOMPARE(backendOf(outer), first);
    DbScope inner;
    const qlonglong second = backendOf(inner);
    QVERIFY(second > 0);
    QVERIFY(second != first);
}

void KeptConnectionTests::aTransactionLeftOpenIsRolledBackBeforeTheNextOperation()
{
    TestDatabase db(Backend::Server);
    REQUIRE_DATABASE(db);
    OtherStation other;
    QVERIFY2(other.isOpen(), qPrintable(other.error()));
    const QString countLeft = QStringLiteral("select count(*) from user_table where user_name = 'left open'");

    qlonglong failedOn = 0;
    {
        // An operation that fails after its transaction began and before it
        // ended it.
        DbScope scope;
        failedOn = backendOf(scope);
        QString error;
        std::shared_ptr<DbConnection> connection = scope.connection(&error);
        QVERIFY2(connection, qPrintable(error));
        QVERIFY(connection->database().transaction());
        QVERIFY(insertUser(scope, QStringLiteral("left open")));
        QVERIFY(RunSql(scope, QStringLiteral("insert into no_such_table values (1)")).failed());
    }
    QCOMPARE(other.value(countLeft).toLongLong(), 0);

    DbScope next;
    QCOMPARE(backendOf(next), failedOn);
    QCOMPARE(count(next, QStringLiteral("left open")), 0);
    // The next operation's own write is committed at once, as before.
    QVERIFY(insertUser(next, QStringLiteral("next operation")));
    QCOMPARE(other.value(QStringLiteral("select count(*) from user_table where user_name = 'next operation'"))
                 .toLongLong(),
             1);
    QCOMPARE(other.value(countLeft).toLongLong(), 0);
}

void KeptConnectionTests::aConnectionEndedWhileKeptIsReplacedWithoutAMessage()
{
    TestDatabase db(Backend::Server);
    REQUIRE_DATABASE(db);
    OtherStation other;
    QVERIFY2(other.isOpen(), qPrintable(other.error()));

    const qlonglong kept = backendOfOwnOperation();
    QVERIFY(kept > 0);
    // As a server restart or an administrator would end it.
    QVERIFY2(other.value(QStringLiteral("select pg_terminate_backend(?)"), {kept}).toBool(), qPrintable(other.error()));
    QTRY_COMPARE(other.value(QStringLiteral("select count(*) from pg_stat_activity where pid = ?"), {kept}).toLongLong(),
                 0);

    MessageScript script;
    // A real operation of the user: the raw-material list opens and lists.
    Form1001 *list = WindowRegistry::get<Form1001>();
    QVERIFY(list);
    QVERIFY(list->Grid1->rows() >= 1);
    QVERIFY2(script.shown().isEmpty(), qPrintable(script.messages().join(u'\n')));

    const qlonglong fresh = backendOfOwnOperation();
    QVERIFY(fresh > 0);
    QVERIFY(fresh != kept);
    {
        DbScope scope;
        QVERIFY(insertUser(scope, QStringLiteral("after the restart")));
    }
    QCOMPARE(countInOwnOperation(QStringLiteral("after the restart")), 1);
    // The fresh connection is the one kept from now on.
    QCOMPARE(backendOfOwnOperation(), fresh);
    QVERIFY(script.shown().isEmpty());
}

QObject *makeKeptConnectionTests()
{
    return new KeptConnectionTests;
}

#include "tst_keptconnection.moc"
