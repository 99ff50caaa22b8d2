#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a look at one shown window found: how many captions it read and
// which of them do not fit their control or hold a character that no font
// on the machine draws.
struct WindowInspection
{
    int captions = 0;          // captions of labels, buttons, frames, tabs, grid headers
    int chineseCaptions = 0;   // of those, captions with Chinese characters
    QStringList clipped;       // "Command1 \"新增(F6)\": 84 wide in 75"
    QStringList missingGlyphs; // "Label1 \"...\": U+xxxx"
};

// Reads every visible caption of `window` and its children.
WindowInspection inspectWindow(const QWidget *window);

// Saves a picture of `window` as <name>.png in the tests' screenshot folder
// (VORLUNE_SCREENSHOT_DIR); true also when no folder is set. Counts saves.
bool saveScreenshot(QWidget *window, const QString &name);
int screenshotsSaved();
