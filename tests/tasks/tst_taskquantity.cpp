/*
 * Drives the quantity prompt Form4005 through AskTaskQuantity with simulated keys, clicks and
 * pastes. Each data row enters a text, leaves by one route, and states what the box holds, whether
 * the dialog stays open, whether the range message appears and which quantity results. The result
 * is checked twice, as the return value and in the global TaskQuantity, which must agree. A second
 * test opens the prompt twice to check its starting value and layout.
 */
#include "support/orderfixtures.h"

#include "support/guiactions.h"
#include "support/messagescript.h"
#include "tasks/form4005.h"
#include "tasks/taskquantity.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

namespace {

// The one message expected for every refused entry, whether too large or empty. The upper limit is
// the largest qint16, the type in which the quantity is returned.
const QString RangeText = QStringLiteral("生产数量应为1至32767之间的整数！");

// Typing and pasting are separate cases because typing reaches the box one key at a time and a
// paste arrives as a whole; both must end up with digits only.
enum class Entry { None, Typed, Pasted };
enum class Press { F12, SaveButton, Esc, CancelButton, CloseBox, Enter };

} // namespace

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Press)

class TaskQuantityTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every data row, even one that failed halfway, so a dialog left open
    // cannot leak into the next row.
    void cleanup() { closeAllWindows(); }

    void promptGivesAWholeQuantityOrNothing_data();
    void promptGivesAWholeQuantityOrNothing();
    void everyShowingStartsAtOneAndLooksAsLaidOut();
};

void TaskQuantityTests::promptGivesAWholeQuantityOrNothing_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Press>("press");
    QTest::addColumn<QString>("boxHolds");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("quantity");

    QTest::newRow("F12 at once") << Entry::None << "" << Press::F12 << "1" << false << false << 1;
    QTest::newRow("leading zeros") << Entry::Typed << "007" << Press::SaveButton << "007" << false << false << 7;
    QTest::newRow("the largest quantity") << Entry::Typed << "32767" << Press::F12 << "32767" << false << false << 32767;
    // 32767 is accepted and 32768 refused: the text stays in the box, the dialog stays open and
    // the quantity ends as 0.
    QTest::newRow("one above the largest") << Entry::Typed << "32768" << Press::F12 << "32768" << true << true << 0;
    QTest::newRow("an empty box") << Entry::Typed << "" << Press::SaveButton << "" << true << true << 0;
    // The letter, the sign and the point are dropped as they are typed, so "1a-2.5" leaves 125.
    QTest::newRow("typed signs and points") << Entry::Typed << "1a-2.5" << Press::F12 << "125" << false << false << 125;
    QTest::newRow("pasted letters") << Entry::Pasted << "12a" << Press::F12 << "12" << false << false << 12;
    QTest::newRow("pasted too large") << Entry::Pasted << "99999" << Press::F12 << "99999" << true << true << 0;
    // Twelve characters stay in the box and still give 42, so the value decides and not the
    // length.
    QTest::newRow("many leading zeros") << Entry::Pasted << "000000000042" << Press::F12 << "000000000042" << false
                                        << false << 42;
    // Zero closes the dialog without a message and returns 0, the same result as cancelling.
    QTest::newRow("zero means no task") << Entry::Typed << "0" << Press::F12 << "0" << false << false << 0;
    QTest::newRow("Esc") << Entry::Typed << "5" << Press::Esc << "5" << false << false << 0;
    QTest::newRow("取消") << Entry::Typed << "5" << Press::CancelButton << "5" << false << false << 0;
    QTest::newRow("close box") << Entry::Typed << "5" << Press::CloseBox << "5" << false << false << 0;
    // Enter must not save: the dialog stays open with no message, and the focus goes to the save
    // button.
    QTest::newRow("Enter only moves on") << Entry::Typed << "5" << Press::Enter << "5" << true << false << 0;
}

void TaskQuantityTests::promptGivesAWholeQuantityOrNothing()
{
    QFETCH(Entry, entry);
    QFETCH(QString, text);
    QFETCH(Press, press);
    QFETCH(QString, boxHolds);
    QFETCH(bool, staysOpen);
    QFETCH(bool, refused);
    QFETCH(int, quantity);

    MessageScript script;
    // The answer has to be queued before the dialog runs, since the message comes up while the key
    // or click is being handled.
    if (refused)
        script.answer(MessageAnswer::Ok);
    // A stale value makes the last check meaningful: cancelling must reset TaskQuantity to 0, not
    // leave the 99.
    TaskQuantity = 99;   // a caller's earlier add
    bool stayed = false;
    QString held;
    QWidget *focusAfter = nullptr;
    // No row expects -1, so it shows up if the prompt never returned a value.
    qint16 returned = -1;
    const bool shown = whileShown<Form4005>([&] { returned = AskTaskQuantity(); }, [&](Form4005 *dialog) {
        if (entry == Entry::Typed) {
            // The box opens holding "1"; it is selected and deleted first, or typing "007" would
            // add to it. For an empty text the Backspace alone does the work.
            dialog->Text1->selectAll();
            QTest::keyClick(dialog->Text1, Qt::Key_Backspace);
            QTest::keyClicks(dialog->Text1, text);
        } else if (entry == Entry::Pasted) {
            QGuiApplication::clipboard()->setText(text);
            dialog->Text1->selectAll();
            dialog->Text1->paste();
        }
        // Read before the press, because the dialog may be gone afterwards.
        held = dialog->Text1->text();
        // The guard turns null if the press destroys the dialog, so the visibility test below
        // never touches a deleted object.
        QPointer<Form4005> guard(dialog);
        switch (press) {
        case Press::F12: QTest::keyClick(dialog->Text1, Qt::Key_F12); break;
        case Press::SaveButton: QTest::mouseClick(dialog->Command1, Qt::LeftButton); break;
        case Press::Esc: QTest::keyClick(dialog->Text1, Qt::Key_Escape); break;
        case Press::CancelButton: QTest::mouseClick(dialog->Command2, Qt::LeftButton); break;
        case Press::CloseBox: dialog->close(); break;
        case Press::Enter:
            dialog->Text1->setFocus();
            QTest::keyClick(dialog->Text1, Qt::Key_Return);
            break;
        }
        stayed = guard && guard->isVisible();
        if (stayed)
            focusAfter = QApplication::focusWidget();
        // A failed QCOMPARE in here leaves only the lambda; the checks after it still run.
        if (stayed && press == Press::Enter)
            QCOMPARE(focusAfter, static_cast<QWidget *>(dialog->Command1));
    });
    QVERIFY(shown);
    QCOMPARE(held, boxHolds);
    QCOMPARE(stayed, staysOpen);
    QCOMPARE(script.messages(), refused ? QStringList{RangeText} : QStringList{});
    if (refused) {
        QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
        QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    }
    QCOMPARE(int(returned), quantity);
    QCOMPARE(int(TaskQuantity), quantity);
}

void TaskQuantityTests::everyShowingStartsAtOneAndLooksAsLaidOut()
{
    // Filled inside the lambda, so the final comparison also proves that both showings took place.
    QStringList firstTexts;
    for (int round = 0; round < 2; ++round) {
        const bool shown = whileShown<Form4005>([] { AskTaskQuantity(); }, [&](Form4005 *dialog) {
            firstTexts << dialog->Text1->text();
            QCOMPARE(dialog->windowTitle(), QString());
            QCOMPARE(dialog->size(), QSize(368, 116));
            QCOMPARE(dialog->Label1->text(), QStringLiteral("生产数量"));
            QCOMPARE(dialog->Command1->text(), QStringLiteral("保存(F12)"));
            QCOMPARE(dialog->Command2->text(), QStringLiteral("取消(Esc)"));
            // Nothing overlaps: label and box on the left, buttons at the right.
            QVERIFY(!dialog->Text1->geometry().intersects(dialog->Command2->geometry()));
            QVERIFY(!dialog->Label1->geometry().intersects(dialog->Command1->geometry()));
            QVERIFY(dialog->rect().contains(dialog->Text1->geometry()));
            // Only the first round changes the value and saves it. The second must open with "1"
            // again, not with the saved 9.
            if (round == 0) {
                dialog->Text1->setText(QStringLiteral("9"));
                // The picture goes to the temporary folder unless the variable is set, and no
                // check depends on it.
                const QString folder = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR", QDir::tempPath());
                dialog->grab().save(folder + QStringLiteral("/form4005.png"));
                QTest::keyClick(dialog->Text1, Qt::Key_F12);
            }
        });
        QVERIFY(shown);
    }
    QCOMPARE(firstTexts, (QStringList{"1", "1"}));
}

QObject *makeTaskQuantityTests()
{
    return new TaskQuantityTests;
}

#include "tst_taskquantity.moc"
