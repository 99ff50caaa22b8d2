#pragma once

#include "designs/recorddialog.h"

// 原料添加: adds receipt lines to the open Form2001.
class Form2002 final : public RecordDialog
{
    Q_OBJECT
public:
    Form2002();
};
