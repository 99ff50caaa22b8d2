#pragma once

#include "designs/querydialog.h"

// 产品属性查询: the query dialog over the products, refilling the product
// list Form1030.
class Form1033 final : public QueryDialog
{
    Q_OBJECT
public:
    Form1033();

    static QueryDialogDescriptor design();
};
