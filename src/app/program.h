#pragma once

class QIcon;

// What the program sets up once for the whole application, before its first
// window: its name, Qt's own texts in Chinese, its icon (every window, child
// window and message box shows it) and the rules every control follows.
void SetUpApplication();

// The program's own icon, drawn from the SVG in the source tree.
QIcon ProgramIcon();

// Runs the program on the set-up application: the start-up window hands over
// to the login, the login to the main window; returns the exit code once the
// last of them has closed.
int RunProgram();
