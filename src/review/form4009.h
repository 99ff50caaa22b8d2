#pragma once

#include "orders/orderwindow.h"

// 生产单查看: one stored order opened from the task list. The production
// date, workshop, remark and process text are saved (F12); tasks are added
// (F6) and deleted (F8) in the stored order at once; both sheets print what
// the window shows.
class Form4009 final : public OrderWindow
{
    Q_OBJECT
public:
    Form4009();

    void load();

    void Command1_Click() override;  // 指令单保存(F12)
    void Command5_Click() override;  // 关闭(Esc)
    void Command9_Click() override;  // 生产任务添加(F6)
    void Command10_Click() override; // 普通单据查看(F9)
    void Command11_Click() override; // 生产任务删除(F8)
    void Command12_Click() override; // 图形单据查看(F10)

    // The header's change counter as read by the opening.
    ParameterLabel *scd_ver = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool deleteTask(int row);
};

// The caller tag the review window hands the style chooser.
inline const QString OrderReviewCaller = QStringLiteral("指令单查看");

// Lays out the open Form4009's grids from their column settings.
void FrmInit4009();
