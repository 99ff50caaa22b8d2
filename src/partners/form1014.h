#pragma once

#include "designs/querydialog.h"

// 客户档案查询: fills the customer list by conditions.
class Form1014 final : public QueryDialog
{
    Q_OBJECT
public:
    Form1014();

    static QueryDialogDescriptor design();
};
