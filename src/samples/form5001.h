#pragma once

#include "designs/listwindow.h"

class QLabel;
class QLineEdit;

// 样板记录: the list over ybjl_table, with its count, deposit and sale
// totals and the sample report (导出打印(F9)).
class Form5001 final : public ListWindow
{
    Q_OBJECT
public:
    Form5001();

    static ListWindowDescriptor design();

    void Command7_Click();  // 导出打印(F9)

    QPushButton *Command7 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text2 = nullptr;   // 押金合计
    QLabel *Label4 = nullptr;
    QLineEdit *Text3 = nullptr;   // 销售合计

private:
    void rowsChanged(ListRowsChange change);
};

// Lays out the open Form5001's list from its settings table and leaves it
// with no data row. Does nothing when the window is not open.
void FrmInit5001();
