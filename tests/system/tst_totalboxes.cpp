/*
 * Puts very long sums into the total boxes of several windows and checks that each is drawn in
 * full while the box stays where it is. A data row names a backend, a route and the object names
 * of the boxes in the window that route leads to. For each row a session is opened, the route's
 * optional preparation runs, and its last step opens the window, which is filled, checked and
 * pictured while it is showing.
 */
#include "systemfixture.h"
#include "windowinspection.h"
#include "windowroutes.h"

#include "support/datafixtures.h"
#include "support/messagescript.h"
#include "support/wholeboxtext.h"

#include "app/mdimain.h"

#include <QLineEdit>
#include <QTest>

class TotalBoxTests : public QObject
{
    Q_OBJECT

private slots:
    void everyTotalBoxDrawsALongSumWhole_data();
    void everyTotalBoxDrawsALongSumWhole();
};

void TotalBoxTests::everyTotalBoxDrawsALongSumWhole_data()
{
    // addBackendCase is given only the route and the boxes, so the backend column comes from the
    // helper. The order of the columns has to match that of the values.
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QStringList>("boxes");
    const QStringList orderTotals{QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3")};
    addBackendCase("order window", QStringLiteral("menu 生产指令单"), orderTotals);
    addBackendCase("order review", QStringLiteral("指令单查看"), orderTotals);
    addBackendCase("task query", QStringLiteral("menu 指令单查询"), QStringList{"Text1", "Text2"});
    addBackendCase("usage summary", QStringLiteral("menu 原料使用量统计"), QStringList{"Text1", "Text2"});
    addBackendCase("usage detail", QStringLiteral("使用量明细"), QStringList{"Text3", "Text2"});
    addBackendCase("sample list", QStringLiteral("menu 样板记录"), QStringList{"Text1", "Text2", "Text3"});
    addBackendCase("purchase receipt", QStringLiteral("采购入库"), QStringList{"Text1"});
}

// Each box is given its window's longest sums as the window writes them;
// what it draws inside its frame must be the whole text, as the box's font
// draws it, and the box keeps its place and size.
void TotalBoxTests::everyTotalBoxDrawsALongSumWhole()
{
    QFETCH(Backend, backend);
    QFETCH(QString, route);
    QFETCH(QStringList, boxes);
    const Route *r = windowRoute(route.toUtf8().constData());
    QVERIFY(r);
    MainSession session(backend);
    REQUIRE_DATABASE(session.database());
    QVERIFY(session.open());
    MessageScript script;
    if (r->before) {
        r->before(session.main());
        // A QVERIFY that fails inside before() returns from before() only, so the failure has to
        // be asked for here to stop the test.
        if (QTest::currentTestFailed())
            return;
    }
    const QStringList sums{QStringLiteral("10251763104.00"), QStringLiteral("12,222,222.20"),
                           QStringLiteral("1,248,790,115.23"), QStringLiteral("99999999999.99"),
                           QStringLiteral("99,999,999,999.99")};
    const bool shown = whileWindowShown(
        QString::fromLatin1(r->window), [&] { r->last(session.main()); },
        [&](QWidget *w) {
            for (const QString &name : std::as_const(boxes)) {
                auto *box = w->findChild<QLineEdit *>(name);
                // In this lambda a failed check leaves the lambda alone: the remaining boxes and
                // the picture are skipped, and the test function goes on after whileWindowShown.
                QVERIFY2(box, qPrintable(name));
                QVERIFY2(box->isVisible(), qPrintable(name));
                box->clearFocus();
                const QRect place = box->geometry();
                for (const QString &sum : sums) {
                    box->setText(sum);
                    // Checked after every sum, so a box that grows to fit its text fails even if
                    // the text is whole.
                    QCOMPARE(box->geometry(), place);
                    const QString why = BoxTextNotWhole(box);
                    QVERIFY2(why.isEmpty(), qPrintable(why));
                }
            }
            // A window inside the MDI area is pictured with its sub-window frame, any other window
            // by itself.
            QWidget *framed = w->parentWidget() && w->parentWidget()->inherits("QMdiSubWindow") ? w->parentWidget() : w;
            saveScreenshot(framed, QStringLiteral("totals-%1-%2").arg(QString::fromLatin1(r->window),
                                                                      backend == Backend::Local ? QStringLiteral("local")
                                                                                                : QStringLiteral("server")));
        },
        r->close);
    QVERIFY2(shown, r->window);
}

QObject *makeTotalBoxTests()
{
    return new TotalBoxTests;
}

#include "tst_totalboxes.moc"
