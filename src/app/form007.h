#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;

// The lock screen: a modal window without a frame that closes only when the
// logged-in user types the password again. Esc, the window system's close
// request and every other way out are refused.
class Form007 final : public QDialog
{
    Q_OBJECT
public:
    Form007();

    void load();

    QFrame *Frame1;
    QLabel *Label1;
    QLineEdit *Text1;

public slots:
    void reject() override;

private:
    void unlockAttempt();

    bool m_unlocked = false;
};
