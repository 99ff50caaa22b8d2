#pragma once

#include "designs/querydialog.h"

// 原料属性查询: the query dialog over the raw materials, refilling the
// raw-material list Form1001.
class Form1004 final : public QueryDialog
{
    Q_OBJECT
public:
    Form1004();

    // The configuration, with the open Form1001 as its owner.
    static QueryDialogDescriptor design();
};
