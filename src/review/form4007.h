#pragma once

#include "designs/listwindow.h"

class QComboBox;
class QLineEdit;

// 生产指令单查询: the saved production tasks the query dialog finds, with
// their volume and weight totals; F5 opens the chosen task's order for review.
class Form4007 final : public ListWindow
{
    Q_OBJECT
public:
    Form4007();

    static ListWindowDescriptor design();

    void Command1_Click();  // 查询(F3)
    void command4_Click();  // 查看生产指令单(F5)

    // The volume and weight totals of the listed tasks, each in the unit of
    // its box, from the columns captioned 总体积/体积单位 and 总重量/重量单位.
    void showTotals();
    // A task deleted from its order leaves the list, and the totals follow.
    void taskDeleted(const QString &taskCode);

    QLineEdit *Text2 = nullptr;   // 重量合计
    QComboBox *Combo1 = nullptr;  // unit of the volume total
    QComboBox *Combo2 = nullptr;  // unit of the weight total

private:
    void rowsChanged(ListRowsChange change);
};

// Lays out the open Form4007's list from its settings and leaves it with no
// data row; does nothing when the window is not open.
void FrmInit4007();
