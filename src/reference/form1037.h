#pragma once

#include "designs/codelistwindow.h"

// The production workshops, edited in their grid beside the other windows.
class Form1037 final : public CodeListWindow
{
    Q_OBJECT
public:
    Form1037();

    static CodeListDescriptor design();
};
