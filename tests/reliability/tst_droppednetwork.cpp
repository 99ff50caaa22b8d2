/*
 * Cuts the link to a PostgreSQL server while a statement in an open transaction waits for its
 * answer, and checks that the wait ends within the keepalive limit with the text for an
 * unreachable server. The connection goes through a local proxy, which the test puts in place by
 * changing the global Db::ConnServer. Once the proxy is restored, the old value must still be
 * stored and a new update must go through.
 */
#include "droppingproxy.h"

#include "support/datafixtures.h"

#include "core/connectionlatch.h"
#include "core/connectionvalues.h"
#include "core/serversession.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

namespace {

const QString Unreachable = QStringLiteral("无法连接数据库服务器，请检查 Options.ini 中的服务器地址、"
                                           "服务器是否已启动以及网络连接。");

QString storedName()
{
    DbScope scope;
    DbResult rs = RunSql(scope, QStringLiteral("select jldw_name from jldw_table"));
    return rs && !rs->eof() ? rs->text(QStringLiteral("jldw_name")) : QStringLiteral("<no row: %1>").arg(rs.errorText());
}

} // namespace

// The network between the station and the server drops while a save waits
// for the server's answer.
class DroppedNetworkTests : public QObject
{
    Q_OBJECT

private slots:
    void init() { ConnectionLatch::reset(); }
    void droppedNetworkEndsTheActionInTime();
};

void DroppedNetworkTests::droppedNetworkEndsTheActionInTime()
{
    TestDatabase db(Backend::Server);
    REQUIRE_DATABASE(db);
    QVERIFY(storeRows(QStringLiteral("jldw_table"), {{"{K}", "01", "米"}}));
    // ConnServer is a folder here, and the proxy is given the PostgreSQL socket inside it.
    const QString cluster = Db::ConnServer;
    DroppingProxy proxy(cluster + QStringLiteral("/.s.PGSQL.5432"));
    if (!proxy.isReady())
        QSKIP(qPrintable(proxy.error()));
    Db::ConnServer = QStringLiteral("127.0.0.1");
    // The guard puts the global address back even when a failed check returns early, so that later
    // tests don't connect to the proxy's address.
    const auto back = qScopeGuard([&] { Db::ConnServer = cluster; });
    QCOMPARE(storedName(), QStringLiteral("米"));

    // The update sent before pg_sleep still gets its answer, so the cut falls on a transaction
    // with a change pending.
    proxy.dropAfter("pg_sleep");
    QElapsedTimer waited;
    waited.start();
    QString error;
    {
        DbScope scope;
        DbTransaction transaction(scope);
        QVERIFY2(transaction.isActive(), qPrintable(transaction.errorText()));
        QVERIFY(!RunSql(scope, QStringLiteral("update jldw_table set jldw_name = ?"), {QStringLiteral("断")}).failed());
        const DbResult result = RunSql(scope, QStringLiteral("select pg_sleep(2)"));
        QVERIFY(proxy.dropped());
        QVERIFY(result.failed());
        error = result.errorText();
    }
    // The idle time before the first probe, the time for the unanswered probes and ten seconds to
    // spare, in milliseconds.
    const qint64 bound = (ServerSession::KeepaliveIdleSeconds
                          + ServerSession::KeepaliveCount * ServerSession::KeepaliveIntervalSeconds + 10) * 1000;
    QVERIFY2(waited.elapsed() < bound, qPrintable(QString::number(waited.elapsed())));
    QVERIFY2(error.startsWith(Unreachable), qPrintable(error));

    // The cable is back: the next action reaches the server, which kept
    // nothing of the cut transaction and holds no lock of it.
    QVERIFY(proxy.restore());
    ConnectionLatch::reset();
    QCOMPARE(storedName(), QStringLiteral("米"));
    {
        DbScope scope;
        const DbResult changed = RunSql(scope, QStringLiteral("update jldw_table set jldw_name = ?"), {QStringLiteral("米2")});
        QVERIFY2(!changed.failed(), qPrintable(changed.errorText()));
    }
    QCOMPARE(storedName(), QStringLiteral("米2"));
}

QObject *makeDroppedNetworkTests()
{
    return new DroppedNetworkTests;
}

#include "tst_droppednetwork.moc"
