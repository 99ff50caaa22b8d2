#pragma once

#include <QString>

class NumberBox;
class QWidget;

// A whole-millimetre box: it holds digits only, and becomes "0" when left
// without a number; a number is not reformatted ("007" stays).
NumberBox *DigitBox(QWidget *parent, const QString &name);

// The leaving rule of a digit box, for a save that runs while the box
// still has the focus.
void ApplyDigitBoxRule(NumberBox *box);
