#pragma once

#include "designs/querydialog.h"

// 样板记录查询: refills the sample list, its count and its totals.
class Form5004 final : public QueryDialog
{
    Q_OBJECT
public:
    Form5004();

    static QueryDialogDescriptor design();
};
