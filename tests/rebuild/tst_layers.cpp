// The build's include check, on a copy of the source tree: every form of an
// include that reaches a higher layer stops the build at the check, and the
// includes the layers may use pass it.

#include "sourcetree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one cmake run gave: ok needs a normal exit with code 0, and log holds both output channels,
// or a fixed text when the wait failed.
struct Outcome
{
    bool ok = false;
    QString log;
};

Outcome runCmake(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(VORLUNE_CMAKE), arguments);
    // The wait gives false after 300000 ms, which is five minutes, and also when the program could
    // not be started, so the two cases share one log text.
    if (!process.waitForFinished(300000))
        return {false, QStringLiteral("cmake did not finish")};
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromLocal8Bit(process.readAll())};
}

} // namespace

class LayerTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void includeThatReachesAHigherLayerStopsTheBuild_data();
    void includeThatReachesAHigherLayerStopsTheBuild();

private:
    QString source() const { return m_work.filePath(QStringLiteral("source")); }
    QString buildFolder() const { return m_work.filePath(QStringLiteral("source/build")); }

    QTemporaryDir m_work{QStringLiteral(VORLUNE_BUILD_TEST_WORK "/layers-XXXXXX")};
};

// Copies and configures the tree once for all rows, which then only build one target each. A
// failure here makes Qt Test skip them.
void LayerTests::initTestCase()
{
    QVERIFY(m_work.isValid());
    const QDir from(qEnvironmentVariable("VORLUNE_SOURCE_DIR"));
    for (const QString &entry : sourceEntries)
        QVERIFY2(copyTree(from.filePath(entry), QDir(source()).filePath(entry)), qPrintable(entry));
    const Outcome configured =
        runCmake({QStringLiteral("-S"), source(), QStringLiteral("-B"), buildFolder(), QStringLiteral("-G"),
                  QStringLiteral(VORLUNE_GENERATOR), QStringLiteral("-DCMAKE_BUILD_TYPE=" VORLUNE_BUILD_TYPE)});
    QVERIFY2(configured.ok, qPrintable(configured.log.right(4000)));
}

// The file is relative to the copied tree, and the folder after src/ also picks the target to
// build. The last column says whether that build must fail.
void LayerTests::includeThatReachesAHigherLayerStopsTheBuild_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("refused");

    // Orders stand below tasks and review.
    QTest::newRow("quoted") << "src/orders/upward.h" << "#include \"review/reviewopen.h\"" << true;
    QTest::newRow("angled") << "src/orders/upward.h" << "#include <review/reviewopen.h>" << true;
    QTest::newRow("quoted relative") << "src/orders/upward.h" << "#include \"../review/reviewopen.h\"" << true;
    QTest::newRow("angled relative") << "src/orders/upward.h" << "#include <../tasks/taskadd.h>" << true;
    // From src/platform/grid the two steps up lead to src/core, so the path must be resolved from
    // the including file's own folder. The blanks after the # must not hide the include.
    QTest::newRow("spaced, from a subfolder")
        << "src/platform/grid/upward.h" << "#  include \"../../core/dbscope.h\"" << true;
    QTest::newRow("core reaching the grids") << "src/core/upward.cpp" << "#include <grids/columnpersistence.h>" << true;
    QTest::newRow("a window folder reaching the main window")
        << "src/materials/upward.cpp" << "#include \"../app/mdimain.h\"" << true;

    // The rows from here on must build, so that a check which refuses everything fails as well.
    QTest::newRow("a lower layer") << "src/orders/downward.h" << "#include \"core/dbscope.h\"" << false;
    QTest::newRow("a lower layer, relative") << "src/orders/downward.h" << "#include \"../printing/form9001.h\""
                                             << false;
    QTest::newRow("its own folder") << "src/orders/downward.h" << "#include \"orderwindow.h\"" << false;
    QTest::newRow("Qt") << "src/core/downward.h" << "#include <QString>" << false;
    QTest::newRow("the system") << "src/core/downward.h" << "#include <sys/socket.h>" << false;
}

void LayerTests::includeThatReachesAHigherLayerStopsTheBuild()
{
    QFETCH(QString, file);
    QFETCH(QString, line);
    QFETCH(bool, refused);

    const QString path = QDir(source()).filePath(file);
    QFile header(path);
    QVERIFY(header.open(QIODevice::WriteOnly));
    QVERIFY(header.write((QStringLiteral("#pragma once\n") + line + u'\n').toUtf8()) > 0);
    // Closed before cmake starts, so that the buffered text is on disk when the check reads the
    // file.
    header.close();
    // Takes the second part of the path: src/platform/grid/upward.h gives platform, hence the
    // target layers_platform.
    const QString layer = file.section(u'/', 1, 1);
    const Outcome checked = runCmake({QStringLiteral("--build"), buildFolder(), QStringLiteral("--target"),
                                      QStringLiteral("layers_") + layer});
    // Removed before the comparisons, because a failing one leaves the function at once and the
    // file would then spoil later rows of the same layer.
    QVERIFY(QFile::remove(path));

    QCOMPARE(!checked.ok, refused);
    if (refused) {
        // A build can fail for other reasons too, so the log must carry the check's own heading
        // and name the file with the very line written into it.
        QVERIFY2(checked.log.contains(QStringLiteral("Includes from a higher layer")), qPrintable(checked.log));
        QVERIFY2(checked.log.contains(path + QStringLiteral(": ") + line), qPrintable(checked.log));
    }
}

QObject *makeLayerTests()
{
    return new LayerTests;
}

#include "tst_layers.moc"
