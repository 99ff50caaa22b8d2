#pragma once

#include "designs/querydialog.h"

// 供应商档案查询: fills the supplier list by conditions.
class Form1018 final : public QueryDialog
{
    Q_OBJECT
public:
    Form1018();

    static QueryDialogDescriptor design();
};
