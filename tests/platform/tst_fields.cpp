/*
 * Checks the input rules shared by the program's windows: FieldOrder moving the focus on Enter and
 * selecting text on entry, NumberBox tidying its text when left, passwords drawn as stars, and
 * KeyPreview running actions ahead of the focused control. The FieldOrder and KeyPreview cases use
 * a Form whose order starts empty, so each test adds just the fields and keys it needs. Tests that
 * depend on focus first show the window and wait for it to be active. Keys are sent straight to a
 * widget, and the checks then look at focus, selection, text or a count of runs.
 */
#include "platform/fieldorder.h"
#include "platform/keypreview.h"
#include "platform/numberbox.h"
#include "platform/passwordecho.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// A window of three text boxes, a combo box and a save button.
struct Form
{
    // Has to stay the first member: the initialisers below run in this order and create their
    // widgets as children of this window, which also deletes them.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit *text0 = new QLineEdit(window.get());
    QLineEdit *text1 = new QLineEdit(window.get());
    QLineEdit *text2 = new QLineEdit(window.get());
    QComboBox *combo = new QComboBox(window.get());
    QPushButton *save = new QPushButton(QStringLiteral("保存(F12)"), window.get());
    FieldOrder *order = new FieldOrder(window.get());

    Form()
    {
        auto *layout = new QVBoxLayout(window.get());
        for (QWidget *w : std::initializer_list<QWidget *>{text0, text1, text2, combo, save})
            layout->addWidget(w);
        combo->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
    }

    // Focus changes take effect in the active window, so tests stop here if activation fails.
    bool show()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }
};

// Runs through a to z again and again, so letters(28) ends in zab. Neighbouring positions differ,
// which makes a selection that starts or ends in the wrong place visible.
QString letters(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text.append(QChar(u'a' + i % 26));
    return text;
}

} // namespace

class FieldTests : public QObject
{
    Q_OBJECT

private slots:
    void enterMovesThroughTheOrderToTheButton();
    void enterSkipsFieldsThatCannotTakeTheFocus();
    void enterFollowsAnOverride();
    void enteringSelectsFromTheStart_data();
    void enteringSelectsFromTheStart();
    void everyBoxEnteredSelectsItsText_data();
    void everyBoxEnteredSelectsItsText();
    void textWrittenBeforeTheFirstKeyIsSelected();
    void caretEntryPutsTheCaretAfterTheText();
    void comboOpensItsListWhenEntered();

    void numberBoxNormalisesWhenLeft_data();
    void numberBoxNormalisesWhenLeft();
    void numberBoxKeepsWrittenTextUntilLeft();
    void numberBoxIgnoresDeactivation();
    void numberBoxShowsALongNumberWholeWhileTypedAndWhenLeft();

    void passwordBoxShowsAStarPerCharacter();

    void previewRunsBeforeTheFocusedControl();
    void previewDoesNotSwallowKeys();
    void previewRunsOnceForAKeyHandedToParents();
    void previewStopsAKeyThatClosedTheWindow();
    void previewRunsOnceWhenTheActionRunsAModalDialog();
    void previewRunsOnceWhenTheActionOpensAWindowWithItsOwnPreview();
    void previewTreatsKeypadEnterAsReturn();
    void previewIgnoresOtherWindows();
};

// Return and keypad Enter both move on. At the end the button gets the focus but no click, as the
// Enter that arrives there must not also press it.
void FieldTests::enterMovesThroughTheOrderToTheButton()
{
    Form f;
    f.order->add(f.text0);
    f.order->add(f.text1);
    f.order->add(f.text2);
    f.order->setButton(f.save);
    QVERIFY(f.show());
    QSignalSpy clicked(f.save, &QPushButton::clicked);

    f.text0->setFocus();
    QTest::keyClick(f.text0, Qt::Key_Return);
    QVERIFY(f.text1->hasFocus());
    QTest::keyClick(f.text1, Qt::Key_Enter);
    QVERIFY(f.text2->hasFocus());
    QTest::keyClick(f.text2, Qt::Key_Return);
    QVERIFY(f.save->hasFocus());
    QCOMPARE(clicked.count(), 0);
    // The button is kept apart from the fields and does not appear in this list.
    QCOMPARE(f.order->fields(), (QList<QWidget *>{f.text0, f.text1, f.text2}));
}

void FieldTests::enterSkipsFieldsThatCannotTakeTheFocus()
{
    Form f;
    f.order->add(f.text0);
    f.order->add(f.text1);
    f.order->add(f.text2);
    f.order->setButton(f.save);
    // A disabled field in the middle is passed over, so Enter in text0 leads to text2. Later the
    // last field is hidden instead, and Enter in text1 goes straight to the button.
    f.text1->setEnabled(false);
    QVERIFY(f.show());
    f.text0->setFocus();
    QTest::keyClick(f.text0, Qt::Key_Return);
    QVERIFY(f.text2->hasFocus());

    f.text2->hide();
    f.text1->setEnabled(true);
    f.text1->setFocus();
    QTest::keyClick(f.text1, Qt::Key_Return);
    QVERIFY(f.save->hasFocus());
}

void FieldTests::enterFollowsAnOverride()
{
    Form f;
    f.order->add(f.text0);
    f.order->add(f.text1);
    QWidget *target = f.text2;
    // The function is asked at each Enter, not once at setup: target is captured by reference and
    // the second half of the test changes it. Here it leads to text2, which is not in the order at
    // all.
    f.order->setNext(f.text0, [&target] { return target; });
    QVERIFY(f.show());
    f.text0->setFocus();
    QTest::keyClick(f.text0, Qt::Key_Return);
    QVERIFY(f.text2->hasFocus());

    // A null target keeps the focus where it is; it does not fall back to text1, the next field in
    // the order.
    target = nullptr;
    f.text0->setFocus();
    QTest::keyClick(f.text0, Qt::Key_Return);
    QVERIFY(f.text0->hasFocus());
}

// Entry selects at most the first 100 characters: 150 letters give a selection of 100, and 100 are
// still selected whole.
void FieldTests::enteringSelectsFromTheStart_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selected");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("short") << 5 << 5;
    QTest::newRow("exactly 100") << 100 << 100;
    QTest::newRow("longer") << 150 << 100;
}

void FieldTests::enteringSelectsFromTheStart()
{
    QFETCH(int, length);
    QFETCH(int, selected);
    Form f;
    f.order->add(f.text0);
    f.order->add(f.text1);
    f.text1->setText(letters(length));
    QVERIFY(f.show());
    f.text0->setFocus();
    QTest::keyClick(f.text0, Qt::Key_Return);
    QVERIFY(f.text1->hasFocus());
    // selectionStart() returns -1 when nothing is selected, which is the expected result for the
    // empty box.
    QCOMPARE(f.text1->selectionStart(), selected ? 0 : -1);
    QCOMPARE(f.text1->selectedText(), letters(selected));
}

// The ways a box can get the focus. A mouse click is the exception: it sets the caret and selects
// nothing.
void FieldTests::everyBoxEnteredSelectsItsText_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("selected");
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("Tab") << "tab" << true;
    QTest::newRow("the program") << "program" << true;
    QTest::newRow("the window opening on it") << "opening" << true;
    QTest::newRow("the focus back after another window") << "back" << true;
    QTest::newRow("a mouse click") << "click" << false;
}

// Boxes in no field order as well: the rule is the program's, and a key typed
// at once replaces the text.
void FieldTests::everyBoxEnteredSelectsItsText()
{
    QFETCH(QString, how);
    QFETCH(bool, selected);
    Form f;
    f.order->add(f.text0);
    f.order->add(f.text1);
    auto *combo = new QComboBox(f.window.get());
    combo->setEditable(true);
    combo->addItem(QStringLiteral("千克"));
    f.window->layout()->addWidget(combo);
    // The positions here have to match the index chosen from target inside the loop.
    const QList<QLineEdit *> boxes{f.text1, f.text2, combo->lineEdit()};
    // Gives 124 characters, 24 more than entry selects. Typing 240 therefore replaces the first
    // 100 and leaves those 24 behind it. The combo box is then set back to its short item, which
    // is selected whole.
    for (QLineEdit *box : boxes)
        box->setText(QStringLiteral("0.00") + letters(120));
    combo->setEditText(QStringLiteral("千克"));
    QVERIFY(f.show());
    for (QWidget *target : std::initializer_list<QWidget *>{f.text1, f.text2, combo}) {
        QLineEdit *box = boxes.at(target == f.text1 ? 0 : target == f.text2 ? 1 : 2);
        const QString before = box->text();
        // Applies to text1 alone, because it is the one box here that follows another field in the
        // order.
        if (how == u"enter") {
            if (target != f.text1)
                continue;
            f.text0->setFocus();
            QTest::keyClick(f.text0, Qt::Key_Return);
        } else if (how == u"tab") {
            // Tab follows the order in which the widgets were created. The extra combo box was
            // made last, so the save button comes before it.
            QWidget *previous = target == f.text1 ? static_cast<QWidget *>(f.text0) : target == f.text2 ? static_cast<QWidget *>(f.text1) : f.save;
            previous->setFocus();
            QTest::keyClick(previous, Qt::Key_Tab);
        } else if (how == u"program") {
            target->setFocus(Qt::OtherFocusReason);
        } else if (how == u"opening") {
            // The window is hidden and shown again so that it opens on the target as its first
            // field.
            f.window->hide();
            f.order->setFirstField(target);
            QVERIFY(f.show());
        } else if (how == u"back") {
            target->setFocus();
            // Moving the caret drops the selection made on entry, so a selection found later must
            // come from the focus returning.
            box->setCursorPosition(1);
            QWidget other;
            other.show();
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
            other.hide();
            QVERIFY(f.show());
        } else {
            // Takes the focus away first, so that the click really enters the box.
            f.save->setFocus();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        }
        QTRY_VERIFY(target->hasFocus());
        if (selected) {
            QCOMPARE(box->selectionStart(), 0);
            QCOMPARE(box->selectedText(), before.left(100));
        } else {
            QVERIFY(!box->hasSelectedText());
        }
        // Sent to the target, not to the box: a combo box passes typed keys on to its own edit
        // field.
        QTest::keyClicks(target, QStringLiteral("240"));
        if (selected)
            QCOMPARE(box->text(), QStringLiteral("240") + before.mid(100));
        else // typed in where the click put the caret
            QCOMPARE(QString(box->text()).remove(QStringLiteral("240")), before);
        box->setText(before);
    }
}

void FieldTests::textWrittenBeforeTheFirstKeyIsSelected()
{
    Form f;
    f.order->add(f.text0);
    f.order->add(f.text1);
    QVERIFY(f.show());
    // No setFocus here: the opening window has to choose the first field of the order itself.
    QTRY_VERIFY(f.text0->hasFocus());
    // A load that finishes after the window opened on the box.
    f.text0->setText(QStringLiteral("0.00"));
    // This clears any selection, as a load that places the caret would. The text has to be
    // selected again once the event loop runs, hence the retry in the next check.
    f.text0->setCursorPosition(4);
    QTRY_COMPARE(f.text0->selectedText(), QStringLiteral("0.00"));
    QTest::keyClicks(f.text0, QStringLiteral("240"));
    QCOMPARE(f.text0->text(), QStringLiteral("240"));
    // Once the user has typed, what the program writes is not selected.
    f.text0->setText(QStringLiteral("1.00"));
    // Gives a delayed selection time to appear, so that its absence means something.
    QTest::qWait(20);
    QVERIFY(!f.text0->hasSelectedText());
    // Written and typed in one go, before the event loop ran again.
    QTest::keyClick(f.text0, Qt::Key_Return);
    f.text1->setText(QStringLiteral("7.5"));
    // No event loop turn lies between writing and typing, so the selection has to be made when the
    // key arrives. Otherwise the 8 would join the old text as 7.58.
    QTest::keyClicks(f.text1, QStringLiteral("8"));
    QCOMPARE(f.text1->text(), QStringLiteral("8"));
}

void FieldTests::caretEntryPutsTheCaretAfterTheText()
{
    Form f;
    // Works for a box that was not added to the order, and for entry by Tab. The caret is put at 0
    // beforehand, so position 2 can only come from the entry rule.
    f.order->setEntry(f.text1, FieldOrder::Entry::CaretAfterText);
    f.text1->setText(QStringLiteral("石材"));
    f.text1->setCursorPosition(0);
    QVERIFY(f.show());
    f.text0->setFocus();
    QTest::keyClick(f.text0, Qt::Key_Tab);
    QVERIFY(f.text1->hasFocus());
    QVERIFY(!f.text1->hasSelectedText());
    QCOMPARE(f.text1->cursorPosition(), 2);
}

void FieldTests::comboOpensItsListWhenEntered()
{
    Form f;
    f.order->add(f.text0);
    f.order->add(f.combo);
    QVERIFY(f.show());
    f.text0->setFocus();
    QVERIFY(!f.combo->view()->isVisible());
    QTest::keyClick(f.text0, Qt::Key_Return);
    QTRY_VERIFY(f.combo->view()->isVisible());
    // Closes the list so that no popup is left open when the form is destroyed.
    f.combo->hidePopup();
}

// On leaving, the check comes first and the format second: 12a fails the check and becomes 0,
// which the formatter turns into [0]. The brackets make it visible that the formatter ran.
void FieldTests::numberBoxNormalisesWhenLeft_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("formatted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number, formatted") << "12.5" << true << true << "[12.5]";
    QTest::newRow("not numeric becomes 0, then formatted") << "12a" << true << true << "[0]";
    QTest::newRow("empty becomes 0") << "" << true << false << "0";
    QTest::newRow("no check keeps any text") << "abc" << false << true << "[abc]";
    QTest::newRow("no format keeps the number") << "7" << true << false << "7";
}

void FieldTests::numberBoxNormalisesWhenLeft()
{
    QFETCH(QString, typed);
    QFETCH(bool, checked);
    QFETCH(bool, formatted);
    QFETCH(QString, expected);

    QWidget window;
    auto *box = new NumberBox(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    // Both functions are optional. Without a check any text is accepted, and without a formatter
    // the text stays as it is.
    if (checked) {
        box->setNumericCheck([](const QString &text) {
            bool ok = false;
            text.toDouble(&ok);
            return ok;
        });
    }
    if (formatted)
        box->setFormatter([](const QString &text) { return u'[' + text + u']'; });
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    box->setFocus();
    QTest::keyClicks(box, typed);
    // Nothing is checked or formatted while typing; the change comes when the other box takes the
    // focus.
    QCOMPARE(box->text(), typed);
    other->setFocus();
    QCOMPARE(box->text(), expected);
}

// The check rejects every text, yet x stays, since writing to the box does not count as leaving
// it.
void FieldTests::numberBoxKeepsWrittenTextUntilLeft()
{
    QWidget window;
    auto *box = new NumberBox(&window);
    box->setNumericCheck([](const QString &) { return false; });
    box->setText(QStringLiteral("x"));
    QCOMPARE(box->text(), QStringLiteral("x"));
}

void FieldTests::numberBoxIgnoresDeactivation()
{
    QWidget window;
    auto *box = new NumberBox(&window);
    box->setNumericCheck([](const QString &) { return false; });
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->setText(QStringLiteral("x"));

    // Losing the focus because the whole window became inactive is not leaving the field. The same
    // event with the Tab reason is, and then the rejected text becomes 0.
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box, &deactivated);
    QCOMPARE(box->text(), QStringLiteral("x"));
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &left);
    QCOMPARE(box->text(), QStringLiteral("0"));
}

void FieldTests::numberBoxShowsALongNumberWholeWhileTypedAndWhenLeft()
{
    QWidget window;
    auto *box = new NumberBox(&window);
    // Too narrow for the long number in the normal font, so the box has to shrink its font to fit.
    box->setGeometry(0, 0, 80, 21);
    box->setFormatter([](const QString &text) { return QLocale(QLocale::English).toString(text.toDouble(), 'f', 2); });
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QFont own = box->font();
    // The frame and the editor's margins take a few pixels of the width.
    const auto whole = [box] { return QFontMetrics(box->font()).horizontalAdvance(box->text()) <= box->width() - 8; };

    box->setFocus();
    // Checks the fit after each character, so the font has to follow the text while it is being
    // typed and not just at the end.
    for (const QChar c : QStringLiteral("99999999999.99")) {
        QTest::keyClick(box, c.toLatin1());
        QVERIFY2(whole(), qPrintable(box->text()));
    }
    // A font set in points reports a pixel size of -1, so the original size is read through
    // QFontInfo, which gives the resolved value.
    QVERIFY(box->font().pixelSize() < QFontInfo(own).pixelSize());
    // Formatting on leaving adds three separators, so the text grows from 14 to 17 characters and
    // has to be fitted again.
    other->setFocus();
    QCOMPARE(box->text(), QStringLiteral("99,999,999,999.99"));
    QVERIFY2(whole(), qPrintable(box->text()));

    // A short text has to bring the original font back, otherwise one long number would leave the
    // box in small print.
    box->setText(QStringLiteral("12.50"));
    QCOMPARE(box->font(), own);
}

void FieldTests::passwordBoxShowsAStarPerCharacter()
{
    QWidget window;
    auto *box = new QLineEdit(&window);
    ShowPasswordAsStars(box);
    window.show();
    // Two Chinese characters and four digits make six stars. The display alone changes; text()
    // still returns what was entered.
    box->setText(QStringLiteral("石材9517"));
    QCOMPARE(box->displayText(), QStringLiteral("******"));
    QCOMPARE(box->text(), QStringLiteral("石材9517"));
    QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
}

// An action sees the control as it was before the key: on the letter a it reads xy, and afterwards
// the box holds xya.
void FieldTests::previewRunsBeforeTheFocusedControl()
{
    Form f;
    auto *preview = new KeyPreview(f.window.get());
    QString seen;
    preview->map(Qt::Key_F12, [&] { seen = f.text0->text(); });
    preview->map(Qt::Key_A, [&] { seen = f.text0->text(); });
    QVERIFY(f.show());
    f.text0->setFocus();
    QTest::keyClicks(f.text0, QStringLiteral("xy"));
    QTest::keyClick(f.text0, Qt::Key_F12);
    QCOMPARE(seen, QStringLiteral("xy"));
    // The action for "a" saw the text before the box took the letter.
    QTest::keyClick(f.text0, Qt::Key_A);
    QCOMPARE(seen, QStringLiteral("xy"));
    QCOMPARE(f.text0->text(), QStringLiteral("xya"));
}

// One Return has to do both things, run the mapped action and move the focus. Keys without an
// action reach the box as usual.
void FieldTests::previewDoesNotSwallowKeys()
{
    Form f;
    f.order->add(f.text0);
    f.order->add(f.text1);
    auto *preview = new KeyPreview(f.window.get());
    int returns = 0;
    preview->map(Qt::Key_Return, [&] { ++returns; });
    QVERIFY(f.show());
    f.text0->setFocus();
    QTest::keyClick(f.text0, Qt::Key_Return);
    QCOMPARE(returns, 1);
    QVERIFY(f.text1->hasFocus());
    QTest::keyClicks(f.text1, QStringLiteral("b"));
    QCOMPARE(f.text1->text(), QStringLiteral("b"));
}

void FieldTests::previewRunsOnceForAKeyHandedToParents()
{
    Form f;
    auto *preview = new KeyPreview(f.window.get());
    int runs = 0;
    preview->map(Qt::Key_F5, [&] { ++runs; });
    QVERIFY(f.show());
    f.text0->setFocus();
    // A line edit ignores F5, so Qt hands it on to the window as well.
    QTest::keyClick(f.text0, Qt::Key_F5);
    // The same press may pass the preview again on its way up to the parents and must not count
    // twice, while a second press of the same key has to count.
    QCOMPARE(runs, 1);
    QTest::keyClick(f.text0, Qt::Key_F5);
    QCOMPARE(runs, 2);
}

void FieldTests::previewRunsOnceWhenTheActionRunsAModalDialog()
{
    Form f;
    auto *preview = new KeyPreview(f.window.get());
    int runs = 0;
    preview->map(Qt::Key_F6, [&] {
        ++runs;
        QDialog dialog(f.window.get());
        QLineEdit box(&dialog);
        // exec() blocks until the dialog closes, so the typing and the accept() are queued to run
        // inside its event loop.
        QTimer::singleShot(0, &dialog, [&] {
            // Another key is handled while F6 is still being delivered. When the dialog has
            // closed, the preview must still know that F6 has already run its action.
            QTest::keyClicks(&box, QStringLiteral("x"));
            dialog.accept();
        });
        dialog.exec();
    });
    QVERIFY(f.show());
    f.text0->setFocus();
    QTest::keyClick(f.text0, Qt::Key_F6);
    QCOMPARE(runs, 1);
    // Sent to the window itself this time, which shows that the action does not depend on a field
    // inside receiving the key.
    QTest::keyClick(f.window.get(), Qt::Key_F6);
    QCOMPARE(runs, 2);
}

void FieldTests::previewStopsAKeyThatClosedTheWindow()
{
    Form f;
    auto *preview = new KeyPreview(f.window.get());
    preview->map(Qt::Key_Escape, [&] { f.window->close(); });
    // A letter is used because it would leave a trace: once the action has closed the window, the
    // key must not go on and type into the box.
    preview->map(Qt::Key_B, [&] { f.window->close(); });
    QVERIFY(f.show());
    f.text0->setFocus();
    QTest::keyClick(f.text0, Qt::Key_B);
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.text0->text(), QString());
}

void FieldTests::previewRunsOnceWhenTheActionOpensAWindowWithItsOwnPreview()
{
    Form f;
    // This window is not shown; it is there to own the previews that the action creates.
    Form opened;
    auto *preview = new KeyPreview(f.window.get());
    int runs = 0;
    // The new window's preview joins the application's filters while this
    // key press is still being delivered.
    preview->map(Qt::Key_F2, [&] {
        ++runs;
        // Qt puts a newly installed event filter at the front of the list, which shifts the others
        // while the list is being walked. The first preview can thus meet the same key again and
        // has to recognise it.
        new KeyPreview(opened.window.get());
    });
    QVERIFY(f.show());
    f.text0->setFocus();
    QTest::keyClick(f.text0, Qt::Key_F2);
    QCOMPARE(runs, 1);
    QTest::keyClick(f.text0, Qt::Key_F2);
    QCOMPARE(runs, 2);
}

void FieldTests::previewTreatsKeypadEnterAsReturn()
{
    Form f;
    auto *preview = new KeyPreview(f.window.get());
    int runs = 0;
    preview->map(Qt::Key_Return, [&] { ++runs; });
    QVERIFY(f.show());
    f.text0->setFocus();
    // Only Key_Return is mapped; Key_Enter with the keypad modifier has to run the same action.
    QTest::keyClick(f.text0, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(runs, 1);
}

// The key goes to a second window while the preview belongs to the first, so the action must not
// run.
void FieldTests::previewIgnoresOtherWindows()
{
    Form f;
    Form other;
    auto *preview = new KeyPreview(f.window.get());
    int runs = 0;
    preview->map(Qt::Key_F12, [&] { ++runs; });
    QVERIFY(other.show());
    other.text0->setFocus();
    QTest::keyClick(other.text0, Qt::Key_F12);
    QCOMPARE(runs, 0);
}

// Declared again by hand in the test program's main, so its signature has to stay the same in both
// places.
QObject *makeFieldTests()
{
    return new FieldTests;
}

#include "tst_fields.moc"
