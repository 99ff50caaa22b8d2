#pragma once

#include "designs/codelistwindow.h"

// The units of measure, edited in their grid.
class Form1009 final : public CodeListWindow
{
    Q_OBJECT
public:
    Form1009();

    static CodeListDescriptor design();
};
