#pragma once

#include "designs/querydialog.h"

// 生产指令单查询: the condition dialog of the task list, modeless; a query
// refills the list (opening it again when it was closed) and its totals.
class Form4008 final : public QueryDialog
{
    Q_OBJECT
public:
    Form4008();

    static QueryDialogDescriptor design();
};
