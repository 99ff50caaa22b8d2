/*
 * Runs the review window for one stored order, which OpenOrderForReview has written into its boxes
 * and grids. Saving goes through SaveReviewedOrder, while deleting a task changes the database and
 * the window together inside one transaction. Both paths work on m_view and compare its change
 * counter with the stored one, so an order changed elsewhere is reported and not overwritten.
 * After a successful delete the open Form4007 list is told to drop the task.
 */
#include "review/form4009.h"

#include "core/columntotal.h"
#include "core/databasefailure.h"
#include "core/dbscope.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/runsql.h"
#include "grids/ordergridlayout.h"
#include "orders/graphicordersheet.h"
#include "orders/ordercallers.h"
#include "orders/orderlines.h"
#include "orders/plainordersheet.h"
#include "orders/taskchooser.h"
#include "platform/fieldorder.h"
#include "platform/grid/sheetgrid.h"
#include "platform/keypreview.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"
#include "review/form4007.h"
#include "review/reviewsave.h"
#include "tasks/orderversion.h"
#include "tasks/orderviewstate.h"
#include "tasks/savedordertotals.h"
#include "tasks/savedorderwrite.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("系统提示");
// Rows 0 and 1 lie above the tasks, so a grid of exactly 2 rows holds no task.
constexpr int FirstTaskRow = 2;

OrderWindowConfig reviewConfig()
{
    OrderWindowConfig c;
    c.name = QStringLiteral("Form4009");
    c.title = QStringLiteral("    生产单查看    ");
    c.note = QStringLiteral("注释：查看生产单时“产品名称”是不允许修改的。");
    c.productTyped = false;
    c.entryButtons = false;
    c.storesTaskWidths = false;
    c.storesMaterialColumns = false;
    return c;
}

void say(const QString &text, MessageIcon icon)
{
    MessageService::box(text, Title, MessageButtons::Ok, icon);
}

} // namespace

Form4009::Form4009()
    : OrderWindow(reviewConfig())
{
    // The counter lives in a hidden label so that the view can carry it beside the visible boxes;
    // OpenOrderForReview writes it with the rest of the header.
    scd_ver = new ParameterLabel(QStringLiteral("scd_ver"), Frame1);
    scd_ver->hide();
    m_view.scd_ver = scd_ver;
    // The two header boxes a review can change, with the order window's keys.
    m_fields->add(Combo.at(0), FieldOrder::Entry::OpenList);
    m_fields->add(Text.at(6));
    m_fields->setButton(Command9);
    m_fields->setFirstField(Text.at(6));
    // The style chooser's adders write into this window's order while it is open.
    RegisterReviewOrderView(&m_view);
}

void Form4009::load()
{
    loadWorkshops();
    FrmInit4009();
}

void Form4009::closeEvent(QCloseEvent *event)
{
    // The registered pointer leads to a member of this window, so it is withdrawn on closing and
    // the style chooser's adders stop writing here.
    RegisterReviewOrderView(nullptr);
    event->accept();
}

void Form4009::Command1_Click()
{
    // The view keeps its contents whatever the outcome, so after a refused or failed save the
    // typed changes are still in the boxes. Only the Failed outcome carries an error text.
    DbScope scope;
    const ReviewSave save = SaveReviewedOrder(scope, m_view);
    switch (save.outcome) {
    case ReviewSaveOutcome::Saved:
        say(QStringLiteral("修改保存成功！"), MessageIcon::Information);
        break;
    case ReviewSaveOutcome::Changed:
        say(OrderChangedText, MessageIcon::Exclamation);
        break;
    case ReviewSaveOutcome::Missing:
        say(OrderGoneUnsavedText, MessageIcon::Exclamation);
        break;
    case ReviewSaveOutcome::Failed:
        ShowDatabaseFailure(save.error);
        break;
    }
}

void Form4009::Command5_Click()
{
    close();
}

void Form4009::Command9_Click()
{
    OpenTaskChooser(Lab_code->text(), OrderReviewCaller);
}

void Form4009::Command10_Click()
{
    PlainOrderSheet(m_view);
}

void Form4009::Command12_Click()
{
    GraphicOrderSheet(m_view);
}

void Form4009::Command11_Click()
{
    // A remembered row may have gone with a reopening or a delete.
    if (SelectedTaskRow < FirstTaskRow || SelectedTaskRow >= Grid1->rows()) {
        say(QStringLiteral("请选择要删除记录行！"), MessageIcon::Information);
        return;
    }
    if (MessageService::box(QStringLiteral("确定是否删除？"), Title, MessageButtons::OkCancel, MessageIcon::Question)
        != MessageAnswer::Ok)
        return;
    // The task code is read before the delete, because afterwards this row number belongs to the
    // next task or lies past the end. On failure deleteTask has already restored the window and
    // shown the reason, so nothing more is said here.
    const int row = SelectedTaskRow;
    const QString taskCode = Grid1->cellText(row, 1);
    if (!deleteTask(row))
        return;
    if (Form4007 *list = WindowRegistry::find<Form4007>())
        list->taskDeleted(taskCode);
    say(QStringLiteral("删除操作成功！"), MessageIcon::Information);
}

// Deletes one task and brings the order's totals and material lines into line with the tasks that
// remain. The helpers that rewrite the order take their data from the view, so the grid has to
// change before the commit. Each failure path therefore puts the window back from a snapshot taken
// at the start. True means that both the database and the window have changed.
bool Form4009::deleteTask(int row)
{
    const OrderViewState before = OrderViewState::take(m_view);
    QList<QStringList> tasks;
    for (int r = FirstTaskRow; r < Grid1->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < Grid1->cols(); ++c)
            cells << Grid1->cellText(r, c);
        tasks << cells;
    }
    const QString taskCode = Grid1->cellText(row, 1);
    // The window as it was: every task row, the totals and the material grid.
    const auto restore = [&] {
        // Cutting the grid down to its top rows first clears what the attempt left behind; the
        // rows are then added again and filled from the copied cells.
        Grid1->setRows(FirstTaskRow);
        Grid1->setRows(FirstTaskRow + int(tasks.size()));
        for (int r = 0; r < tasks.size(); ++r) {
            for (int c = 0; c < tasks.at(r).size(); ++c)
                Grid1->setCellText(FirstTaskRow + r, c, tasks.at(r).at(c));
        }
        before.restore(m_view);
    };
    // Both helpers return false so that a failing step can restore, report and leave deleteTask in
    // one statement. This one is for refusals with a fixed message, the next one for database
    // errors.
    const auto putBack = [&](const QString &message, MessageIcon icon) {
        restore();
        say(message, icon);
        return false;
    };
    const auto failed = [&](const QString &error) {
        restore();
        ShowDatabaseFailure(error);
        return false;
    };

    DbScope scope;
    DbTransaction transaction(scope);
    if (!transaction.isActive())
        return failed(transaction.errorText());
    const DbResult deleted = RunSql(scope, QStringLiteral("delete from scd_mx_table where scd_mx_code = ?"),
                                    {taskCode});
    if (deleted.failed())
        return failed(deleted.errorText());
    Grid1->removeItem(row);
    // Columns 10 and 11 hold a task's volume total and its unit, 13 and 14 its weight total and
    // unit, in the order writeTasks fills them. The row is already gone here, so the sums cover
    // the remaining tasks and are expressed in the units chosen in the boxes.
    Text1->setText(Format(ColumnTotalInUnitValue(scope, *Grid1, FirstTaskRow, 10, 11, Combo1->currentText()),
                          FmtVolume));
    Text2->setText(Format(ColumnTotalInUnitValue(scope, *Grid1, FirstTaskRow, 13, 14, Combo2->currentText()),
                          FmtQuantity));

    // With one task the grid has 3 rows; removing it leaves 2, which is not above FirstTaskRow, so
    // the other branch runs.
    if (Grid1->rows() > FirstTaskRow) {
        const SavedOrderWrite rebuilt = RebuildSavedOrderLines(scope, m_view);
        if (!rebuilt.ok) {
            transaction.rollback();
            if (rebuilt.headerMissing)
                return putBack(OrderGoneUndeletedText, MessageIcon::Exclamation);
            if (rebuilt.headerChanged)
                return putBack(OrderChangedText, MessageIcon::Exclamation);
            return failed(rebuilt.error);
        }
    } else {
        // No task left: no material line either, and the header's totals are zero.
        QString error;
        // The rebuild in the first branch reports a missing or changed header itself. This branch
        // does not call it, so the counter is checked here before the material lines are deleted.
        switch (CheckOrderVersion(scope, scd_code->text(), ViewVersion(m_view), &error)) {
        case OrderVersion::Failed:
            transaction.rollback();
            return failed(error);
        case OrderVersion::Missing:
            transaction.rollback();
            return putBack(OrderGoneUndeletedText, MessageIcon::Exclamation);
        case OrderVersion::Changed:
            transaction.rollback();
            return putBack(OrderChangedText, MessageIcon::Exclamation);
        case OrderVersion::Current:
            break;
        }
        if (!DeleteMaterialLines(scope, scd_code->text(), &error)) {
            transaction.rollback();
            return failed(error);
        }
        // Row 0 keeps the captions. The material grid and its total must be emptied before the
        // next call, which gets its totals from the view.
        Grid2->setRows(1);
        Text3->setText(Format(0, FmtQuantity));
        if (!UpdateSavedOrderTotals(scope, m_view, &error)) {
            transaction.rollback();
            return failed(error);
        }
    }
    if (!transaction.commit())
        return failed(transaction.errorText());
    // The view's counter moves on only after the commit. Without this step the next save from this
    // window would find its own delete and report the order as changed.
    AdvanceViewVersion(m_view);
    return true;
}

void FrmInit4009()
{
    if (Form4009 *window = WindowRegistry::find<Form4009>())
        window->loadGridLayouts();
}
