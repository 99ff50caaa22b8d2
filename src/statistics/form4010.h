#pragma once

#include "designs/listwindow.h"
#include "statistics/usagestatement.h"

#include <QVariantList>

class ParameterLabel;

// 原料使用量汇总统计: one row per raw material (split further as the run
// chose) with its usage and cost over the last run's conditions. It holds
// what the condition dialog, the detail window and the report exchange.
class Form4010 final : public ListWindow
{
    Q_OBJECT
public:
    Form4010();

    static ListWindowDescriptor design();

    void Command1_Click();  // 汇总统计(F3)
    void Command2_Click();  // 查看详细信息(F5)
    void command4_Click();  // 导出打印(F9)

    // One run of the condition dialog: the list refilled from the engine's
    // sums, the count and cost boxes, and the run's condition kept for the
    // detail once a material is listed. A run that fails or has no
    // condition leaves the list empty and says "统计条件错误!".
    void runStatistics(const UsageConditions &conditions);

    QLineEdit *Text2 = nullptr;    // 成本合计
    QLabel *Label3 = nullptr;
    ParameterLabel *Label8 = nullptr;
    ParameterLabel *Label4 = nullptr;
    // The values of Label8's markers, in marker order, and what the run
    // split the materials by.
    QVariantList ConditionValues;
    UsageSplit ConditionSplit;

private:
    void rowsChanged(ListRowsChange change);
    void nothingChosen();
    void runFailed();

    bool m_running = false;
};

// Lays out the open Form4010's list afresh and empty; nothing when it is
// not open.
void FrmInit4010();
