#pragma once

#include "app/userform.h"

// Adds users. Stays open after each added user for the next one.
class Form005 final : public UserForm
{
    Q_OBJECT
public:
    Form005();

    void load();

protected:
    void save() override;
};
