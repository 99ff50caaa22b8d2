#pragma once

#include "designs/listwindow.h"
#include "designs/querycondition.h"
#include "statistics/usagedetail.h"
#include "statistics/usagestatement.h"

#include <QVariantList>

class ParameterLabel;

// 原料使用量明细统计: the raw-material lines behind the summary row that was
// chosen when the window opened, with that row's usage and cost.
class Form4012 final : public ListWindow
{
    Q_OBJECT
public:
    Form4012();
    void load();

    static ListWindowDescriptor design();

    void command4_Click();  // 导出打印(F9)
    void Command5_Click();  // 表格(F2), then the refill

    QLineEdit *Text2 = nullptr;   // 成本合计
    QLineEdit *Text3 = nullptr;   // 用量合计
    QLineEdit *Text4 = nullptr;   // its unit
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    ParameterLabel *Label4 = nullptr;
    ParameterLabel *Label8 = nullptr;
    QVariantList ConditionValues;

private:
    // The lines under the detail condition in the columns as they stand; a
    // failure is shown and leaves the list empty.
    void fillLines();

    UsageRowTotals m_totals;
};

// Lays out the open Form4012's list afresh and empty; nothing when it is
// not open.
void FrmInit4012();
