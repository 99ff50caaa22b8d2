#include "savechildprocess.h"
#include "savestates.h"

#include <QRandomGenerator>
#include <QTest>

#include <chrono>
#include <thread>

using namespace reliability;

namespace {

constexpr int Kills = 20;

struct KillCount
{
    QString save;
    QString backend;
    int kills = 0;
    int oldFound = 0;
    int newFound = 0;
    int mixtures = 0;
    int savesCommitted = 0;
};

QList<KillCount> &killTable()
{
    static QList<KillCount> table;
    return table;
}

QString describe(const QStringList &state)
{
    return state.join(QLatin1Char('\n'));
}

} // namespace

class KilledSaveTests : public QObject
{
    Q_OBJECT

private slots:
    void killedSaveLeavesTheOldOrTheNewState_data();
    void killedSaveLeavesTheOldOrTheNewState();
    void cleanupTestCase();
};

// A save that writes one more kind of row is one more row here: its child
// case in savechild.cpp, its fixtures and stored state above.
void KilledSaveTests::killedSaveLeavesTheOldOrTheNewState_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("save");
    // A document save writes a new document each time (its placeholder is
    // the old state); the others rewrite the same rows in two variants.
    QTest::addColumn<bool>("documents");
    addBackendCase("order", QStringLiteral("order"), true);
    addBackendCase("receipt", QStringLiteral("receipt"), true);
    addBackendCase("formula", QStringLiteral("formula"), false);
    addBackendCase("column settings", QStringLiteral("column settings"), false);
    addBackendCase("column order", QStringLiteral("column order"), false);
    addBackendCase("code list", QStringLiteral("code list"), false);
    addBackendCase("review", QStringLiteral("review"), false);
    addBackendCase("task add and delete in a saved order", QStringLiteral("review task"), false);
}

void KilledSaveTests::killedSaveLeavesTheOldOrTheNewState()
{
    QFETCH(Backend, backend);
    QFETCH(QString, save);
    QFETCH(bool, documents);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QVERIFY(storeFixtures(save));
    DbConnection::releaseLocal();

    // One whole save of each variant: the states a killed save may leave.
    QStringList before[2];
    QStringList after[2];
    qint64 saveTime = 0;  // microseconds from the first write to the commit
    for (int variant : {1, 0}) {
        SaveChildProcess child(save, db.folder(), variant, 1);
        QVERIFY2(!child.waitReady().isEmpty(), qPrintable(child.errors()));
        child.go();
        // A single save waits before its first write, for the old state to be read.
        const QStringList saving = child.waitFor("saving");
        QVERIFY2(saving.size() == 4, qPrintable(child.errors()));
        const QString key = saving.at(1);
        before[variant] = storedState(save, key, saving.at(3));
        QElapsedTimer timer;
        timer.start();
        child.go();
        QVERIFY2(!child.waitFor("saved").isEmpty(), qPrintable(child.errors()));
        saveTime = std::max(saveTime, timer.nsecsElapsed() / 1000);
        QVERIFY2(child.finish(), qPrintable(child.errors()));
        after[variant] = storedState(save, key, saving.at(3));
        QVERIFY2(before[variant] != after[variant], qPrintable(describe(after[variant])));
        QVERIFY(clearWorkingRows(save));
    }
    if (documents) {
        // Every document goes from the same placeholder to the same saved rows.
        QCOMPARE(before[0], before[1]);
        QCOMPARE(after[0], after[1]);
    } else {
        // The second run started from what the first stored.
        QCOMPARE(before[0], after[1]);
    }

    KillCount count{save, backend == Backend::Local ? QStringLiteral("local") : QStringLiteral("server")};
    int current = 0;  // the variant stored now
    for (int round = 0; round < Kills; ++round) {
        const int first = documents ? 1 : 1 - current;
        SaveChildProcess child(save, db.folder(), first, 0);
        const QString ready = child.waitReady();
        QVERIFY2(!ready.isEmpty(), qPrintable(child.errors()));
        child.go();
        // Somewhere inside the first or the second save, or just after it.
        for (int saves = 1 + QRandomGenerator::global()->bounded(2); saves > 0; --saves)
            QVERIFY2(!child.waitFor("saving").isEmpty(), qPrintable(child.errors()));
        std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(2 * saveTime + 1000)));
        child.kill();
        ++count.kills;

        QString key;
        QString extra;
        int variant = 0;
        bool committed = false;
        QVERIFY(child.lastSave(&key, &variant, &extra, &committed));
        count.savesCommitted += int(child.lines().filter(QStringLiteral("saved ")).size());
        const QStringList state = storedState(save, key, extra);
        const QStringList &oldState = documents ? before[0] : after[1 - variant];
        const QStringList &newState = documents ? after[0] : after[variant];
        if (state == newState) {
            ++count.newFound;
            current = variant;
        } else if (state == oldState && !committed) {
            ++count.oldFound;
            current = 1 - variant;
        } else {
            ++count.mixtures;
            qWarning("%s after a kill holds neither state:\n%s", qPrintable(save), qPrintable(describe(state)));
        }
        QVERIFY(clearWorkingRows(save));
    }
    killTable() << count;
    QCOMPARE(count.kills, Kills);
    QCOMPARE(count.mixtures, 0);
    QCOMPARE(count.oldFound + count.newFound, Kills);
}

void KilledSaveTests::cleanupTestCase()
{
    qInfo("%-16s %-7s %5s %5s %5s %8s %9s", "save", "backend", "kills", "old", "new", "mixtures", "committed");
    for (const KillCount &c : std::as_const(killTable()))
        qInfo("%-16s %-7s %5d %5d %5d %8d %9d", qPrintable(c.save), qPrintable(c.backend), c.kills, c.oldFound,
              c.newFound, c.mixtures, c.savesCommitted);
}

QObject *makeKilledSaveTests()
{
    return new KilledSaveTests;
}

#include "tst_killedsaves.moc"
