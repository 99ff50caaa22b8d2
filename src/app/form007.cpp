/*
 * Holds the screen until the session user's password is entered. Return in Text1 runs
 * unlockAttempt(), which compares the text with the stored password and, on a match, sets
 * m_unlocked and accepts the dialog. reject() reads the same flag, which is never set back, so an
 * instance serves for one unlocking.
 */
#include "app/form007.h"

#include "core/databasefailure.h"
#include "core/session.h"
#include "core/storedpassword.h"
#include "core/runsql.h"
#include "platform/messageservice.h"
#include "platform/passwordecho.h"
#include "platform/twips.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

Form007::Form007()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form007"));
    setWindowTitle(QStringLiteral("请输入密码"));
    setModal(true);
    setFixedSize(Twips::size(5100, 1560));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    // Needs the fixed size set above, because rect() is read once and no layout follows later
    // changes.
    Frame1->setGeometry(rect());

    Label1 = new QLabel(QStringLiteral("请输入密码"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont labelFont = Label1->font();
    labelFont.setPointSizeF(14.25);
    Label1->setFont(labelFont);
    Twips::setGeometry(Label1, 360, 300, 1800, 420);

    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    ShowPasswordAsStars(Text1);
    QFont boxFont = Text1->font();
    boxFont.setPointSizeF(18);
    Text1->setFont(boxFont);
    Twips::setGeometry(Text1, 360, 780, 4380, 540);

    // The dialog has no button, so this signal is the only way to start an attempt.
    connect(Text1, &QLineEdit::returnPressed, this, &Form007::unlockAttempt);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form007::load()
{
    Text1->setFocus();
}

// Esc, and the close request of the window system (which a dialog turns
// into a rejection), leave the lock in place.
void Form007::reject()
{
    if (m_unlocked)
        QDialog::reject();
}

void Form007::unlockAttempt()
{
    const std::optional<QString> stored = StoredPassword::of(Session::userName());
    if (!stored)
        return;

    if (StoredPassword::matches(Text1->text(), *stored)) {
        // Set before accept(), so that a rejection arriving while the dialog closes is no longer
        // refused.
        m_unlocked = true;
        accept();
        return;
    }
    MessageService::box(QStringLiteral("密码错误，请重新输入！"), QStringLiteral("系统提示"), MessageButtons::Ok,
                        MessageIcon::Information);
    // Selects the wrong entry, at most 100 characters of it, so that typing replaces it: 8
    // characters give a selection of 8.
    Text1->setSelection(0, std::min(100, int(Text1->text().size())));
    Text1->setFocus();
}
