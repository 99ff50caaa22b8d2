#pragma once

#include <QWidget>

class FieldOrder;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window: lists the users, checks the chosen user's password and
// on success opens the main window for that user.
class Form004 final : public QWidget
{
    Q_OBJECT
public:
    Form004();

    void load();

    QLabel *Picture1;
    QFrame *Frame1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label8;
    QComboBox *Combo1;
    QLabel *Label7;
    QLineEdit *txt[1];
    QLabel *Label5;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *command3;
    QPushButton *command4;

private:
    void createBanner();
    void createUserFrame();
    void createButtons();
    void command2Click();

    FieldOrder *m_fields;
};
