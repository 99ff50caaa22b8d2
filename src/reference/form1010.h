#pragma once

#include "designs/codelistwindow.h"

// The packaging kinds, edited in their grid.
class Form1010 final : public CodeListWindow
{
    Q_OBJECT
public:
    Form1010();

    static CodeListDescriptor design();
};
