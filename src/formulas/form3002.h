#pragma once

#include "designs/querydialog.h"

// 产品属性查询 of the formula browser: the product query dialog, refilling
// the browser's product list Form3001.
class Form3002 final : public QueryDialog
{
    Q_OBJECT
public:
    Form3002();

    static QueryDialogDescriptor design();
};
