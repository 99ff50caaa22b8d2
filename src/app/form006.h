#pragma once

#include "app/userform.h"

// Changes the password of the user whose name the opener wrote into Text(0).
class Form006 final : public UserForm
{
    Q_OBJECT
public:
    Form006();

    void load();

protected:
    void save() override;
};
