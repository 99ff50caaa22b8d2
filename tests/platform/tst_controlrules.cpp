/*
 * Checks how buttons, combo boxes, text boxes and message boxes react to keys, pasted text and
 * composed text. Apart from the message box case, the tests build a Form, show it and wait until
 * it is active, since the keys are sent to the window and land wherever the focus or an open popup
 * is. FieldOrder moves the focus on Enter, so many cases focus the field before the one under test
 * and press Enter to arrive there as a user does. Signal spies count button clicks to catch keys
 * that press too much or too little.
 */
#include "platform/fieldorder.h"
#include "platform/messageservice.h"
#include "platform/windowregistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A window of two text boxes, an editable combo box, a third text box and
// two buttons, with the first four in the Enter order and the first button
// at its end.
struct Form
{
    // Declared first because the other members are created as its children from window.get(). It
    // owns them, so the plain pointers below are valid as long as the Form lives.
    std::unique_ptr<QWidget> window;
    QLineEdit *text0;
    QLineEdit *text1;
    QComboBox *combo;
    QLineEdit *text2;
    QPushButton *save;
    QPushButton *other;
    FieldOrder *order;

    // With dialog set the window is a QDialog, which has Enter and Esc handling of its own that
    // can interfere with the field rules.
    explicit Form(bool dialog = false)
        : window(dialog ? new QDialog : new QWidget)
        , text0(new QLineEdit(window.get()))
        , text1(new QLineEdit(window.get()))
        , combo(new QComboBox(window.get()))
        , text2(new QLineEdit(window.get()))
        , save(new QPushButton(QStringLiteral("保存(F12)"), window.get()))
        , other(new QPushButton(QStringLiteral("关闭(Esc)"), window.get()))
        , order(new FieldOrder(window.get()))
    {
        auto *layout = new QVBoxLayout(window.get());
        for (QWidget *w : std::initializer_list<QWidget *>{text0, text1, combo, text2, save, other})
            layout->addWidget(w);
        combo->setEditable(true);
        combo->addItems({QStringLiteral("甲地"), QStringLiteral("乙地"), QStringLiteral("丙地")});
        // Adding items to an empty combo box selects the first one; -1 takes that back, so the box
        // starts empty.
        combo->setCurrentIndex(-1);
        for (QWidget *w : std::initializer_list<QWidget *>{text0, text1, combo, text2})
            order->add(w);
        order->setButton(save);
    }

    // A false result means the window did not become active, and key presses would then not reach
    // the intended field.
    bool show()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }
};

// Keys as the window system delivers them: to the active popup while one is
// open, otherwise to the focused control.
void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // windowHandle() is null until the window has been created on screen, so show() has to come
    // before the first key.
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// Sends a string key by key, with three signs standing for Enter, Down and Backspace. Other
// characters pass through toLatin1(), so letters outside Latin-1 cannot be typed this way.
void type(QWidget *window, const QString &keys)
{
    for (QChar ch : keys) {
        switch (ch.unicode()) {
        case u'\n':
            press(window, Qt::Key_Return);
            break;
        case u'↓':
            press(window, Qt::Key_Down);
            break;
        case u'⌫':
            press(window, Qt::Key_Backspace);
            break;
        default:
            QTest::keyClick(window->windowHandle(), ch.toLatin1());
            break;
        }
    }
}

// A run of x with a wide character at every thousandth position: for 40000 these stand at 0, 1000
// and so on up to 39000.
QString letters(int count)
{
    QString text(count, u'x');
    for (int i = 0; i < count; i += 1000)
        text[i] = QChar(u'石');
    return text;
}

// A window whose load writes a long text into a box before it is shown.
class LongTextWindow final : public QWidget
{
public:
    LongTextWindow() : box(new QLineEdit(this)) {}
    // QLineEdit by default cuts text at 32767 characters, so 40000 survive only if that limit has
    // been lifted for this box.
    void load() { box->setText(letters(40000)); }
    QLineEdit *box;
};

QImage imageOf(QWidget *widget)
{
    return widget->grab().toImage();
}

} // namespace

class ControlRuleTests : public QObject
{
    Q_OBJECT

private slots:
    void enterOnAFocusedButtonPressesIt_data();
    void enterOnAFocusedButtonPressesIt();
    void focusFrameShowsWhenEnterBringsTheFocus();

    void typingGoesIntoTheBoxOfAnOpenList_data();
    void typingGoesIntoTheBoxOfAnOpenList();
    void composedTextGoesIntoTheBoxOfAnOpenList();
    void escClosesTheListOnly_data();
    void escClosesTheListOnly();
    void enterInTheListOfAFixedComboMovesOn();

    void textBoxesHaveNoLengthLimit();
    void nulCharactersNeverGetIntoABox_data();
    void nulCharactersNeverGetIntoABox();

    void messageBoxShowsItsTitleWhole_data();
    void messageBoxShowsItsTitleWhole();
};

// The last two columns are the clicks expected on each button after the key under test. The key is
// stored as an int and turned back into Qt::Key in the test.
void ControlRuleTests::enterOnAFocusedButtonPressesIt_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("otherIsDefault");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("throughTheOrder");
    QTest::addColumn<int>("savePresses");
    QTest::addColumn<int>("otherPresses");

    // The login's 下一步(N) is a button of a plain window.
    QTest::newRow("window button, Enter") << false << false << int(Qt::Key_Return) << false << 1 << 0;
    QTest::newRow("window button, keypad Enter") << false << false << int(Qt::Key_Enter) << false << 1 << 0;
    QTest::newRow("window button after the last field") << false << false << int(Qt::Key_Return) << true << 1 << 0;
    // A dialog's own Enter handling must not press it a second time.
    QTest::newRow("dialog button") << true << false << int(Qt::Key_Return) << false << 1 << 0;
    QTest::newRow("dialog button after the last field") << true << false << int(Qt::Key_Return) << true << 1 << 0;
    // The focused button, not the dialog's default one.
    QTest::newRow("dialog button beside a default one") << true << true << int(Qt::Key_Return) << false << 1 << 0;
}

void ControlRuleTests::enterOnAFocusedButtonPressesIt()
{
    QFETCH(bool, dialog);
    QFETCH(bool, otherIsDefault);
    QFETCH(int, key);
    QFETCH(bool, throughTheOrder);
    QFETCH(int, savePresses);
    QFETCH(int, otherPresses);
    Form f(dialog);
    // In a QDialog a focused autoDefault button becomes the default one, so the dialog could click
    // it on the same Enter. Setting it here makes a double press show up as a count of 2.
    f.save->setAutoDefault(dialog);
    f.other->setDefault(otherIsDefault);
    QVERIFY(f.show());
    QSignalSpy saved(f.save, &QPushButton::clicked);
    QSignalSpy others(f.other, &QPushButton::clicked);

    // The first Enter, pressed in the last field, may bring the focus to the button but must not
    // click it. The click has to come from the key pressed afterwards.
    if (throughTheOrder) {
        f.text2->setFocus();
        press(f.window.get(), Qt::Key_Return);
        QVERIFY(f.save->hasFocus());
        QCOMPARE(saved.count(), 0);
    } else {
        f.save->setFocus();
    }
    // A real keypad Enter arrives with the keypad modifier, so the test sends it along.
    press(f.window.get(), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(saved.count(), savePresses);
    QCOMPARE(others.count(), otherPresses);
}

void ControlRuleTests::focusFrameShowsWhenEnterBringsTheFocus()
{
    // Takes the button's picture in a fresh form, so the images differ by nothing but the way the
    // focus came. QVERIFY leaves with a plain return, which a lambda returning an image cannot do;
    // failures come back as a null image instead.
    auto buttonFocusedBy = [](const std::function<void(Form &)> &focus) {
        Form f;
        if (!f.show())
            return QImage();
        focus(f);
        if (!f.save->hasFocus())
            return QImage();
        return imageOf(f.save);
    };
    const QImage byEnter = buttonFocusedBy([](Form &f) {
        f.text2->setFocus();
        press(f.window.get(), Qt::Key_Return);
    });
    const QImage byTab = buttonFocusedBy([](Form &f) {
        f.text2->setFocus();
        press(f.window.get(), Qt::Key_Tab);
    });
    const QImage byProgram = buttonFocusedBy([](Form &f) { f.save->setFocus(Qt::OtherFocusReason); });
    // Two null images compare equal, so failed setups have to be ruled out before the pictures are
    // compared.
    QVERIFY(!byEnter.isNull() && !byTab.isNull() && !byProgram.isNull());
    // Tab draws the focus frame, a focus the program gives does not.
    QVERIFY(byTab != byProgram);
    // Carries weight because of the inequality before it: in a style that draws no focus frame,
    // all three pictures would be the same.
    QCOMPARE(byEnter, byTab);
}

// held is the text in the box before entry, keys what is pressed in the open list, and text what
// the box has to hold once Enter has moved on.
void ControlRuleTests::typingGoesIntoTheBoxOfAnOpenList_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // ↓ moves in the list, ⌫ is Backspace, \n is Enter.
    QTest::newRow("typed text, then Enter") << "" << "abc\n" << "abc";
    // The text grows to abd, Backspace leaves ab, and c makes it abc.
    QTest::newRow("Backspace edits the box") << "" << "abd⌫c\n" << "abc";
    QTest::newRow("Down in an empty box takes the first item") << "" << "↓\n" << "甲地";
    QTest::newRow("Down twice") << "" << "↓↓\n" << "乙地";
    QTest::newRow("typing after moving in the list") << "" << "↓x\n" << "x";
    QTest::newRow("nothing typed keeps the box empty") << "" << "\n" << "";
    QTest::newRow("typing replaces an item held") << "乙地" << "x\n" << "x";
    QTest::newRow("typing replaces a text held") << "广东" << "abc\n" << "abc";
    QTest::newRow("Down moves on from the item held") << "乙地" << "↓\n" << "丙地";
    // The held text is selected on entry, so one Backspace removes it whole. The list then has no
    // current item and Down starts at the first, unlike the case above, which goes on from 乙地 to
    // 丙地.
    QTest::newRow("Down in a box emptied by Backspace") << "乙地" << "⌫↓\n" << "甲地";
    QTest::newRow("Down in a box holding no item") << "广东" << "↓\n" << "甲地";
    QTest::newRow("nothing typed keeps the text held") << "广东" << "\n" << "广东";
}

void ControlRuleTests::typingGoesIntoTheBoxOfAnOpenList()
{
    QFETCH(QString, held);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Form f;
    // setEditText writes text without changing the current index, which is still -1. For 乙地 the
    // open list therefore has to find its place from the text.
    f.combo->setEditText(held);
    QVERIFY(f.show());
    f.text1->setFocus();
    press(f.window.get(), Qt::Key_Return);
    QTRY_VERIFY(f.combo->view()->isVisible());
    // The whole text is selected although the list is open, which is why the first letter typed
    // replaces it.
    QCOMPARE(f.combo->lineEdit()->selectedText(), held);
    // With the box holding no item the list shows none as current.
    if (f.combo->findText(held) < 0)
        QTRY_VERIFY(!f.combo->view()->currentIndex().isValid());

    // The keys end with a single Enter. The checks after it do not retry, so closing the list and
    // moving the focus must both be done when that key has been delivered.
    type(f.window.get(), keys);
    // One Enter closed the list and moved on with the text.
    QVERIFY(!f.combo->view()->isVisible());
    QVERIFY(f.text2->hasFocus());
    QCOMPARE(f.combo->currentText(), text);
    // Enter adds nothing to the list.
    QCOMPARE(f.combo->count(), 3);
}

void ControlRuleTests::escClosesTheListOnly_data()
{
    QTest::addColumn<bool>("editable");
    QTest::newRow("editable") << true;
    QTest::newRow("not editable") << false;
}

void ControlRuleTests::escClosesTheListOnly()
{
    QFETCH(bool, editable);
    // A QDialog closes on Esc by default, so this window would vanish if the key reached it after
    // closing the list.
    Form f(true);
    f.combo->setEditable(editable);
    f.combo->setCurrentIndex(1);
    QVERIFY(f.show());
    f.text1->setFocus();
    press(f.window.get(), Qt::Key_Return);
    QTRY_VERIFY(f.combo->view()->isVisible());
    // Highlights 丙地 without accepting it. The box must still hold 乙地 after Esc.
    press(f.window.get(), Qt::Key_Down);
    press(f.window.get(), Qt::Key_Escape);
    QTRY_VERIFY(!f.combo->view()->isVisible());
    QVERIFY(f.window->isVisible());
    QTRY_VERIFY(f.combo->hasFocus());
    QCOMPARE(f.combo->currentText(), QStringLiteral("乙地"));
    // Enter then moves on from the closed box.
    press(f.window.get(), Qt::Key_Return);
    QTRY_VERIFY(f.text2->hasFocus());
}

// For a combo box that cannot be edited, one Enter in the open list takes the item and moves to
// the next field. From 甲地 one Down leads to 乙地.
void ControlRuleTests::enterInTheListOfAFixedComboMovesOn()
{
    Form f(true);
    f.combo->setEditable(false);
    f.combo->setCurrentIndex(0);
    QVERIFY(f.show());
    QSignalSpy saved(f.save, &QPushButton::clicked);
    f.text1->setFocus();
    press(f.window.get(), Qt::Key_Return);
    QTRY_VERIFY(f.combo->view()->isVisible());
    type(f.window.get(), QStringLiteral("↓\n"));
    QVERIFY(!f.combo->view()->isVisible());
    QCOMPARE(f.combo->currentText(), QStringLiteral("乙地"));
    QVERIFY(f.text2->hasFocus());
    QCOMPARE(saved.count(), 0);

    // Outside the field order Enter stops at the closed list: it presses no
    // default button.
    auto *loose = new QComboBox(f.window.get());
    // The first item becomes current on adding, so one Down and Enter give 二.
    loose->addItems({QStringLiteral("一"), QStringLiteral("二")});
    f.window->layout()->addWidget(loose);
    f.other->setDefault(true);
    QSignalSpy pressed(f.other, &QPushButton::clicked);
    loose->setFocus();
    loose->showPopup();
    QTRY_VERIFY(loose->view()->isVisible());
    type(f.window.get(), QStringLiteral("↓\n"));
    QVERIFY(!loose->view()->isVisible());
    QCOMPARE(loose->currentText(), QStringLiteral("二"));
    QCOMPARE(pressed.count(), 0);
    QVERIFY(f.window->isVisible());
}

void ControlRuleTests::composedTextGoesIntoTheBoxOfAnOpenList()
{
    Form f;
    QVERIFY(f.show());
    f.combo->setFocus();
    QTRY_VERIFY(f.combo->view()->isVisible());
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("广东"));
    // Goes to the widget with the focus inside the popup while the list is open, yet the text has
    // to arrive in the combo's box.
    QApplication::sendEvent(QApplication::activePopupWidget()->focusWidget(), &composed);
    QCOMPARE(f.combo->currentText(), QStringLiteral("广东"));
    press(f.window.get(), Qt::Key_Return);
    QTRY_VERIFY(f.text2->hasFocus());
    QCOMPARE(f.combo->currentText(), QStringLiteral("广东"));
}

void ControlRuleTests::textBoxesHaveNoLengthLimit()
{
    const QString longText = letters(40000);
    // Written by a window's load, before the window is first shown.
    {
        // The window is not shown here, so the length limit must already be gone when load()
        // writes its text.
        LongTextWindow *window = WindowRegistry::get<LongTextWindow>();
        QCOMPARE(window->box->text().size(), longText.size());
        delete window;
    }
    // Pasted into a shown box, and into the box of a combo.
    Form f;
    QVERIFY(f.show());
    QApplication::clipboard()->setText(longText);
    for (QLineEdit *box : {f.text0, f.combo->lineEdit()}) {
        box->setFocus();
        QTest::keyClick(f.window->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        // Focusing the combo's box can open its list; it is closed again so that no popup stays
        // open over the form.
        if (f.combo->view()->isVisible())
            f.combo->hidePopup();
        QCOMPARE(box->text(), longText);
    }
}

void ControlRuleTests::nulCharactersNeverGetIntoABox_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    // Four characters, two of them NUL. Once these are dropped 石材 remains and the cursor belongs
    // at 2; a count that still included the NULs would put it at 4.
    const QString withNul = QStringLiteral("石") + QChar(u'\0') + QStringLiteral("材") + QChar(u'\0');
    QTest::newRow("pasted") << "paste" << withNul << "石材" << 2;
    QTest::newRow("composed by an input method") << "compose" << withNul << "石材" << 2;
    QTest::newRow("written by a window") << "write" << withNul << "石材" << 2;
    QTest::newRow("only NULs") << "paste" << QString(3, QChar(u'\0')) << "" << 0;
}

void ControlRuleTests::nulCharactersNeverGetIntoABox()
{
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    Form f;
    QVERIFY(f.show());
    f.text0->setFocus();
    if (how == "paste") {
        QApplication::clipboard()->setText(input);
        QTest::keyClick(f.window->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    } else if (how == "compose") {
        QInputMethodEvent composed;
        composed.setCommitString(input);
        QApplication::sendEvent(f.text0, &composed);
    } else {
        f.text0->setText(input);
    }
    QCOMPARE(f.text0->text(), text);
    // The cursor is compared where input went in at the cursor. For text set by the program the
    // column is not used.
    if (how != "write")
        QCOMPARE(f.text0->cursorPosition(), cursor);
}

// The texts are short, so the message alone would leave the box narrow and the title decides the
// width it needs.
void ControlRuleTests::messageBoxShowsItsTitleWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("short text") << "添加成功！" << "系统提示";
    QTest::newRow("one character") << "?" << "系统提示";
    QTest::newRow("short title") << "密码错误！" << "提示";
}

void ControlRuleTests::messageBoxShowsItsTitleWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    const std::unique_ptr<QMessageBox> box =
        MessageService::createBox(text, title, MessageButtons::Ok, MessageIcon::Information);
    // show() returns at once, unlike exec(), so the test can measure the box. Its size is settled
    // on showing, hence the wait before the width is read.
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // Room for the title in a bold caption font, the window's icon and
    // three caption buttons.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    // A title 60 pixels wide needs 60 + 32 + 138 = 230 pixels.
    const int needed = QFontMetrics(titleFont).horizontalAdvance(title) + 32 + 3 * 46;
    QVERIFY2(box->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(needed)));
    QCOMPARE(box->windowTitle(), title);
    // Pictures are optional, one for each data row and named after its tag; the result of saving
    // is not checked.
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        box->grab().save(QDir(shots).filePath(QStringLiteral("messagebox-%1.png").arg(QTest::currentDataTag())));
}

// Gives the test program's main access to a class that no header declares.
QObject *makeControlRuleTests()
{
    return new ControlRuleTests;
}

#include "tst_controlrules.moc"
