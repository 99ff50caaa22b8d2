#pragma once

#include <QDialog>

class FieldOrder;
class KeyPreview;
class QLabel;
class QLineEdit;
class QPushButton;

// The layout that the add-user and the password-change windows share: a
// heading, the user name and two password boxes, 保存(F12) and 取消(Esc).
// F12 anywhere saves, Esc anywhere closes; each box selects its text when
// entered. The window itself decides the Enter order and the save.
class UserForm : public QDialog
{
    Q_OBJECT
public:
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLineEdit *Text[3];
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    UserForm(const QString &objectName, const QString &caption);

    virtual void save() = 0;

    FieldOrder *m_fields;
    KeyPreview *m_keys;
};
