#pragma once

#include "statistics/usagestatement.h"

#include <QDialog>

class KeyPreview;
class ParameterLabel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// 汇总统计条件设置: the conditions of a usage run, run into Form4010's list;
// the dialog stays open after each run.
class Form4011 final : public QDialog
{
    Q_OBJECT
public:
    Form4011();
    void load();

    // The conditions as the controls hold them.
    UsageConditions conditions() const;

    void Command1_Click();  // 汇总统计(F3)
    void Command2_Click();  // 关闭(Esc)
    void Lab_code_Change();

    QPushButton *Command1;
    QPushButton *Command2;
    QDateEdit *DT_sc[2];
    QDateEdit *DT_zd[2];
    QCheckBox *Check1;
    QCheckBox *Check2;
    QCheckBox *Check3;
    QCheckBox *Check4;
    QCheckBox *Check5;
    QLineEdit *TXT_cpmc;
    QComboBox *Com_CJ;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *Label7;
    ParameterLabel *Lab_code;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectControls();
    void fillWorkshops();

    KeyPreview *m_keys;
};
