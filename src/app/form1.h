#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The start-up window: a bar without border that shows for two seconds,
// then runs the component check and hands over to the login window.
class Form1 final : public QWidget
{
    Q_OBJECT
public:
    Form1();

    void load();

    QLabel *picLOAD;
    QLabel *Label10;
    QTimer *Timer1;

private:
    void timer1Timer();
};
