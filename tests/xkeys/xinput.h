#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

// The user's hands at a real X display: keys and clicks go through the X
// server's test extension (xdotool) to whatever window the window manager
// has focused, exactly as a keyboard's would. The program keeps running
// while they are sent, so keys can arrive while a window is opening.
namespace XInput {

// Presses and releases each key in turn (X key names: "F6", "Return",
// "Down"), `delayMs` apart. False when xdotool failed.
bool keys(const QStringList &names, int delayMs = 30);
// Types the text's characters, `delayMs` apart.
bool type(const QString &text, int delayMs = 30);
// A left click at `pos` inside `widget`, the pointer moved there first.
bool click(const QWidget *widget, QPoint pos);
bool click(const QWidget *widget);

} // namespace XInput
