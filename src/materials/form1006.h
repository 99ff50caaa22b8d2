#pragma once

#include "materials/categorydialog.h"

// Adds a raw-material category.
class Form1006 final : public CategoryDialog
{
    Q_OBJECT
public:
    Form1006();
};
