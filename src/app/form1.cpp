/*
 * Shows a small start bar while the program gets ready, then gives way to the login window. The
 * constructor builds the bar and starts Timer1 itself, so the delay does not depend on load(), and
 * timer1Timer() does the rest in one pass.
 */
#include "app/form1.h"

#include "app/componentcheck.h"
#include "app/form004.h"
#include "app/startpicture.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

Form1::Form1()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , picLOAD(new QLabel(this))
    , Label10(new QLabel(QStringLiteral("正在打开软件，请稍候......"), this))
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vorlune"));
    Twips::resize(this, 4995, 660);
    // Freezes the pixel size that the twips came to, so it has to follow the resize.
    setFixedSize(size());
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xF9));
    setPalette(colours);

    picLOAD->setObjectName(QStringLiteral("picLOAD"));
    picLOAD->setPixmap(StartPicture::icon(36));
    Twips::setGeometry(picLOAD, 60, 30, 600, 600);
    picLOAD->setAlignment(Qt::AlignCenter);

    Label10->setObjectName(QStringLiteral("Label10"));
    Twips::setGeometry(Label10, 840, 0, 4095, 660);
    Label10->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &Form1::timer1Timer);
    Timer1->start();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form1::load()
{
}

void Form1::timer1Timer()
{
    QApplication::processEvents();
    // The timer repeats, so it is stopped before the check: an event loop run in there could
    // otherwise enter this slot again.
    Timer1->stop();
    ComponentCheck::run();
    // Shown before close(), since Qt by default quits when the last visible window closes.
    WindowRegistry::get<Form004>()->show();
    close();
}
