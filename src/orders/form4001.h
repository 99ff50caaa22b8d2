#pragma once

#include "orders/orderwindow.h"

class QTimer;

// 生产指令单: a new production order. Its number is reserved with a
// placeholder header row 100 ms after it opens (when an opener has written
// "新单据" into Combo4); the product comes from the picker, the material
// lines from the product's formula and the tasks' weight total; the save
// stores the whole order in one transaction.
class Form4001 final : public OrderWindow
{
    Q_OBJECT
public:
    Form4001();

    void load();

    void Command1_Click() override;  // 指令单保存(F12)
    void Command2_Click();           // 清空(F7)
    void Command5_Click() override;  // 关闭(Esc)
    void Command8_Click();           // 刷新配方(F5)
    void Command9_Click() override;  // 生产任务添加(F6)
    void Command10_Click() override; // 普通单据查看(F9)
    void Command11_Click() override; // 生产任务删除(F8)
    void Command12_Click() override; // 图形单据查看(F10)
    void Timer1_Timer();

    // The task hook: appends a task row of fourteen texts and retotals.
    void AddTask(const QStringList &cells);

    QComboBox *Combo4 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectActions();
    void productBoxChanged(const QString &text);
    void Lab_code_Change();
    void Text2_Change();
    void resetForNextOrder();

    // The product load writes the product boxes; that is not the user
    // emptying them.
    bool m_loadingProduct = false;
    bool m_clearingProduct = false;
    // Several writes of Text2 that need only one fill afterwards.
    bool m_fillHeld = false;
    bool m_unloaded = false;
};

// Lays out the open Form4001's task and material grids from their column
// settings; does nothing when the window is not open.
void FrmInit4001();
