/*
 * Keeps an order's stored lines, its header totals and the view in step when a task is added.
 * StoreAddedTask opens the transaction, inserts the task line and calls RebuildSavedOrderLines,
 * which checks the header and replaces the material lines and totals. Each has a putBack for the
 * part of the view it answers for, and the view's counter moves only after the commit.
 */
#include "tasks/savedorderwrite.h"

#include "core/columntotal.h"
#include "core/databasefailure.h"
#include "core/dbscope.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "orders/formulafill.h"
#include "orders/orderheaderrow.h"
#include "orders/orderlines.h"
#include "orders/orderview.h"
#include "orders/taskdrawingfile.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"
#include "platform/parameterlabel.h"
#include "tasks/orderversion.h"
#include "tasks/orderviewstate.h"
#include "tasks/savedordertotals.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

namespace {

// A grid whose last row is 0 or 1 holds no task.
constexpr int FirstTaskRow = 2;

// Leaves ok and both header flags false, which marks the failure as a database error.
SavedOrderWrite failure(const QString &error)
{
    SavedOrderWrite write;
    write.error = error;
    return write;
}

} // namespace

SavedOrderWrite RebuildSavedOrderLines(DbScope &scope, OrderView &view)
{
    // Taken before FormulaFill changes the material grid and Text3.
    const OrderViewState before = OrderViewState::take(view);
    const auto putBack = [&](SavedOrderWrite write) {
        // Only the material side is this step's; the totals and task rows
        // are the caller's.
        const QString volume = view.Text1->text();
        // Restoring resets all three totals, so the caller's volume and weight are saved here and
        // written back afterwards.
        const QString weight = view.Text2->text();
        before.restore(view);
        view.Text1->setText(volume);
        view.Text2->setText(weight);
        return write;
    };

    const OrderHeader header = view.header();
    QString error;
    // Comes before any change, so the returns in this switch and the one after the delete need no
    // putBack: the view is still untouched.
    switch (CheckOrderVersion(scope, header.code, ViewVersion(view), &error)) {
    case OrderVersion::Failed:
        return failure(error);
    case OrderVersion::Missing: {
        SavedOrderWrite write;
        write.headerMissing = true;
        return write;
    }
    case OrderVersion::Changed:
        // A view without a counter has nothing to compare.
        if (ViewVersion(view) >= 0) {
            SavedOrderWrite write;
            write.headerChanged = true;
            return write;
        }
        break;
    case OrderVersion::Current:
        break;
    }
    if (!DeleteMaterialLines(scope, header.code, &error))
        return failure(error);
    if (!FormulaFill(scope, view, &error))
        return putBack(failure(error));
    QStringList codes;
    if (!InsertMaterialLines(scope, *view.Grid2, header, header.code, &error, &codes))
        return putBack(failure(error));
    // The grid now names the stored lines, as when the order was opened.
    for (int r = 1; r < view.Grid2->rows() && r - 1 < codes.size(); ++r)
        view.Grid2->setCellText(r, 1, codes.at(r - 1));
    // Runs after FormulaFill, because Text3, which it stores, is filled there. It also raises the
    // stored counter, so a caller must advance the view once it has committed.
    if (!UpdateSavedOrderTotals(scope, view, &error))
        return putBack(failure(error));
    SavedOrderWrite write;
    write.ok = true;
    return write;
}

bool StoreAddedTask(DbScope &scope, OrderView &view, const OrderViewState *before)
{
    const int row = view.Grid1->rows() - 1;
    // Nothing to store: returns false without a message and leaves the view alone.
    if (row < FirstTaskRow)
        return false;
    // Read now, because putBack needs the code after the row has been cut off.
    const QString taskCode = view.Grid1->cellText(row, 1);

    // Without the caller's state: the totals as they stand without this task.
    OrderViewState counted = OrderViewState::take(view);
    QString volumeBefore;
    QString weightBefore;
    if (!before) {
        sheet::SheetGrid &tasks = *view.Grid1;
        // Copies the last row's cells, since shrinking the grid drops them. With 5 rows, row is 4:
        // the grid is cut to 4, totalled without the task, then grown to 5 and refilled.
        const QStringList last = [&] {
            QStringList cells;
            for (int c = 0; c < tasks.cols(); ++c)
                cells << tasks.cellText(row, c);
            return cells;
        }();
        tasks.setRows(row);
        volumeBefore = Format(ColumnTotalInUnitValue(scope, tasks, FirstTaskRow, 10, 11, view.Combo1->currentText()),
                              FmtVolume);
        weightBefore = Format(ColumnTotalInUnitValue(scope, tasks, FirstTaskRow, 13, 14, view.Combo2->currentText()),
                              FmtQuantity);
        tasks.setRows(row + 1);
        for (int c = 0; c < last.size(); ++c)
            tasks.setCellText(row, c, last.at(c));
    }
    const auto putBack = [&](const SavedOrderWrite &write) {
        if (before) {
            before->restore(view);
        } else {
            // This state still includes the new task, so the row is cut and the two totals are
            // replaced after the restore, not before.
            counted.restore(view);
            view.Grid1->setRows(row);
            view.Text1->setText(volumeBefore);
            view.Text2->setText(weightBefore);
        }
        QFile::remove(TaskDrawingPath(taskCode));
        if (write.headerMissing || write.headerChanged)
            MessageService::box(write.headerMissing ? MissingOrderText : OrderChangedText,
                                QStringLiteral("系统提示"), MessageButtons::Ok, MessageIcon::Exclamation);
        else
            ShowDatabaseFailure(write.error);
        return false;
    };

    DbTransaction transaction(scope);
    if (!transaction.isActive())
        return putBack(failure(transaction.errorText()));
    QString error;
    if (!InsertTaskLine(scope, *view.Grid1, row, view.header(), &error))
        return putBack(failure(error));
    const SavedOrderWrite rebuilt = RebuildSavedOrderLines(scope, view);
    if (!rebuilt.ok) {
        // Ends the transaction before putBack shows its message, so the header row does not stay
        // locked while the box waits for the user.
        transaction.rollback();
        return putBack(rebuilt);
    }
    if (!transaction.commit())
        return putBack(failure(transaction.errorText()));
    // Must wait for the commit: a view advanced earlier would no longer match the row after a
    // rollback.
    AdvanceViewVersion(view);
    return true;
}
