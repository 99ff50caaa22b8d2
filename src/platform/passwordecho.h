#pragma once

class QLineEdit;

// Makes a text box a password box: each character shows as "*", whatever
// the style's own password character, and no input method composes into it.
void ShowPasswordAsStars(QLineEdit *box);
