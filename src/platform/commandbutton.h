#pragma once

#include <QString>

class QFrame;
class QPushButton;
class QWidget;

// The pieces every window's button bar is made of, geometry in twips.

// A push button with its control name and caption, placed on `parent`.
QPushButton *CommandButton(QWidget *parent, const QString &name, const QString &caption,
                           double left, double top, double width = 1170, double height = 375);

// The framed bar `Frame1` across the top of a window, `width` wide: it sits
// 30 twips above the client area, so only its lower border shows a line.
QFrame *ButtonFrame(QWidget *parent, double width);
